#include "data/embedded/embedded_backend.h"

#include "data/embedded/column_description.h"
#include "data/embedded/database_file.h"
#include "data/embedded/host_routines.h"
#include "data/embedded/oracle_errors.h"
#include "data/embedded/oracle_functions.h"
#include "data/embedded/oracle_translator.h"
#include "data/embedded/password_hash.h"
#include "data/embedded/session_state.h"
#include "data/embedded/sqlite_statement.h"
#include "data/statement_pulse.h"

#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QUuid>

#include <sqlite3.h>

#include <exception>

namespace vorda::data::embedded {

namespace {

// Each session's private IN-list, like a global temporary table whose rows
// live until the session ends.
const char* const kSessionSetup = R"(
PRAGMA case_sensitive_like = ON;
CREATE TEMP TABLE CLAUSULA_IN (
  CHAVE     NUMBER(10),
  NUMERO    NUMBER,
  DATA      DATE,
  CARACTER  VARCHAR2(4000)
);
CREATE INDEX temp.CLAUSULA_IN_CHAVE ON CLAUSULA_IN (CHAVE);
)";

const char* const kDateColumns = R"(
SELECT DISTINCT upper(c.name) FROM sqlite_master t, pragma_table_info(t.name) c
 WHERE t.type = 'table' AND upper(c.type) = 'DATE'
UNION
SELECT DISTINCT upper(c.name) FROM sqlite_temp_master t, pragma_table_info(t.name, 'temp') c
 WHERE t.type = 'table' AND upper(c.type) = 'DATE'
)";

QString textColumn(sqlite3_stmt* stmt, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                             sqlite3_column_bytes(stmt, column));
}

void execScript(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw oracleErrorFromSqlite(db);
}

// A file that SQLite cannot read, or reads as a database without the
// engine's own tables, is not a database of this system: say so with its
// path rather than report a missing table or an internal error.
void checkIsEngineDatabase(sqlite3* db, const QFileInfo& file) {
    const auto refuse = [&file](const QString& what) {
        return oracleError(12154, QStringLiteral("TNS:could not resolve the connect identifier specified "
                                                 "(%1 %2)").arg(file.absoluteFilePath(), what));
    };
    if (file.size() == 0) throw refuse(QStringLiteral("is empty, not a database of this system"));
    sqlite3_stmt* probe = nullptr;
    const int rc = sqlite3_prepare_v2(
        db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'ENGINE_ACCOUNT'", -1, &probe, nullptr);
    const bool found = rc == SQLITE_OK && sqlite3_step(probe) == SQLITE_ROW;
    sqlite3_finalize(probe);
    if (!found) throw refuse(QStringLiteral("is not a database of this system"));
}

std::optional<SaltedHash> storedHash(sqlite3* db, const char* table, const char* keyColumn, const QString& key) {
    SqliteStatement query(db, QStringLiteral("SELECT SALT, HASH FROM %1 WHERE %2 = ?1").arg(QLatin1String(table),
                                                                                             QLatin1String(keyColumn)));
    Param name;
    name.setAsString(key);
    query.bind(1, name);
    if (!query.step()) return std::nullopt;
    return SaltedHash{textColumn(query.handle(), 0), textColumn(query.handle(), 1)};
}

// A password kept in an older or weaker form is hashed anew once it has
// been proven right. Where the file cannot be written (read-only, locked)
// the old hash stays and still verifies: the login does not fail for it.
void upgradeHash(sqlite3* db, const char* table, const QString& key, const QString& password,
                 const SaltedHash& stored) {
    if (!needsRehash(stored)) return;
    const SaltedHash fresh = hashPassword(password);
    try {
        storePasswordHash(db, table, key, fresh);
    } catch (const DatabaseError&) {
    }
}

// Gives the thread's statement pulse its turns while one statement steps,
// through SQLite's progress handler. Nothing may unwind through SQLite's C
// frames: what the pulse throws is kept, the statement interrupted, and the
// exception thrown again once the step has returned.
class PulseWhileStepping {
public:
    explicit PulseWhileStepping(sqlite3* db) : db_(db), pulse_(StatementPulse::current()) {
        // Checked every so many virtual machine steps; the clock decides whether a pulse is due.
        if (pulse_) sqlite3_progress_handler(db_, 1000, &PulseWhileStepping::onProgress, this);
    }
    ~PulseWhileStepping() {
        if (pulse_) sqlite3_progress_handler(db_, 0, nullptr, nullptr);
    }
    PulseWhileStepping(const PulseWhileStepping&) = delete;
    PulseWhileStepping& operator=(const PulseWhileStepping&) = delete;

    // After a failed step: what the pulse threw, in place of the interruption it caused.
    void rethrowStop() const {
        if (stop_) std::rethrow_exception(stop_);
    }

private:
    static int onProgress(void* self) {
        auto& stepping = *static_cast<PulseWhileStepping*>(self);
        if (stepping.stop_) return 1;
        try {
            stepping.pulse_->beat();
        } catch (...) {
            stepping.stop_ = std::current_exception();
            return 1;
        }
        return 0;
    }

    sqlite3* const db_;
    StatementPulse* const pulse_;
    std::exception_ptr stop_;
};

class EmbeddedBackend final : public Backend {
public:
    EmbeddedBackend(const QString& path, const QString& user, const QString& password);
    ~EmbeddedBackend() override;

    ResultSet run(const QString& sql, const QVector<Param>& params) override;

private:
    std::shared_ptr<const Translation> translation(const QString& sql);
    ResultSet execute(const TranslatedSql& statement, const QVector<Param>& params);
    ResultSet readRows(SqliteStatement& stmt, const TranslatedSql& statement);
    void runBlock(const Translation& block, const QVector<Param>& params);
    void enableRole(const RoleRequest& request);
    void close();

    QString connectionName_;
    sqlite3* db_ = nullptr;
    SessionState session_;
    std::unique_ptr<HostRoutines> routines_;
    QSet<QString> dateColumns_;
    QHash<QString, std::shared_ptr<const Translation>> translations_;
};

EmbeddedBackend::EmbeddedBackend(const QString& path, const QString& user, const QString& password)
    : connectionName_(QStringLiteral("vorda-embedded-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        throw oracleError(12154, QStringLiteral("TNS:could not resolve the connect identifier specified "
                                                "(no database file at %1)").arg(path));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        throw DatabaseError(QStringLiteral("The SQLite driver (Qt's QSQLITE plug-in, Debian package "
                                           "libqt6sql6-sqlite) is not available to this program."));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
        db.setDatabaseName(file.absoluteFilePath());
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            const QString message = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName_);
            throw oracleError(12154, QStringLiteral("TNS:could not resolve the connect identifier specified (%1)")
                                         .arg(message));
        }
        const QVariant handle = db.driver()->handle();
        if (qstrcmp(handle.typeName(), "sqlite3*") == 0) db_ = *static_cast<sqlite3* const*>(handle.constData());
    }
    try {
        if (!db_) throw DatabaseError(QStringLiteral("The QSQLITE driver gave no SQLite handle."));
        // Oracle reads "X" only as a name: an unknown quoted column must be an
        // error, not the text X.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        checkIsEngineDatabase(db_, file);
        const std::optional<SaltedHash> account = storedHash(db_, "ENGINE_ACCOUNT", "USER_NAME", user.toUpper());
        if (!account || !passwordMatches(password, *account))
            throw oracleError(1017, "invalid username/password; logon denied");
        upgradeHash(db_, "ENGINE_ACCOUNT", user.toUpper(), password, *account);
        session_.userName = user.toUpper();
        execScript(db_, kSessionSetup);
        registerOracleFunctions(db_, &session_);
        routines_ = std::make_unique<HostRoutines>(db_, session_);
        SqliteStatement dates(db_, QString::fromLatin1(kDateColumns));
        while (dates.step()) dateColumns_.insert(textColumn(dates.handle(), 0));
    } catch (...) {
        close();
        throw;
    }
}

EmbeddedBackend::~EmbeddedBackend() { close(); }

void EmbeddedBackend::close() {
    routines_.reset();  // its prepared statements go before the connection
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
    db_ = nullptr;
}

std::shared_ptr<const Translation> EmbeddedBackend::translation(const QString& sql) {
    if (auto cached = translations_.value(sql)) return cached;
    auto fresh = std::make_shared<const Translation>(translateOracle(sql, dateColumns_));
    // A role request carries a password: it is never kept.
    if (!fresh->role) {
        if (translations_.size() >= 512) translations_.clear();
        translations_.insert(sql, fresh);
    }
    return fresh;
}

ResultSet EmbeddedBackend::run(const QString& sql, const QVector<Param>& params) {
    const std::shared_ptr<const Translation> t = translation(sql);
    if (t->role) {
        enableRole(*t->role);
        return ResultSet();
    }
    if (t->block) {
        runBlock(*t, params);
        return ResultSet();
    }
    return execute(t->statements.front(), params);
}

void EmbeddedBackend::enableRole(const RoleRequest& request) {
    const std::optional<SaltedHash> stored = storedHash(db_, "ENGINE_ROLE", "ROLE_NAME", request.role);
    if (!stored) throw oracleError(1919, QStringLiteral("role '%1' does not exist").arg(request.role));
    if (!request.password || !passwordMatches(*request.password, *stored))
        throw oracleError(1979, QStringLiteral("missing or invalid password for role '%1'").arg(request.role));
    upgradeHash(db_, "ENGINE_ROLE", request.role, *request.password, *stored);
    session_.roleEnabled = true;
}

void EmbeddedBackend::runBlock(const Translation& block, const QVector<Param>& params) {
    // A block's changes stand or fall together, as in Oracle.
    execScript(db_, "SAVEPOINT vorda_block");
    try {
        for (const TranslatedSql& statement : block.statements) execute(statement, params);
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK TO vorda_block; RELEASE vorda_block", nullptr, nullptr, nullptr);
        throw;
    }
    execScript(db_, "RELEASE vorda_block");
}

ResultSet EmbeddedBackend::execute(const TranslatedSql& statement, const QVector<Param>& params) {
    SqliteStatement stmt(db_, statement.sql);
    sqlite3_stmt* handle = stmt.handle();
    for (int i = 1; i <= sqlite3_bind_parameter_count(handle); ++i) {
        const QString name = QString::fromUtf8(sqlite3_bind_parameter_name(handle, i)).mid(1);
        const Param* value = nullptr;
        for (const Param& p : params)
            if (p.name().compare(name, Qt::CaseInsensitive) == 0) value = &p;
        if (!value) throw oracleError(1008, "not all variables bound");
        stmt.bind(i, *value);
    }

    PulseWhileStepping pulse(db_);
    try {
        return readRows(stmt, statement);
    } catch (...) {
        pulse.rethrowStop();
        throw;
    }
}

ResultSet EmbeddedBackend::readRows(SqliteStatement& stmt, const TranslatedSql& statement) {
    sqlite3_stmt* handle = stmt.handle();
    ResultSet result;
    const int count = sqlite3_column_count(handle);
    QVector<bool> undeclared(count);
    for (int c = 0; c < count; ++c) {
        // Unquoted names are upper case in Oracle; quoted ones keep their case.
        QString name = QString::fromUtf8(sqlite3_column_name(handle, c));
        if (!statement.quotedNames.contains(name)) name = name.toUpper();
        const char* declared = sqlite3_column_decltype(handle, c);
        ColumnInfo info = describeDeclaredColumn(name, declared);
        undeclared[c] = !declared;
        if (!declared && statement.dateResultNames.contains(name)) {
            info.driverType = DriverType::DateTime;
            undeclared[c] = false;
        }
        result.columns.append(info);
    }
    while (stmt.step()) {
        QVector<QVariant> row;
        row.reserve(count);
        for (int c = 0; c < count; ++c) row.append(readValue(handle, c, result.columns[c]));
        result.rows.append(std::move(row));
    }
    for (int c = 0; c < count; ++c)
        if (undeclared[c]) typeExpressionColumn(result, c);
    return result;
}

} // namespace

std::unique_ptr<Backend> openEmbeddedBackend(const QString& path, const QString& user, const QString& password) {
    return std::make_unique<EmbeddedBackend>(path, user, password);
}

} // namespace vorda::data::embedded
