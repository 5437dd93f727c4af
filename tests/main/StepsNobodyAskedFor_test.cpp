// What the program does by itself in its window, not at the user's command: the chart's reload in
// the paint after another workstation's change, the sessions window's refresh on its timer. A
// database that does not answer them puts no box in front of the user; an outage that lasts is
// told in the status bar, as the poll tells it.
#include "main/ProgramWindowOnEngine.h"

#include "chart/BelegungsPlan.h"
#include "db/DatabaseWait.h"
#include "db/SqliteDialect.h"
#include "main/BackgroundOutageNotice.h"
#include "net/NetControl.h"
#include "net/NetSessionsFrame.h"
#include "support/HeldSqliteWrite.h"
#include "support/ServerGate.h"

#include <QLabel>
#include <QTimer>
#include <QTreeWidget>

namespace {

using namespace std::chrono_literals;

const QString Entry = QStringLiteral("Test");

// The program's window on a database of each engine; a server is reached through a door the test
// closes, as a server that is away.
class StepsNobodyAskedFor : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        harness = programHarness(office, Entry);
        harness->writeConnectionEntry(Entry, *db);
        if (db->engine() != TestDatabase::SQLite) {
            KxSQL sql;
            ASSERT_EQ(sql.setDBConnectionMode(Entry), 1);
            ASSERT_TRUE(NewDatabase::createCurrentSchema(sql, DBAdapter::getInstance()));
            gate = std::make_unique<ServerGate>(db->host(), db->port());
            harness->writeConnectionEntry(Entry, {{"Host", gate->host()}});
        }
        harness->start();
        ASSERT_TRUE(harness->showStarted());
        // Past the notice's delay: a step that waited for the hold would be told on the window.
        SqliteDialect::setBusyWait(DatabaseWait::NoticeDelay + 500ms);
        poll();
        harness->dialogs.clear();
    }

    void TearDown() override
    {
        SqliteDialect::setBusyWait(m_busyWaitBefore);
        harness.reset();
        gate.reset();
        DocManager::setOfficeMaker({});
        DocManager::freeInstance();
        EngineTest::TearDown();
    }

    TMainForm &mainForm() const { return *harness->mainForm; }

    // The poll's turn, late enough to act.
    void poll()
    {
        harness->clock.setUtcSeconds(mainForm().lastPoll() + 30);
        mainForm().pollStep();
    }

    // Time passes on every clock the program reads.
    void laterBy(std::chrono::seconds time)
    {
        harness->clock.setMonotonicMs(harness->clock.monotonicMs() + time.count() * 1000);
        harness->clock.advanceSeconds(time.count());
    }

    QString statusBarNotice() const
    {
        const auto *notice = mainForm().findChild<QLabel *>(QLatin1String(BackgroundOutageNotice::ObjectName));
        return notice ? notice->text() : QString();
    }

    // The database stops answering: a server goes away; on SQLite another workstation holds the
    // file with a write until the object it gives is gone.
    std::unique_ptr<HeldSqliteWrite> databaseAway()
    {
        if (gate) {
            gate->close();
            return nullptr;
        }
        auto held = std::make_unique<HeldSqliteWrite>(db->databaseName(), 120s);
        EXPECT_TRUE(held->began());
        return held;
    }

    // What the window does next while the user does nothing.
    static void idle()
    {
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }

    RecordingOffice office;
    std::unique_ptr<ServerGate> gate;
    std::unique_ptr<StartUpHarness> harness;

private:
    std::chrono::milliseconds m_busyWaitBefore = SqliteDialect::busyWait();
};

// Another workstation asks every chart to be drawn again; the database does not answer the reload.
TEST_P(StepsNobodyAskedFor, TheChartsReloadAfterAnotherWorkstationsEventPutsNoBoxInFront)
{
    NetControl other(
        mainForm().SQL().clone(), harness->clock, [](int) {},
        SessionIdentity{QStringLiteral("00000000000000000000000000000002"), QStringLiteral("PC2/bert")});
    other.tick();
    ASSERT_TRUE(other.sendEvent(mainForm().net().getSessionId(), QStringLiteral("BPLANREDRAW"), QString()));
    poll();
    auto &chart = *mainForm().findChild<TBelegungsPlan *>();
    ASSERT_TRUE(chart.model().redrawFull());

    // The event's reload, then the user's redraws while the outage lasts.
    const std::unique_ptr<HeldSqliteWrite> held = databaseAway();
    for (int turn = 0; turn < 3; ++turn) {
        chart.repaint();
        idle();
        laterBy(15s);
        chart.model().setRedrawFull(true);
    }
    EXPECT_EQ(harness->dialogs.texts(), QStringList());
    EXPECT_EQ(statusBarNotice(), gate ? BackgroundOutageNotice::text() : QString());
}

// The sessions window stays open through an outage: its refresh tells nothing, the list stays as
// it was, and a lasting outage is told in the status bar.
TEST_P(StepsNobodyAskedFor, TheSessionsWindowsRefreshPutsNoBoxInFront)
{
    TNetSessionsFrame frame(mainForm().SQL(), mainForm().net());
    frame.loadSessions();
    auto &list = *frame.findChild<QTreeWidget *>(QStringLiteral("lvSessions"));
    ASSERT_EQ(list.topLevelItemCount(), 1);
    auto &timer = *frame.findChild<QTimer *>(QStringLiteral("Timer1"));

    const std::unique_ptr<HeldSqliteWrite> held = databaseAway();
    for (int turn = 0; turn < 3; ++turn) {
        ASSERT_TRUE(QMetaObject::invokeMethod(&timer, "timeout"));
        laterBy(15s);
    }
    EXPECT_EQ(harness->dialogs.texts(), QStringList());
    EXPECT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(statusBarNotice(), gate ? BackgroundOutageNotice::text() : QString());
    EXPECT_TRUE(timer.isActive());
}

BRELVO_INSTANTIATE_ENGINE_TESTS(StepsNobodyAskedFor);

} // namespace
