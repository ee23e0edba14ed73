// The statement pulse inside the embedded engine's own work: a statement of
// one row still pulses while it runs, and stops with what the pulse throws
// wherever that is (also in a host routine's own statement). What every
// backend does with a pulse: connection_test.
#include "engine_fixture.h"

#include "data/statement_pulse.h"

#include <chrono>

namespace vorda::data::embedded::test {
namespace {

using namespace std::chrono_literals;

// 300 numbers: the pairs of them make a statement of some 90,000 rows' work.
class StatementPulseTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        file().exec("CREATE TABLE NUMEROS (N NUMBER(10));"
                    "WITH RECURSIVE S(N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM S WHERE N < 300)"
                    " INSERT INTO NUMEROS SELECT N FROM S;"
                    "INSERT INTO DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA) VALUES (1, 'UE'), (2, 'CH');"
                    "INSERT INTO REGISTRO_ABATE_DESTINO VALUES (7, 1), (7, 2);");
    }

    static constexpr const char* kPairs =
        "SELECT COUNT(*), SUM(A.N * B.N) FROM VORDA_PEC.NUMEROS A, VORDA_PEC.NUMEROS B WHERE A.N < B.N";
    // Each row asks a host routine, which runs a statement of its own.
    static constexpr const char* kPairsWithRoutine =
        "SELECT COUNT(VORDA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(A.N)) FROM VORDA_PEC.NUMEROS A, VORDA_PEC.NUMEROS B"
        " WHERE B.N <= 40";
};

struct Stop {};

TEST_F(StatementPulseTest, PulsesWhileALongStatementRunsAndTheRowsStayTheSame) {
    const ResultSet alone = run(kPairs);
    ASSERT_EQ(alone.rows.at(0).at(0).toLongLong(), 300 * 299 / 2);

    struct Case {
        std::chrono::milliseconds interval;
        int fewest, most;
    };
    // Due at once, then every interval: an interval longer than the statement gives one pulse.
    for (const Case& c : {Case{0ms, 2, 1'000'000}, Case{std::chrono::hours(1), 1, 1}}) {
        int pulses = 0;
        const StatementPulse pulse([&] { ++pulses; }, c.interval);
        EXPECT_EQ(run(kPairs).rows, alone.rows);
        EXPECT_GE(pulses, c.fewest) << c.interval.count();
        EXPECT_LE(pulses, c.most) << c.interval.count();
    }

    // The innermost pulse of the thread is the one that runs; none once all are gone.
    int outer = 0;
    int inner = 0;
    {
        const StatementPulse outerPulse([&] { ++outer; }, 0ms);
        {
            const StatementPulse innerPulse([&] { ++inner; }, 0ms);
            run(kPairs);
        }
        EXPECT_EQ(outer, 0);
        EXPECT_GT(inner, 0);
        run(kPairs);
        EXPECT_GT(outer, 0);
    }
    const int before = outer + inner;
    run(kPairs);
    EXPECT_EQ(outer + inner, before);
}

TEST_F(StatementPulseTest, WhatThePulseThrowsStopsTheStatementAndReachesItsCaller) {
    for (const char* sql : {kPairs, kPairsWithRoutine}) {
        int pulses = 0;
        {
            const StatementPulse pulse(
                [&] {
                    if (++pulses == 3) throw Stop();
                },
                0ms);
            EXPECT_THROW(run(sql), Stop) << sql;
        }
        EXPECT_EQ(pulses, 3) << sql;
        // The session goes on, its next statements whole and no longer stopped.
        EXPECT_EQ(value("SELECT COUNT(*) FROM VORDA_PEC.NUMEROS").toInt(), 300);
        EXPECT_EQ(value("SELECT VORDA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(7) FROM DUAL").toString(), "CH/UE");
        EXPECT_EQ(run(kPairs).rows.at(0).at(0).toLongLong(), 300 * 299 / 2);
    }
}

} // namespace
} // namespace vorda::data::embedded::test
