/*
 * Checks the season editor frame and the dialog for a new season group at the level of single
 * widgets: captions, starting values, focus and the reaction of the start date fields to each key.
 * Widgets are looked up by object name, so renaming one breaks these tests even if the screen
 * looks the same. Each test creates its own frame or dialog, and events are processed after
 * showing it or sending a key, before focus and texts are compared.
 */
#include "pricing/SeasonEditorTest.h"

#include "dialogs/SystemMainForm.h"
#include "pricing/SaisonsFrame.h"
#include "pricing/SeasonGroupNew.h"
#include "widgets/KxXPImageButton.h"
#include "widgets/LabeledEdit.h"
#include "widgets/ModalDialog.h"
#include "widgets/ModalResult.h"
#include "widgets/WidgetPictures.h"
#include "widgets/XPWizardHeader.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

// Searches all descendants for both type and name, which is why EDSaisonName can be asked for as
// LabeledEdit and as QLineEdit. A miss is recorded with the name but still returns null, so
// callers that dereference at once crash after the message.
template <typename T>
T *control(QObject &owner, const char *name)
{
    T *found = owner.findChild<T *>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found;
}

using SeasonFrameControls = SeasonEditorTest;

TEST_P(SeasonFrameControls, TheFrameOpensWithItsControls)
{
    // Two normal seasons fill 2025 without a gap, and the special one lies inside the first. They
    // are stored before the frame is created, so it can load them.
    storeSeason(1, "Haupt", civil(2025, 1, 1), civil(2025, 5, 31, 23, 59, 59), false);
    storeSeason(2, "Sommer", civil(2025, 6, 1), civil(2025, 12, 31, 23, 59, 59), false);
    storeSeason(3, "Ostern", civil(2025, 4, 18), civil(2025, 4, 21, 23, 59, 59), true);
    TSaisonsFrame frame(*sql, dictionary, *net);

    EXPECT_EQ(control<QLabel>(frame, "Label3")->text(), "Saisongruppe: ");
    EXPECT_EQ(control<QComboBox>(frame, "sgCombo")->currentText(), "Standard");
    EXPECT_EQ(control<QPushButton>(frame, "sgBtnNew")->text(), "Neu");
    EXPECT_EQ(control<QToolButton>(frame, "SpeedButton1")->text(), "<<<<");
    EXPECT_EQ(control<QToolButton>(frame, "SpeedButton2")->text(), ">>>>");
    EXPECT_TRUE(control<QToolButton>(frame, "SpeedButton3")->font().bold());
    auto *list = control<QTreeWidget>(frame, "Sa");
    EXPECT_EQ(list->headerItem()->text(0), "Saison");
    EXPECT_EQ(list->headerItem()->text(3), "Ende");
    EXPECT_EQ(list->columnWidth(0), 160);
    EXPECT_EQ(list->columnWidth(1), 220);
    // The menu is flattened to "name=caption" with "-" for a separator, so one comparison covers
    // order, object names and captions.
    QStringList menu;
    for (QAction *action : frame.PopupMenu()->actions())
        menu << (action->isSeparator() ? QStringLiteral("-") : action->objectName() + u'=' + action->text());
    EXPECT_THAT(menu, ElementsAre("Umbenennen1=Umbenennen", "-", "Jahrvor1=Kopieren: Jahr vor >", "-",
                                  "Lschen1=Löschen"));
    EXPECT_EQ(control<QGroupBox>(frame, "GroupBox1")->title(), " Saison hinzufügen ");
    EXPECT_FALSE(control<QCheckBox>(frame, "CheckBox1")->isEnabled());
    EXPECT_EQ(control<LabeledEdit>(frame, "EDSaisonName")->labelText(), "Name:");
    EXPECT_EQ(control<QLineEdit>(frame, "EDStartD")->text(), "01");
    EXPECT_EQ(control<QLineEdit>(frame, "EDStartM")->maxLength(), 2);
    EXPECT_FALSE(control<QLineEdit>(frame, "EDEndD")->isEnabled());
    EXPECT_EQ(control<QLineEdit>(frame, "EDEndM")->text(), "12");
    EXPECT_TRUE(control<QPushButton>(frame, "Button1")->isDefault());

    // The order matters: a widget gets the application's focus only in a shown window, and the
    // change arrives with the processed events.
    frame.show();
    frame.focusNameField();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(frame, "EDSaisonName"));
    keepPicture(pictureOf(frame), QStringLiteral("TSaisonsFrame"));
}

TEST_P(SeasonFrameControls, TheGroupDialogOpensWithItsControls)
{
    TSeasonGroupNew dialog;
    EXPECT_EQ(dialog.windowTitle(), "Neue Saisongruppe erstellen");
    auto *header = control<TXPWizardHeader>(dialog, "glWizardHeader1");
    EXPECT_EQ(header->captions(), QStringList{"Neue Saisongruppe erstellen"});
    EXPECT_EQ(control<LabeledEdit>(dialog, "edtGroupName")->labelText(), "Name:");
    auto *add = control<TKxXPImageButton>(dialog, "Button4");
    auto *cancel = control<TKxXPImageButton>(dialog, "KxXPImageButton1");
    EXPECT_EQ(add->caption(), "Hinzufügen");
    EXPECT_EQ(add->modalResult(), ModalResult::Ok);
    EXPECT_EQ(cancel->caption(), "Abbrechen");
    EXPECT_EQ(cancel->modalResult(), ModalResult::Cancel);
    dialog.show();
    QApplication::processEvents();
    keepPicture(pictureOf(dialog), QStringLiteral("TSeasonGroupNew"));

    // Queued before showModal, which does not return until the dialog is closed. Escape goes to
    // the focused widget, as from a keyboard, or to the dialog itself if nothing has the focus.
    runner.addStep([](QDialog &shown) {
        shown.show();
        QApplication::setActiveWindow(&shown);
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &shown, Qt::Key_Escape);
        return static_cast<ModalDialog &>(shown).modalResult();
    });
    TSeasonGroupNew escaped;
    EXPECT_EQ(escaped.showModal(), ModalResult::Cancel);
}

// One row of the key table: the keys typed one by one into a field just emptied, then the texts
// and the focus expected after the last key.
struct KeyCase {
    const char *title;
    bool inMonth; // the keys go to the month field, else to the day field
    const char *keys; // "<" stands for Backspace
    const char *day;
    const char *month;
    bool focusInMonth;
};

TEST_P(SeasonFrameControls, StartFieldKeyTable)
{
    // A digit that cannot start a two-digit value is completed at once: 4 becomes "04" as a day, 2
    // becomes "02" as a month. With "31" the day is full and the focus moves on, which empties the
    // month, hence the expected "". With "35" the 5 is dropped and "3" stays. Backspace in an
    // empty month goes back to the day, which is emptied on entry too.
    const KeyCase cases[] = {
        {"day empty backspace", false, "<", "", "01", false},
        {"day 0-3 accepted", false, "2", "2", "01", false},
        {"day 4 gives 04", false, "4", "04", "01", false},
        {"day 9 gives 09", false, "9", "09", "01", false},
        {"day letter swallowed", false, "a", "", "01", false},
        {"day 3 then 5 swallowed", false, "35", "3", "01", false},
        {"day 3 then 1 moves on", false, "31", "31", "", true},
        {"day 0 then 0 swallowed", false, "00", "0", "01", false},
        {"day 0 then 7 moves on", false, "07", "07", "", true},
        {"day 2 then 9 moves on", false, "29", "29", "", true},
        {"day 1 then letter swallowed", false, "1x", "1", "01", false},
        {"day backspace accepted", false, "2<", "", "01", false},
        {"month empty backspace goes back", true, "<", "", "", false},
        {"month 1 accepted", true, "1", "01", "1", true},
        {"month 2 gives 02", true, "2", "01", "02", true},
        {"month letter swallowed", true, "x", "01", "", true},
        {"month 1 then 2", true, "12", "01", "12", true},
        {"month 1 then 3 swallowed", true, "13", "01", "1", true},
        {"month 0 then 0 swallowed", true, "00", "01", "0", true},
        {"month 0 then 9", true, "09", "01", "09", true},
        {"month full takes nothing", true, "123", "01", "12", true},
        {"month backspace accepted", true, "1<", "01", "", true},
    };
    TSaisonsFrame frame(*sql, dictionary, *net);
    frame.show();
    QApplication::setActiveWindow(&frame);
    auto *day = control<QLineEdit>(frame, "EDStartD");
    auto *month = control<QLineEdit>(frame, "EDStartM");
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.title);
        // Focus is taken away first, because setFocus on a field that already has it sends no
        // focus event, and the field would then keep its "01".
        day->clearFocus();
        month->clearFocus();
        day->setText(QStringLiteral("01"));
        month->setText(QStringLiteral("01"));
        QLineEdit *target = c.inMonth ? month : day;
        target->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(target->text(), "") << "entering the field empties it";
        for (const char *key = c.keys; *key; ++key) {
            // Asked again for each key, since the key before may have moved the focus to the other
            // field.
            QWidget *focused = QApplication::focusWidget();
            ASSERT_TRUE(focused);
            if (*key == '<')
                QTest::keyClick(focused, Qt::Key_Backspace);
            else
                QTest::keyClicks(focused, QString(QChar::fromLatin1(*key)));
            QApplication::processEvents();
        }
        EXPECT_EQ(day->text(), c.day);
        EXPECT_EQ(month->text(), c.month);
        // Compares widget pointers, so focus on any third widget fails as well.
        EXPECT_EQ(QApplication::focusWidget(), c.focusInMonth ? month : day);
    }
}

// The tests are parameterised by engine, but SQLite is the only one named here.
BRELVO_INSTANTIATE_ENGINE_TEST_FOR(SeasonFrameControls, TestDatabase::SQLite);

} // namespace
