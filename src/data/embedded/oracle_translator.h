#pragma once

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace vorda::data::embedded {

// One statement in SQLite's dialect, with what the result reader needs to
// report its columns as Oracle would.
struct TranslatedSql {
    QString sql;
    QSet<QString> dateResultNames;  // expression columns that hold dates
    QSet<QString> quotedNames;      // names that keep their case
};

// SET ROLE name [IDENTIFIED BY password]. The password stays in memory only.
struct RoleRequest {
    QString role;  // upper case
    std::optional<QString> password;
};

// An Oracle statement made ready for SQLite: a query or DML statement, the
// calls of a PL/SQL block (run in order), or a role request.
struct Translation {
    std::vector<TranslatedSql> statements;
    bool block = false;
    std::optional<RoleRequest> role;
};

// Translates one statement as the module wrote it. dateColumns holds the
// upper-case names of the database's DATE columns. Throws DatabaseError with
// Oracle's message for SQL that Oracle would reject.
Translation translateOracle(const QString& sql, const QSet<QString>& dateColumns);

} // namespace vorda::data::embedded
