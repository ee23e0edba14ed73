// Fuzz target: statements run through a full embedded session, their rows
// taken into a client data set and read as the report reads them. Input:
// statements separated by lines holding only "/"; every parameter is bound
// (names with DATA to the demo day, the others to 1).
#include "data/client_data_set.h"
#include "data/connection.h"
#include "data/database_error.h"
#include "data/statement.h"
#include "fuzz_check.h"
#include "report/layout/display_format.h"
#include "session_fixture.h"

#include <QRegularExpression>

#include <cstdint>

namespace {

using namespace vorda;

void bindAll(data::Statement& statement) {
    for (const data::Param& p : statement.params().items()) {
        data::Param& param = statement.paramByName(p.name());
        if (p.name().contains(QLatin1String("DATA"), Qt::CaseInsensitive)) param.setAsDate(QDate(2025, 3, 10));
        else param.setAsInteger(1);
    }
}

void readAsTheReportDoes(data::ClientDataSet& rows) {
    for (rows.first(); !rows.eof(); rows.next()) {
        for (int i = 0; i < rows.fieldCount(); ++i) {
            data::Field& field = rows.field(i);
            field.asString();
            field.asFloat();
            field.asDateTime();
            report::formatValue(field.value(), QString());
            report::formatValue(field.value(), QStringLiteral("#,##0.00"), true);
            try {
                field.asInteger();
            } catch (const data::DatabaseError& e) {
                FUZZ_CHECK(e.message().startsWith(QLatin1String("ORA-01426")), "only an overflow stops asInteger");
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QRegularExpression separator(QStringLiteral("\\n[ \\t]*/[ \\t]*(?:\\n|$)"));
    data::Connection& connection = fuzz::SessionFixture::instance().connection();
    const QString script = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QString& sql : script.split(separator, Qt::SkipEmptyParts)) {
        data::Query query(&connection);
        query.addLine(sql);
        try {
            bindAll(query);
            query.open();
            data::ClientDataSet rows;
            rows.openWith(query.result(), &connection.typeMap());
            readAsTheReportDoes(rows);
        } catch (const data::DatabaseError& e) {
            FUZZ_CHECK(e.message().startsWith(QLatin1String("ORA-")), "database errors carry an ORA- code");
        }
        FUZZ_CHECK(connection.connected(), "the session survives any statement");
    }
    return 0;
}
