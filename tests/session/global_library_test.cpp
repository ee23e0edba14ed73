#include "session/global_library.h"

#include "data/database_error.h"
#include "data/statement.h"
#include "database_fixture.h"
#include "session/connection_text.h"
#include "data/format_settings.h"
#include "session/notification_log.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

#include <stdexcept>

namespace vorda::session {
namespace {

QVariant scalar(data::Connection& connection, const QString& sql) {
    data::Query query(&connection);
    query.addLine(sql);
    query.open();
    return query.result().rows.value(0).value(0);
}

double sessionCompany(data::Connection& connection) {
    return scalar(connection, QStringLiteral("SELECT VORDA.PKG_VORDA.GET_EMPRESA FROM DUAL")).toDouble();
}

// The national settings switch the server's day names to Portuguese.
bool nationalSettingsApplied(data::Connection& connection) {
    const QString day = scalar(connection, QStringLiteral("SELECT TO_CHAR(SYSDATE, 'DAY') FROM DUAL")).toString();
    return day.trimmed().compare(QLocale::c().dayName(QDate::currentDate().dayOfWeek()), Qt::CaseInsensitive) != 0;
}

class GlobalLibraryTest : public ::testing::Test {
protected:
    void connect(const QByteArray& extra) {
        ConnectionText(QString::fromLatin1(db.connectionText(extra))).applyTo(connection());
        connection().open();
    }
    data::Connection& connection() { return *library.DBXConnection(); }

    testing::DatabaseFixture db;
    TGlobal_Library library;
};

TEST_F(GlobalLibraryTest, IsTheGlobalLibraryUntilDestroyed) {
    EXPECT_EQ(Global_Library, &library);
    EXPECT_EQ(&globalLibrary(), &library);
    EXPECT_EQ(library.DBXConnection()->objectName(), QStringLiteral("DBXConnection"));
    EXPECT_FALSE(library.DBXConnection()->connected());
    EXPECT_THROW(TGlobal_Library second, std::logic_error);
}

struct CompanyCase {
    QByteArray extra;
    QChar decimalSeparator;
    double company;
};

TEST_F(GlobalLibraryTest, EveryConnectEnablesTheRoleAppliesNationalSettingsAndSelectsTheDefaultCompany) {
    const CompanyCase cases[] = {
        {"DEFAULT COMPANY=12\r\n", u'.', 12},
        {"DEFAULT COMPANY=\r\n", u'.', 0},
        {"", u'.', 0},
        {"DEFAULT COMPANY=doze\r\n", u'.', 0},
        {"DEFAULT COMPANY=12,5\r\n", u',', 12.5},
        {"DEFAULT COMPANY=12,5\r\n", u'.', 0},
    };
    const QChar separatorAtLoad = data::moduleFormatSettings().decimalSeparator;
    for (const auto& c : cases) {
        data::moduleFormatSettings().decimalSeparator = c.decimalSeparator;
        connect(c.extra);
        EXPECT_EQ(sessionCompany(connection()), c.company) << c.extra.constData();
        EXPECT_TRUE(nationalSettingsApplied(connection())) << c.extra.constData();
        connection().close();
    }
    data::moduleFormatSettings().decimalSeparator = separatorAtLoad;
}

TEST_F(GlobalLibraryTest, WrongRolePasswordFailsAtTheRoleStepAndAppliesNothingElse) {
    db.writeSettings("role password=WRONG1\n");
    try {
        connect("DEFAULT COMPANY=12\r\n");
        FAIL() << "connect should fail";
    } catch (const data::DatabaseError& error) {
        EXPECT_EQ(error.oraCode(), 1979) << error.what();
        EXPECT_FALSE(error.message().contains(QStringLiteral("WRONG1")));
    }
    ASSERT_TRUE(connection().connected());  // the connection stays open, partly set up
    EXPECT_EQ(sessionCompany(connection()), 0);
    EXPECT_FALSE(nationalSettingsApplied(connection()));
}

TEST_F(GlobalLibraryTest, MissingRolePasswordIsAClearErrorAtConnect) {
    db.writeSettings("footer caption=x\n");
    try {
        connect({});
        FAIL() << "connect should fail";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("role password"), std::string::npos) << error.what();
    }
}

TEST_F(GlobalLibraryTest, SetEmpresaLastsUntilTheNextConnect) {
    connect("DEFAULT COMPANY=12\r\n");
    library.SetEmpresa(7);
    EXPECT_EQ(sessionCompany(connection()), 7);

    // A parameter change closes the connection; the next statement reconnects
    // and runs the whole set-up before itself.
    connection().setParam(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("3"));
    EXPECT_FALSE(connection().connected());
    EXPECT_EQ(sessionCompany(connection()), 3);
    EXPECT_TRUE(nationalSettingsApplied(connection()));
}

TEST_F(GlobalLibraryTest, OfflineFlagSkipsTheSetUp) {
    library.setePDVOFFLine(true);
    db.writeSettings("");  // no role password needed
    connect("DEFAULT COMPANY=12\r\n");
    EXPECT_EQ(sessionCompany(connection()), 0);
}

struct TypeCase {
    const char* column;
    data::FieldType type;
};

TEST_F(GlobalLibraryTest, MapRulesFixTheTypesWindowsSee) {
    db.admin().exec(QStringLiteral("CREATE TABLE TIPOS (P3S0 NUMBER(3,0), P2S0 NUMBER(2,0), P8S0 NUMBER(8,0), "
                                   "P10S0 NUMBER(10,0), P10S6 NUMBER(10,6), P10S2 NUMBER(10,2), P20S0 NUMBER(20,0), "
                                   "D DATE)"));
    connect({});
    data::Query query(&connection());
    query.addLine(QStringLiteral("SELECT * FROM VORDA_PEC.TIPOS"));
    query.open();
    const TypeCase cases[] = {
        {"P3S0", data::FieldType::Int16},  {"P2S0", data::FieldType::SByte}, {"P8S0", data::FieldType::Int32},
        {"P10S0", data::FieldType::Bcd},   {"P10S6", data::FieldType::Double}, {"P10S2", data::FieldType::Bcd},
        {"P20S0", data::FieldType::FmtBcd}, {"D", data::FieldType::TimeStamp},
    };
    for (const auto& c : cases) {
        const int index = query.result().columnIndex(QString::fromLatin1(c.column));
        ASSERT_GE(index, 0) << c.column;
        EXPECT_EQ(connection().typeMap().fieldTypeOf(query.result().columns[index]), c.type) << c.column;
    }
}

TEST_F(GlobalLibraryTest, SaveLogWritesBesideTheProgram) {
    const QString prefix = QStringLiteral("GlobalLibraryTest_");
    const QString path = QDir(NotificationLog::defaultFolder())
                             .filePath(NotificationLog::fileName(prefix, QDate::currentDate()));
    QFile::remove(path);
    library.SaveLog(QStringLiteral("Carga INICIO"), prefix);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(file.readAll(), QByteArray("Carga INICIO\r\n"));
    file.remove();
}

} // namespace
} // namespace vorda::session
