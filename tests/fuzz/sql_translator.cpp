// Fuzz target: the embedded engine's translation of an Oracle statement. Any
// text gives SQLite SQL or an ORA- error, never a crash.
#include "data/database_error.h"
#include "data/embedded/oracle_translator.h"
#include "fuzz_check.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QSet<QString> dateColumns = {QStringLiteral("DATA_ABATE"), QStringLiteral("DATA")};
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        vorda::data::embedded::translateOracle(sql, dateColumns);
    } catch (const vorda::data::DatabaseError& e) {
        FUZZ_CHECK(e.message().startsWith(QLatin1String("ORA-")), "translation errors carry an ORA- code");
    }
    return 0;
}
