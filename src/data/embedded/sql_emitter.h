#pragma once

#include "data/embedded/sql_tree.h"

#include <QSet>
#include <QString>

namespace vorda::data::embedded {

// Writes a statement tree out as SQLite SQL with Oracle's meaning kept:
// schemas dropped from table names, host routines called as registered
// functions, "||" as a null-tolerant concatenation, DECODE as a CASE that
// matches null with null, '' as NULL, ":name" as a SQLite named parameter,
// numeric division, Oracle's null ordering, and Oracle's headings for
// unnamed expression columns. Throws DatabaseError with Oracle's message for
// an unknown routine or a misplaced outer-join mark, and ORA-00036 for a
// statement nested deeper than kMaxNesting.
class SqlEmitter {
public:
    // dateColumns: upper-case names of the database's DATE columns.
    SqlEmitter(const QString& source, const QSet<QString>& dateColumns);

    QString write(const NodeList& nodes);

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

    QString emitRange(const NodeList& nodes, size_t begin, size_t end);
    Operand emitExpression(const NodeList& nodes, size_t begin, size_t end);
    bool startsOperand(const NodeList& nodes, size_t i, size_t end) const;
    size_t parseAdditive(const NodeList& nodes, size_t i, size_t end, Operand& out);
    size_t parseTerm(const NodeList& nodes, size_t i, size_t end, Operand& out);
    size_t parseFactor(const NodeList& nodes, size_t i, size_t end, Operand& out);
    size_t parsePrimary(const NodeList& nodes, size_t i, size_t end, Operand& out);
    size_t parseName(const NodeList& nodes, size_t i, size_t end, Operand& out);
    Operand callFunction(const QString& upperName, const SqlNode& args);
    QString heading(const NodeList& nodes, size_t begin, size_t end) const;

    QString source_;
    const QSet<QString>& dateColumns_;
    QSet<QString> dateResultNames_;
    QSet<QString> quotedNames_;
    int depth_ = 0;  // current recursion, checked against kMaxNesting
};

} // namespace vorda::data::embedded
