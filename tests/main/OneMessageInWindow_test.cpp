// The started program's commands meeting a database that does not answer them: each is told
// once, after the wait notice has left the window, whatever its redraw and steps meet afterwards.
#include "main/NoticeWatchingDialogs.h"
#include "main/StartUpHarness.h"
#include "main/WorkstationCutOff.h"

#include "app/Globalvars.h"
#include "chart/BelegungsPlan.h"
#include "db/DatabaseWait.h"
#include "db/Minidb.h"
#include "db/SqliteDialect.h"
#include "main/BrelvoApplication.h"
#include "main/ProgramBilling.h"
#include "main/ProgramBookingContext.h"
#include "platform/CivilTime.h"
#include "support/HeldSqliteWrite.h"
#include "support/WindowsOnScreen.h"
#include "widgets/ImmediateNotice.h"
#include "widgets/WidgetPictures.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

const QString AnotherWorkstationWrites = QStringLiteral(
    "Die Datenbank wird gerade von einem anderen Arbeitsplatz geschrieben. Bitte versuchen Sie es erneut, "
    "sobald er damit fertig ist.");

// An agency with one booking in the shown chart, started with the program's own chart.
class OneMessageInWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness.programChart = true;
        harness.programServices = true;
        harness.chooseConnection("SQLite");
        harness.start();
        ASSERT_EQ(harness.mainForm->startUpOk(), 1);
        ASSERT_TRUE(harness.addOneOfEach());
        book();
        harness.start();
        ASSERT_TRUE(harness.showStarted());
        DialogService::setInstance(&dialogs);
        // Past the notice's delay, so that the notice is on the window when the wait ends.
        SqliteDialect::setBusyWait(DatabaseWait::NoticeDelay + 500ms);
    }
    void TearDown() override
    {
        SqliteDialect::setBusyWait(m_busyWaitBefore);
        DialogService::setInstance(&harness.dialogs);
    }

    void book()
    {
        TMainForm &mainForm = *harness.mainForm;
        const DBAdapter &names = harness.dictionary;
        ASSERT_TRUE(
            mainForm.SQL().Execute(QStringLiteral("UPDATE %1 SET %2 = 'Haus A', %3 = 1")
                                       .arg(names.getTableName(DBTables::RO), names.getFieldName(DBTables::RO, "NAME"),
                                            names.getFieldName(DBTables::RO, "OWNER_ID"))));
        TMiniDB personTypes;
        personTypes.CreateDBText({"Description", "IgnoreInCureCharge", "IgnoreInPriceClass"});
        personTypes.NewRecordText({"Erwachsene", "0", "0"});
        mainForm.globals().setTravelerGroup(personTypes);
        Invoice billing = programBilling();
        const BuchenContext context =
            programBookingContext(mainForm.SQL(), mainForm.globals(), mainForm.net(), billing, AppSettings, &mainForm);
        const int64_t today = civilDayStart(harness.clock.civilSeconds());
        ASSERT_TRUE(TBuchenForm::BookWithoutDialog(context, 1, today + 2 * SecondsPerDay, today + 7 * SecondsPerDay - 1,
                                                   1, -1, 1, {}, {}));
    }

    TBelegungsPlan &chart() { return *harness.mainForm->findChild<TBelegungsPlan *>(); }
    QString databaseFile() const { return QDir(harness.folder.path()).filePath(QStringLiteral("data/brelvo.sqlite")); }

    // The entry of the chart's popup menu on the booking, opened by a right click on one of its days.
    QAction *bookingPopupEntry(const QString &text)
    {
        QApplication::processEvents();
        for (const std::vector<Grid_t> &column : chart().model().grid()) {
            const Grid_t &day = column.front();
            if (day.firstBookingId <= 0 || day.secondImage != CellImage::NoImage)
                continue;
            QTest::mouseClick(&chart(), Qt::RightButton, {},
                              QPoint((day.rect.Left + day.rect.Right) / 2, (day.rect.Top + day.rect.Bottom) / 2));
            auto *menu = harness.mainForm->findChild<QMenu *>(QStringLiteral("bPlanPopup"));
            if (!menu)
                return nullptr;
            menu->hide();
            for (QAction *action : menu->actions()) {
                if (action->text() == text)
                    return action;
            }
            return nullptr;
        }
        return nullptr;
    }

    StartUpHarness harness;
    NoticeWatchingDialogs dialogs;

private:
    std::chrono::milliseconds m_busyWaitBefore = SqliteDialect::busyWait();
};

TEST_F(OneMessageInWindow, PrintingAnInvoiceWhileAnotherWorkstationHoldsTheFileIsToldOnce)
{
    QAction *print = bookingPopupEntry(QStringLiteral("Rechnung drucken"));
    ASSERT_NE(print, nullptr);
    {
        const HeldSqliteWrite other(databaseFile(), 30s);
        ASSERT_TRUE(other.began());
        deliverShowingExceptions([print] {
            print->trigger();
            return true;
        });
        runEventLoopAtTheEdge(5s);
    }

    ASSERT_EQ(dialogs.requests().size(), 1) << dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(dialogs.requests().first().text.startsWith(AnotherWorkstationWrites))
        << dialogs.requests().first().text.toStdString();
    EXPECT_EQ(dialogs.noticeShownWithMessage, QList<bool>{false});
}

// What the screen shows of a message box at a moment.
struct BoxOnScreen {
    bool whole = false;     // exactly as the box draws itself
    bool noticeOver = true; // a wait notice lies on the box
};

BoxOnScreen seen(QWidget &box, const QString &picture)
{
    keepPicture(onScreen(box), picture);
    const auto *notice = box.findChild<QLabel *>(QLatin1String(ImmediateNotice::ObjectName));
    return {shownWhole(box), notice && notice->isVisible()};
}

// The box that tells the print's failure is painted in front and readable at once, while another
// workstation still holds the file: the chart's reload after the failed command gives way beneath
// it, and a wait of the window's thread beneath it is told on the window it came over, never on it.
TEST_F(OneMessageInWindow, TheBoxOfAFailedPrintIsReadableInFrontWhileTheWriteIsStillHeld)
{
    QAction *print = bookingPopupEntry(QStringLiteral("Rechnung drucken"));
    ASSERT_NE(print, nullptr);
    StandardDialogService boxes;
    DialogService::setInstance(&boxes);
    // The notice as the program installs it.
    DatabaseWait::setNotice(&ImmediateNotice::show);
    const auto noNotice = qScopeGuard([] { DatabaseWait::setNotice(nullptr); });
    QString told;
    BoxOnScreen atFirst;
    BoxOnScreen atWaitBeneath;
    bool noticeOnTheWindow = false;
    const qsizetype runsBefore = harness.runner.dialogsRun().size();
    harness.runner.addStep([&](QDialog &box) {
        told = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->text();
        box.show();
        // As the box's own event loop starts: what was queued before it runs first.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        atFirst = seen(box, QStringLiteral("Druckfehler_Meldung"));
        DatabaseWait::tell(DatabaseWait::busyText());
        atWaitBeneath = seen(box, QStringLiteral("Druckfehler_Meldung_Wartehinweis"));
        const auto *notice = harness.mainForm->findChild<QLabel *>(QLatin1String(ImmediateNotice::ObjectName));
        noticeOnTheWindow = notice && notice->isVisible();
        return ModalRunner::CancelResult;
    });
    {
        const HeldSqliteWrite other(databaseFile(), 30s);
        ASSERT_TRUE(other.began());
        deliverShowingExceptions([print] {
            print->trigger();
            return true;
        });
        runEventLoopAtTheEdge(3s);
    }

    EXPECT_EQ(harness.runner.dialogsRun().size(), runsBefore + 1);
    EXPECT_TRUE(told.startsWith(AnotherWorkstationWrites)) << told.toStdString();
    EXPECT_TRUE(atFirst.whole);
    EXPECT_FALSE(atFirst.noticeOver);
    EXPECT_TRUE(atWaitBeneath.whole);
    EXPECT_FALSE(atWaitBeneath.noticeOver);
    EXPECT_TRUE(noticeOnTheWindow);
}

} // namespace
