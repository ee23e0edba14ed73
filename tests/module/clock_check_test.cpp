#include "module/clock_check.h"

#include <gtest/gtest.h>

namespace vorda::module {
namespace {

struct ClockCase {
    qint64 serverAheadMs;
    bool agree;
};

TEST(ClockCheck, AllowsUpToAnEighthOfADayEitherWay) {
    constexpr qint64 hour = 3600 * 1000, minute = 60 * 1000, second = 1000;
    const ClockCase cases[] = {
        {0, true},
        {2 * hour + 59 * minute, true},
        {-(2 * hour + 59 * minute), true},
        {3 * hour, true},  // exactly 0.125 day passes
        {-3 * hour, true},
        {3 * hour + 1, false},
        {-(3 * hour + 1), false},
        {3 * hour + second, false},
        {-(3 * hour + second), false},
        {24 * hour, false},
    };
    const QDateTime local(QDate(2025, 1, 17), QTime(12, 0, 0, 250));
    for (const auto& c : cases)
        EXPECT_EQ(clocksAgree(local.addMSecs(c.serverAheadMs), local), c.agree) << c.serverAheadMs << " ms";
}

} // namespace
} // namespace vorda::module
