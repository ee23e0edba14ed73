#pragma once

#include "data/embedded/sql_lexer.h"

#include <QStringList>

#include <vector>

namespace vorda::data::embedded {

// A parsed statement: clauses of keywords and expressions, the expressions
// nested as the parser read them. Holds what is written (names, literals and
// operators as typed); the emitter decides how each kind reads in SQLite.
struct SqlExpression {
    enum class Kind {
        // A run of keywords and expressions (a statement, or what stands
        // between parentheses): children are its items, each with its span.
        Clause,
        Word,            // keyword or symbol passed through (token)
        Select,          // SELECT with its quantifier, if any (token; empty text without one)
        OrderBy,         // ORDER BY
        Literal,         // string or number literal (token)
        Parameter,       // ":name" (token, text without the colon)
        Null,            // NULL
        Sysdate,         // SYSDATE
        User,            // USER
        Column,          // names: a column or table, possibly qualified
        Star,            // names followed by ".*"
        SchemaObject,    // names: a host schema and an object of it
        Routine,         // names: a host routine; text: its SQLite function; children: the arguments if called
        Call,            // text: the upper-case function name, names: as written; children: the arguments
        Nvl,             // children: the arguments, each an expression or a clause
        Decode,          // children: the arguments, each an expression or a clause
        Window,          // children: a call and its OVER clause
        Group,           // children: the clause between the parentheses
        Case,            // children: the clause between CASE and END
        Signed,          // operators: the signs; children: the operand
        Additive,        // operators (+, -, ||) between the children, left to right
        Multiplicative,  // operators (*, /) between the children, left to right
    };

    Kind kind = Kind::Clause;
    Token token;
    QString text;
    QStringList names;      // name parts as written, quotes included
    QStringList operators;  // signs or operators, as written
    std::vector<SqlExpression> children;
    // The span of a clause item in the statement text.
    int offset = 0;
    int end = 0;
};

} // namespace vorda::data::embedded
