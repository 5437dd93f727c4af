// A booking saved from the chart's dialog while the database does not answer the workstation
// (another workstation holds the SQLite file half a minute; the server ended every connection of
// the workstation right before the save): the save is told once, with the wait notice gone, and
// what the chart and the coordination meet afterwards is not told again.
#include "main/NoticeWatchingDialogs.h"
#include "main/PopupChart.h"

#include "db/DatabaseWait.h"
#include "db/SqliteDialect.h"
#include "main/BrelvoApplication.h"
#include "main/OutageAtCommandEdge.h"
#include "main/WorkstationCutOff.h"

#include <QPlainTextEdit>

namespace {

using namespace std::chrono_literals;

constexpr int June12Column = 2;

class OneMessageForABookingSave : public PopupChartTest {
protected:
    void SetUp() override
    {
        PopupChartTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        forgetOutagesTold();
        DialogService::setInstance(&told);
        // Past the notice's delay, so that the notice is on the window when the wait ends.
        SqliteDialect::setBusyWait(DatabaseWait::NoticeDelay + 500ms);
    }
    void TearDown() override
    {
        cutOff.reset();
        SqliteDialect::setBusyWait(m_busyWaitBefore);
        PopupChartTest::TearDown();
    }

    NoticeWatchingDialogs told;
    std::unique_ptr<WorkstationCutOff> cutOff;

private:
    std::chrono::milliseconds m_busyWaitBefore = SqliteDialect::busyWait();
};

TEST_P(OneMessageForABookingSave, IsToldOnceAfterTheWaitNoticeHasGone)
{
    BookingStation station(*connection, QStringLiteral("A"));
    const FakeApps apps({{QStringLiteral("Haus am See")}});
    PopupChart chart(station, apps);
    enterThroughPopup(runner, chart, QStringLiteral("Buchen..."), June12Column);
    chart.reload();
    told.clear();

    runner.addStep([&](QDialog &dialog) {
        dialog.show();
        control<QPlainTextEdit>(dialog, "EFAS_INFORMATION").setPlainText(QStringLiteral("Hund"));
        cutOff = std::make_unique<WorkstationCutOff>(*db, 30s);
        deliverShowingExceptions([&dialog] {
            QTest::mouseClick(&control<QPushButton>(dialog, "Button1"), Qt::LeftButton);
            return true;
        });
        return int{ModalResult::Cancel};
    });
    deliverShowingExceptions([&] {
        chart.choose(QStringLiteral("Buchung bearbeiten..."), June12Column);
        return true;
    });
    // The chart's redraw after the dialog, the coordination's steps.
    runEventLoopAtTheEdge(3s);

    EXPECT_EQ(runner.stepsLeft(), 0);
    ASSERT_EQ(told.requests().size(), 1) << told.texts().join(" | ").toStdString();
    EXPECT_TRUE(told.requests().first().text.startsWith(WorkstationCutOff::toldWith(*db)))
        << told.requests().first().text.toStdString();
    EXPECT_EQ(told.noticeShownWithMessage, QList<bool>{false});
}

BRELVO_INSTANTIATE_ENGINE_TESTS(OneMessageForABookingSave);

} // namespace
