// Locks given back from a destructor or scope guard while the database does not answer: on SQLite
// another workstation holds its write, on a server the workstation's connection was ended.
#include "CoordinationTest.h"

#include "support/DatabaseOutage.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

constexpr int64_t August1 = 1754006400;
constexpr int64_t August8 = August1 + 7 * 86400;
constexpr int RentObject = 7;

// A lock of one kind: how it is taken and given back, and whether a session sees it held.
struct HeldLockKind {
    const char *what;
    std::function<bool(NetControl &)> take;
    std::function<void(NetControl &)> release;
    std::function<bool(NetControl &)> seenHeld;
};

const HeldLockKind lockKinds[] = {
    {"period lock", [](NetControl &net) { return net.lockPeriod(August1, August8, RentObject); },
     [](NetControl &net) { net.unlockPeriod(August1, August8, RentObject); },
     [](NetControl &net) { return net.isPeriodLocked(August1, August8, RentObject); }},
    {"named lock", [](NetControl &net) { return net.lockName("SAISONS"); },
     [](NetControl &net) { net.unlockName("SAISONS"); },
     [](NetControl &net) { return !net.getLockHolder("SAISONS").isEmpty(); }},
};

// HOLDER takes the locks and gives them back in the outage; OTHER, the time server, looks on.
class NetGuardRelease : public CoordinationTest {
protected:
    void SetUp() override
    {
        CoordinationTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        network->add("OTHER").net->tick();
        network->add("HOLDER", 30).net->tick();
        ASSERT_EQ(other().getTimeServerId(), "OTHER");
    }

    NetControl &other() { return *network->workstations()[0].net; }
    Workstation &holding() { return network->workstations()[1]; }
    NetControl &holder() { return *holding().net; }

    // Takes the lock and gives it back from a scope guard in an outage, which ends afterwards.
    void releaseInOutage(const HeldLockKind &kind)
    {
        ASSERT_TRUE(kind.take(holder()));
        DatabaseOutage outage(*db, *holding().sql);
        ASSERT_TRUE(outage.begin());
        {
            // A guard that threw would end the test process.
            const auto release =
                qScopeGuard([&] { holder().releaseInGuard(kind.what, [&] { kind.release(holder()); }); });
        }
        outage.end();
    }
};

// The guard does not throw; the lock stays until the session's next tick gives it back, and the
// trace names it.
TEST_P(NetGuardRelease, ALockLeftInTheOutageIsGivenBackAtTheNextTick)
{
    const QTemporaryDir folder;
    const QString tracePath = folder.filePath("sqldebug.log");
    holding().sql->setSQLDebugPath(tracePath);
    holding().sql->SetSQLMonActive(true);
    for (const HeldLockKind &kind : lockKinds) {
        SCOPED_TRACE(kind.what);
        ASSERT_NO_FATAL_FAILURE(releaseInOutage(kind));
        EXPECT_TRUE(kind.seenHeld(other()));
        holder().tick();
        EXPECT_FALSE(kind.seenHeld(other()));
        // Taken and given back again as usual.
        ASSERT_TRUE(kind.take(holder()));
        kind.release(holder());
        EXPECT_FALSE(kind.seenHeld(other()));
    }
    QFile trace(tracePath);
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(trace.readAll());
    for (const HeldLockKind &kind : lockKinds)
        EXPECT_TRUE(written.contains(QString::fromLatin1(kind.what) + " nicht freigegeben")) << kind.what;
    EXPECT_TRUE(holding().errors.errors().isEmpty()) << holding().errors.told();
}

// A lock left in the outage is taken again at once by its own session; the next tick does not give
// it back under the command holding it.
TEST_P(NetGuardRelease, ALockTakenAgainIsNotGivenBackUnderItsHolder)
{
    for (const HeldLockKind &kind : lockKinds) {
        SCOPED_TRACE(kind.what);
        ASSERT_NO_FATAL_FAILURE(releaseInOutage(kind));
        ASSERT_TRUE(kind.take(holder()));
        holder().tick();
        EXPECT_TRUE(kind.seenHeld(other()));
        kind.release(holder());
        EXPECT_FALSE(kind.seenHeld(other()));
    }
}

// A workstation that ends before its next tick leaves its locks to the time server's clean-up of
// dead sessions, as a crashed one does.
TEST_P(NetGuardRelease, ALockLeftByAnEndedWorkstationGoesWithItsSession)
{
    for (const HeldLockKind &kind : lockKinds)
        ASSERT_NO_FATAL_FAILURE(releaseInOutage(kind));
    holding().stopped = true;
    const auto released = [&] {
        return std::none_of(std::begin(lockKinds), std::end(lockKinds),
                            [&](const HeldLockKind &kind) { return kind.seenHeld(other()); });
    };
    EXPECT_TRUE(network->run(90, released));
}

BRELVO_INSTANTIATE_ENGINE_TESTS(NetGuardRelease);

} // namespace
