// A command that meets a database outage is told it once, however many of its statements meet the
// outage on their way out (its redraw, a step it queued, an edge inside a dialog it opened); the
// wait notice is off the window before the message comes.
#include "main/BrelvoApplication.h"
#include "main/NoticeWatchingDialogs.h"
#include "main/OutageAtCommandEdge.h"

#include "db/KxSqlNoAnswer.h"
#include "widgets/ImmediateNotice.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class OneFailureOneMessage : public ::testing::Test {
protected:
    void SetUp() override
    {
        forgetOutagesTold();
        DialogService::setInstance(&dialogs);
        window.resize(400, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
    }
    void TearDown() override
    {
        DialogService::setInstance(nullptr);
        forgetOutagesTold();
    }

    // A delivery at the program's edge that meets the database's outage of the kind.
    static void meets(SqlFailureKind kind)
    {
        deliverShowingExceptions([kind]() -> bool { throw KxSqlNoAnswer(KxSqlError("database is locked", kind)); });
    }

    void userClicks() { QTest::mouseClick(&window, Qt::LeftButton); }

    NoticeWatchingDialogs dialogs;
    QWidget window;
};

TEST_F(OneFailureOneMessage, TheStatementsMeetingTheOutageOnTheCommandsWayOutAreNotToldAgain)
{
    // The command, the redraw after it, the step it queued.
    for (int statement = 0; statement < 3; ++statement)
        meets(SqlFailureKind::Busy);

    EXPECT_EQ(dialogs.requests().size(), 1);
}

TEST_F(OneFailureOneMessage, TheUsersNextCommandIsToldItAgain)
{
    meets(SqlFailureKind::Busy);
    userClicks();
    meets(SqlFailureKind::Busy);
    meets(SqlFailureKind::Busy);

    EXPECT_EQ(dialogs.requests().size(), 2);
}

TEST_F(OneFailureOneMessage, AnsweringTheMessageStartsNoNewCommand)
{
    dialogs.whileOpen = [this] { userClicks(); };
    meets(SqlFailureKind::ConnectionLost);
    meets(SqlFailureKind::ConnectionLost);

    EXPECT_EQ(dialogs.requests().size(), 1);
}

TEST_F(OneFailureOneMessage, AnotherKindOfFailureIsToldToo)
{
    meets(SqlFailureKind::ConnectionLost);
    meets(SqlFailureKind::Conflict);
    meets(SqlFailureKind::Conflict);

    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_TRUE(dialogs.requests().at(0).text.startsWith("Die Datenbank hat nicht geantwortet"));
    EXPECT_TRUE(dialogs.requests().at(1).text.startsWith("Die Daten wurden gerade an einem anderen Arbeitsplatz"));
}

TEST_F(OneFailureOneMessage, TheWaitNoticeIsOffTheWindowBeforeTheMessage)
{
    // The wait was told on the window, and the event loop has not run since.
    ImmediateNotice::show(QStringLiteral("Die Datenbank wird gerade von einem anderen Arbeitsplatz geschrieben."));
    ASSERT_TRUE(NoticeWatchingDialogs::noticeShown());
    meets(SqlFailureKind::Busy);

    EXPECT_EQ(dialogs.noticeShownWithMessage, QList<bool>{false});
}

} // namespace
