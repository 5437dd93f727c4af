// Numbers typed into the edit-booking dialog, its value edits and the cells of its grids, are
// taken only in the workstation's format: anything else is refused with the program's message,
// the old value stays and the dialog stays open.

#include "platform/NumberFormat.h"
#include "support/PersonTyping.h"
#include "support/RateFieldTable.h"
#include "support/TypedNumberPlaces.h"
#include "widgets/CheckStringGrid.h"
#include "widgets/ValueListEditor.h"

#include "EditBookingTest.h"
#include "WeekBooking.h"

#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Types numbers by key presses into the grids and value edits of the shown dialog and checks what
// reaches the calculator's maps, the control itself and the total. Each test calls openActive()
// before it types, as key presses need an active window; typeIntoCell() and typeIntoEdit() then
// bring the right page forward, focus the control and type. The tests of refused numbers copy the
// state first and compare it after pending events have run. The tests of accepted numbers look for
// the program's own spelling, such as 1.015,00 stored as 1015,00.
class EditBookingTypedNumbers : public EditWeekBookingTest {
protected:
    // The dialog opened and made the active window, so that keys reach its focus.
    void openActive()
    {
        open();
        form->activateWindow();
        // An exposed window need not be active yet, and without an active window no widget has the
        // keyboard focus. The assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Brings forward the page the control lies on and gives it the focus.
    void focus(QWidget &control)
    {
        auto *pages = this->control<QTabWidget>("Control");
        for (int page = 0; page < pages->count(); ++page) {
            // The control may lie deep inside its page, so the page is found by ancestry. A widget
            // on a hidden page cannot take the focus until that page is shown.
            if (pages->widget(page)->isAncestorOf(&control))
                pages->setCurrentIndex(page);
        }
        control.setFocus();
    }

    // Coordinates are column first, then row, and the current cell is set once the grid has been
    // given the focus. With handOver false the text stays in the open cell editor, the state in
    // which the last test presses OK.
    void typeIntoCell(const char *gridName, int col, int row, const QString &text, bool handOver = true)
    {
        auto *grid = control<StringGrid>(gridName);
        focus(*grid);
        grid->setCurrentCell(col, row);
        typeIntoCurrentCell(text, handOver);
    }

    // Types over the value edit's text, then leaves it with Tab.
    void typeIntoEdit(const char *name, const QString &text, Qt::Key leaveBy = Qt::Key_Tab)
    {
        focus(*control<QLineEdit>(name));
        // Selects the whole text, so that the first typed character replaces it instead of being
        // added to it.
        pressAsPerson(Qt::Key_A, Qt::ControlModifier);
        typeAsPerson(text);
        pressAsPerson(leaveBy);
    }

    bool hasFocusIn(const char *name)
    {
        // While a cell is edited the focus is in its editor, a widget inside the grid, so a
        // focused descendant counts too. focusWidget() is null while no window of the program is
        // active, and the answer is then false.
        QWidget *focused = QApplication::focusWidget();
        QWidget *named = control<QWidget>(name);
        return focused && (focused == named || named->isAncestorOf(focused));
    }

    // An unreadable label counts as 0. The tests use the difference of two readings, so they need
    // not know the booking's total.
    double amount(const char *label) { return NumberFormat::parseTolerant(labelText(label)).value_or(0); }
};

TEST_P(EditBookingTypedNumbers, AGridCellRefusesANumberNotOfTheWorkstation)
{
    openActive();
    // The expected title is the caption of the column or list. A point only groups thousands, so
    // 85.50 with two digits after it is refused, while 1.080 is taken as 1080 in the next test.
    // The count of persons takes whole numbers without a sign.
    const struct {
        const char *grid;
        int col;
        int row;
        const char *typed;
        const char *caption;
        const char *message;
    } cases[] = {
        {"SAISONS", 3, 1, "85.50", "a", "'85.50' ist kein gültiger Gleitkommawert"},
        {"SAISONS", 4, 1, "10 EUR", "Aufpreise", "'10 EUR' ist kein gültiger Gleitkommawert"},
        {"SAISONS", 5, 1, "1,2,3", "Rabatte", "'1,2,3' ist kein gültiger Gleitkommawert"},
        {"PERSONS", 1, 1, "2,5", "Anzahl", "'2,5' ist kein gültiger Integerwert: erlaubt sind nur ganze Zahlen"},
        {"PERSONS", 1, 1, "-2", "Anzahl", "'-2' ist kein gültiger Integerwert: ein Vorzeichen ist nicht erlaubt"},
        {"SAISONS", 3, 1, "12345678901234567890", "a", "'12345678901234567890' ist kein gültiger Gleitkommawert"},
        {"EXTRA_CHARGES", 1, 2, "15.00", "Wert", "'15.00' ist kein gültiger Gleitkommawert"},
        {"EXTRA_DISCOUNTS", 1, 1, "abc", "Wert", "'abc' ist kein gültiger Gleitkommawert"},
        {"OWNER_EXPENSES", 1, 1, "35.70", "Wert", "'35.70' ist kein gültiger Gleitkommawert"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Copied anew for each case, so that a change is reported under the case that made it.
        const BookingMaps before = calc->maps();
        auto *grid = control<StringGrid>(c.grid);
        const QString cell = grid->cell(c.col, c.row);
        const QString amountShown = labelText("AMOUNT");
        dialogs.clear();
        typeIntoCell(c.grid, c.col, c.row, c.typed);
        ASSERT_EQ(dialogs.requests().size(), 1) << c.grid;
        EXPECT_EQ(dialogs.requests().at(0).title, c.caption);
        EXPECT_EQ(dialogs.requests().at(0).text, c.message);
        // Events still queued are handled before the state is compared, so a late change of cell
        // or focus shows up here, and a second message in the last check.
        QCoreApplication::processEvents();
        EXPECT_EQ(grid->cell(c.col, c.row), cell) << c.grid;
        EXPECT_EQ(calc->maps().lists, before.lists) << c.grid;
        EXPECT_EQ(calc->maps().seasonRows, before.seasonRows) << c.grid;
        EXPECT_EQ(labelText("AMOUNT"), amountShown) << c.grid;
        EXPECT_EQ(grid->currentCell(), (GridCoord{c.col, c.row})) << c.grid;
        EXPECT_TRUE(hasFocusIn(c.grid)) << c.grid;
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(dialogs.requests().size(), 1) << c.grid;
    }
}

TEST_P(EditBookingTypedNumbers, ANumberOfTheWorkstationIsWrittenAsTheProgramWritesIt)
{
    openActive();
    const double amountBefore = amount("AMOUNT");
    typeIntoCell("EXTRA_CHARGES", 1, 2, "1.015,00");
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_EQ(control<StringGrid>("EXTRA_CHARGES")->cell(1, 2), "1015,00");
    EXPECT_EQ(calc->maps().lists.at("EXTRA_CHARGES").at("Kinderbett"), "1015,00");
    // The charge goes from 15,00 to 1015,00; the tolerance allows for rounding in the subtraction
    // of two doubles.
    EXPECT_NEAR(amount("AMOUNT") - amountBefore, 1000, 0.001);

    typeIntoCell("SAISONS", 3, 1, "1.080");
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_EQ(calc->maps().seasonRows.at("0").at("DAY_PRICE"), "1080,00");
    // 7 × 1080,00 = 7560,00, + 10,00 - 5,00 = 7565,00: add-on and discount count once and not per
    // day.
    EXPECT_EQ(control<StringGrid>("SAISONS")->cell(6, 1), "7565,00") << "seven days, add-on 10, discount 5";

    // Blanks around a number are dropped before it is stored.
    typeIntoCell("PERSONS", 1, 1, " 3 ");
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_EQ(calc->maps().lists.at("PERSONS").at("Erwachsene"), "3");
}

TEST_P(EditBookingTypedNumbers, AValueEditLeftWithARefusedNumberGetsItsValueAndTheFocusBack)
{
    openActive();
    const struct {
        const char *edit;
        const char *typed;
        const char *caption;
        const char *kind; // what the message says the text is not
    } cases[] = {
        {"PC_ADD_CHARGE", "30.50", "Aufpreise", "Gleitkommawert"},
        {"PC_DISCOUNT", "20 EUR", "Rabatte", "Gleitkommawert"},
        {"CLEANING", "1.50", "Endreinigung", "Gleitkommawert"},
        {"BROKERAGE", "18%", "Provision", "Prozentwert: erlaubt sind 0 bis 100 mit höchstens zwei Nachkommastellen"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edit);
        const TextMap before = calc->maps().values;
        dialogs.clear();
        typeIntoEdit(c.edit, c.typed);
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_EQ(dialogs.requests().at(0).title, c.caption);
        // Both texts go into one arg() call, which fills the places in a single pass, so a percent
        // sign typed by the case, as in 18%, cannot be taken for a placeholder.
        EXPECT_EQ(dialogs.requests().at(0).text,
                  QStringLiteral("'%1' ist kein gültiger %2").arg(c.typed, QString::fromUtf8(c.kind)));
        QCoreApplication::processEvents();
        EXPECT_EQ(calc->maps().values, before);
        EXPECT_EQ(control<QLineEdit>(c.edit)->text(), before.at(c.edit));
        EXPECT_TRUE(hasFocusIn(c.edit));
        EXPECT_TRUE(form->isVisible());
    }
}

// Each value edit typed into by keys and left: a number of its kind is taken as the program writes
// it, the commission as the rate table says; anything else is refused under the edit's name and
// the value from before stays.
TEST_P(EditBookingTypedNumbers, AValueTypedAndLeftIsTakenOrRefusedUnderItsName)
{
    const char *const window = "Buchung bearbeiten";
    // The outcomes stand in the order of TriedTexts, one for each text, so a text added or moved
    // there needs its outcome added or moved here. Amounts may be negative or larger than a 32-bit
    // integer, as -5,00 and 3000000000,00 show.
    const std::array<TypedOutcome, TriedTexts.size()> amount = {storedAs("3000000000,00"), storedAs("-5,00"), NoNumber,
                                                                storedAs("-2,00"),         NoNumber,          NoNumber,
                                                                storedAs("1000,00"),       NoNumber};
    std::vector<TypedNumberPlace> places;
    for (const auto &[edit, caption] : {std::pair{"PC_ADD_CHARGE", "Aufpreise"}, std::pair{"PC_DISCOUNT", "Rabatte"},
                                        std::pair{"CLEANING", "Endreinigung"}}) {
        const std::vector<TypedNumberPlace> tried = triedIn(window, edit, caption, amount);
        places.insert(places.end(), tried.begin(), tried.end());
    }
    const std::vector<TypedNumberPlace> brokerage = rateFieldPlaces(window, "BROKERAGE");
    places.insert(places.end(), brokerage.begin(), brokerage.end());
    openActive();
    for (const TypedNumberPlace &place : places) {
        SCOPED_TRACE(::testing::PrintToString(place));
        // Read for each place and not once: an accepted text changes the value, and a refused one
        // after it must leave that new value in place.
        const QString before = calc->maps().values.at(place.field);
        dialogs.clear();
        typeIntoEdit(place.field, QString::fromUtf8(place.typed));
        expectTypedNumberMessages(dialogs, place);
        QCoreApplication::processEvents();
        expectStored(place, before, calc->maps().values.at(place.field));
        expectStored(place, before, control<QLineEdit>(place.field)->text());
    }
}

TEST_P(EditBookingTypedNumbers, AGroupedAmountIsTakenAsTheProgramWritesAmounts)
{
    openActive();
    const double amountBefore = amount("AMOUNT");
    typeIntoEdit("CLEANING", "1.045,00");
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_EQ(calc->maps().values.at("CLEANING"), "1045,00");
    EXPECT_EQ(control<QLineEdit>("CLEANING")->text(), "1045,00");
    EXPECT_NEAR(amount("AMOUNT") - amountBefore, 1000, 0.001);

    typeIntoEdit("BROKERAGE", " 7,5 ");
    EXPECT_TRUE(dialogs.requests().isEmpty());
    // The rate loses its blanks but keeps its single decimal; an amount would be written as 7,50.
    EXPECT_EQ(calc->maps().values.at("BROKERAGE"), "7,5");
}

// Enter in an edit presses Ok without leaving the edit: the typed number is checked and taken all
// the same.
TEST_P(EditBookingTypedNumbers, OkByEnterChecksAndTakesTheEditTypedIn)
{
    openActive();
    const TextMap before = calc->maps().values;
    typeIntoEdit("CLEANING", "30.50", Qt::Key_Return);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().at(0).title, "Endreinigung");
    EXPECT_EQ(dialogs.requests().at(0).text, "'30.50' ist kein gültiger Gleitkommawert");
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->modalResult(), ModalResult::None);
    EXPECT_TRUE(hasFocusIn("CLEANING"));
    // The refused text gives way to the value from before, as on leaving by Tab.
    EXPECT_EQ(control<QLineEdit>("CLEANING")->text(), before.at("CLEANING"));
    EXPECT_EQ(calc->maps().values, before);

    dialogs.clear();
    // The same edit again, now with a number that is taken: the point groups the thousands and OK
    // goes through.
    typeIntoEdit("CLEANING", "1.234,56", Qt::Key_Return);
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_EQ(calc->maps().values.at("CLEANING"), "1234,56");
    QCoreApplication::processEvents();
    EXPECT_EQ(form->modalResult(), ModalResult::Ok);
    EXPECT_FALSE(form->isVisible());
}

TEST_P(EditBookingTypedNumbers, OkKeepsTheDialogOpenWhileACellEditorHoldsARefusedNumber)
{
    openActive();
    const BookingMaps before = calc->maps();
    typeIntoCell("SAISONS", 3, 1, "85.50", false);
    // click() does not move the focus, so the cell editor still holds its text and pressing OK
    // itself has to bring about the check.
    control<QPushButton>("Button1")->click();
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().at(0).text, "'85.50' ist kein gültiger Gleitkommawert");
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->modalResult(), ModalResult::None);
    EXPECT_EQ(control<StringGrid>("SAISONS")->cell(3, 1), "80,00");
    EXPECT_EQ(calc->maps().seasonRows, before.seasonRows);
}

BRELVO_INSTANTIATE_ENGINE_TESTS(EditBookingTypedNumbers);

} // namespace
