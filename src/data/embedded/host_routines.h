#pragma once

#include <QString>

#include <memory>

struct sqlite3;

namespace vorda::data::embedded {

struct SessionState;
class SqliteStatement;

// True for the host's schemas, which all live in the one database file.
bool isHostSchema(const QString& upperName);
// The SQLite function that stands for a host routine written
// "SCHEMA.PACKAGE.FUNCTION" (upper case); empty when there is no such routine.
QString hostRoutineFunction(const QString& upperDottedName);

// The host database's routines of one session, registered as SQLite
// functions on its connection: VORDA.SET_NLS_PARAMETERS,
// VORDA.PKG_VORDA.SET_EMPRESA / GET_EMPRESA, VORDA.PERMISSAO_EMPRESA,
// VORDA_PEC.PKG_ORDEM_COMPRA_GADO.TOTAL_ABATIDO_RASTREADO and
// VORDA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO.
class HostRoutines {
public:
    HostRoutines(sqlite3* db, SessionState& session);
    ~HostRoutines();
    HostRoutines(const HostRoutines&) = delete;
    HostRoutines& operator=(const HostRoutines&) = delete;

    SessionState& session() { return session_; }
    // The routines' own queries, prepared once per session.
    SqliteStatement& permissionQuery();
    SqliteStatement& tracedCountQuery();
    SqliteStatement& destinationsQuery();

private:
    sqlite3* db_;
    SessionState& session_;
    std::unique_ptr<SqliteStatement> permission_, tracedCount_, destinations_;
};

} // namespace vorda::data::embedded
