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

// Every connection of the workstation ended right before OK: the first OK meets it and tells it
// once, the dialog stays with its input; the second OK stores the booking and closes the dialog,
// and what the workstation's other connections meet of the same loss afterwards is recovered
// without a word, as the user's command went through.
TEST_P(OneMessageForABookingSave, TheNextOkStoresOnceAndNothingMoreIsTold)
{
    BookingStation station(*connection, QStringLiteral("A"));
    const FakeApps apps({{QStringLiteral("Haus am See")}});
    PopupChart chart(station, apps);
    enterThroughPopup(runner, chart, QStringLiteral("Buchen..."), June12Column);
    chart.reload();
    told.clear();
    const QString informationColumn =
        DBAdapter::getInstance().getFieldName(DBTables::AS, QStringLiteral("INFORMATION"));

    QStringList toldAtTheFirstOk;
    bool closedByTheSecondOk = false;
    runner.addStep([&](QDialog &dialog) {
        dialog.show();
        control<QPlainTextEdit>(dialog, "EFAS_INFORMATION").setPlainText(QStringLiteral("Hund"));
        cutOff = std::make_unique<WorkstationCutOff>(*db, 30s);
        const auto pressOk = [&dialog] {
            deliverShowingExceptions([&dialog] {
                QTest::mouseClick(&control<QPushButton>(dialog, "Button1"), Qt::LeftButton);
                return true;
            });
        };
        pressOk();
        runEventLoopAtTheEdge(500ms);
        toldAtTheFirstOk = told.texts();
        EXPECT_TRUE(dialog.isVisible());
        cutOff.reset();
        pressOk();
        const QDeadlineTimer closing(5s);
        while (dialog.isVisible() && !closing.hasExpired())
            runEventLoopAtTheEdge(50ms);
        closedByTheSecondOk = !dialog.isVisible();
        return static_cast<ModalDialog &>(dialog).modalResult();
    });
    deliverShowingExceptions([&] {
        chart.choose(QStringLiteral("Buchung bearbeiten..."), June12Column);
        return true;
    });
    // The chart's redraw after the dialog, the coordination's steps.
    runEventLoopAtTheEdge(3s);

    EXPECT_EQ(runner.stepsLeft(), 0);
    ASSERT_EQ(toldAtTheFirstOk.size(), 1) << toldAtTheFirstOk.join(" | ").toStdString();
    EXPECT_TRUE(closedByTheSecondOk);
    EXPECT_EQ(told.texts(), toldAtTheFirstOk) << "told after the save went through";
    const QStringList stored = column(QStringLiteral("SELECT ") + informationColumn + QStringLiteral(" FROM ") +
                                      DBAdapter::getInstance().getTableName(DBTables::AS));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().trimmed(), QStringLiteral("Hund"));
}

BRELVO_INSTANTIATE_ENGINE_TESTS(OneMessageForABookingSave);

} // namespace
