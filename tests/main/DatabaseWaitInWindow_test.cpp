// The started program on SQLite while another workstation holds the file with a write: the poll
// gives way and the window stays free; a command of the user's waits, telling so on the window.
#include "main/StartUpHarness.h"

#include "db/DatabaseWait.h"
#include "db/SharedLongWork.h"
#include "db/SqliteDialect.h"
#include "net/NetControl.h"
#include "support/DatabaseOutage.h"
#include "support/HeldSqliteWrite.h"
#include "widgets/ImmediateNotice.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class DatabaseWaitInWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness.chooseConnection("SQLite");
        harness.clock.setUtcSeconds(1742463000);
        harness.start();
        ASSERT_TRUE(harness.showStarted());
        // Longer than any hold of these tests: a wait that did not give way would be seen.
        SqliteDialect::setBusyWait(60s);
        DatabaseWait::setNotice([this](const QString &awaited) {
            ImmediateNotice::show(awaited);
            const auto *notice = mainForm().findChild<QLabel *>(QLatin1String(ImmediateNotice::ObjectName));
            if (notice && notice->isVisible())
                shownOnWindow << notice->text();
        });
    }
    void TearDown() override
    {
        DatabaseWait::setNotice(nullptr);
        SqliteDialect::setBusyWait(m_busyWaitBefore);
    }

    TMainForm &mainForm() { return *harness.mainForm; }
    QString databaseFile() const { return QDir(harness.folder.path()).filePath(QStringLiteral("data/brelvo.sqlite")); }

    // The poll's step as its timer runs it, two seconds after the last one; what stopped it.
    QString poll()
    {
        harness.clock.setUtcSeconds(mainForm().lastPoll() + 2);
        return toldByOutage([&] { mainForm().processNetEvents(); });
    }

    StartUpHarness harness;
    QStringList shownOnWindow;

private:
    std::chrono::milliseconds m_busyWaitBefore = SqliteDialect::busyWait();
};

TEST_F(DatabaseWaitInWindow, ThePollGivesWayToAnotherWorkstationsWriteAndTakesItsTurnAfterIt)
{
    const int64_t lastPoll = mainForm().lastPoll();
    {
        // Held until the poll has answered: a poll that waited for the write would not answer.
        HeldSqliteWrite other(databaseFile(), 60s);
        ASSERT_TRUE(other.began());
        EXPECT_FALSE(poll().isEmpty());
        EXPECT_EQ(mainForm().lastPoll(), lastPoll);
        other.release();
    }
    EXPECT_TRUE(shownOnWindow.isEmpty());
    EXPECT_EQ(poll(), QString());
    EXPECT_GT(mainForm().lastPoll(), lastPoll);
}

TEST_F(DatabaseWaitInWindow, TheUsersCommandWaitsForTheWriteWithANoticeOnTheWindow)
{
    const HeldSqliteWrite other(databaseFile(), DatabaseWait::NoticeDelay + 1500ms);
    ASSERT_TRUE(other.began());
    EXPECT_TRUE(mainForm().SQL().Query(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")));
    EXPECT_EQ(shownOnWindow, QStringList{DatabaseWait::busyText()});
}

// Another workstation's first start after an upgrade builds its indexes beside its window: its mark
// stands, and its transaction holds every other write longer than the busy wait. The user's command
// waits for it, telling on the window what it waits for, and runs after it.
TEST_F(DatabaseWaitInWindow, TheUsersCommandWaitsForAnotherWorkstationsIndexBuildTellingSo)
{
    NetControl building(
        mainForm().SQL().clone(), harness.clock, [](int) {},
        SessionIdentity{QStringLiteral("SESSION-BUILDING"), QStringLiteral("PC2/bert")});
    building.markLongWork(true);
    SqliteDialect::setBusyWait(DatabaseWait::NoticeDelay + 1000ms);
    bool ran = false;
    {
        const HeldSqliteWrite build(databaseFile(), DatabaseWait::NoticeDelay + 3000ms, HeldSqliteWrite::Reads::Free);
        ASSERT_TRUE(build.began());
        EXPECT_EQ(
            toldByOutage([&] { ran = mainForm().SQL().Execute(QStringLiteral("CREATE TABLE waited (ID INTEGER)")); }),
            QString());
    }
    EXPECT_TRUE(ran);
    building.markLongWork(false);
    EXPECT_EQ(shownOnWindow, QStringList{SharedLongWork::text()});
}

} // namespace
