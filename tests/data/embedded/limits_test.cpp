#include "engine_fixture.h"

#include "data/database_error.h"
#include "data/embedded/oracle_errors.h"
#include "data/embedded/sql_tree.h"

#include <sqlite3.h>

namespace vorda::data::embedded::test {

namespace {

QString repeated(const char* piece, int times) { return QString::fromLatin1(piece).repeated(times); }

} // namespace

TEST_F(EngineTest, NestingBeyondTheLimitIsAnOracleErrorAndTheSessionGoesOn) {
    const int deep = 10000;
    const QString cases[] = {
        "SELECT " + repeated("(", deep) + "1" + repeated(")", deep) + " FROM DUAL",
        "SELECT " + repeated("- ", 200000) + "1 FROM DUAL",
        "SELECT " + repeated("CASE WHEN 1 = 1 THEN ", deep) + "1" + repeated(" END", deep) + " FROM DUAL",
        "SELECT " + repeated("NVL(", deep) + "1" + repeated(", 2)", deep) + " FROM DUAL",
        "SELECT " + repeated("UPPER(", deep) + "'a'" + repeated(")", deep) + " FROM DUAL",
        "SELECT 1 FROM DUAL WHERE 1 IN " + repeated("(SELECT 1 FROM DUAL WHERE 1 IN ", deep) + "(1)"
            + repeated(")", deep),
        "BEGIN VORDA.SET_NLS_PARAMETERS(" + repeated("(", deep) + repeated(")", deep) + "); END;",
        // Deep but unclosed or unopened: the depth is found first.
        "SELECT " + repeated("(", deep) + "1 FROM DUAL",
    };
    for (const QString& sql : cases) {
        EXPECT_TRUE(errorOf(sql).startsWith("ORA-00036: maximum number of recursive SQL levels"))
            << sql.left(60).toStdString() << " gave " << errorOf(sql).left(200).toStdString();
        EXPECT_EQ(value("SELECT 1 FROM DUAL").toInt(), 1);
    }
}

TEST_F(EngineTest, NestingWithinTheLimitKeepsItsMeaning) {
    EXPECT_EQ(value("SELECT " + repeated("(", 30) + "7" + repeated(")", 30) + " FROM DUAL").toInt(), 7);
    EXPECT_EQ(value("SELECT " + repeated("- ", 30) + "7 FROM DUAL").toInt(), 7);
    EXPECT_EQ(value("SELECT " + repeated("- ", 29) + "7 FROM DUAL").toInt(), -7);
    // Two signs must not become SQLite's comment mark.
    EXPECT_EQ(value("SELECT - -7 FROM DUAL").toInt(), 7);
    EXPECT_EQ(value("SELECT 1 - -7 FROM DUAL").toInt(), 8);
    EXPECT_EQ(value("SELECT " + repeated("NVL(", 12) + "3" + repeated(", 2)", 12) + " FROM DUAL").toInt(), 3);
    EXPECT_TRUE(errorOf("SELECT " + repeated("(", 40) + "7" + repeated(")", 40) + " FROM DUAL").startsWith("ORA-00036"));
}

// Two limits meet here: ours (kMaxNesting) and SQLite's own parser stack,
// which overflows earlier than ours for nested CASE and subqueries. Near
// either, a statement runs with its meaning or gives ORA-00036: never
// SQLite's failure as an internal error. Where only SQLite's limit decides,
// either outcome is right (its stack depth is a build option).
TEST_F(EngineTest, NestingNearEitherLimitRunsOrGivesTheNestingError) {
    using Statement = QString (*)(int depth);
    const Statement parentheses = [](int depth) {
        return "SELECT " + repeated("(", depth) + "1" + repeated(")", depth) + " FROM DUAL";
    };
    const Statement nestedCase = [](int depth) {
        return "SELECT " + repeated("CASE WHEN 1 = 1 THEN ", depth) + "1" + repeated(" END", depth) + " FROM DUAL";
    };
    const Statement subqueries = [](int depth) {
        return "SELECT 1 FROM DUAL WHERE 1 IN " + repeated("(SELECT 1 FROM DUAL WHERE 1 IN ", depth) + "(1)"
               + repeated(")", depth);
    };
    enum class Outcome { Runs, Refused, Either };
    struct Case {
        const char* what;
        Statement sql;
        int depth;
        Outcome outcome;
    };
    const Case cases[] = {
        {"parentheses", parentheses, kMaxNesting - 1, Outcome::Runs},
        {"parentheses", parentheses, kMaxNesting, Outcome::Refused},
        {"parentheses", parentheses, 90, Outcome::Refused},   // SQLite's own limit
        {"parentheses", parentheses, 100, Outcome::Refused},
        {"CASE", nestedCase, 18, Outcome::Runs},
        {"CASE", nestedCase, 19, Outcome::Either},  // SQLite's stack of 100 overflows
        {"CASE", nestedCase, kMaxNesting - 1, Outcome::Either},
        {"CASE", nestedCase, kMaxNesting, Outcome::Refused},
        {"subqueries", subqueries, 11, Outcome::Runs},
        {"subqueries", subqueries, 12, Outcome::Either},  // SQLite's stack of 100 overflows
        {"subqueries", subqueries, kMaxNesting - 2, Outcome::Either},
        {"subqueries", subqueries, kMaxNesting - 1, Outcome::Refused},
    };
    for (const Case& c : cases) {
        const QString sql = c.sql(c.depth);
        const int code = codeOf(sql);
        EXPECT_TRUE(code == 0 || code == 36) << c.what << " " << c.depth << " gave ORA-" << code;
        const int expected = c.outcome == Outcome::Runs ? 0 : c.outcome == Outcome::Refused ? 36 : code;
        EXPECT_EQ(code, expected) << c.what << " " << c.depth;
        if (code == 0) {
            EXPECT_EQ(value(sql).toInt(), 1) << c.what << " " << c.depth;
        }
        EXPECT_EQ(value("SELECT 1 FROM DUAL").toInt(), 1) << "after " << c.what << " " << c.depth;
    }
    // SQLite tells its overflow only by its text, under its generic code.
    EXPECT_EQ(oracleErrorFor(SQLITE_ERROR, QStringLiteral("parser stack overflow")).oraCode(), 36);
}

// A flat run of operators is no nesting in Oracle, but SQLite nests each
// binary operator and calls one function for a run of "||": a long run gives
// the nesting error, never SQLite's limit as an internal error.
TEST_F(EngineTest, LongRunsOfOperatorsGiveTheNestingErrorAndTheSessionGoesOn) {
    const auto flat = [](const char* operand, const char* op, int terms) {
        return "SELECT " + (QString::fromLatin1(operand) + QString::fromLatin1(op)).repeated(terms - 1)
               + QString::fromLatin1(operand) + " FROM DUAL";
    };
    // Runs within the limit, nested within the limit, whose depth adds up
    // beyond SQLite's own.
    QString nestedRuns = QStringLiteral("1");
    for (int level = 0; level < 20; ++level) nestedRuns = "(" + nestedRuns + repeated(" + 1", kMaxOperands - 1) + ")";
    nestedRuns = "SELECT " + nestedRuns + " FROM DUAL";
    const QString cases[] = {
        flat("1", "||", 20000),
        flat("1", "+", 20000),
        flat("1", " - ", 20000),
        flat("1", "*", 20000),
        flat("2", "/", 20000),
        flat("1", "||", kMaxOperands + 1),
        flat("1", "+", kMaxOperands + 1),
        "SELECT 1 FROM DUAL WHERE " + repeated("1 = 1 AND ", 20000) + "1 = 1",
        nestedRuns,
    };
    for (const QString& sql : cases) {
        EXPECT_EQ(codeOf(sql), 36) << sql.left(60).toStdString() << " gave " << errorOf(sql).left(200).toStdString();
        EXPECT_EQ(value("SELECT 1 FROM DUAL").toInt(), 1);
    }
    EXPECT_EQ(value(flat("1", "||", kMaxOperands)).toString(), repeated("1", kMaxOperands));
    EXPECT_EQ(value(flat("1", "+", kMaxOperands)).toInt(), kMaxOperands);
    // A function's own argument list is no run of operators: Oracle's error for it.
    EXPECT_EQ(codeOf("SELECT COALESCE(" + repeated("1, ", 200) + "1) FROM DUAL"), 939);
}

TEST_F(EngineTest, SubstrTakesHugePositionsAndLengthsAsOracleDoes) {
    struct Case {
        const char* sql;
        const char* expected;  // nullptr: null
    };
    const Case cases[] = {
        {"SELECT SUBSTR('abcdef', 2, 1e300) FROM DUAL", "bcdef"},
        {"SELECT SUBSTR('abcdef', 2, 9.3e18) FROM DUAL", "bcdef"},
        {"SELECT SUBSTR('abcdef', 2, 1e999) FROM DUAL", "bcdef"},  // SQLite reads it as infinity
        {"SELECT SUBSTR('abcdef', 2, -1e300) FROM DUAL", nullptr},
        {"SELECT SUBSTR('abcdef', 1e300) FROM DUAL", nullptr},
        {"SELECT SUBSTR('abcdef', -1e300) FROM DUAL", nullptr},
        {"SELECT SUBSTR('abcdef', 9.3e18, 2) FROM DUAL", nullptr},
        {"SELECT SUBSTR('abcdef', -9.3e18, 2) FROM DUAL", nullptr},
        {"SELECT SUBSTR('abcdef', 2.9, 2.9) FROM DUAL", "bc"},
    };
    for (const Case& c : cases) {
        const QVariant actual = value(QString::fromUtf8(c.sql));
        if (!c.expected) EXPECT_TRUE(actual.isNull()) << c.sql << " gave " << actual.toString().toStdString();
        else EXPECT_EQ(actual.toString(), c.expected) << c.sql;
    }
}

TEST_F(EngineTest, CompanyBeyondTheIntegerRangeReadsBackAsANumber) {
    run("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(1e300); END;");
    EXPECT_DOUBLE_EQ(value("SELECT VORDA.PKG_VORDA.GET_EMPRESA FROM DUAL").toDouble(), 1e300);
    run("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(12); END;");
    EXPECT_EQ(value("SELECT VORDA.PKG_VORDA.GET_EMPRESA FROM DUAL").toLongLong(), 12);
}

} // namespace vorda::data::embedded::test
