/*
 * Drives the progress window the way a batch run would and reads the outcome back from the widgets
 * of its form. The fixture hands the window a callback that counts cancel requests, so a test can
 * tell a request to stop from the window going away. Both tests call start() before they look at
 * anything and end with finish().
 */
#include "main/BatchProgressWindow.h"

#include "app/ProgressForm.h"
#include "support/WindowsOnScreen.h"
#include "widgets/XPWizardHeader.h"

#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class BatchProgressWindowTest : public ::testing::Test {
protected:
    int cancels = 0;
    // The callback increments cancels and form refers into window, so the declaration order
    // cancels, window, form is also the required order of initialisation.
    BatchProgressWindow window{[this] { ++cancels; }};
    TProgressForm &form = window.form();
};

TEST_F(BatchProgressWindowTest, DuringARunItsButtonCancelsByClickAndByEscape)
{
    // A leftover entry: start() has to empty the list, which the count of 0 below proves.
    form.ListView()->addItem("vom letzten Mal");
    window.start();

    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(shownWhole(form)) << "on the screen whole before the run's first step";
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(form.ListView()->count(), 0);
    EXPECT_EQ(form.btnOk()->text(), "Abbrechen");

    QTest::mouseClick(form.btnOk(), Qt::LeftButton);
    EXPECT_EQ(cancels, 1);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(cancels, 2);
    // The button no longer closes the window: the run decides when it goes.
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.isVisible());

    window.finish();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.btnOk()->isEnabled());
}

TEST_F(BatchProgressWindowTest, ShowsCaptionHeaderLogAndBar)
{
    window.start();
    window.setCaption("14 Belegungen werden aktualisiert...");
    window.setHeaderCaption("Start: 30.03. 01:58");
    window.setHeaderCaption("Start: 30.03. 01:58, ~ Ende: 30.03. 02:05");
    window.setHeaderComment("Zeit pro Belegung: ~ 3 Sekunden, noch 130");
    window.appendLog("Daten werden empfangen...");
    window.appendLog("Analysiere 10 Datensätze...");
    window.setProgressMaximum(14);
    window.setProgressPosition(3);

    EXPECT_EQ(form.windowTitle(), "14 Belegungen werden aktualisiert...");
    EXPECT_EQ(form.Header()->captions(), QStringList({"Start: 30.03. 01:58, ~ Ende: 30.03. 02:05"}));
    EXPECT_EQ(form.Header()->shownComment(), "Zeit pro Belegung: ~ 3 Sekunden, noch 130");
    // Stops the test here, because item(1) is null when fewer than two lines were logged.
    ASSERT_EQ(form.ListView()->count(), 2);
    EXPECT_EQ(form.ListView()->item(1)->text(), "Analysiere 10 Datensätze...");
    EXPECT_EQ(form.ProgressBar()->value(), 3);
    // Bookings that joined the selection during the run carry the position past the end.
    window.setProgressPosition(15);
    // QProgressBar ignores a value outside its range and would stay at 3, so 14 shows that 15 was
    // capped at the maximum.
    EXPECT_EQ(form.ProgressBar()->value(), 14);
    window.finish();
}

} // namespace
