#include "data/client_data_set.h"
#include "data/database_error.h"
#include "data/format_settings.h"

#include <gtest/gtest.h>

using namespace vorda::data;

namespace {

ResultSet chambers() {
    ResultSet r;
    r.columns = {{QStringLiteral("ID_CAMARA"), DriverType::Bcd, 10, 0},
                 {QStringLiteral("CAMARA"), DriverType::String, 83, 0},
                 {QStringLiteral("DATA"), DriverType::DateTime, 0, 0}};
    const QDateTime day(QDate(2026, 12, 16), QTime(6, 30));
    r.rows = {{qint64(1), QStringLiteral("101 - Câmara 1"), day},
              {qint64(2), QStringLiteral("102 - Câmara 2"), QVariant()},
              {qint64(3), QStringLiteral("103 - Câmara 3"), day}};
    return r;
}

TEST(ClientDataSet, TraversesRowsInOrderAndStopsAtTheEnd) {
    ClientDataSet cds;
    cds.openWith(chambers());
    QStringList seen;
    for (cds.first(); !cds.eof(); cds.next()) seen << cds.fieldByName(QStringLiteral("camara")).asString();
    EXPECT_EQ(seen, (QStringList{"101 - Câmara 1", "102 - Câmara 2", "103 - Câmara 3"}));
    EXPECT_EQ(cds.recNo(), 2);  // stays on the last row
}

TEST(ClientDataSet, EmptyResultIsAtEofAndBof) {
    ResultSet r = chambers();
    r.rows.clear();
    ClientDataSet cds;
    cds.openWith(r);
    EXPECT_TRUE(cds.active());
    EXPECT_TRUE(cds.eof());
    EXPECT_TRUE(cds.bof());
    EXPECT_TRUE(cds.fieldByName(QStringLiteral("ID_CAMARA")).isNull());
}

TEST(ClientDataSet, LocateFindsTheRowOrStays) {
    ClientDataSet cds;
    cds.openWith(chambers());
    cds.next();
    EXPECT_TRUE(cds.locate(QStringLiteral("ID_CAMARA"), qint64(3)));
    EXPECT_EQ(cds.recNo(), 2);
    EXPECT_FALSE(cds.locate(QStringLiteral("ID_CAMARA"), qint64(9)));
    EXPECT_EQ(cds.recNo(), 2);
    EXPECT_TRUE(cds.locate(QStringLiteral("DATA"), QVariant()));
    EXPECT_EQ(cds.recNo(), 1);
}

TEST(ClientDataSet, LocalEditsStayLocalAndCancelRestores) {
    ClientDataSet cds;
    cds.openWith(chambers());
    Field& name = cds.fieldByName(QStringLiteral("CAMARA"));
    EXPECT_THROW(name.setValue(QStringLiteral("x")), DatabaseError);  // not in edit mode
    cds.edit();
    name.setValue(QStringLiteral("edited"));
    cds.cancel();
    EXPECT_EQ(name.asString(), QStringLiteral("101 - Câmara 1"));
    cds.edit();
    name.setValue(QStringLiteral("edited"));
    cds.post();
    EXPECT_EQ(cds.valueAt(0, name.index()).toString(), QStringLiteral("edited"));
}

TEST(ClientDataSet, UnknownFieldIsTheFieldNotFoundError) {
    ClientDataSet cds;
    cds.setObjectName(QStringLiteral("cds_Relatorio"));
    cds.openWith(chambers());
    try {
        cds.fieldByName(QStringLiteral("NOPE"));
        FAIL() << "expected an error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("cds_Relatorio: Field 'NOPE' not found"));
    }
}

// A date field's text follows the module's format settings.
TEST(ClientDataSet, DateTextUsesTheModulesFormatSettings) {
    FormatSettings& module = moduleFormatSettings();
    const FormatSettings atLoad = module;
    module.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    module.dateSeparator = u'.';
    module.timeSeparator = u'-';
    ClientDataSet cds;
    cds.openWith(chambers());
    const QString text = cds.fieldByName(QStringLiteral("DATA")).asString();
    module = atLoad;
    EXPECT_EQ(text, QStringLiteral("16.12.2026 06-30-00"));
}

TEST(ClientDataSet, CloseDropsRowsAndFields) {
    ClientDataSet cds;
    cds.openWith(chambers());
    cds.close();
    EXPECT_FALSE(cds.active());
    EXPECT_EQ(cds.recordCount(), 0);
    EXPECT_EQ(cds.fieldCount(), 0);
}

} // namespace
