// The parser's tree on its own, before anything is written: precedence,
// what a name turns out to be, and arguments that are no expression.
#include "data/embedded/sql_parser.h"

#include <gtest/gtest.h>

namespace vorda::data::embedded::test {

namespace {

using Kind = SqlExpression::Kind;

QString shape(const SqlExpression& e);

QString shapes(const std::vector<SqlExpression>& list, const char* separator) {
    QStringList out;
    for (const SqlExpression& e : list) out << shape(e);
    return out.join(QLatin1String(separator));
}

// The tree as compact text: [clause], (group), {chain}, name:kind.
QString shape(const SqlExpression& e) {
    switch (e.kind) {
    case Kind::Clause: return '[' + shapes(e.children, " ") + ']';
    case Kind::Word:
    case Kind::Literal: return e.token.text;
    case Kind::Select: return e.token.text.isEmpty() ? QStringLiteral("SELECT") : "SELECT-" + e.token.text;
    case Kind::OrderBy: return QStringLiteral("ORDER-BY");
    case Kind::Parameter: return ':' + e.token.text;
    case Kind::Null: return QStringLiteral("null");
    case Kind::Sysdate: return QStringLiteral("sysdate");
    case Kind::User: return QStringLiteral("user");
    case Kind::Column: return e.names.join('.');
    case Kind::Star: return e.names.join('.') + ".*";
    case Kind::SchemaObject: return e.names.join('.') + ":object";
    case Kind::Routine: return e.text + (e.children.empty() ? QString() : shape(e.children.front())) + ":routine";
    case Kind::Call: return e.text + shape(e.children.front());
    case Kind::Nvl:
    case Kind::Decode: return e.names.front().toUpper() + '<' + shapes(e.children, ", ") + '>';
    case Kind::Window: return shape(e.children[0]) + " OVER " + shape(e.children[1]);
    case Kind::Group: return '(' + shape(e.children.front()) + ')';
    case Kind::Case: return "CASE" + shape(e.children.front());
    case Kind::Signed: return e.operators.join(' ') + shape(e.children.front());
    case Kind::Additive:
    case Kind::Multiplicative: {
        QString out = '{' + shape(e.children.front());
        for (qsizetype k = 0; k < e.operators.size(); ++k)
            out += ' ' + e.operators[k] + ' ' + shape(e.children[size_t(k) + 1]);
        return out + '}';
    }
    }
    return QStringLiteral("?");
}

QString parsed(const char* sql) { return shape(parseStatement(buildTree(tokenize(QString::fromUtf8(sql))))); }

} // namespace

TEST(SqlParserTest, BuildsTheTreeTheEmitterWrites) {
    struct Case {
        const char* sql;
        const char* tree;
    };
    const Case cases[] = {
        // || ranks with + and -, below * and /; signs bind tightest.
        {"SELECT a || b + c * - - d / e FROM t", "[SELECT {a || b + {c * - -d / e}} FROM t]"},
        {"SELECT UNIQUE t.*, -(1) x FROM t ORDER BY 1 DESC",
         "[SELECT-UNIQUE t.* , -([1]) x FROM t ORDER-BY 1 DESC]"},
        // A host schema's object, a routine with and without arguments, and
        // after INTO a table with its columns rather than a call.
        {"SELECT VORDA.PKG_VORDA.GET_EMPRESA, VORDA.PERMISSAO_EMPRESA(1) FROM VORDA_PEC.LOTE_ABATE",
         "[SELECT VORDA__PKG_VORDA__GET_EMPRESA:routine , VORDA__PERMISSAO_EMPRESA[1]:routine FROM "
         "VORDA_PEC.LOTE_ABATE:object]"},
        {"INSERT INTO VORDA_PEC.T (A, B) VALUES (:p, SYSDATE)",
         "[INSERT INTO VORDA_PEC.T:object ([A , B]) VALUES ([:p , sysdate])]"},
        // An argument that is no single expression stays a clause of its own.
        {"SELECT NVL(a, b IS NULL), DECODE(x, 1, '', NULL) FROM t",
         "[SELECT NVL<a, [b IS null]> , DECODE<x, 1, '', null> FROM t]"},
        {"SELECT COUNT(*) OVER (PARTITION BY a), CASE WHEN CASE x WHEN 1 THEN 2 END = 2 THEN user END FROM t",
         "[SELECT COUNT[*] OVER [PARTITION BY a] , CASE[WHEN CASE[x WHEN 1 THEN 2] = 2 THEN user] FROM t]"},
    };
    for (const Case& c : cases) EXPECT_EQ(parsed(c.sql), QString::fromUtf8(c.tree)) << c.sql;
}

} // namespace vorda::data::embedded::test
