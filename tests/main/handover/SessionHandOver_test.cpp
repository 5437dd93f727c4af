// The window's thread takes the session's refresh back from the keeper once its own long work is
// over, while the keeper's last write may still be in hand: the window's first refresh lands, with
// the newest time, tells the user nothing and leaves nothing behind.
#include "main/ProgramWindowOnEngine.h"

#include "db/DBAdapter.h"
#include "db/KxSqlError.h"
#include "db/Kxsql.h"
#include "db/SessionKeeper.h"
#include "db/SharedLongWork.h"
#include "net/NetControl.h"

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace std::chrono_literals;

namespace {

class SessionHandOver : public ProgramWindowOnEngine {
protected:
    void SetUp() override
    {
        ProgramWindowOnEngine::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        probe = mainForm().SQL().clone();
        probe->OnError = [](KxSQL *, const KxSqlError &, const QString &) {};
    }

    void TearDown() override
    {
        SessionKeeper::setHold({});
        probe.reset();
        ProgramWindowOnEngine::TearDown();
    }

    static QString table() { return DBAdapter::getInstance().getTableName(DBTables::NCS); }
    static QString column(const char *key)
    {
        return DBAdapter::getInstance().getFieldName(DBTables::NCS, QLatin1String(key));
    }
    QString ownRow() const
    {
        return QStringLiteral("WHERE %1 = %2").arg(column("ID"), probe->quotedValue(harness->sessionId));
    }

    // The time in the session's row as committed; 0 when the row could not be read.
    int64_t sessionTime()
    {
        if (!probe->Select(table(), column("TIME_VAL"), ownRow()) || !probe->isDataAvailable())
            return 0;
        return probe->getDataSet().field(0).asLargeInt();
    }

    // Holds the window's thread, as its own long work does, until the keeper, writing meanwhile,
    // is at the given moment of a write; the write stays there for a while after this returns.
    static bool keeperWriteInHand(SessionKeeper::WriteMoment moment)
    {
        auto reached = std::make_shared<std::promise<void>>();
        std::future<void> inHand = reached->get_future();
        auto once = std::make_shared<std::atomic<bool>>(false);
        SessionKeeper::setHold([moment, once, reached](SessionKeeper::WriteMoment at) {
            if (at != moment || once->exchange(true))
                return;
            reached->set_value();
            std::this_thread::sleep_for(Held);
        });
        const bool held = inHand.wait_for(20s) == std::future_status::ready;
        SessionKeeper::setHold({});
        return held;
    }

    // Long enough for the window's tick to meet the write, and shorter than the tick's hand-over
    // waits for it.
    static constexpr std::chrono::milliseconds Held{400};

    std::unique_ptr<KxSQL> probe;
};

// The keeper's write is held before its statements (it took the refresh of the window's last tick
// before the window ticks again) or between them and its commit (its hold on the row or the file
// is there when the window's refresh comes). The window's thread then ticks once, its keep-alive's
// and its poll's turns both overdue: its refresh lands with the newest time, no box is shown, and
// the coordination's connection keeps no transaction (it sees another connection's change).
TEST_P(SessionHandOver, TheWindowsFirstRefreshAfterTheKeepersWriteLandsWithTheNewestTime)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return sessionTime() != 0; }, 10000)) << "the session was not written";
    const struct {
        const char *name;
        SessionKeeper::WriteMoment moment;
    } cases[] = {{"before its statements", SessionKeeper::WriteMoment::BeforeItsStatements},
                 {"before its commit", SessionKeeper::WriteMoment::BeforeItsCommit}};
    for (const auto &held : cases) {
        SCOPED_TRACE(held.name);
        ASSERT_TRUE(keeperWriteInHand(held.moment)) << "the keeper did not write";
        // Past the window's next refresh, so that its time differs from the keeper's.
        harness->clock.advanceSeconds(60);
        const int64_t newest = harness->clock.utcSeconds();

        QCoreApplication::processEvents();
        // The keeper's write, were it still in hand, ends meanwhile; the window's thread is quiet
        // for less than the keeper waits before it writes again.
        std::this_thread::sleep_for(Held + 600ms);

        EXPECT_EQ(sessionTime(), newest);
        EXPECT_EQ(harness->shownDialogs(), QStringList());
        const QString name = QStringLiteral("PC%1/anna").arg(static_cast<int>(held.moment));
        ASSERT_TRUE(probe->Execute(QStringLiteral("UPDATE %1 SET %2 = %3 %4")
                                       .arg(table(), column("NAME"), probe->quotedValue(name), ownRow())));
        EXPECT_EQ(mainForm().net().getSessionName(harness->sessionId), name);
    }
}

// The mark of the program's long work also writes the session: made while the keeper's write is in
// hand, it stands for the other workstations all the same, and no box is shown.
TEST_P(SessionHandOver, TheLongWorksMarkMadeWhileTheKeepersWriteIsInHandStands)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return sessionTime() != 0; }, 10000)) << "the session was not written";
    ASSERT_TRUE(keeperWriteInHand(SessionKeeper::WriteMoment::BeforeItsCommit)) << "the keeper did not write";
    harness->clock.advanceSeconds(60);
    const int64_t newest = harness->clock.utcSeconds();
    {
        const SharedLongWork::Running longWork;
        const QString marks = DBAdapter::getInstance().getTableName(DBTables::NCI);
        const QString lock = DBAdapter::getInstance().getFieldName(DBTables::NCI, QLatin1String("LOCK"));
        ASSERT_TRUE(probe->Select(marks, lock,
                                  QStringLiteral("WHERE %1 = %2").arg(lock, probe->quotedValue(harness->sessionId))));
        EXPECT_TRUE(probe->isDataAvailable()) << "the mark is missing";
        EXPECT_EQ(sessionTime(), newest);
    }
    EXPECT_EQ(harness->shownDialogs(), QStringList());
}

BRELVO_INSTANTIATE_ENGINE_TESTS(SessionHandOver);

} // namespace
