// The started program's own steps (the poll, the keep-alive) while the database is held, by the
// program's own index build or by another workstation: they never put a box in front of an idle
// user, and the window takes the user's clicks meanwhile.
#include "main/BackgroundOutageNotice.h"
#include "main/IndexStepBeside.h"
#include "main/StartUpHarness.h"

#include "app/GlKeys.h"
#include "db/DatabaseWait.h"
#include "db/SqliteDialect.h"
#include "db/SqliteIndexBuildBeside.h"
#include "support/HeldSqliteWrite.h"
#include "widgets/KxXPSpeedButton.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class BackgroundStepsInWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness.chooseConnection("SQLite");
        harness.programChart = true;
        // Longer than any hold of these tests: a step that waited for the hold would be seen.
        SqliteDialect::setBusyWait(60s);
    }
    void TearDown() override
    {
        SqliteIndexBuildBeside::setHoldBeforeCommit(0ms);
        IndexStepBeside::setLargeFrom(IndexStepBeside::DefaultLargeFrom);
        SqliteDialect::setBusyWait(m_busyWaitBefore);
    }

    TMainForm &mainForm() { return *harness.mainForm; }
    QString databaseFile() const { return QDir(harness.folder.path()).filePath(QStringLiteral("data/brelvo.sqlite")); }
    QLabel *label(const char *name) { return mainForm().findChild<QLabel *>(QLatin1String(name)); }

    // The poll's turn as its worker takes it, the session's refresh due: a write of the
    // coordination's connection.
    void pollTurn()
    {
        harness.clock.advanceSeconds(11);
        harness.clock.setMonotonicMs(harness.clock.monotonicMs() + 11000);
        mainForm().pollStep();
    }

    // Milliseconds a click on a month button of the chart takes to be done.
    qint64 clickMonth(int month)
    {
        QElapsedTimer taken;
        taken.start();
        QTest::mouseClick(mainForm().findChild<TKxXPSpeedButton *>(QStringLiteral("BTN_MONTH_%1").arg(month)),
                          Qt::LeftButton);
        return taken.elapsed();
    }

    StartUpHarness harness;

private:
    std::chrono::milliseconds m_busyWaitBefore = SqliteDialect::busyWait();
};

// On a large agency's first start after an upgrade the indexes are built beside the user's work,
// each holding the file while it is written: the steps wait for the build, nothing is told as
// another workstation's, and the status bar tells the build.
TEST_F(BackgroundStepsInWindow, TheProgramsOwnIndexBuildPutsNoBoxOverTheChart)
{
    ASSERT_EQ(harness.start().startUpOk(), 1);
    IndexStepBeside::setLargeFrom(0);
    for (const QString &index : {"a_other_rate_arrival", "a_company_id", "oi_company_id"})
        ASSERT_TRUE(mainForm().SQL().Execute(QStringLiteral("DROP INDEX ") + index));
    harness.globals->setGlobalValue(GlKeys::NoWrongNet19Check, "");
    SqliteIndexBuildBeside::setHoldBeforeCommit(1500ms);
    ASSERT_EQ(harness.start().startUpOk(), 1);
    ASSERT_TRUE(harness.showStarted());
    harness.dialogs.clear();

    ASSERT_NE(label("IndexBuildProgress"), nullptr);
    EXPECT_TRUE(label("IndexBuildProgress")->text().startsWith("Suchindizes werden in der DB angelegt"));
    for (int month = 2; month <= 4; ++month) {
        pollTurn();
        EXPECT_LT(clickMonth(month), 1000);
        QTest::qWait(300);
    }
    // The poll worker and the keep-alive take their turns on their timers meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([this] { return label("IndexBuildProgress") == nullptr; }, 30000));
    pollTurn();

    EXPECT_EQ(harness.shownDialogs(), QStringList());
    EXPECT_EQ(label(BackgroundOutageNotice::ObjectName), nullptr);
}

// The first start after the upgrade of an agency that has not run the recalculation for 1.0.9.0:
// while the indexes are built beside, the question is still asked before the chart is made, as
// at every start, never over the chart once the checks' indexes are built.
TEST_F(BackgroundStepsInWindow, TheRecalculationQuestionComesBeforeTheChart)
{
    // Records, at each message, whether the chart was made.
    class ChartAtMessages : public RecordingDialogService {
    public:
        explicit ChartAtMessages(const StartUpHarness &harness) : m_harness(harness) {}
        int messageBox(MessageKind kind, const QString &text, int buttons) override
        {
            chartMade << (m_harness.chart != nullptr);
            return RecordingDialogService::messageBox(kind, text, buttons);
        }
        QList<bool> chartMade;

    private:
        const StartUpHarness &m_harness;
    };
    harness.programChart = false;
    ASSERT_EQ(harness.start().startUpOk(), 1);
    IndexStepBeside::setLargeFrom(0);
    for (const QString &index : {"a_other_rate_arrival", "a_company_id", "oi_company_id"})
        ASSERT_TRUE(mainForm().SQL().Execute(QStringLiteral("DROP INDEX ") + index));
    harness.globals->setGlobalValue(GlKeys::RecalculationFor1090Done, "");
    SqliteIndexBuildBeside::setHoldBeforeCommit(300ms);
    ChartAtMessages messages(harness);
    DialogService::setInstance(&messages);
    const auto restore = qScopeGuard([this] { DialogService::setInstance(&harness.dialogs); });

    ASSERT_EQ(harness.start().startUpOk(), 1);
    ASSERT_TRUE(harness.showStarted());
    ASSERT_TRUE(QTest::qWaitFor([this] { return label("IndexBuildProgress") == nullptr; }, 30000));

    // The notices of the missing basic data aside, which are no message boxes.
    ASSERT_FALSE(messages.texts().isEmpty());
    EXPECT_EQ(messages.texts().first(), QStringLiteral("Die Buchungen müssen für die Version 1.0.9.0 angepasst "
                                                       "werden. Soll die Berechnung gestartet werden?"));
    EXPECT_EQ(messages.chartMade, QList<bool>{false});
}

// Another workstation holds the file with a write for half a minute while the user does nothing:
// the steps try again at each turn without a word.
TEST_F(BackgroundStepsInWindow, AnotherWorkstationsLongWriteIsWaitedOutWithoutAWord)
{
    ASSERT_EQ(harness.start().startUpOk(), 1);
    ASSERT_TRUE(harness.showStarted());
    harness.dialogs.clear();
    const int64_t lastPoll = mainForm().lastPoll();
    {
        HeldSqliteWrite other(databaseFile(), 60s);
        ASSERT_TRUE(other.began());
        for (int turn = 0; turn < 3; ++turn) {
            pollTurn();
            QTest::qWait(1100);
        }
        EXPECT_EQ(mainForm().lastPoll(), lastPoll);
        EXPECT_EQ(label(BackgroundOutageNotice::ObjectName), nullptr);
    }
    pollTurn();
    EXPECT_GT(mainForm().lastPoll(), lastPoll);
    EXPECT_EQ(harness.shownDialogs(), QStringList());
}

// A lost database is shown once it has lasted, in the status bar, and goes when it answers.
TEST(BackgroundOutageNotice, ALastingOutageIsShownInTheStatusBarUntilTheDatabaseAnswers)
{
    ManualClock clock;
    Clock::setInstance(&clock);
    QStatusBar bar;
    BackgroundOutageNotice notice(bar);
    const auto shown = [&bar] {
        const auto *label = bar.findChild<QLabel *>(QLatin1String(BackgroundOutageNotice::ObjectName));
        return label ? label->text() : QString();
    };

    notice.failed(SqlFailureKind::Busy);
    clock.setMonotonicMs(60000);
    notice.failed(SqlFailureKind::Conflict);
    EXPECT_EQ(shown(), QString());

    notice.failed(SqlFailureKind::ConnectionLost);
    clock.setMonotonicMs(89000);
    notice.failed(SqlFailureKind::ConnectionLost);
    EXPECT_EQ(shown(), QString());
    clock.setMonotonicMs(91000);
    notice.failed(SqlFailureKind::ConnectionLost);
    clock.setMonotonicMs(93000);
    notice.failed(SqlFailureKind::ConnectionLost);
    EXPECT_EQ(shown(), BackgroundOutageNotice::text());
    EXPECT_EQ(bar.findChildren<QLabel *>(QLatin1String(BackgroundOutageNotice::ObjectName)).size(), 1);

    notice.answered();
    EXPECT_EQ(shown(), QString());
    // A new outage counts from its own start.
    clock.setMonotonicMs(100000);
    notice.failed(SqlFailureKind::ConnectionLost);
    EXPECT_EQ(shown(), QString());
    Clock::setInstance(nullptr);
}

} // namespace
