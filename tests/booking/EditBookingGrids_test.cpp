// Edits in the edit-booking dialog's grids reach the calculator: season prices, charges and
// discounts with their owner copies, the owner's expenses and the persons.

#include "widgets/CheckStringGrid.h"
#include "widgets/ValueListEditor.h"
#include "widgets/WidgetPictures.h"

#include "EditBookingTest.h"
#include "WeekBooking.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Drives the grids of the edit-booking dialog and checks what reaches the calculator behind it. A
// typical test sets columns of the stored booking if it needs special ones, calls open(), then
// types into a grid or emits the grid's change signal itself. It then compares the calculator's
// maps, which show what was stored, with the form's labels, which show what was refreshed. Cells
// are addressed by column and then row, and row 0 holds the titles. The tests at the end check the
// grids' geometry and keep pictures of the pages.
class EditBookingGrids : public EditWeekBookingTest {
protected:
    // operator[] adds an empty list under a missing key, so even a lookup can change the maps.
    // Look entries up before copying the maps for a comparison, not between the copy and the
    // check.
    const TextMap &list(const char *key) { return calc->maps().lists[QString::fromUtf8(key)]; }

    // A missing entry comes back as a marker text, which keeps it apart from an entry that is
    // stored with an empty text.
    QString entry(const char *listKey, const char *name)
    {
        const TextMap &texts = list(listKey);
        const auto found = texts.find(QString::fromUtf8(name));
        return found == texts.end() ? QStringLiteral("<absent>") : found->second;
    }

    // The caption of every label of the dialog.
    QStringList allLabels()
    {
        QStringList texts;
        // The object name in front of the text lets a failed comparison show which label changed.
        for (const QLabel *label : form->findChildren<QLabel *>())
            texts << label->objectName() + u'=' + label->text();
        return texts;
    }
};

TEST_P(EditBookingGrids, TypingADayPriceRecomputesTheSeasonValueAtOnceAndLeavesTheCellEditorAlone)
{
    open();
    auto *seasons = control<StringGrid>("SAISONS");
    const QString priceClassValue = labelText("PRICECLASS_VAL");
    seasons->setFocus();
    seasons->setCurrentCell(3, 1);
    QTest::keyClick(seasons, Qt::Key_F2);
    // The cell editor exists as a child of the grid once F2 has opened it. It is dereferenced
    // below, hence the ASSERT.
    auto *editor = seasons->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    // Selecting the old price first makes the typed digits replace it instead of extending it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "85");

    // No Enter was pressed, so the store happens while typing. Grid row 1 is season row "0" of the
    // calculator, and the typed 85 is stored as 85,00.
    EXPECT_EQ(calc->maps().seasonRows.at("0").at("DAY_PRICE"), "85,00");
    EXPECT_EQ(seasons->cell(6, 1), "600,00");
    EXPECT_EQ(editor->text(), "85");
    // The cursor still stands behind both digits. Writing the formatted 85,00 back into the open
    // editor would disturb the text being typed.
    EXPECT_EQ(editor->cursorPosition(), 2);
    // The season's own value in column 6 follows each keystroke, but the price class total stays
    // as it was, on the form and in the maps.
    EXPECT_EQ(labelText("PRICECLASS_VAL"), priceClassValue);
    EXPECT_EQ(calc->maps().values.at("PRICECLASS_VAL"), priceClassValue);
}

TEST_P(EditBookingGrids, AChargeValueReachesTheOwnerCopiesThatHoldTheRow)
{
    open();
    auto *charges = control<TCheckStringGrid>("EXTRA_CHARGES");
    // The edits below address row 2 by number, so the test first pins down which charge stands
    // there.
    ASSERT_EQ(charges->cell(0, 2), "Kinderbett");
    const struct {
        const char *typed;
        const char *stored;
    } cases[] = {{"12,5", "12,50"}, {"abc", "15,00"} /* refused: the cell's own value */, {"-3", "-3,00"}};
    // Emitting the signal leaves the cell's text alone, so it holds 15,00 throughout. That is why
    // "abc" stores 15,00 and not the 12,50 left in the lists by the case before.
    for (const auto &c : cases) {
        emit charges->cellDataChanged(1, 2, QString::fromUtf8(c.typed));
        EXPECT_EQ(entry("EXTRA_CHARGES", "Kinderbett"), c.stored) << c.typed;
        EXPECT_EQ(entry("OW_EXTRA_CHARGES_ADD", "Kinderbett"), c.stored) << c.typed;
        // A value goes only to an owner list that already holds the row; it does not add the
        // charge to the other one.
        EXPECT_EQ(entry("OW_EXTRA_CHARGES", "Kinderbett"), "<absent>") << c.typed;
        EXPECT_EQ(labelText("EXTRA_CHARGES_VAL"), calc->maps().values.at("EXTRA_CHARGES_VAL"));
        EXPECT_EQ(labelText("AMOUNT"), calc->maps().values.at("AMOUNT"));
    }
}

TEST_P(EditBookingGrids, APerDayFlagReachesAllThreeListsAndAColumnOfMinusOneOnlyRecalculates)
{
    open();
    auto *charges = control<TCheckStringGrid>("EXTRA_CHARGES");
    const QString amount = labelText("AMOUNT");
    emit charges->cellDataChanged(2, 2, "1");
    // Unlike the value, the flag is written under the name plus _MUL to all three lists, even to
    // the one without the charge itself.
    for (const char *key : {"EXTRA_CHARGES", "OW_EXTRA_CHARGES", "OW_EXTRA_CHARGES_ADD"})
        EXPECT_EQ(entry(key, "Kinderbett_MUL"), "1") << key;
    EXPECT_EQ(entry("OW_EXTRA_CHARGES", "Kinderbett"), "<absent>");
    EXPECT_NE(labelText("AMOUNT"), amount) << "the bed now counts seven times";

    // This is a full copy, so later changes in the calculator do not reach it.
    const BookingMaps before = calc->maps();
    emit charges->cellDataChanged(-1, 1, QString());
    EXPECT_EQ(calc->maps().lists, before.lists);
}

TEST_P(EditBookingGrids, AnOwnerExpenseRefreshesTheOwnerAmounts)
{
    open();
    auto *expenses = control<ValueListEditor>("OWNER_EXPENSES");
    ASSERT_EQ(expenses->key(1), "Reparatur");
    const QString ownerAmount = labelText("OW_AMOUNT");
    emit expenses->editTextChanged(1, 1, "50,00");

    EXPECT_EQ(entry("OWNER_EXPENSES", "Reparatur"), "50,00");
    EXPECT_NE(labelText("OW_AMOUNT"), ownerAmount);
    for (const char *key : {"OW_AMOUNT", "OW_GROSS_AMOUNT", "OWNER_EXPENSES_VAL"})
        EXPECT_EQ(labelText(key), calc->maps().values.at(key)) << key;
}

TEST_P(EditBookingGrids, AValueEqualToWhatTheEditorHoldsIsNotStored)
{
    open();
    auto *expenses = control<ValueListEditor>("OWNER_EXPENSES");
    // The map now differs from what the cell shows. If the signal stored its text, this mark would
    // be overwritten.
    calc->maps().lists["OWNER_EXPENSES"]["Reparatur"] = "vorher";
    emit expenses->editTextChanged(1, 1, expenses->cell(1, 1));
    EXPECT_EQ(entry("OWNER_EXPENSES", "Reparatur"), "vorher");
}

TEST_P(EditBookingGrids, APersonsCountChangesNoAmount)
{
    open();
    auto *persons = control<ValueListEditor>("PERSONS");
    ASSERT_EQ(persons->key(1), "Erwachsene");
    const QStringList labels = allLabels();
    const TextMap values = calc->maps().values;
    emit persons->editTextChanged(1, 1, "4");
    EXPECT_EQ(entry("PERSONS", "Erwachsene"), "4");
    EXPECT_EQ(allLabels(), labels);
    EXPECT_EQ(calc->maps().values, values);
}

TEST_P(EditBookingGrids, OnAnInvoicedBookingGridEditsReachNoCalculatorValue)
{
    // The column is set before open(), so the dialog starts out on an invoiced booking.
    setStored("INVOICE_ID", "77");
    open();
    const BookingMaps before = calc->maps();
    emit control<StringGrid>("SAISONS")->editTextChanged(3, 1, "99");
    emit control<TCheckStringGrid>("EXTRA_CHARGES")->cellDataChanged(1, 2, "99");
    emit control<ValueListEditor>("PERSONS")->editTextChanged(1, 1, "9");
    EXPECT_EQ(calc->maps().seasonRows, before.seasonRows);
    EXPECT_EQ(calc->maps().lists, before.lists);
    EXPECT_EQ(calc->maps().values, before.values);
}

TEST_P(EditBookingGrids, TheReloadButtonWarnsOnlyWhileItKeepsTheDialogsOwnHandler)
{
    for (const char *invoice : {"77", "0"}) {
        setStored("INVOICE_ID", invoice);
        // The recorder keeps its requests across passes; clearing it lets the counts below start
        // at zero.
        dialogs.clear();
        // The calculator of the previous pass is dropped before the dialog is opened again.
        calc.reset();
        open();
        control<QLabel>("AMOUNT")->setText("-1,00");
        control<QLabel>("OW_AMOUNT")->setText("-2,00");
        QTest::mouseClick(control<QPushButton>("RELOAD_RECALC"), Qt::LeftButton);
        // An invoiced booking keeps the dialog's handler; an open one has the calculator's, which
        // asks whether to reload (the recorder answers Cancel).
        EXPECT_EQ(dialogs.requests().size(), QString(invoice) == u"77" ? 2 : 1) << invoice;
        // value(0) yields a default request when none was recorded, so a missing question fails
        // the comparison instead of reading past the end.
        EXPECT_EQ(dialogs.requests().value(0).kind,
                  QString(invoice) == u"77" ? MessageKind::Warning : MessageKind::Confirmation);
        EXPECT_TRUE(form->isVisible());
    }
}

// Each grid shows its titles whole and, as far as its room allows, its rows without scrolling.
TEST_P(EditBookingGrids, GridsShowWholeTitlesAndTheirRows)
{
    // Three persons give the grid three data rows, the number the visibility check below expects
    // to fit.
    setStored("PERSONS", miniTable({"NAME", "VALUE"}, {{"Erwachsene", "2"}, {"Kinder", "1"}, {"Kleinkinder", "0"}}));
    open();
    for (const char *name : {"SAISONS", "CURE", "PERSONS", "OWNER_EXPENSES", "EXTRA_CHARGES", "EXTRA_DISCOUNTS",
                             "OW_EXTRA_CHARGES", "OW_EXTRA_DISCOUNTS"}) {
        auto *grid = control<StringGrid>(name);
        int widths = 0;
        for (int col = 0; col < grid->colCount(); ++col) {
            // The header's size hint is the width a title needs to show uncut.
            EXPECT_GE(grid->colWidth(col), grid->horizontalHeader()->sectionSizeHint(col))
                << name << " " << grid->cell(col, 0).toStdString();
            widths += grid->colWidth(col);
        }
        // The maximum viewport size is the room without scroll bars, so columns within it need no
        // horizontal one.
        EXPECT_LE(widths, grid->maximumViewportSize().width()) << name;
    }
    for (const auto &[name, rows] : {std::pair{"PERSONS", 3}, std::pair{"OWNER_EXPENSES", 1}}) {
        auto *grid = control<ValueListEditor>(name);
        // A scroll bar on a hidden page reports itself as not visible, which would let the checks
        // below pass without meaning. The grid's page therefore has to be the current one.
        grid->window()->findChild<QTabWidget *>("Control")->setCurrentWidget(
            std::string(name) == "PERSONS" ? control("TabDetails") : control("TabOwnerDetails"));
        QCoreApplication::processEvents();
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible()) << name;
        EXPECT_FALSE(grid->verticalScrollBar()->isVisible()) << name;
        // The last row's value cell lies wholly inside the viewport, so the rows above it fit as
        // well.
        EXPECT_TRUE(grid->viewport()->rect().contains(grid->cellRect(1, rows))) << name;
    }
}

TEST_P(EditBookingGrids, PicturesOfTheSixPages)
{
    setStored("CURE_CHARGE", "x");
    setStored("OWNER_INVOICE_ID", "3");
    open();
    auto *pages = control<QTabWidget>("Control");
    for (int page = 0; page < 6; ++page) {
        EXPECT_TRUE(pages->isTabVisible(page)) << page;
        pages->setCurrentIndex(page);
        // Pending layout and paint events have to run before the page is captured.
        QCoreApplication::processEvents();
        keepPicture(pictureOf(*form), QStringLiteral("BuchungBearbeiten_%1").arg(page));
    }

    setStored("INVOICE_ID", "77");
    calc.reset();
    open();
    EXPECT_TRUE(control("lblReadOnly")->isVisible());
    keepPicture(pictureOf(*form), QStringLiteral("BuchungBearbeiten_invoiced"));
}

BRELVO_INSTANTIATE_ENGINE_TESTS(EditBookingGrids);

} // namespace
