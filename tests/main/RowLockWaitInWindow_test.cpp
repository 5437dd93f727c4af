// A booking saved from the chart while another workstation holds the booking's row for five
// seconds: the save waits for the row, says so on the window after about a second, and then saves
// what was typed, with no message.
#include "main/PopupChart.h"

#include "db/DatabaseWait.h"
#include "db/RowLockWait.h"
#include "support/HeldRowChange.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>

namespace {

using namespace std::chrono_literals;

// Columns count from 0 at 10 June, the first day shown, so 12 June is column 2.
constexpr int June12Column = 2;

// Collects the wait notices of the database layer, each with the time since the save was clicked.
// The notice callback is global and captures the fixture, so it is set last in the setup and taken
// back first in the teardown.
class RowLockWaitInWindow : public PopupChartTest {
protected:
    void SetUp() override
    {
        PopupChartTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        if (db->engine() == TestDatabase::SQLite)
            GTEST_SKIP() << "SQLite holds the whole file, not a row: its wait is told by its busy handler";
        DatabaseWait::setNotice([this](const QString &awaited) { notices << Notice{awaited, sinceSave.elapsed()}; });
    }
    void TearDown() override
    {
        DatabaseWait::setNotice(nullptr);
        PopupChartTest::TearDown();
    }

    struct Notice {
        QString text;
        qint64 afterMs;
    };

    QList<Notice> notices;
    QElapsedTimer sinceSave;
};

TEST_P(RowLockWaitInWindow, TheSaveWaitsForTheRowTellingItAfterASecondAndSaves)
{
    BookingStation station(*connection, QStringLiteral("A"));
    const FakeApps apps({{QStringLiteral("Haus am See")}});
    PopupChart chart(station, apps);
    enterThroughPopup(runner, chart, QStringLiteral("Buchen..."), June12Column);
    // The booking just made through the popup is the table's first row; its number picks the row
    // to be held.
    const QString booking = column(QStringLiteral("SELECT assignment_id FROM a")).value(0);
    ASSERT_FALSE(booking.isEmpty());
    chart.reload();
    dialogs.clear();

    // Stays -1 if the step never runs, which the lower bound below then reports.
    qint64 saved = -1;
    runner.addStep([&](QDialog &dialog) {
        dialog.show();
        control<QPlainTextEdit>(dialog, "EFAS_INFORMATION").setPlainText(QStringLiteral("Hund"));
        // Setting the number to itself and rolling back leaves the booking unchanged; the
        // statement serves only to hold the row for five seconds.
        const HeldRowChange other(
            *db, QStringLiteral("UPDATE a SET assignment_id = assignment_id WHERE assignment_id = ") + booking, 5s,
            HeldRowChange::End::Rollback);
        EXPECT_EQ(other.error(), QString());
        // Started once the row is held, so the time counts the save alone.
        sinceSave.start();
        // The click returns only when its handler is done, so the time read next includes the
        // whole wait.
        QTest::mouseClick(&control<QPushButton>(dialog, "Button1"), Qt::LeftButton);
        saved = sinceSave.elapsed();
        return static_cast<ModalDialog &>(dialog).modalResult();
    });
    chart.choose(QStringLiteral("Buchung bearbeiten..."), June12Column);

    EXPECT_EQ(runner.stepsLeft(), 0);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.first().text, RowLockWait::text());
    EXPECT_GE(notices.first().afterMs, 900);
    EXPECT_LT(notices.first().afterMs, 2500);
    // Half a second less than the five held, as part of that time may pass before the click.
    EXPECT_GE(saved, 4500) << "the save waited for the row";
    const DBAdapter &names = DBAdapter::getInstance();
    // The memo keeps its line end.
    EXPECT_EQ(column(QStringLiteral("SELECT %1 FROM %2")
                         .arg(names.getFieldName(DBTables::AS, "INFORMATION"), names.getTableName(DBTables::AS)))
                  .value(0)
                  .trimmed(),
              "Hund");
    EXPECT_EQ(dialogs.texts(), QStringList());
}

BRELVO_INSTANTIATE_ENGINE_TESTS(RowLockWaitInWindow);

} // namespace
