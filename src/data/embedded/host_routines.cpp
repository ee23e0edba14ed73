#include "data/embedded/host_routines.h"

#include "data/numeric_conversion.h"
#include "data/embedded/oracle_errors.h"
#include "data/embedded/session_state.h"
#include "data/embedded/sqlite_statement.h"

#include <QStringList>

#include <sqlite3.h>

namespace vorda::data::embedded {

namespace {

using Callback = void (*)(sqlite3_context*, int, sqlite3_value**);

HostRoutines& routinesOf(sqlite3_context* ctx) { return *static_cast<HostRoutines*>(sqlite3_user_data(ctx)); }

void resultError(sqlite3_context* ctx, const DatabaseError& error) {
    const QByteArray utf8 = error.message().toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

void bindUser(SqliteStatement& query, int index, const QString& user) {
    const QByteArray utf8 = user.toUtf8();
    sqlite3_bind_text(query.handle(), index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Runs a prepared routine query whose first row's first column is the answer.
void answerFromQuery(sqlite3_context* ctx, SqliteStatement& query) {
    try {
        if (query.step()) sqlite3_result_value(ctx, sqlite3_column_value(query.handle(), 0));
        else sqlite3_result_null(ctx);
        query.reset();
    } catch (const DatabaseError& error) {
        query.reset();
        resultError(ctx, error);
    }
}

void setNlsParameters(sqlite3_context* ctx, int, sqlite3_value**) {
    routinesOf(ctx).session().nlsApplied = true;
    sqlite3_result_null(ctx);
}

void setEmpresa(sqlite3_context* ctx, int, sqlite3_value** argv) {
    routinesOf(ctx).session().company = sqlite3_value_double(argv[0]);
    sqlite3_result_null(ctx);
}

void getEmpresa(sqlite3_context* ctx, int, sqlite3_value**) {
    const double company = routinesOf(ctx).session().company;
    if (const std::optional<qint64> whole = exactInteger(company)) sqlite3_result_int64(ctx, *whole);
    else sqlite3_result_double(ctx, company);
}

void permissaoEmpresa(sqlite3_context* ctx, int, sqlite3_value** argv) {
    HostRoutines& routines = routinesOf(ctx);
    try {
        SqliteStatement& query = routines.permissionQuery();
        bindUser(query, 1, routines.session().userName);
        sqlite3_bind_value(query.handle(), 2, argv[0]);
        const bool permitted = query.step();
        query.reset();
        sqlite3_result_int(ctx, permitted ? 1 : 0);
    } catch (const DatabaseError& error) {
        resultError(ctx, error);
    }
}

void totalAbatidoRastreado(sqlite3_context* ctx, int, sqlite3_value** argv) {
    try {
        SqliteStatement& query = routinesOf(ctx).tracedCountQuery();
        sqlite3_bind_value(query.handle(), 1, argv[0]);
        sqlite3_bind_value(query.handle(), 2, argv[1]);
        answerFromQuery(ctx, query);
    } catch (const DatabaseError& error) {
        resultError(ctx, error);
    }
}

void concatenaDestino(sqlite3_context* ctx, int, sqlite3_value** argv) {
    try {
        SqliteStatement& query = routinesOf(ctx).destinationsQuery();
        sqlite3_bind_value(query.handle(), 1, argv[0]);
        QStringList codes;
        while (query.step())
            codes << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(query.handle(), 0)));
        query.reset();
        const QByteArray joined = codes.join(QLatin1Char('/')).toUtf8();
        if (joined.isEmpty()) sqlite3_result_null(ctx);
        else sqlite3_result_text(ctx, joined.constData(), int(joined.size()), SQLITE_TRANSIENT);
    } catch (const DatabaseError& error) {
        resultError(ctx, error);
    }
}

struct Routine {
    const char* oracleName;
    const char* functionName;
    int args;
    Callback callback;
    bool readsOnly;  // same answer for the same arguments within a statement
};

const Routine kRoutines[] = {
    {"VORDA.SET_NLS_PARAMETERS", "VORDA__SET_NLS_PARAMETERS", 0, setNlsParameters, false},
    {"VORDA.PKG_VORDA.SET_EMPRESA", "VORDA__PKG_VORDA__SET_EMPRESA", 1, setEmpresa, false},
    {"VORDA.PKG_VORDA.GET_EMPRESA", "VORDA__PKG_VORDA__GET_EMPRESA", 0, getEmpresa, true},
    {"VORDA.PERMISSAO_EMPRESA", "VORDA__PERMISSAO_EMPRESA", 1, permissaoEmpresa, true},
    {"VORDA_PEC.PKG_ORDEM_COMPRA_GADO.TOTAL_ABATIDO_RASTREADO", "VORDA_PEC__PKG_ORDEM_COMPRA_GADO__TOTAL_ABATIDO_RASTREADO",
     2, totalAbatidoRastreado, true},
    {"VORDA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO", "VORDA_PEC__PKG_DESTINO_ABATE__CONCATENA_DESTINO", 1,
     concatenaDestino, true},
};

} // namespace

bool isHostSchema(const QString& upperName) {
    static const QStringList schemas = {"VORDA", "VORDA_PEC", "VORDA_PCP", "VORDA_MAT", "VORDA_FIS"};
    return schemas.contains(upperName);
}

QString hostRoutineFunction(const QString& upperDottedName) {
    for (const Routine& r : kRoutines)
        if (upperDottedName == QLatin1String(r.oracleName)) return QString::fromLatin1(r.functionName);
    return QString();
}

HostRoutines::HostRoutines(sqlite3* db, SessionState& session) : db_(db), session_(session) {
    for (const Routine& r : kRoutines) {
        const int flags = SQLITE_UTF8 | (r.readsOnly ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(db, r.functionName, r.args, flags, this, r.callback, nullptr, nullptr, nullptr);
    }
}

HostRoutines::~HostRoutines() = default;

SqliteStatement& HostRoutines::permissionQuery() {
    if (!permission_)
        permission_ = std::make_unique<SqliteStatement>(
            db_, QStringLiteral("SELECT 1 FROM PERMISSAO_USUARIO_EMPRESA WHERE USUARIO = ?1 AND CODIGO_EMPRESA = ?2"));
    return *permission_;
}

SqliteStatement& HostRoutines::tracedCountQuery() {
    if (!tracedCount_)
        tracedCount_ = std::make_unique<SqliteStatement>(db_, QStringLiteral(
            "SELECT COUNT(*) FROM REGISTRO_ABATE R"
            " JOIN LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE"
            " JOIN ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
            " JOIN DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE"
            " WHERE OC.ID_LINHA_PRODUCAO = ?1 AND R.DATA_ABATE = ?2"
            " AND DA.CLASSIFICACAO_RASTREABILIDADE IS NOT NULL"));
    return *tracedCount_;
}

SqliteStatement& HostRoutines::destinationsQuery() {
    if (!destinations_)
        destinations_ = std::make_unique<SqliteStatement>(db_, QStringLiteral(
            "SELECT DA.SIGLA FROM REGISTRO_ABATE_DESTINO RD"
            " JOIN DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = RD.ID_DESTINO_ABATE"
            " WHERE RD.ID_REGISTRO_ABATE = ?1 ORDER BY DA.SIGLA"));
    return *destinations_;
}

} // namespace vorda::data::embedded
