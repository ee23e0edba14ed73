#include "data/embedded/oracle_functions.h"

#include "data/embedded/oracle_errors.h"
#include "data/embedded/oracle_format.h"
#include "data/embedded/session_state.h"
#include "data/embedded/sqlite_statement.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <memory>

#include <sqlite3.h>

namespace vorda::data::embedded {

namespace {

// A value as Oracle turns it into text; null (and '') as a null QString.
QString textOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return QString();
    case SQLITE_INTEGER: return oracleNumberText(static_cast<qint64>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return oracleNumberText(sqlite3_value_double(v));
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(v));
        return QByteArray(bytes, sqlite3_value_bytes(v)).toHex().toUpper();
    }
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    }
}

void resultText(sqlite3_context* ctx, const QString& text) {
    if (text.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context* ctx, const DatabaseError& error) {
    const QByteArray utf8 = error.message().toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

SessionState& sessionOf(sqlite3_context* ctx) { return *static_cast<SessionState*>(sqlite3_user_data(ctx)); }

void concat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    QString text;
    for (int i = 0; i < argc; ++i) text += textOf(argv[i]);
    resultText(ctx, text);
}

void divide(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const double divisor = sqlite3_value_double(argv[1]);
    if (divisor == 0) {
        resultError(ctx, oracleError(1476, "divisor is equal to zero"));
        return;
    }
    const double quotient = sqlite3_value_double(argv[0]) / divisor;
    if (std::trunc(quotient) == quotient && std::fabs(quotient) < 9.0e15)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(quotient));
    else
        sqlite3_result_double(ctx, quotient);
}

void toChar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const int type = sqlite3_value_type(argv[0]);
    if (argc == 1 || type == SQLITE_NULL) {
        resultText(ctx, textOf(argv[0]));
        return;
    }
    const QString mask = textOf(argv[1]);
    const QDateTime date = type == SQLITE_TEXT ? parseStoredDate(textOf(argv[0])) : QDateTime();
    try {
        if (!date.isValid()) throw oracleError(1481, "invalid number format model");
        resultText(ctx, oracleDateText(date, mask, sessionOf(ctx).nlsApplied));
    } catch (const DatabaseError& error) {
        resultError(ctx, error);
    }
}

// A SUBSTR position or length: its integer part, held to a range that no
// string reaches, so that 1e300 means "to the end" rather than an overflow.
qint64 characterCount(double value) {
    constexpr double kBeyondAnyString = 1e15;
    return static_cast<qint64>(std::trunc(std::clamp(value, -kBeyondAnyString, kBeyondAnyString)));
}

void substr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const QString text = textOf(argv[0]);
    if (text.isNull() || sqlite3_value_type(argv[1]) == SQLITE_NULL
        || (argc == 3 && sqlite3_value_type(argv[2]) == SQLITE_NULL)) {
        sqlite3_result_null(ctx);
        return;
    }
    // Oracle counts from 1, takes 0 as 1 and a negative start from the end.
    qint64 start = characterCount(sqlite3_value_double(argv[1]));
    if (start == 0) start = 1;
    if (start < 0) start += text.size() + 1;
    if (start < 1 || start > text.size()) {
        sqlite3_result_null(ctx);
        return;
    }
    qint64 length = text.size() - start + 1;
    if (argc == 3) length = std::min(length, characterCount(sqlite3_value_double(argv[2])));
    resultText(ctx, length < 1 ? QString() : text.mid(start - 1, length));
}

void trim(sqlite3_context* ctx, int, sqlite3_value** argv) {
    QString text = textOf(argv[0]);
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == u' ') ++b;
    while (e > b && text[e - 1] == u' ') --e;
    resultText(ctx, text.mid(b, e - b));
}

void upper(sqlite3_context* ctx, int, sqlite3_value** argv) { resultText(ctx, textOf(argv[0]).toUpper()); }

void lower(sqlite3_context* ctx, int, sqlite3_value** argv) { resultText(ctx, textOf(argv[0]).toLower()); }

// WM_CONCAT keeps its list in the aggregate context as a QString pointer.
void wmConcatStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto** slot = static_cast<QString**>(sqlite3_aggregate_context(ctx, sizeof(QString*)));
    if (!slot) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    const QString text = textOf(argv[0]);
    if (text.isNull()) return;
    if (!*slot) *slot = new QString(text);  // released in wmConcatFinal
    else **slot += QLatin1Char(',') + text;
}

void wmConcatFinal(sqlite3_context* ctx) {
    auto** slot = static_cast<QString**>(sqlite3_aggregate_context(ctx, 0));
    if (!slot || !*slot) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::unique_ptr<QString> list(*slot);
    *slot = nullptr;
    resultText(ctx, *list);
}

void sysdate(sqlite3_context* ctx, int, sqlite3_value**) {
    try {
        SqliteStatement offset(sqlite3_context_db_handle(ctx),
                               QStringLiteral("SELECT VALUE FROM ENGINE_SETTING WHERE NAME = 'SYSDATE_OFFSET_SECONDS'"));
        const qint64 seconds = offset.step() ? sqlite3_column_int64(offset.handle(), 0) : 0;
        resultText(ctx, storedDateText(QDateTime::currentDateTime().addSecs(seconds)));
    } catch (const DatabaseError& error) {
        resultError(ctx, error);
    }
}

void user(sqlite3_context* ctx, int, sqlite3_value**) { resultText(ctx, sessionOf(ctx).userName); }

} // namespace

void registerOracleFunctions(sqlite3* db, SessionState* session) {
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    struct Scalar {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    // SYSDATE and USER are fixed for the length of a statement, as in Oracle.
    static const Scalar scalars[] = {
        {"ORA_CONCAT", -1, concat}, {"ORA_DIVIDE", 2, divide}, {"TO_CHAR", 1, toChar}, {"TO_CHAR", 2, toChar},
        {"SUBSTR", 2, substr},      {"SUBSTR", 3, substr},     {"TRIM", 1, trim},      {"UPPER", 1, upper},
        {"LOWER", 1, lower},        {"SYSDATE", 0, sysdate},   {"USER", 0, user},
    };
    for (const Scalar& s : scalars)
        sqlite3_create_function_v2(db, s.name, s.args, pure, session, s.fn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "WM_CONCAT", 1, SQLITE_UTF8, session, nullptr, wmConcatStep, wmConcatFinal,
                               nullptr);
}

} // namespace vorda::data::embedded
