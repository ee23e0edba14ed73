#include "search/search_statement.h"

#include "qt_print.h"

#include <gtest/gtest.h>

#include <utility>

namespace vorda::search {
namespace {

const QString callerSql = QStringLiteral("SELECT 0 SEL, CODIGO \"Código\"\n  FROM CAMARA");

QStringList filterRegion(const SearchStatement& statement) {
    const int where = statement.locate(SearchStatement::whereMarker);
    const int orderBy = statement.locate(SearchStatement::orderByMarker);
    return statement.entries().mid(where, orderBy - where);
}

QStringList orderingRegion(const SearchStatement& statement) {
    return statement.entries().mid(statement.locate(SearchStatement::orderByMarker));
}

TEST(SearchStatementOpen, WrapsTheCallerStatementInEveryForm) {
    struct Case {
        const char* name;
        bool report;
        QString orderField;
        QStringList expected;
    };
    const Case cases[] = {
        {"no ordering", false, QString(),
         {"SELECT * FROM (", callerSql, ")", "/* Clausula WHERE */", "/* Clausula ORDER BY */"}},
        {"blank ordering", false, QStringLiteral("   "),
         {"SELECT * FROM (", callerSql, ")", "/* Clausula WHERE */", "/* Clausula ORDER BY */"}},
        {"ordering trimmed and quoted", false, QStringLiteral("  Descrição "),
         {"SELECT * FROM (", callerSql, ")", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
          "ORDER BY \"Descrição\""}},
        {"quote in the order field doubled", false, QStringLiteral("A\"B"),
         {"SELECT * FROM (", callerSql, ")", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
          "ORDER BY \"A\"\"B\""}},
        {"report form", true, QString(),
         {"SELECT T.*  FROM (", callerSql, ") T ", "/* Clausula WHERE */", "/* Clausula ORDER BY */"}},
    };
    for (const Case& c : cases) {
        SearchStatement statement;
        if (c.report) statement.openReport(callerSql);
        else statement.open(callerSql, c.orderField);
        EXPECT_EQ(statement.entries(), c.expected) << c.name;
    }
}

TEST(SearchStatementOpen, ForgetsEarlierSearchesAndOrdering) {
    SearchStatement statement;
    statement.open(callerSql, QStringLiteral("X"));
    statement.applySearch(QStringLiteral("F"), QStringLiteral("="), QStringLiteral("1"), CaseMode::Identical);
    statement.orderBy(QStringLiteral("Y"));
    statement.open(callerSql, QString());
    EXPECT_EQ(statement.entries().size(), 5);
}

TEST(SearchStatementLocate, FindsTheLastEntryThatContainsTheMarker) {
    const QString mentionsBoth = QStringLiteral("SELECT 1 X\n  FROM DUAL -- /* Clausula WHERE */ /* Clausula ORDER BY */");
    SearchStatement neverOpened, opened, openedMentioning, searched;
    opened.open(callerSql, QString());
    openedMentioning.open(mentionsBoth, QString());
    searched.open(callerSql, QString());
    searched.applySearch(QStringLiteral("X"), QStringLiteral("="), QStringLiteral("1"), CaseMode::Identical);
    struct Case {
        const char* name;
        const SearchStatement& statement;
        int where, orderBy;
    };
    const Case cases[] = {
        {"no entry holds a marker", neverOpened, 0, 0},
        {"after opening", opened, 3, 4},
        {"caller statement mentions both markers", openedMentioning, 3, 4},
        {"after a search", searched, 3, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.statement.locate(SearchStatement::whereMarker), c.where) << c.name;
        EXPECT_EQ(c.statement.locate(SearchStatement::orderByMarker), c.orderBy) << c.name;
    }
}

TEST(SearchStatementLocate, CallerStatementMentioningAMarkerStaysBeforeTheRealOne) {
    SearchStatement statement;
    statement.open(QStringLiteral("SELECT 1 X FROM DUAL /* Clausula WHERE */"), QString());
    EXPECT_EQ(statement.locate(SearchStatement::whereMarker), 3);
    statement.applySearch(QStringLiteral("X"), QStringLiteral("="), QStringLiteral("1"), CaseMode::Identical);
    EXPECT_EQ(statement.entries().at(1), QStringLiteral("SELECT 1 X FROM DUAL /* Clausula WHERE */"));
    EXPECT_EQ(filterRegion(statement), QStringList({SearchStatement::whereMarker, "WHERE \"X\" = '1' "}));
}

TEST(SearchStatementPredicado, EveryModeAndTheLiteralRule) {
    struct Case {
        QString operador, valor, expected;
    };
    const Case cases[] = {
        {"Contendo", "BOI", "LIKE '%BOI%' "},
        {"Iniciado", "BOI", "LIKE 'BOI%' "},
        {"Finalizado", "BOI", "LIKE '%BOI' "},
        {"=", "101", "= '101' "},
        {"<", "101", "< '101' "},
        {"<=", "101", "<= '101' "},
        {">", "101", "> '101' "},
        {">=", "101", ">= '101' "},
        {"<>", "101", "<> '101' "},
        // Single quotes doubled; the value never leaves the literal.
        {"Contendo", "D'ÁGUA", "LIKE '%D''ÁGUA%' "},
        {"=", "x' OR '1'='1", "= 'x'' OR ''1''=''1' "},
        {"Iniciado", "'; DELETE CAMARA --", "LIKE '''; DELETE CAMARA --%' "},
        // Wildcards pass through: they act as wildcards in the LIKE modes.
        {"Contendo", "50%_A", "LIKE '%50%_A%' "},
        // Blanks and control characters at the ends are dropped, inner ones kept.
        {"=", " \t A  B\r\n ", "= 'A  B' "},
        {"Finalizado", QString(QChar(1)) + "X" + QChar(31), "LIKE '%X' "},
        // Empty value.
        {"Contendo", "", "LIKE '%%' "},
        {"=", "   ", "= '' "},
        // Mode names compare exactly, with case.
        {"contendo", "A", "contendo 'A' "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchStatement::predicado(c.operador, c.valor), c.expected) << c.operador.toStdString() << " / "
                                                                                 << c.valor.toStdString();
}

TEST(SearchStatementSearch, WritesTheFieldExpressionForEachCaseMode) {
    struct Case {
        const char* name;
        QString field;
        QString text;
        CaseMode mode;
        QString expected;
    };
    const Case cases[] = {
        {"upper", "Descrição", "boi gordo", CaseMode::Upper, "WHERE Upper(\"Descrição\") LIKE '%BOI GORDO%' "},
        {"upper leaves accented letters", "D", "ação", CaseMode::Upper, "WHERE Upper(\"D\") LIKE '%AçãO%' "},
        {"lower", "D", "BOI Ção", CaseMode::Lower, "WHERE Lower(\"D\") LIKE '%boi Ção%' "},
        {"identical", "D", "Boi ção", CaseMode::Identical, "WHERE \"D\" LIKE '%Boi ção%' "},
        {"quote in the column name", "A\"B", "x", CaseMode::Identical, "WHERE \"A\"\"B\" LIKE '%x%' "},
        {"no field chosen", "", "x", CaseMode::Upper, "WHERE Upper(\"\") LIKE '%X%' "},
    };
    for (const Case& c : cases) {
        SearchStatement statement;
        statement.open(callerSql, QString());
        statement.applySearch(c.field, QStringLiteral("Contendo"), c.text, c.mode);
        EXPECT_EQ(filterRegion(statement), QStringList({SearchStatement::whereMarker, c.expected})) << c.name;
        EXPECT_EQ(statement.entries().mid(0, 3), QStringList({"SELECT * FROM (", callerSql, ")"})) << c.name;
    }
}

TEST(SearchStatementSearch, TenSearchesLeaveOneFilterEntry) {
    SearchStatement statement;
    statement.open(callerSql, QStringLiteral("Código"));
    for (int i = 0; i < 10; ++i)
        statement.applySearch(QStringLiteral("F"), SearchStatement::searchModes[i % 9], QString::number(i),
                              CaseMode::Identical);
    EXPECT_EQ(filterRegion(statement), QStringList({SearchStatement::whereMarker, "WHERE \"F\" LIKE '9%' "}));
    EXPECT_EQ(orderingRegion(statement), QStringList({SearchStatement::orderByMarker, "ORDER BY \"Código\""}));
    EXPECT_EQ(statement.entries().size(), 7);
}

TEST(SearchStatementTitleClick, SearchAndTitleClickKeepEachOtherRegion) {
    SearchStatement statement;
    statement.open(callerSql, QStringLiteral("Código"));
    statement.orderBy(QStringLiteral("Descrição"));
    EXPECT_EQ(orderingRegion(statement), QStringList({SearchStatement::orderByMarker, "ORDER BY \"Descrição\""}));

    statement.applySearch(QStringLiteral("F"), QStringLiteral("Iniciado"), QStringLiteral("A"), CaseMode::Upper);
    EXPECT_EQ(orderingRegion(statement), QStringList({SearchStatement::orderByMarker, "ORDER BY \"Descrição\""}));

    statement.orderBy(QStringLiteral("Sa\"ída"));
    EXPECT_EQ(filterRegion(statement), QStringList({SearchStatement::whereMarker, "WHERE Upper(\"F\") LIKE 'A%' "}));
    EXPECT_EQ(orderingRegion(statement), QStringList({SearchStatement::orderByMarker, "ORDER BY \"Sa\"\"ída\""}));
    EXPECT_EQ(statement.entries().size(), 7);
}

TEST(SearchStatementStatus, AppendsTheReportStatusEntry) {
    struct Case {
        StatusFilter filter;
        QString expected;
    };
    const Case cases[] = {
        {StatusFilter::Active, " AND \"ATIVO\" = 1 "},
        {StatusFilter::Inactive, " AND \"ATIVO\" = 0 "},
        {StatusFilter::Both, ""},
    };
    for (const Case& c : cases) {
        SearchStatement statement;
        statement.openReport(callerSql);
        statement.applySearch(QStringLiteral("F"), QStringLiteral("Contendo"), QString(), CaseMode::Upper);
        statement.appendStatusEntry(QStringLiteral("ATIVO"), c.filter);
        EXPECT_EQ(statement.entries(),
                  QStringList({"SELECT T.*  FROM (", callerSql, ") T ", SearchStatement::whereMarker,
                               "WHERE Upper(\"F\") LIKE '%%' ", SearchStatement::orderByMarker, c.expected}));
    }
}

// The caller may write the status column as Oracle would accept it unquoted.
TEST(SearchStatementStatus, NamesTheStatusColumnAsOracleReadsIt) {
    const std::pair<QString, QString> cases[] = {
        {"ATIVO", "\"ATIVO\""},
        {"ativo", "\"ATIVO\""},
        {"Ativo_1$#", "\"ATIVO_1$#\""},
        {"situação", "\"SITUAÇÃO\""},
        {"\"Ativo\"", "\"Ativo\""},
        {"em uso", "\"em uso\""},
        {"a\"b", "\"a\"\"b\""},
        {"1ativo", "\"1ativo\""},
        {"\"a\" = 1 OR \"b\"", "\"\"\"a\"\" = 1 OR \"\"b\"\"\""},
    };
    for (const auto& [name, expected] : cases) {
        SearchStatement statement;
        statement.openReport(callerSql);
        statement.appendStatusEntry(name, StatusFilter::Active);
        EXPECT_EQ(statement.entries().last(), QStringLiteral(" AND ") + expected + QStringLiteral(" = 1 "))
            << name.toStdString();
    }
}

} // namespace
} // namespace vorda::search
