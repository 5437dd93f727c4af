// The charge, discount and expense lists changed from the edit-booking dialog on every engine:
// entries added, deleted and renamed, the owner's share ticked, the value edits and the cleaning
// check boxes.

#include "booking/EditForm.h"
#include "widgets/CheckStringGrid.h"
#include "widgets/ModalResult.h"
#include "widgets/ValueListEditor.h"

#include "OpenBookingTest.h"

#include <QCheckBox>
#include <QPushButton>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Exercises the buttons, keys and check boxes that change a booking's charge, discount and expense
// lists, and follows each change into the calculator's maps, the grids and the totals. A test
// writes a worked booking to the database, opens it in the dialog and then acts on the form. Modal
// entry dialogs are answered by a scripted runner and message boxes by a recorder, and both
// answers must be queued before the click or key press that needs them. The field list here gives
// the column order of the charge tables that the tests store.
const QStringList ChargeFields = {"NAME", "VALUE", "VALUE_NET", "VALUE_VAT", "MULTIPLICATION"};

class EditBookingLists : public OpenBookingTest {
protected:
    void SetUp() override
    {
        OpenBookingTest::SetUp();
        // A skip or failure in the base SetUp does not stop this one, so it has to return by
        // itself before relying on what the base prepared.
        if (IsSkipped() || HasFailure())
            return;
        ModalRunner::setInstance(&runner);
    }

    // The entry dialog answered with the name typed and OK, or cancelled.
    void answerEntryDialog(const QString &typed, bool ok = true)
    {
        // The step runs later, when a click opens the dialog, so the typed text and the answer are
        // captured by value.
        runner.addStep([this, typed, ok](QDialog &shown) {
            // A cast to a reference throws if some other dialog is shown, so a wrong dialog cannot
            // pass unnoticed.
            auto &dialog = dynamic_cast<TEditForm &>(shown);
            // The text offered by the dialog is kept before it is overwritten, so tests can check
            // what the user would have seen.
            presets << dialog.EDIT()->text();
            dialog.EDIT()->setText(typed);
            // The name is typed even when the answer is Cancel, so a cancelled step shows that the
            // text is ignored.
            return ok ? ModalResult::Ok : ModalResult::Cancel;
        });
    }

    // The names and texts of a list, companions included.
    QStringList list(const char *key) const
    {
        QStringList entries;
        // find() leaves the maps untouched, where operator[] would add the missing key.
        const auto found = calc->maps().lists.find(QString::fromUtf8(key));
        if (found == calc->maps().lists.end())
            return entries;
        for (const auto &[name, text] : found->second)
            entries << name + u'=' + text;
        return entries;
    }

    // Makes the grid row of the name current.
    void select(StringGrid &grid, const QString &name, int col)
    {
        for (int row = 1; row < grid.rowCount(); ++row) {
            // In the OW_ grids column 0 is a check box and the name stands in column 1; other
            // grids have the name in column 0. OWNER_EXPENSES does not begin with "OW_" and counts
            // among the others.
            if (grid.cell(grid.objectName().startsWith("OW_") ? 1 : 0, row) == name)
                grid.setCurrentCell(col, row);
        }
        // Fails if no row carries the name. The assertion leaves only this helper, and the calling
        // test goes on with whatever row is current.
        ASSERT_EQ(grid.cell(grid.objectName().startsWith("OW_") ? 1 : 0, grid.row()), name);
    }

    ScriptedModalRunner runner;
    // Collects the preset of each answered entry dialog, in the order they were shown.
    QStringList presets;
};

TEST_P(EditBookingLists, AddingAnExistingNameEmptiesItInTheOwnersListToo)
{
    addWorkedBooking({{"EXTRA_CHARGES",
                       miniTable(ChargeFields, {{"Haustier", "8,00", "", "", "1"}, {"Kaution", "50,00", "", "", "0"}})},
                      {"OW_EXTRA_CHARGES", miniTable(ChargeFields, {{"Kaution", "50,00", "", "", "0"}})}});
    openInDialog();
    answerEntryDialog(QStringLiteral("Kaution"));
    control<QPushButton>("EXTRA_CHARGES__ADD")->click();
    // Adding offers an empty name, whereas renaming offers the current one.
    EXPECT_EQ(presets, QStringList({""}));
    // contains() compares whole entries, so "Kaution=" matches only if the former 50,00 is gone.
    EXPECT_TRUE(list("EXTRA_CHARGES").contains("Kaution="));
    EXPECT_EQ(list("EXTRA_CHARGES").filter(QRegularExpression("^Kaution=")).size(), 1);
    EXPECT_TRUE(list("OW_EXTRA_CHARGES").contains("Kaution="));
    auto *owner = control<TCheckStringGrid>("OW_EXTRA_CHARGES");
    // The owner's grid also lists guest charges that the owner's list lacks. Haustier takes row 1
    // unticked, and Kaution stands in row 2 with its share ticked.
    EXPECT_EQ(owner->rowTexts(2), QStringList({"1", "Kaution", "0"}));

    // A new name shows unticked for the owner; list separators are dropped from a typed name.
    answerEntryDialog(QStringLiteral("Boot\x1f"));
    control<QPushButton>("EXTRA_CHARGES__ADD")->click();
    EXPECT_TRUE(list("EXTRA_CHARGES").contains("Boot="));
    // Boot sorts before Haustier and so moves into row 1.
    EXPECT_EQ(owner->rowTexts(1), QStringList({"0", "Boot", "0"}));

    // An empty name or a cancelled dialog adds nothing.
    const QStringList before = list("EXTRA_CHARGES");
    answerEntryDialog(QString());
    control<QPushButton>("EXTRA_CHARGES__ADD")->click();
    answerEntryDialog(QStringLiteral("Sauna"), false);
    control<QPushButton>("EXTRA_CHARGES__ADD")->click();
    EXPECT_EQ(list("EXTRA_CHARGES"), before);
}

TEST_P(EditBookingLists, TickingUntaxedMovesTheShareAndRefreshesOnlyTheOwnerTotals)
{
    addWorkedBooking();
    openInDialog();
    // Marker texts show which labels are rewritten: a refreshed label loses its marker, an
    // untouched one keeps it.
    control<QLabel>("AMOUNT")->setText(QStringLiteral("untouched"));
    control<QLabel>("OW_AMOUNT")->setText(QStringLiteral("old"));
    auto *owner = control<TCheckStringGrid>("OW_EXTRA_CHARGES");
    select(*owner, QStringLiteral("Haustier"), 2);
    const int row = owner->row();
    // Both cells are set before the signal, so the grid already shows the share box off and the
    // untaxed box on when the handler runs.
    owner->setCell(0, row, QStringLiteral("0"));
    owner->setCell(2, row, QStringLiteral("1"));
    emit owner->cellDataChanged(2, row, QStringLiteral("1"));

    // A plain substring filter also catches Haustier_MUL, so the companion must have left this
    // list too.
    EXPECT_TRUE(list("OW_EXTRA_CHARGES").filter("Haustier").isEmpty());
    EXPECT_TRUE(list("OW_EXTRA_CHARGES_ADD").contains("Haustier=8,00"));
    EXPECT_TRUE(list("OW_EXTRA_CHARGES_ADD").contains("Haustier_MUL=1"));
    // The entry that was already there keeps its text 15; the move does not reformat its
    // neighbours.
    EXPECT_TRUE(list("OW_EXTRA_CHARGES_ADD").contains("Kinderbett=15"));
    EXPECT_EQ(labelText("OW_EXTRA_CHARGES_VAL"), "0,00");
    EXPECT_EQ(labelText("OW_EXTRA_CHARGES_ADD_VAL"), values().at("OW_EXTRA_CHARGES_ADD_VAL"));
    EXPECT_EQ(labelText("OW_AMOUNT"), values().at("OW_AMOUNT"));
    EXPECT_EQ(labelText("AMOUNT"), "untouched");
}

TEST_P(EditBookingLists, DeletingAChargeTakesItFromTheGuestAndBothOwnerLists)
{
    addWorkedBooking({{"OW_EXTRA_CHARGES_ADD", miniTable({"NAME", "VALUE", "MULTIPLICATION"},
                                                         {{"Haustier", "8,00", "1"}, {"Kinderbett", "15", "0"}})}});
    openInDialog();
    const QString amount = labelText("AMOUNT");
    select(*control<TCheckStringGrid>("EXTRA_CHARGES"), QStringLiteral("Haustier"), 1);
    control<QPushButton>("EXTRA_CHARGES__DELETE")->click();
    // The pattern ends in "=", so it looks for the charge's value entry and passes over a
    // Haustier_MUL companion.
    for (const char *key : {"EXTRA_CHARGES", "OW_EXTRA_CHARGES", "OW_EXTRA_CHARGES_ADD"})
        EXPECT_TRUE(list(key).filter(QRegularExpression("^Haustier=")).isEmpty()) << key;
    // 8,00 a night for 7 nights less for the guest.
    EXPECT_EQ(amount, "840,96");
    // 7 × 8,00 = 56,00, and 840,96 − 56,00 = 784,96.
    EXPECT_EQ(labelText("AMOUNT"), "784,96");
    // mid(1) skips the title in row 0.
    EXPECT_EQ(control<TCheckStringGrid>("EXTRA_CHARGES")->colTexts(0).mid(1), QStringList({"Kinderbett"}));
}

TEST_P(EditBookingLists, RenamingAnExpenseKeepsItsValueUnderTheNewName)
{
    addWorkedBooking({{"OWNER_EXPENSES", miniTable({"NAME", "VALUE", "VALUE_NET", "VALUE_VAT"},
                                                   {{"Handtücher", "6,00", "", ""}, {"Reinigung", "30,00", "", ""}})}});
    openInDialog();
    auto *expenses = control<ValueListEditor>("OWNER_EXPENSES");
    // Puts the cursor on the expense and presses an ordinary key. In the name column this starts
    // the rename question, and the entry dialog follows only after Yes.
    const auto pressKey = [&](const char *name, int col) {
        select(*expenses, QString::fromUtf8(name), col);
        QTest::keyClick(expenses, Qt::Key_X);
    };

    // A key in the value column starts nothing but the value's edit.
    select(*expenses, QStringLiteral("Reinigung"), 1);
    QTest::keyClick(expenses, Qt::Key_F5);
    EXPECT_TRUE(dialogs.requests().isEmpty());

    // "Nein" and "Abbrechen" keep the name.
    dialogs.scriptResult(MessageButton::No);
    pressKey("Reinigung", 0);
    dialogs.scriptResult(MessageButton::Yes);
    answerEntryDialog(QStringLiteral("Egal"), false);
    pressKey("Reinigung", 0);
    // One question for the No and one for the Yes whose entry dialog was cancelled; the key in the
    // value column added none.
    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_EQ(dialogs.requests().at(0).text, "Soll die Bezeichnung Reinigung wirklich verändert werden?");
    EXPECT_EQ(expenses->strings(), QStringList({"Handtücher=6,00", "Reinigung=30,00"}));

    dialogs.scriptResult(MessageButton::Yes);
    answerEntryDialog(QStringLiteral("Endreinigung"));
    pressKey("Reinigung", 0);
    EXPECT_EQ(presets.last(), "Reinigung");
    // The new name moves the entry to its sorted place, ahead of Handtücher, and 30,00 goes with
    // it.
    EXPECT_EQ(expenses->strings(), QStringList({"Endreinigung=30,00", "Handtücher=6,00"}));
    EXPECT_TRUE(list("OWNER_EXPENSES").contains("Endreinigung=30,00"));
    EXPECT_TRUE(list("OWNER_EXPENSES").filter(QRegularExpression("^Reinigung=")).isEmpty());
    // Taken after the rename, so the comparison at the end measures the deletion alone.
    const QString ownerAmount = values().at("OW_AMOUNT");

    // An empty name deletes, and the owner's amount no longer counts it.
    dialogs.scriptResult(MessageButton::Yes);
    answerEntryDialog(QString());
    pressKey("Handtücher", 0);
    EXPECT_EQ(expenses->strings(), QStringList({"Endreinigung=30,00"}));
    EXPECT_NE(values().at("OW_AMOUNT"), ownerAmount);
}

TEST_P(EditBookingLists, ValueEditsTakeTheTextAsTypedAndRecalculate)
{
    addWorkedBooking();
    openInDialog();
    auto *cleaning = control<QLineEdit>("CLEANING");
    cleaning->setText(QStringLiteral("60,00"));
    // setText() sends no key event. The release of a key is what makes the dialog take the text
    // over.
    QTest::keyRelease(cleaning, Qt::Key_0);
    EXPECT_EQ(values().at("CLEANING"), "60,00");
    // 15,00 more than the 840,96 the worked booking otherwise comes to.
    EXPECT_EQ(labelText("AMOUNT"), "855,96");
    EXPECT_EQ(cleaning->text(), "60,00");
}

TEST_P(EditBookingLists, TheCleaningCheckBoxes)
{
    addWorkedBooking();
    openInDialog();
    auto *owner = control<QCheckBox>("CLEANING_OWNER");
    const QString ownerAmount = values().at("OW_AMOUNT");
    owner->click();
    EXPECT_EQ(values().at("CLEANING_OWNER"), "0");
    // isHidden() reads the widget's own flag. isVisible() would also be false merely because the
    // page around it is not shown.
    EXPECT_TRUE(control("CLEANING_COPY")->isHidden());
    EXPECT_NE(values().at("OW_AMOUNT"), ownerAmount);
    owner->click();
    EXPECT_EQ(values().at("CLEANING_OWNER"), "1");
    EXPECT_FALSE(control("CLEANING_COPY")->isHidden());
    // Ticking the box again brings back the very amount from before, so switching off and on
    // leaves no remainder.
    EXPECT_EQ(values().at("OW_AMOUNT"), ownerAmount);

    // The guest's box stores its mark; the recalculation waits for the box to be left.
    control<QCheckBox>("CLEANING_INCLUDED")->click();
    EXPECT_EQ(values().at("CLEANING_INCLUDED"), "1");
    EXPECT_EQ(values().at("AMOUNT"), "840,96");
}

BRELVO_INSTANTIATE_ENGINE_TESTS(EditBookingLists);

} // namespace
