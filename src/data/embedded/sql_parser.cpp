// Parser of the embedded engine's SQL: statement tree in, expression tree out.
#include "data/embedded/sql_parser.h"

#include "data/embedded/host_routines.h"
#include "data/embedded/oracle_errors.h"

#include <QSet>

namespace vorda::data::embedded {

namespace {

using Kind = SqlExpression::Kind;

// Words that never start an operand: clause and operator keywords.
bool isKeyword(const QString& upper) {
    static const QSet<QString> keywords = {
        "SELECT", "FROM",   "WHERE",     "AND",     "OR",     "NOT",     "IN",     "IS",        "LIKE",
        "BETWEEN", "EXISTS", "AS",       "ON",      "JOIN",   "LEFT",    "RIGHT",  "INNER",     "OUTER",
        "FULL",   "CROSS",  "NATURAL",   "USING",   "GROUP",  "ORDER",   "BY",     "HAVING",    "UNION",
        "ALL",    "DISTINCT", "UNIQUE",  "INTERSECT", "MINUS", "EXCEPT", "INSERT", "INTO",      "VALUES",
        "UPDATE", "SET",    "DELETE",    "WHEN",    "THEN",   "ELSE",    "END",    "ASC",       "DESC",
        "NULLS",  "OVER",   "PARTITION", "ESCAPE",  "WITH",   "ROWS",    "RANGE",  "LIMIT",     "OFFSET",
        "FETCH",  "FOR",    "BEGIN",     "ANY",     "SOME",   "PRIOR",   "CONNECT", "START",    "MERGE"};
    return keywords.contains(upper);
}

bool isSign(const SqlNode& n) { return n.isSymbol("-") || n.isSymbol("+"); }

bool isName(const SqlNode& n) {
    return !n.group && (n.token.kind == TokenKind::Word || n.token.kind == TokenKind::QuotedName);
}

QString quotedPath(const QStringList& parts) {
    QStringList quoted;
    for (const QString& p : parts) quoted << (p.startsWith(QLatin1Char('"')) ? p : QLatin1Char('"') + p.toUpper() + QLatin1Char('"'));
    return quoted.join(QLatin1Char('.'));
}

DatabaseError markInOperand() {
    return oracleError(1719, "outer join operator (+) not allowed in operand of OR or IN");
}

SqlExpression leaf(Kind kind, const Token& token = Token()) {
    SqlExpression e;
    e.kind = kind;
    e.token = token;
    return e;
}

// Operands joined by operators of one precedence, left to right.
class Chain {
public:
    explicit Chain(Kind kind) { chain_.kind = kind; }
    // The first operator takes lhs in as the first operand.
    void add(SqlExpression& lhs, const QString& op, SqlExpression&& rhs) {
        if (chain_.children.empty()) chain_.children.push_back(std::move(lhs));
        if (chain_.children.size() >= size_t(kMaxOperands)) throw nestingTooDeep();
        chain_.operators << op;
        chain_.children.push_back(std::move(rhs));
    }
    // Replaces out by the chain once it holds an operator.
    void finish(SqlExpression& out) {
        if (!chain_.children.empty()) out = std::move(chain_);
    }

private:
    SqlExpression chain_;
};

// One pass over a statement; depth_ counts the clauses and argument lists
// being read, as the emitter will count them when writing.
class Parser {
public:
    SqlExpression clause(const NodeList& nodes, size_t begin, size_t end);

private:
    SqlExpression expressionOrClause(const NodeList& nodes, size_t begin, size_t end);
    bool startsOperand(const NodeList& nodes, size_t i, size_t end) const;
    // Each reads one operand starting at i into out and returns the index
    // after it, or i when no operand starts there.
    size_t additive(const NodeList& nodes, size_t i, size_t end, SqlExpression& out);
    size_t term(const NodeList& nodes, size_t i, size_t end, SqlExpression& out);
    size_t factor(const NodeList& nodes, size_t i, size_t end, SqlExpression& out);
    size_t primary(const NodeList& nodes, size_t i, size_t end, SqlExpression& out);
    size_t name(const NodeList& nodes, size_t i, size_t end, SqlExpression& out);
    SqlExpression call(const QString& upperName, const QStringList& names, const SqlNode& args);

    int depth_ = 0;
};

bool Parser::startsOperand(const NodeList& nodes, size_t i, size_t end) const {
    if (i >= end) return false;
    // Signs belong to the operand that follows them.
    while (i < end && isSign(nodes[i])) ++i;
    if (i >= end) return false;
    const SqlNode& n = nodes[i];
    if (n.group) return true;
    switch (n.token.kind) {
    case TokenKind::String:
    case TokenKind::Number:
    case TokenKind::Bind:
    case TokenKind::QuotedName: return true;
    case TokenKind::Word: return !isKeyword(n.token.upper());
    case TokenKind::Symbol: return false;
    }
    return false;
}

SqlExpression Parser::expressionOrClause(const NodeList& nodes, size_t begin, size_t end) {
    SqlExpression e;
    if (startsOperand(nodes, begin, end) && additive(nodes, begin, end, e) == end) return e;
    return clause(nodes, begin, end);
}

size_t Parser::additive(const NodeList& nodes, size_t i, size_t end, SqlExpression& out) {
    i = term(nodes, i, end, out);
    Chain chain(Kind::Additive);
    while (i < end && (nodes[i].isSymbol("||") || nodes[i].isSymbol("+") || nodes[i].isSymbol("-"))) {
        SqlExpression rhs;
        const size_t next = term(nodes, i + 1, end, rhs);
        if (next == i + 1) throw oracleError(936, "missing expression");
        chain.add(out, nodes[i].token.text, std::move(rhs));
        i = next;
    }
    chain.finish(out);
    return i;
}

size_t Parser::term(const NodeList& nodes, size_t i, size_t end, SqlExpression& out) {
    const size_t start = i;
    i = factor(nodes, i, end, out);
    if (i == start) return i;
    Chain chain(Kind::Multiplicative);
    while (i < end && (nodes[i].isSymbol("*") || nodes[i].isSymbol("/"))) {
        SqlExpression rhs;
        const size_t next = factor(nodes, i + 1, end, rhs);
        if (next == i + 1) throw oracleError(936, "missing expression");
        chain.add(out, nodes[i].token.text, std::move(rhs));
        i = next;
    }
    chain.finish(out);
    return i;
}

size_t Parser::factor(const NodeList& nodes, size_t i, size_t end, SqlExpression& out) {
    const size_t first = i;
    while (i < end && isSign(nodes[i])) ++i;
    if (i == first) return primary(nodes, i, end, out);
    // A run of signs counts as nesting: SQLite nests each one.
    if (depth_ + int(i - first) > kMaxNesting) throw nestingTooDeep();
    SqlExpression operand;
    const size_t next = primary(nodes, i, end, operand);
    if (next == i) return first;
    out = SqlExpression();
    out.kind = Kind::Signed;
    for (size_t k = first; k < i; ++k) out.operators << nodes[k].token.text;
    out.children.push_back(std::move(operand));
    return next;
}

size_t Parser::primary(const NodeList& nodes, size_t i, size_t end, SqlExpression& out) {
    if (!startsOperand(nodes, i, end)) return i;
    const SqlNode& n = nodes[i];
    if (n.group) {
        if (n.isOuterJoinMark()) throw markInOperand();
        out = leaf(Kind::Group);
        out.children.push_back(clause(n.children, 0, n.children.size()));
        return i + 1;
    }
    switch (n.token.kind) {
    case TokenKind::String:
    case TokenKind::Number: out = leaf(Kind::Literal, n.token); return i + 1;
    case TokenKind::Bind: out = leaf(Kind::Parameter, n.token); return i + 1;
    default: break;
    }
    if (n.isWord("CASE")) {
        int depth = 0;
        for (size_t j = i + 1; j < end; ++j) {
            if (nodes[j].isWord("CASE")) ++depth;
            else if (nodes[j].isWord("END") && depth-- == 0) {
                out = leaf(Kind::Case);
                out.children.push_back(clause(nodes, i + 1, j));
                return j + 1;
            }
        }
        throw oracleError(905, "missing keyword");
    }
    if (n.isWord("NULL")) {
        out = leaf(Kind::Null);
        return i + 1;
    }
    return name(nodes, i, end, out);
}

size_t Parser::name(const NodeList& nodes, size_t i, size_t end, SqlExpression& out) {
    QStringList parts;
    size_t j = i;
    for (;;) {
        parts << nodes[j].token.text;
        ++j;
        if (j + 1 < end && nodes[j].isSymbol(".") && isName(nodes[j + 1])) {
            ++j;
            continue;
        }
        if (j + 1 < end && nodes[j].isSymbol(".") && nodes[j + 1].isSymbol("*")) {
            out = leaf(Kind::Star);
            out.names = parts;
            return j + 2;
        }
        break;
    }
    if (j < end && nodes[j].isOuterJoinMark()) throw markInOperand();
    // After INTO a name followed by parentheses is a table and its columns.
    const bool called = j < end && nodes[j].group && !(i > 0 && nodes[i - 1].isWord("INTO"));
    QStringList upperParts;
    for (const QString& p : parts) upperParts << p.toUpper();

    if (isHostSchema(upperParts.front())) {
        const QString function = hostRoutineFunction(upperParts.join(QLatin1Char('.')));
        if (!function.isEmpty()) {
            out = leaf(Kind::Routine);
            out.names = parts;
            out.text = function;
            if (called) out.children.push_back(clause(nodes[j].children, 0, nodes[j].children.size()));
            return called ? j + 1 : j;
        }
        if (parts.size() == 2 && !called) {
            out = leaf(Kind::SchemaObject);
            out.names = parts;
            return j;
        }
        throw oracleError(904, quotedPath(parts) + QStringLiteral(": invalid identifier"));
    }
    if (called) {
        if (parts.size() > 1) throw oracleError(904, quotedPath(parts) + QStringLiteral(": invalid identifier"));
        out = call(upperParts.front(), parts, nodes[j]);
        ++j;
        if (j + 1 < end && nodes[j].isWord("OVER") && nodes[j + 1].group) {
            SqlExpression window = leaf(Kind::Window);
            window.children.push_back(std::move(out));
            window.children.push_back(clause(nodes[j + 1].children, 0, nodes[j + 1].children.size()));
            out = std::move(window);
            j += 2;
        }
        return j;
    }
    if (parts.size() == 1 && nodes[i].token.kind == TokenKind::Word) {
        if (upperParts.front() == QLatin1String("SYSDATE")) {
            out = leaf(Kind::Sysdate);
            return j;
        }
        if (upperParts.front() == QLatin1String("USER")) {
            out = leaf(Kind::User);
            return j;
        }
    }
    out = leaf(Kind::Column);
    out.names = parts;
    return j;
}

SqlExpression Parser::call(const QString& upperName, const QStringList& names, const SqlNode& args) {
    const NodeList& children = args.children;
    const bool nvl = upperName == QLatin1String("NVL");
    if (!nvl && upperName != QLatin1String("DECODE")) {
        SqlExpression out = leaf(Kind::Call);
        out.text = upperName;
        out.names = names;
        out.children.push_back(clause(children, 0, children.size()));
        return out;
    }
    const NestingLevel level(depth_);  // the arguments are read one by one, not as one clause
    SqlExpression out = leaf(nvl ? Kind::Nvl : Kind::Decode);
    out.names = names;
    if (!children.empty())
        for (auto [b, e] : splitBy(children, 0, children.size(), ","))
            out.children.push_back(expressionOrClause(children, b, e));
    if (nvl && out.children.size() != 2) throw oracleError(909, "invalid number of arguments");
    if (!nvl && out.children.size() < 3) throw oracleError(938, "not enough arguments for function");
    return out;
}

SqlExpression Parser::clause(const NodeList& nodes, size_t begin, size_t end) {
    const NestingLevel level(depth_);
    SqlExpression out;
    for (size_t i = begin; i < end;) {
        const SqlNode& n = nodes[i];
        SqlExpression item;
        size_t next = i + 1;
        if (n.isWord("SELECT")) {
            item = leaf(Kind::Select);
            if (next < end && (nodes[next].isWord("DISTINCT") || nodes[next].isWord("UNIQUE") || nodes[next].isWord("ALL")))
                item.token = nodes[next++].token;
        } else if (n.isWord("ORDER") && next < end && nodes[next].isWord("BY")) {
            item = leaf(Kind::OrderBy);
            ++next;
        } else if (startsOperand(nodes, i, end)) {
            next = additive(nodes, i, end, item);
        } else if (n.isSymbol(";")) {
            throw oracleError(911, "invalid character");
        } else {
            item = leaf(Kind::Word, n.token);
        }
        item.offset = n.token.offset;
        item.end = nodes[next - 1].end;
        out.children.push_back(std::move(item));
        i = next;
    }
    return out;
}

} // namespace

SqlExpression parseStatement(const NodeList& nodes) { return Parser().clause(nodes, 0, nodes.size()); }

} // namespace vorda::data::embedded
