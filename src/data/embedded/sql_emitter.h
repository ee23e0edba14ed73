#pragma once

#include "data/embedded/sql_expression.h"

#include <QSet>
#include <QString>

namespace vorda::data::embedded {

// Writes a parsed statement out as SQLite SQL with Oracle's meaning kept:
// schemas dropped from table names, host routines called as registered
// functions, "||" as a null-tolerant concatenation, DECODE as a CASE that
// matches null with null, '' as NULL, ":name" as a SQLite named parameter,
// numeric division, Oracle's null ordering, and Oracle's headings for
// unnamed expression columns. Throws ORA-00036 for a statement nested deeper
// than kMaxNesting; every other fault is the parser's to find.
class SqlEmitter {
public:
    // source: the statement text the tree was parsed from, for headings.
    // dateColumns: upper-case names of the database's DATE columns.
    SqlEmitter(const QString& source, const QSet<QString>& dateColumns);

    QString write(const SqlExpression& statement);

    // Result-column names (as SQLite will report them, upper case) whose
    // values are dates although SQLite knows no declared type for them.
    const QSet<QString>& dateResultNames() const { return dateResultNames_; }
    // The contents of every quoted identifier: such names keep their case.
    const QSet<QString>& quotedNames() const { return quotedNames_; }

private:
    struct Operand {
        QString text;
        bool date = false;        // a DATE value
        bool plainColumn = false; // a bare column reference
        QString columnName;       // its last name part, for plain columns
        bool star = false;        // "t.*"
    };

    QString writeClause(const SqlExpression& clause);
    Operand writeOperand(const SqlExpression& e);
    Operand writeName(const SqlExpression& e);
    Operand writeDecode(const SqlExpression& e);
    Operand writeAdditive(const SqlExpression& e);
    Operand writeMultiplicative(const SqlExpression& e);
    QString heading(const SqlExpression& first, const SqlExpression& last) const;

    QString source_;
    const QSet<QString>& dateColumns_;
    QSet<QString> dateResultNames_;
    QSet<QString> quotedNames_;
    int depth_ = 0;  // current recursion, checked against kMaxNesting
};

} // namespace vorda::data::embedded
