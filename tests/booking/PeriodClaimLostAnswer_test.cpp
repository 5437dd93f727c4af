// A booking whose period lock loses its answer between the lock's insert and the read that checks
// it: on SQLite another workstation takes the file, on a server the workstation's coordination
// connection is ended right after the insert.
#include "ClaimTest.h"

#include "booking/PeriodClaim.h"
#include "support/OutageBetweenWrites.h"

namespace {

constexpr int64_t June10 = 1781049600;
constexpr int64_t June12 = June10 + 2 * 86400;
constexpr int64_t June17 = June10 + 7 * 86400;

class PeriodClaimLostAnswer : public ClaimTest {
protected:
    PeriodClaim::Outcome store(RacingWorkstation &station, const PeriodLock &period)
    {
        PeriodClaim claim(*station.sql, DBAdapter::getInstance(), *station.net);
        return claim.store(period, {{"N:START_DATE", QString::number(period.start)},
                                    {"N:END_DATE", QString::number(period.end)},
                                    {"RENTOBJECT", QString::number(period.rentObject)}});
    }
};

// The booking stops with the outage told and stores nothing. The lock row left behind neither
// refuses the same workstation's next booking nor outlives its next tick: afterwards both
// workstations book inside the period, and no row of the session stays.
TEST_P(PeriodClaimLostAnswer, TheLockRowLeftIsGivenBackAndNeverRefusesItsOwnWorkstation)
{
    using Outcome = PeriodClaim::Outcome;
    const PeriodLock period{June10, June17, RentObject};
    for (const bool tickFirst : {true, false}) {
        SCOPED_TRACE(tickFirst ? "after the next tick" : "before the next tick");
        ASSERT_TRUE(mainSql->Execute("DELETE FROM a"));
        RacingWorkstation a(*connection, "A");
        RacingWorkstation b(*connection, "B");
        {
            OutageBetweenWrites outage(*db, *a.netSql, "nca");
            const QString told = toldByOutage([&] { store(a, period); });
            ASSERT_TRUE(outage.begun());
            EXPECT_TRUE(outage.tells(told)) << told.toStdString();
        }
        EXPECT_EQ(count("a"), 0);
        if (tickFirst) {
            a.net->tick();
            EXPECT_EQ(count("nca"), 0);
            EXPECT_EQ(store(b, {June10, June12, RentObject}), Outcome::Stored);
            EXPECT_EQ(store(a, {June12, June17, RentObject}), Outcome::Stored);
        } else {
            EXPECT_EQ(store(a, {June12, June17, RentObject}), Outcome::Stored);
            EXPECT_EQ(store(b, {June10, June12, RentObject}), Outcome::Stored);
        }
        EXPECT_EQ(count("a"), 2);
        EXPECT_EQ(count("nca"), 0);
        EXPECT_TRUE(a.unexpectedErrors().isEmpty()) << a.unexpectedErrors().join(", ").toStdString();
        EXPECT_TRUE(b.unexpectedErrors().isEmpty()) << b.unexpectedErrors().join(", ").toStdString();
    }
}

BRELVO_INSTANTIATE_ENGINE_TESTS(PeriodClaimLostAnswer);

} // namespace
