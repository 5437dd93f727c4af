#include "app/AboutForm.h"
#include "app/AppConstants.h"
#include "app/ProgressForm.h"
#include "app/StartupForm.h"
#include "app/TransferData.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "support/WindowsOnScreen.h"
#include "widgets/GPanel.h"
#include "widgets/WidgetPictures.h"
#include "widgets/XPWizardHeader.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget &widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

TEST(StartupForm, ProgressShowsAtOnceWithoutTheCallersEventLoop)
{
    TStartupForm splash;
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    PaintCounter gaugePaints(*splash.Gauge());
    PaintCounter textPaints(*splash.Panel());

    splash.setProgress(50, "Teste Datenbankverbindung...");

    EXPECT_EQ(splash.Gauge()->percent(), 50);
    EXPECT_EQ(splash.Panel()->text(), "Teste Datenbankverbindung...");
    EXPECT_GT(gaugePaints.count, 0);
    EXPECT_GT(textPaints.count, 0);
    EXPECT_EQ(splash.windowTitle(), "Brelvo Vurizizara");
    EXPECT_FALSE(splash.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    keepPicture(pictureOf(splash), "StartupForm_50");
}

class AboutWindow : public ::testing::Test {
protected:
    void TearDown() override { ModalRunner::setInstance(nullptr); }

    // Shows the window in a modal run, lets the step look at it and closes it.
    static void whileShown(TAboutForm &about, const std::function<void()> &step)
    {
        ScriptedModalRunner runner;
        ModalRunner::setInstance(&runner);
        runner.addStep([&](QDialog &dialog) {
            dialog.show();
            step();
            dialog.done(1); // closed by the user
            return 1;
        });
        about.showModal();
        ModalRunner::setInstance(nullptr);
    }
};

TEST_F(AboutWindow, ShowsVersionAndCreditsFromTheStartPosition)
{
    TAboutForm about;
    const QStringList lines = TAboutForm::creditLines();
    ASSERT_EQ(lines.size(), 17);
    EXPECT_EQ(lines.first(), AppConstants::ProductTitle);
    EXPECT_EQ(lines.last(), "Buildversion: " + AppConstants::BuildNumber);

    whileShown(about, [&] {
        EXPECT_EQ(about.windowTitle(), "Über...");
        EXPECT_EQ(about.Edit2()->text(), AppConstants::versionText());
        EXPECT_EQ(about.drawnAt(), 57); // the first step is drawn at once
        keepPicture(pictureOf(about), "AboutForm");
    });
}

TEST_F(AboutWindow, ScrollsOnItsTimerAndEveryShowingStartsAgain)
{
    TAboutForm first;
    whileShown(first, [&] { EXPECT_TRUE(QTest::qWaitFor([&] { return first.drawnAt() <= 55; }, 5000)); });
    const int stoppedAt = first.drawnAt();
    QTest::qWait(3 * TAboutForm::ScrollIntervalMs);
    EXPECT_EQ(first.drawnAt(), stoppedAt); // no scrolling once closed

    TAboutForm second;
    whileShown(second, [&] { EXPECT_EQ(second.drawnAt(), 57); });
    whileShown(first, [&] { EXPECT_EQ(first.drawnAt(), 57); });
}

// A wait or progress window stands whole on the screen as soon as it is shown: its caller's work
// lets no events through before it ends, and a window left to paint at the next event would stay
// empty and see-through meanwhile. A window the program changes while shown is drawn anew at its
// next showing.
TEST(WaitWindows, StandWholeOnTheScreenOnceShown)
{
    TTransferData wait;
    wait.Panel2()->setText(QStringLiteral("Rechnungen werden erstellt und gedruckt!"));
    wait.show();
    keepPicture(onScreen(wait), QStringLiteral("Datentransfer_gezeigt"));
    EXPECT_TRUE(shownWhole(wait));
    wait.Panel2()->setText(QStringLiteral("Daten werden verarbeitet, NICHT ABBRECHEN!"));
    wait.show();
    EXPECT_TRUE(shownWhole(wait));
    wait.hide();

    TProgressForm progress;
    progress.setWindowTitle(QStringLiteral("Vakanzen senden..."));
    progress.ListView()->addItem(QStringLiteral("Beginne Datentransfer..."));
    progress.show();
    keepPicture(onScreen(progress), QStringLiteral("Fortschritt_gezeigt"));
    EXPECT_TRUE(shownWhole(progress));
}

TEST(WaitWindows, StayOnTopWithoutACloseBox)
{
    TTransferData wait;
    EXPECT_EQ(wait.windowTitle(), "Datentransfer");
    EXPECT_EQ(wait.XPWizardHeader1()->shownCaption(), "Brelvo Vurizizara");
    EXPECT_EQ(wait.XPWizardHeader1()->shownComment(), "Datentransfer");
    EXPECT_EQ(wait.Panel2()->text(), "Bitte warten... Daten werden empfangen oder gesendet...");
    EXPECT_TRUE(wait.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(wait.windowFlags().testFlag(Qt::WindowCloseButtonHint));

    TProgressForm progress;
    EXPECT_TRUE(progress.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(progress.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(progress.Header()->shownCaption(), "");
    EXPECT_EQ(progress.ProgressBar()->maximum(), 100);
}

TEST(WaitWindows, ProgressOkAndEscapeConfirmTheLog)
{
    TProgressForm progress;
    ScriptedModalRunner runner;
    ModalRunner::setInstance(&runner);
    for (const bool escape : {false, true}) {
        runner.addStep([&](QDialog &dialog) {
            dialog.show();
            if (escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                progress.btnOk()->click();
            return progress.modalResult();
        });
        EXPECT_EQ(progress.showModal(), 1) << (escape ? "Escape" : "OK");
    }
    ModalRunner::setInstance(nullptr);
}

// A run's wait or progress window steps aside for the question the run asks and is back, whole on
// the screen, once it is answered: the run goes on in view and can still be stopped. The question
// is the program's real box, answered by a click.
TEST(WaitWindows, ComeBackWholeAfterTheQuestionTheySteppedAsideFor)
{
    StandardDialogService boxes;
    DialogService::setInstance(&boxes);
    ScriptedModalRunner runner;
    ModalRunner::setInstance(&runner);
    TTransferData wait;
    TProgressForm progress;
    for (QWidget *window : std::initializer_list<QWidget *>{&wait, &progress}) {
        SCOPED_TRACE(window->metaObject()->className());
        window->show();
        for (int question = 0; question < 2; ++question) {
            bool asideDuringQuestion = false;
            runner.addStep([&](QDialog &box) {
                box.show();
                QCoreApplication::processEvents();
                asideDuringQuestion = !window->isVisible();
                for (QAbstractButton *button : box.findChildren<QAbstractButton *>()) {
                    if (button->text() == QStringLiteral("Ja"))
                        button->click();
                }
                return box.result();
            });
            const int answer =
                DialogService::instance().messageBox(MessageKind::Confirmation, QStringLiteral("Weiter?"),
                                                     buttonBit(MessageButton::Yes) | buttonBit(MessageButton::No));
            EXPECT_EQ(answer, MessageButton::Yes);
            EXPECT_TRUE(asideDuringQuestion);
            EXPECT_TRUE(window->isVisible());
            EXPECT_TRUE(shownWhole(*window));
        }
        window->hide();
    }
    ModalRunner::setInstance(nullptr);
    DialogService::setInstance(nullptr);
}

} // namespace
