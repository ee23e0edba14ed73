#include "data/database_error.h"
#include "data/param.h"

#include <gtest/gtest.h>

using namespace vorda::data;

TEST(Placeholders, SkipLiteralsCommentsAndAssignments) {
    const QString sql = QStringLiteral(
        "select ':no', \":nor\" from t -- :comment\n"
        "where a = :First and b = :second /* :inside */ and c = :FIRST\n"
        "begin x := 1; end;");
    EXPECT_EQ(placeholderNames(sql), (QStringList{"First", "second", "FIRST"}));
}

TEST(ParamList, OneParamPerNameWithoutRegardToCase) {
    ParamList params;
    params.parseFrom(QStringLiteral("where a = :id and b = :ID and c = :Data"));
    ASSERT_EQ(params.count(), 2);
    params.byName(QStringLiteral("iD")).setAsFloat(12.5);
    EXPECT_DOUBLE_EQ(params.find(QStringLiteral("ID"))->value().toDouble(), 12.5);
    EXPECT_EQ(params.find(QStringLiteral("id"))->dataType(), ParamType::Float);
}

TEST(ParamList, KeepsValuesOfNamesThatRemainWhenTheTextGrows) {
    ParamList params;
    params.parseFrom(QStringLiteral("where a = :a"));
    params.byName(QStringLiteral("a")).setAsInteger(7);
    params.parseFrom(QStringLiteral("where a = :a\nand b = :b"));
    EXPECT_EQ(params.byName(QStringLiteral("A")).value().toInt(), 7);
    EXPECT_TRUE(params.byName(QStringLiteral("b")).isNull());
}

TEST(ParamList, UnknownNameIsAnError) {
    ParamList params;
    params.parseFrom(QStringLiteral("select 1 from dual"));
    EXPECT_THROW(params.byName(QStringLiteral("x")), DatabaseError);
}
