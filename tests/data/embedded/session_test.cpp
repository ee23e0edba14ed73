#include "engine_fixture.h"

namespace vorda::data::embedded::test {

TEST_F(EngineTest, Smoke) {
    EXPECT_EQ(value("SELECT 'a' || NULL || 1.5 || '' FROM DUAL").toString(), "a1.5");
    const ResultSet r = run("SELECT SYSDATE \"Data\" FROM DUAL");
    ASSERT_EQ(r.columns.size(), 1);
    EXPECT_EQ(r.columns[0].name, "Data");
    EXPECT_EQ(r.columns[0].driverType, DriverType::DateTime);
}

} // namespace vorda::data::embedded::test
