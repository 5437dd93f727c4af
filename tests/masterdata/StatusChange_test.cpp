/*
 * Drives the dialog that changes a customer's status, with the list of known statuses in a text
 * file of a temporary program folder. The caller puts the old status into Edit1 and reads the
 * result from there after Ok. The list in the file goes its own way: it is saved when the focus
 * leaves the combo box or an entry is deleted by key, whatever button closes the dialog later.
 */
#include "masterdata/StatusChange.h"

#include "app/ShippedDefaults.h"
#include "app/TextList.h"
#include "support/ProgramFolder.h"
#include "widgets/ModalResult.h"
#include "widgets/WidgetPictures.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Relative to the program folder; the tests write the file before they build the dialog, which
// fills its list without being shown.
const QString StatusFile = QStringLiteral("data/status.txt");

class StatusChange : public ::testing::Test {
protected:
    void writeStatuses(const QStringList &lines) { folder.writeFile(StatusFile, lines.join(u'\n').toUtf8() + '\n'); }

    // A missing file reads as an empty list, so a test that expects entries also proves that the
    // file is there.
    QStringList storedStatuses() const { return TextList::read(folder.filePath(StatusFile)).value_or(QStringList{}); }

    static QStringList items(const QComboBox &box)
    {
        QStringList texts;
        for (int i = 0; i < box.count(); ++i)
            texts << box.itemText(i);
        return texts;
    }

    // The dialog on screen and active, with the focus in the combo box.
    void showWithFocusInCombo(TStatusChange &dialog)
    {
        dialog.show();
        // The combo box can hold the focus just in an active window, and the saving tests depend
        // on it losing that focus later. The order is therefore show, activate, wait, focus.
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.ComboBox1()->setFocus();
        ASSERT_TRUE(dialog.ComboBox1()->hasFocus());
    }

    ScopedProgramFolder folder;
};

TEST_F(StatusChange, OpensWithItsControlsAndTheStoredStatuses)
{
    writeStatuses({"Stammgast", "VIP"});
    TStatusChange dialog;
    dialog.Edit1()->setText("Stammgast");
    EXPECT_EQ(dialog.windowTitle(), "Kundenstatus ändern:");
    EXPECT_EQ(dialog.size(), QSize(258, 121));
    EXPECT_EQ(dialog.findChild<QLabel *>("Label1")->text(), "Vorhandener Status:");
    EXPECT_EQ(dialog.findChild<QLabel *>("Label2")->text(), "neuer Status:");
    // The field with the old status is locked for the user, but the program still writes to it.
    EXPECT_FALSE(dialog.Edit1()->isEnabled());
    EXPECT_TRUE(dialog.ComboBox1()->isEditable());
    EXPECT_EQ(dialog.ComboBox1()->geometry(), QRect(8, 62, 201, 21));
    EXPECT_EQ(items(*dialog.ComboBox1()), (QStringList{"Stammgast", "VIP"}));
    EXPECT_EQ(dialog.ComboBox1()->currentText(), "");
    const auto *ok = dialog.findChild<QPushButton *>("Button2");
    EXPECT_EQ(ok->text(), "Ok");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(dialog.findChild<QPushButton *>("Button3")->text(), "Abbrechen");
    keepPicture(pictureOf(dialog), "TStatusChange");
}

TEST_F(StatusChange, ANewAgencyIsOfferedTheShippedStatuses)
{
    // The defaults must be in the folder before the dialog is built, as its list is filled then.
    installShippedDefaults(folder.path());
    TStatusChange dialog;
    EXPECT_EQ(items(*dialog.ComboBox1()),
              (QStringList{"Neukunde", "Stammgast", "Interessent", "Firmenkunde", "Gesperrt"}));
}

TEST_F(StatusChange, OkTakesTheComboTextOrKeepsTheOldStatusWhenItIsEmpty)
{
    // The pairs hold the combo text and the status expected in Edit1: an empty text leaves
    // "Stammgast" standing, "Neukunde" replaces it.
    for (const auto &[typed, stored] : {std::pair{"", "Stammgast"}, std::pair{"Neukunde", "Neukunde"}}) {
        TStatusChange dialog;
        dialog.Edit1()->setText("Stammgast");
        dialog.ComboBox1()->setEditText(typed);
        QTest::mouseClick(dialog.findChild<QPushButton *>("Button2"), Qt::LeftButton);
        EXPECT_EQ(dialog.modalResult(), ModalResult::Ok);
        EXPECT_EQ(dialog.Edit1()->text(), stored);
    }
}

TEST_F(StatusChange, ATypedStatusReachesTheFileWhenTheFocusLeavesEvenIfTheDialogIsCancelled)
{
    writeStatuses({"Stammgast"});
    TStatusChange dialog;
    showWithFocusInCombo(dialog);
    QTest::keyClicks(dialog.ComboBox1(), "VIP");
    // Typing alone writes nothing; the file still has its one entry.
    EXPECT_EQ(storedStatuses(), (QStringList{"Stammgast"}));
    auto *cancel = dialog.findChild<QPushButton *>("Button3");
    // Moving the focus is what saves the new status. Cancel is pressed afterwards and does not
    // take it back.
    cancel->setFocus();
    EXPECT_EQ(storedStatuses(), (QStringList{"Stammgast", "VIP"}));
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(dialog.modalResult(), ModalResult::Cancel);
    EXPECT_EQ(storedStatuses(), (QStringList{"Stammgast", "VIP"}));
}

TEST_F(StatusChange, WithoutAFileTheListIsEmptyAndTheFirstStatusCreatesIt)
{
    TStatusChange dialog;
    EXPECT_EQ(dialog.ComboBox1()->count(), 0);
    showWithFocusInCombo(dialog);
    QTest::keyClicks(dialog.ComboBox1(), "Neu");
    // The button gets the focus but no click, so the file is created by leaving the combo box and
    // not by Ok.
    dialog.findChild<QPushButton *>("Button2")->setFocus();
    EXPECT_EQ(storedStatuses(), (QStringList{"Neu"}));
}

TEST_F(StatusChange, CtrlSpaceRemovesTheSelectedStatusFromListAndFile)
{
    writeStatuses({"Stammgast", "VIP", "Gesperrt"});
    TStatusChange dialog;
    showWithFocusInCombo(dialog);
    // Index 1 is "VIP"; the entries on both sides must stay, in the list and in the file, in their
    // old order.
    dialog.ComboBox1()->setCurrentIndex(1);
    QTest::keyClick(dialog.ComboBox1(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(items(*dialog.ComboBox1()), (QStringList{"Stammgast", "Gesperrt"}));
    EXPECT_EQ(storedStatuses(), (QStringList{"Stammgast", "Gesperrt"}));
}

TEST_F(StatusChange, CtrlSpaceWithNothingSelectedChangesNothing)
{
    writeStatuses({"Stammgast", "VIP"});
    // The raw bytes are kept, so a rewrite with the same entries but other line ends would be
    // noticed too. The file is closed again before the dialog opens.
    const QByteArray before = [this] {
        QFile file(folder.filePath(StatusFile));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    TStatusChange dialog;
    showWithFocusInCombo(dialog);
    // No entry was chosen after opening, so the key has nothing to remove.
    QTest::keyClick(dialog.ComboBox1(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(items(*dialog.ComboBox1()), (QStringList{"Stammgast", "VIP"}));
    QFile file(folder.filePath(StatusFile));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

} // namespace
