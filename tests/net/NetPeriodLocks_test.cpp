/*
 * Exercises locks on a stretch of time for one numbered object, kept as rows of table nca and
 * tagged with the session that took them. Two sessions work on one database: the first takes a
 * lock, the second asks, collides or reads, and the tests compare what NetControl answers with the
 * rows left behind. Logged statements pin the exact clean-up texts, and a hook on a finished
 * SELECT places one session's lock inside another's check. Session order matters, because the
 * accessors go by position and the first to tick becomes the time server.
 */
#include "CoordinationTest.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

constexpr int64_t Day = 86400;
// 1 to 8 August 2025 on rental object 7, as the chart stores a booking's period.
constexpr int64_t August1 = 1754006400;
// Seven days of 86400 seconds give 1754611200. This second is both the end of the locked period
// and the earliest start that no longer collides.
constexpr int64_t August8 = August1 + 7 * Day;
constexpr int RentObject = 7;

// Two running sessions, HOLDER and ASKING.
class NetPeriodLocks : public CoordinationTest {
protected:
    void SetUp() override
    {
        // A skip or failure in the base set-up returns here normally, so it has to be tested
        // before the network is used.
        CoordinationTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        network->add("HOLDER").net->tick();
        // This clock runs 45 seconds behind, so nothing here may depend on the two sessions
        // agreeing on the time.
        network->add("ASKING", -45).net->tick();
    }

    // Positions follow the order of the add calls in SetUp; a session that a test adds later comes
    // behind these two.
    NetControl &holder() { return *network->workstations()[0].net; }
    NetControl &asking() { return *network->workstations()[1].net; }
};

// One request against the lock from August1 to August8; the text goes into the failure trace, so
// that a failing row can be told from the others.
struct Request {
    const char *what;
    int64_t start;
    int64_t end;
    int rentObject;
    bool collides;
};

TEST_P(NetPeriodLocks, CollisionTable)
{
    ASSERT_TRUE(holder().lockPeriod(August1, August8, RentObject));
    // A request with a length collides when it starts before the lock's end and ends after its
    // start: August1 + 1 as an end collides, August1 does not. A request without length collides
    // on both bounds as well, so August8 to August8 is refused although a booking may begin there.
    const Request requests[] = {
        {"begins where the lock ends", August8, August8 + 7 * Day, RentObject, false},
        {"begins a second earlier", August8 - 1, August8 + 7 * Day, RentObject, true},
        {"ends where the lock begins", August1 - 7 * Day, August1, RentObject, false},
        {"ends a second later", August1 - 7 * Day, August1 + 1, RentObject, true},
        {"inside", August1 + Day, August8 - Day, RentObject, true},
        {"the same", August1, August8, RentObject, true},
        {"covering", August1 - Day, August8 + Day, RentObject, true},
        {"no length, inside", August1 + Day, August1 + Day, RentObject, true},
        {"no length, on the first second", August1, August1, RentObject, true},
        {"no length, on the last second", August8, August8, RentObject, true},
        {"no length, just before", August1 - 1, August1 - 1, RentObject, false},
        {"another rental object", August1, August8, RentObject + 1, false},
    };
    for (const Request &request : requests) {
        SCOPED_TRACE(request.what);
        EXPECT_EQ(asking().isPeriodLocked(request.start, request.end, request.rentObject), request.collides);
        EXPECT_EQ(asking().getPeriodLockHolder(request.start, request.end, request.rentObject),
                  request.collides ? "HOLDER" : "");
        EXPECT_EQ(asking().lockPeriod(request.start, request.end, request.rentObject), !request.collides);
        // A granted request would otherwise stay and collide with later rows of the table. After a
        // refused one this removes nothing, even for the identical period, because the row belongs
        // to HOLDER.
        asking().unlockPeriod(request.start, request.end, request.rentObject);
    }
    EXPECT_EQ(count("nca"), 1);
}

// Unlike a named lock, a period lock can't be taken again by its holder: the shifted request, one
// day later at both ends, is refused and no second row appears.
TEST_P(NetPeriodLocks, OwnLockCollidesToo)
{
    ASSERT_TRUE(holder().lockPeriod(August1, August8, RentObject));
    EXPECT_TRUE(holder().isPeriodLocked(August1 + Day, August8 + Day, RentObject));
    EXPECT_FALSE(holder().lockPeriod(August1 + Day, August8 + Day, RentObject));
    EXPECT_EQ(holder().getPeriodLockHolder(August1 + Day, August8 + Day, RentObject), "HOLDER");
    EXPECT_EQ(count("nca"), 1);
}

// The window includes both of its bounds, unlike the collision check: a lock ending exactly at its
// first second is returned, one ending a second earlier is not.
TEST_P(NetPeriodLocks, WindowTakesLocksTouchingItsBounds)
{
    const int64_t from = August1;
    const int64_t to = August8;
    ASSERT_TRUE(holder().lockPeriod(from - 3 * Day, from, 1));       // ends on the first second
    ASSERT_TRUE(holder().lockPeriod(to, to + 3 * Day, 2));           // begins on the last second
    ASSERT_TRUE(asking().lockPeriod(from + Day, from + 2 * Day, 1)); // inside, another session
    ASSERT_TRUE(holder().lockPeriod(from - 3 * Day, from - 1, 2));   // ends a second before
    ASSERT_TRUE(holder().lockPeriod(from, to, 3));                   // an object not asked for

    QList<PeriodLock> locks = asking().getPeriodLocks(from, to, {1, 2});
    // The order of the returned list is not part of the check; the three starts differ, so sorting
    // by start makes the comparison definite.
    std::sort(locks.begin(), locks.end(), [](const PeriodLock &a, const PeriodLock &b) { return a.start < b.start; });
    EXPECT_EQ(locks,
              QList<PeriodLock>({{from - 3 * Day, from, 1}, {from + Day, from + 2 * Day, 1}, {to, to + 3 * Day, 2}}));

    StatementLog log;
    log.attachTo(*network->workstations()[1].sql);
    // With no objects to ask for, the answer is empty without any statement reaching the database.
    EXPECT_TRUE(asking().getPeriodLocks(from, to, {}).isEmpty());
    EXPECT_EQ(log.statements(), QStringList());
}

TEST_P(NetPeriodLocks, UnlockTakesOnlyTheOwnLockOfExactlyThatPeriod)
{
    ASSERT_TRUE(holder().lockPeriod(August1, August8, RentObject));
    // One second of difference in the end is enough to miss the row; an overlapping period does
    // not unlock.
    EXPECT_FALSE(holder().unlockPeriod(August1, August8 + 1, RentObject));
    EXPECT_FALSE(asking().unlockPeriod(August1, August8, RentObject));
    EXPECT_EQ(count("nca"), 1);
    EXPECT_TRUE(holder().unlockPeriod(August1, August8, RentObject));
    EXPECT_EQ(count("nca"), 0);
}

TEST_P(NetPeriodLocks, UnlockDeletesByTheExactPeriodAndTheOwnSession)
{
    ASSERT_TRUE(holder().lockPeriod(August1, August8, RentObject));
    StatementLog log;
    // Attached only after the lock is taken, so that the first logged statement comes from
    // unlockPeriod.
    log.attachTo(*network->workstations()[0].sql);
    holder().unlockPeriod(August1, August8, RentObject);
    ASSERT_FALSE(log.statements().isEmpty());
    EXPECT_TRUE(log.statements().first().endsWith(
        QStringLiteral(" WHERE start_date=%1 AND end_date=%2 AND app=%3 AND lck='HOLDER'")
            .arg(August1)
            .arg(August8)
            .arg(RentObject)))
        << log.statements().first().toStdString();
}

// Every lock of a dead session is one term of the clean-up, also when the session held several.
TEST_P(NetPeriodLocks, ReleaseNamesEveryLockOfTheDead)
{
    // These rows name a session that has no row in ncs, which is what makes their locks count as
    // left behind.
    for (int rentObject : {RentObject, RentObject + 1}) {
        ASSERT_TRUE(observer->Execute(QStringLiteral("INSERT INTO nca (start_date, end_date, app, lck) "
                                                     "VALUES (%1, %2, %3, 'GONE')")
                                          .arg(August1)
                                          .arg(August8)
                                          .arg(rentObject)));
    }
    StatementLog log;
    log.attachTo(*network->workstations()[0].sql);
    ASSERT_TRUE(network->run(40, [&] { return count("nca") == 0; }));
    const QStringList deletes = log.statements().filter(QRegularExpression("^DELETE .*nca"));
    // Both rows must go in a single DELETE. Its condition has one term per lock row, so two locks
    // of one session repeat the same term.
    ASSERT_EQ(deletes.size(), 1) << log.statements().join("\n").toStdString();
    EXPECT_TRUE(deletes[0].endsWith(" WHERE lck = 'GONE' OR lck = 'GONE'")) << deletes[0].toStdString();
}

// Both sessions find the period free; the one that inserts second sees two locks and withdraws.
TEST_P(NetPeriodLocks, NewcomerToACollisionWithdraws)
{
    bool interleaved = false;
    // Runs after ASKING's first SELECT has found the period free and before its insert. The flag
    // keeps later SELECTs from locking again, which would fail on HOLDER's own lock.
    network->workstations()[1].sql->OnSelectComplete = [&](KxSQL *, const QString &) {
        if (!interleaved) {
            interleaved = true;
            EXPECT_TRUE(holder().lockPeriod(August1, August8, RentObject));
        }
    };
    EXPECT_FALSE(asking().lockPeriod(August1 + Day, August8 + Day, RentObject));
    ASSERT_TRUE(interleaved);
    EXPECT_EQ(column("SELECT lck FROM nca"), QStringList{"HOLDER"});
}

// The locks of a session that died go with its session row, named and period locks alike, and
// the time server asks every other session to redraw.
TEST_P(NetPeriodLocks, DeadSessionsLocksAreReleasedWithARedraw)
{
    Workstation &dying = network->add("DYING", 900);
    dying.net->tick();
    ASSERT_TRUE(dying.net->lockPeriod(August1, August8, RentObject));
    ASSERT_TRUE(dying.net->lockName("RE"));
    // The redraw event is later expected from HOLDER, so the role is confirmed before the session
    // dies.
    ASSERT_EQ(holder().getTimeServerId(), "HOLDER");
    dying.stopped = true;

    const auto released = [&] { return count("nca") == 0 && asking().getLockHolder("RE").isEmpty(); };
    ASSERT_TRUE(network->run(70, released));
    EXPECT_EQ(count("ncs", "WHERE uniqueid = 'DYING'"), 0);
    bool redrawn = false;
    // Other events may be waiting too, so the list is searched for the redraw instead of being
    // compared as a whole.
    for (const NetEvent &event : asking().getEvents())
        redrawn = redrawn || (event.event == "BPLANREDRAW" && event.sender == "HOLDER");
    EXPECT_TRUE(redrawn);
    EXPECT_TRUE(asking().lockPeriod(August1, August8, RentObject));
}

BRELVO_INSTANTIATE_ENGINE_TESTS(NetPeriodLocks);

} // namespace
