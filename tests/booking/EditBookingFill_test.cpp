// The edit-booking dialog filled from a calculator on given maps: pages, value controls with
// their copies and hints, the list panels, the season, persons, tourist-tax and services views,
// and edited values taken back.

#include "booking/StoredDate.h"
#include "masterdata/OwnerList.h"
#include "widgets/CheckStringGrid.h"
#include "widgets/ValueListEditor.h"

#include "BookingTexts.h"
#include "EditBookingTest.h"
#include "WorkedBooking.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Dates are kept as text holding the seconds since 1970 at midnight UTC. Turn is 4 times 86400
// after Arrival and Departure 3 times 86400 after Turn, which are the DAYS of 4 and 3 in the
// tourist-tax rows.
const QString Arrival = QStringLiteral("1750982400");   // 27.06.2025
const QString Turn = QStringLiteral("1751328000");      // 01.07.2025
const QString Departure = QStringLiteral("1751587200"); // 04.07.2025

// The worked booking with the dates of its two seasons, as a stored booking holds them.
BookingMaps datedWorkedBooking()
{
    BookingMaps booking = workedBooking();
    booking.seasonRows["0"]["FROM"] = Arrival;
    // The first season ends on the day on which the second starts, so Turn is stored in both rows.
    booking.seasonRows["0"]["TO"] = Turn;
    booking.seasonRows["1"]["FROM"] = Turn;
    booking.seasonRows["1"]["TO"] = Departure;
    return booking;
}

// A tourist-tax row's person table as the tax calculation packs it.
QString seasonData(const QStringList &fields, const QList<QStringList> &records)
{
    // Base64 is pure ASCII, so fromLatin1() loses nothing; umlauts in the table are preserved by
    // the UTF-8 step before it.
    return QString::fromLatin1(miniTable(fields, records).toUtf8().toBase64());
}

// The order of the packed record, which is not the grid's: the grid shows the discount right after
// PERSON_PRICE, before the full price and the difference.
const QStringList PersonFields = {
    "PERSON", "COUNT", "PRICE", "PERSON_PRICE", "PERSON_PRICE_FULL", "PERSON_PRICE_DIFF", "PERSON_PRICE_DISCOUNT"};

// Each fill() builds a new dialog and a new calculator. The tests then change the calculator's
// maps in place, call one of its fill methods again and read the widgets. They check both what the
// maps put into the controls and what filling writes back to the maps.
class EditBookingFill : public EditBookingTest {
protected:
    // The dialog driven by a calculator on these maps, not recalculated.
    void fill(BookingMaps maps)
    {
        makeForm();
        calc = std::make_unique<BookingCalc>(std::move(maps), billing);
        // Attaching also does the first fill: the tests read the controls right after this.
        calc->attachForm(*form);
    }

    // A reference into the calculator, so writing through it changes what the next fillForm()
    // reads. A new fill() replaces the calculator and with it this map.
    TextMap &values() { return calc->maps().values; }
    // operator[] creates a missing list, so the tests for absence use contains() on the map
    // instead.
    TextMap &list(const char *key) { return calc->maps().lists[QString::fromUtf8(key)]; }
    bool tabShown(int page) { return control<QTabWidget>("Control")->isTabVisible(page); }

    // Row 0 is the header and is left out. Cells are joined with bars so that empty ones stay
    // countable: an empty row of ten columns gives nine bars.
    static QStringList rowsOf(const StringGrid &grid)
    {
        QStringList rows;
        for (int row = 1; row < grid.rowCount(); ++row)
            rows << grid.rowTexts(row).join(u'|');
        return rows;
    }
    static QStringList itemsOf(const QTreeWidget &view)
    {
        QStringList items;
        for (int index = 0; index < view.topLevelItemCount(); ++index) {
            const QTreeWidgetItem *item = view.topLevelItem(index);
            QStringList cells;
            for (int col = 0; col < item->columnCount(); ++col)
                cells << item->text(col);
            items << cells.join(u'|');
        }
        return items;
    }
};

// "-1" counts as absent for tax and owner, like an empty text, while "x" shows the tax page
// although it is no number. The statement's page needs an owner as well as a statement id other
// than "" and "0": with owner "-1" the id "12" is not enough.
TEST_P(EditBookingFill, PagesFollowTourTaxAndOwnerAndStayShown)
{
    const struct {
        const char *cure;
        const char *owner;
        const char *ownerInvoice;
        bool cureShown;
        bool ownerShown;
        bool statementShown;
    } cases[] = {
        {"", "", "", false, false, false}, {"-1", "-1", "12", false, false, false}, {"x", "4", "0", true, true, false},
        {"1", "4", "", true, true, false}, {"-1", "4", "12", false, true, true},
    };
    for (const auto &c : cases) {
        fill(withValues(textMap({{"CURE_CHARGE", c.cure}, {"OWNER", c.owner}, {"OWNER_INVOICE_ID", c.ownerInvoice}})));
        // The statement's page as the dialog opens, before the calculator's constructor shows it.
        control<QTabWidget>("Control")->setTabVisible(5, false);
        calc->fillForm();
        EXPECT_EQ(tabShown(2), c.cureShown) << c.cure;
        EXPECT_EQ(tabShown(4), c.ownerShown) << c.owner;
        EXPECT_EQ(tabShown(5), c.statementShown) << c.owner << c.ownerInvoice;

        // fillForm() can show a page but does not hide it again, which is why each case starts
        // with a new dialog. Both values now mean absent, and the pages must stay as they were.
        values()["CURE_CHARGE"] = "-1";
        values()["OWNER"] = "-1";
        calc->fillForm();
        EXPECT_EQ(tabShown(2), c.cureShown) << "never hidden again";
        EXPECT_EQ(tabShown(4), c.ownerShown) << "never hidden again";
    }
}

TEST_P(EditBookingFill, ValueControlsShowAmountsCopiesAndHints)
{
    fill(withValues(textMap({{"CLEANING", ""},
                             {"PC_ADD_CHARGE", "30,00"},
                             {"PC_ADD_CHARGE_NET", "25,21"},
                             {"OW_RENTVAL", "100"},
                             {"RENT_VAL", "12,5"},
                             {"CLEANING_INCLUDED", "1"}})));
    // Filling also writes to the map: the empty CLEANING becomes "0,00" there, as does
    // CLEANING_NET, which the test does not set. OW_RENTVAL is brought to two decimals.
    expectTexts(values(), {{"CLEANING", "0,00"}, {"CLEANING_NET", "0,00"}, {"OW_RENTVAL", "100,00"}});
    EXPECT_EQ(control<QLineEdit>("CLEANING")->text(), "0,00");
    EXPECT_EQ(labelText("CLEANING_COPY"), "0,00");
    EXPECT_EQ(control<QLineEdit>("PC_ADD_CHARGE")->text(), "30,00");
    EXPECT_EQ(labelText("PC_ADD_CHARGE_COPY"), "30,00");
    // The value under the _NET key becomes the hint of the base control and of its copy.
    EXPECT_EQ(control<QLineEdit>("PC_ADD_CHARGE")->toolTip(), "25,21");
    EXPECT_EQ(control<QLabel>("PC_ADD_CHARGE_COPY")->toolTip(), "25,21");
    EXPECT_EQ(labelText("OW_RENTVAL"), "100,00");
    // Texts are shown as stored; only the owner rent is reformatted.
    EXPECT_EQ(labelText("RENT_VAL"), "12,5");
    EXPECT_FALSE(values().contains("RENT_VAL_COPY"));
    EXPECT_TRUE(control<QCheckBox>("CLEANING_INCLUDED")->isChecked());
    // The test sets no value for this box; filling takes it as unticked and stores the "0".
    EXPECT_EQ(values().at("CLEANING_OWNER"), "0");
    EXPECT_FALSE(control<QCheckBox>("CLEANING_OWNER")->isChecked());
    // Keys the dialog shows nowhere stay out of the map.
    EXPECT_FALSE(values().contains("RENT_VAL_VAT"));

    fill(withValues(textMap({{"CLEANING", "30,00"}, {"CLEANING_NET", "25,21"}})));
    EXPECT_EQ(control<QLineEdit>("CLEANING")->text(), "30,00");
    EXPECT_EQ(labelText("CLEANING_COPY"), "30,00");
    EXPECT_EQ(control<QLineEdit>("CLEANING")->toolTip(), "25,21");
    EXPECT_EQ(control<QLabel>("CLEANING_COPY")->toolTip(), "25,21");
}

TEST_P(EditBookingFill, OnlyAKeyEndingInNetIsASideKey)
{
    fill({});
    for (const char *name : {"A", "A_NET_B", "NET"}) {
        // The form as parent makes the label findable by name and deletes it along with the
        // dialog.
        auto *label = new QLabel(form.get());
        label->setObjectName(QString::fromUtf8(name));
    }
    values()["A_NET_B"] = "inner";
    values()["NET"] = "19";
    // No label is made for A_NET. Its value goes to the base A as a hint, while A_NET_B and NET
    // are shown in their own labels: one has _NET in the middle, the other has no base name before
    // it.
    values()["A_NET"] = "side";
    for (const char *key : {"A_NET_B", "NET", "A_NET"})
        calc->fillValueControl(QString::fromUtf8(key));
    EXPECT_EQ(labelText("A_NET_B"), "inner");
    EXPECT_EQ(labelText("NET"), "19");
    EXPECT_EQ(control<QLabel>("A")->toolTip(), "side");
    EXPECT_EQ(labelText("A"), "");
    EXPECT_EQ(values().at("A"), "0,00") << "the base of a side key gets the zero text";
}

TEST_P(EditBookingFill, ControlsOfOtherClassesAreLeftAlone)
{
    BookingMaps maps;
    // GUESTS holds an entry, so the panel call would have a row to show if it accepted the
    // control.
    maps.lists["GUESTS"] = textMap({{"X", "1,00"}});
    maps.lists["PERSONS"] = textMap({{"Erwachsene", "2"}});
    fill(maps);
    auto *persons = control<ValueListEditor>("PERSONS");
    const QStringList shown = persons->strings();
    // The editor is derived from the string grid, which is neither an edit nor a check grid.
    calc->fillValueControl("PERSONS");
    calc->fillCheckGridPanel("PERSONS", "GUESTS");
    EXPECT_FALSE(calc->maps().values.contains("PERSONS"));
    EXPECT_EQ(persons->strings(), shown);
    EXPECT_FALSE(calc->maps().lists.contains("PERSONS_ADD"));
    calc->fillValueControl("NO_CONTROL");
    EXPECT_FALSE(calc->maps().values.contains("NO_CONTROL"));
}

TEST_P(EditBookingFill, AnUnchangedEditKeepsItsCaretAndAChangedMarkRunsTheClickHandler)
{
    fill(withValues(textMap({{"CLEANING", "45,00"}, {"CLEANING_INCLUDED", "0"}})));
    auto *cleaning = control<QLineEdit>("CLEANING");
    // setText() moves the caret to the end, here 5, so a caret still at 2 shows that the equal
    // text was not set again.
    cleaning->setCursorPosition(2);
    int clicks = 0;
    // setChecked() does not emit clicked(), so the count shows that filling changes the box by a
    // click.
    QObject::connect(control<QCheckBox>("CLEANING_INCLUDED"), &QCheckBox::clicked, [&clicks] { ++clicks; });
    calc->fillForm();
    EXPECT_EQ(cleaning->cursorPosition(), 2);
    EXPECT_EQ(clicks, 0);

    values()["CLEANING_INCLUDED"] = "1";
    calc->fillForm();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(control<QCheckBox>("CLEANING_INCLUDED")->isChecked());
    // The box now agrees with the map; a further click would untick it.
    calc->fillForm();
    EXPECT_EQ(clicks, 1);
}

TEST_P(EditBookingFill, BrokerageLeftWithATextIsStoredRecalculatedAndFilled)
{
    fill(datedWorkedBooking());
    calc->reCalc();
    calc->fillForm();
    auto *brokerage = control<QLineEdit>("BROKERAGE");
    brokerage->setText("12,5");
    // setText() does not emit editingFinished(), so the test reports the change itself.
    calc->OnValueChange(brokerage);
    expectTexts(values(), {{"BROKERAGE", "12,5"}, {"BROKERAGE_VAL", "76,44"}, {"OW_AMOUNT", "585,36"}});
    EXPECT_EQ(labelText("BROKERAGE_VAL"), "76,44");
    EXPECT_EQ(labelText("OW_AMOUNT"), "585,36");
    EXPECT_EQ(brokerage->text(), "12,5");
}

TEST_P(EditBookingFill, ValueChangesOfEditsAndBoxes)
{
    fill(datedWorkedBooking());
    calc->reCalc();
    calc->fillForm();
    auto *cleaning = control<QLineEdit>("CLEANING");
    const TextMap shown = values();
    // The second text fails on its point: the decimal separator is the comma here.
    for (const char *typed : {"abc", "30.50"}) {
        cleaning->setText(typed);
        calc->OnValueChange(cleaning);
        // Lets posted events run before the message is looked for.
        QCoreApplication::processEvents();
        EXPECT_EQ(values().at("CLEANING"), shown.at("CLEANING")) << "a refused text is not taken";
        EXPECT_EQ(values().at("AMOUNT"), shown.at("AMOUNT"));
        ASSERT_FALSE(dialogs.requests().isEmpty());
        EXPECT_EQ(dialogs.requests().last().title, "Endreinigung");
        EXPECT_EQ(dialogs.requests().last().text, QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(typed));
    }
    cleaning->setText("");
    calc->OnValueChange(cleaning);
    EXPECT_EQ(labelText("AMOUNT"), values().at("AMOUNT"));
    EXPECT_EQ(values().at("AMOUNT"), local("795,96")) << "an empty cleaning counts as 0";

    auto *owner = control<QCheckBox>("CLEANING_OWNER");
    ASSERT_TRUE(owner->isChecked());
    owner->setChecked(false);
    calc->OnValueChange(owner);
    EXPECT_EQ(values().at("CLEANING_OWNER"), "0");
    EXPECT_TRUE(control("CLEANING_COPY")->isHidden());
    EXPECT_EQ(labelText("OW_AMOUNT"), values().at("OW_AMOUNT"));

    // Other names are stored only; other controls are passed over.
    const TextMap before = values();
    auto *voucher = control<QLineEdit>("OW_PAYMENT_VNR");
    voucher->setText("B-7");
    calc->OnValueChange(voucher);
    calc->OnValueChange(control<ValueListEditor>("PERSONS"));
    calc->OnValueChange(nullptr);
    // Comparing the whole map shows that the voucher text is the single change: no amount moved,
    // and neither the list editor nor the null sender left an entry.
    TextMap expected = before;
    expected["OW_PAYMENT_VNR"] = "B-7";
    EXPECT_EQ(values(), expected);
}

TEST_P(EditBookingFill, ChargeGridsShowRowsFlagsAndPanels)
{
    BookingMaps maps;
    // A_MUL is no row but the flag in A's third column, and X_NETTO is left out too. The rows come
    // sorted by name, hence A before B.
    maps.lists["EXTRA_CHARGES"] = textMap({{"B", "5,00"}, {"A", "10,00"}, {"A_MUL", "1"}, {"X_NETTO", "3"}});
    // A flag alone does not make a row: the list counts as empty, its grid has one blank row and
    // the panel is shown.
    maps.lists["EXTRA_DISCOUNTS"] = textMap({{"A_MUL", "1"}});
    // The _NET and _VAT entries belong to Reinigung and are kept out of the editor.
    maps.lists["OWNER_EXPENSES"] =
        textMap({{"Reinigung", "40,00"}, {"Reinigung_NET", "33,61"}, {"Reinigung_VAT", "6,39"}});
    fill(maps);
    auto *charges = control<TCheckStringGrid>("EXTRA_CHARGES");
    EXPECT_EQ(rowsOf(*charges), QStringList({"A|10,00|1", "B|5,00|"}));
    EXPECT_TRUE(control("EXTRA_CHARGES_PANEL")->isHidden());
    EXPECT_EQ(charges->currentCell(), (GridCoord{1, 1}));
    EXPECT_EQ(rowsOf(*control<TCheckStringGrid>("EXTRA_DISCOUNTS")), QStringList({"||"}));
    EXPECT_FALSE(control("EXTRA_DISCOUNTS_PANEL")->isHidden());
    EXPECT_EQ(control<ValueListEditor>("OWNER_EXPENSES")->strings(), QStringList({"Reinigung=40,00"}));

    // A list that is gone shows its panel over the rows it had.
    calc->maps().lists.erase("EXTRA_CHARGES");
    // The call puts the erased list back into the map as a side effect. A name without a control,
    // like NO_SUCH_LIST below, gets no such entry.
    calc->fillListPanel("EXTRA_CHARGES");
    EXPECT_TRUE(calc->maps().lists.contains("EXTRA_CHARGES"));
    EXPECT_FALSE(control("EXTRA_CHARGES_PANEL")->isHidden());
    EXPECT_EQ(rowsOf(*charges), QStringList({"A|10,00|1", "B|5,00|"}));
    calc->fillListPanel("NO_SUCH_LIST");
    EXPECT_FALSE(calc->maps().lists.contains("NO_SUCH_LIST"));
}

TEST_P(EditBookingFill, OwnerGridsTickWhatTheOwnerTakes)
{
    BookingMaps maps;
    maps.lists["EXTRA_CHARGES"] = textMap({{"X", "8,00"}, {"Y", "15,00"}, {"Y_MUL", "1"}});
    maps.lists["OW_EXTRA_CHARGES"] = textMap({{"X", "1,00"}, {"Z", "2,00"}});
    maps.lists["OW_EXTRA_CHARGES_ADD"] = textMap({{"Y", "15,00"}, {"W", "1,00"}});
    fill(maps);
    auto *grid = control<TCheckStringGrid>("OW_EXTRA_CHARGES");
    EXPECT_FALSE(grid->isHidden());
    // The cells are tick, name and flag. X and Z are in the owner's list and ticked; Y is in the
    // guest's alone and unticked, with its flag from Y_MUL. W stands only in the _ADD list and
    // gets no row.
    EXPECT_EQ(rowsOf(*grid), QStringList({"1|X|0", "0|Y|1", "1|Z|0"}));
    EXPECT_TRUE(control("OW_EXTRA_CHARGES_PANEL")->isHidden());
    // The owner's rows take the guest's texts; Z, which the guest lacks, is added to the guest list.
    EXPECT_EQ(list("OW_EXTRA_CHARGES"), textMap({{"X", "8,00"}, {"Z", ""}}));
    EXPECT_EQ(list("EXTRA_CHARGES").at("Z"), "");

    // An empty guest list hides the owner grid behind its panel.
    auto *discounts = control<TCheckStringGrid>("OW_EXTRA_DISCOUNTS");
    EXPECT_TRUE(discounts->isHidden());
    EXPECT_EQ(rowsOf(*discounts), QStringList({"0||0"}));
    EXPECT_FALSE(control("OW_EXTRA_DISCOUNTS_PANEL")->isHidden());
}

TEST_P(EditBookingFill, SeasonGridInStoredOrderWithAKeptColumnAndWithoutSeasons)
{
    BookingMaps maps;
    // The keys are the texts "0" to "11". Sorted as text, "10" and "11" would come before "2"; the
    // test expects numeric order, with index i in grid row i + 1.
    for (int index = 0; index < 12; ++index) {
        const QString day = QString::number(civilSecondsOf(QDate(2025, 1, 1).addDays(index)));
        maps.seasonRows[QString::number(index)] = {{"FROM", day},
                                                   {"TO", day},
                                                   {"DAYS", "1"},
                                                   {"DAY_PRICE", QString::number(index)},
                                                   {"ADDCHARGE", "1,00"},
                                                   {"DISCOUNT", "0,00"},
                                                   {"SEASON_PRICE", QString::number(index) + ",00"}};
    }
    maps.values["PRICECLASS_VAL"] = "66,00";
    fill(maps);
    auto *grid = control<StringGrid>("SAISONS");
    auto *view = control<QTreeWidget>("SAISONS_LISTVIEW");
    ASSERT_EQ(grid->rowCount(), 13);
    for (int index = 0; index < 12; ++index)
        EXPECT_EQ(grid->cell(3, index + 1), QString::number(index)) << index;
    EXPECT_EQ(grid->rowTexts(11), QStringList({"11.01.2025", "11.01.2025", "1", "10", "1,00", "0,00", "10,00"}));
    EXPECT_EQ(view->topLevelItemCount(), 12);
    EXPECT_EQ(itemsOf(*view).at(11), "12.01.2025|12.01.2025|1|11,00");

    // The argument of fillSeasonGrid() is the column to leave alone: column 4 keeps the typed text
    // while the changed DAYS still reaches column 2.
    grid->setCell(4, 1, "typed");
    calc->maps().seasonRows["0"]["DAYS"] = "2";
    // Emptied by hand, so the 12 items counted below must come from this call.
    view->clear();
    calc->fillSeasonGrid(4);
    EXPECT_EQ(grid->cell(4, 1), "typed");
    EXPECT_EQ(grid->cell(2, 1), "2");
    EXPECT_EQ(view->topLevelItemCount(), 12);
    EXPECT_EQ(labelText("PRICECLASS_VAL"), "66,00");
    EXPECT_EQ(labelText("PRICECLASS_VAL_COPY"), "66,00");

    calc->maps().seasonRows.clear();
    // isVisible() is true only when the parents are shown too, so the LblNoSeasons check needs the
    // form shown; isHidden() does not.
    showForm();
    calc->fillSeasonGrid(-1);
    EXPECT_TRUE(grid->isHidden());
    EXPECT_FALSE(grid->editing());
    EXPECT_TRUE(control("LblNoSeasons")->isVisible());
    EXPECT_EQ(view->topLevelItemCount(), 0);
    EXPECT_EQ(labelText("PRICECLASS_VAL"), "66,00");
}

TEST_P(EditBookingFill, ASeasonDateThatIsNoWholeNumberRaises)
{
    fill({});
    // The bad text stands in FROM for the season grid and in TO for the tax grid.
    for (const char *from : {"", "1.5", "heute"}) {
        calc->maps().seasonRows["0"] = {{"FROM", QString::fromUtf8(from)}, {"TO", Arrival}};
        EXPECT_THROW(calc->fillSeasonGrid(-1), IntegerConversionError) << from;
        calc->maps().seasonRows.clear();
        calc->maps().cureChargeRows["0"] = {{"FROM", Arrival}, {"TO", QString::fromUtf8(from)}};
        EXPECT_THROW(calc->fillCureChargeGrid(), IntegerConversionError) << from;
        calc->maps().cureChargeRows.clear();
    }
    // A leading blank and a minus sign are accepted: this is one day before 1 January 1970.
    EXPECT_EQ(storedDateText(" -86400"), "31.12.1969");
}

TEST_P(EditBookingFill, TourTaxGridListsEveryPersonTypeOfEverySeason)
{
    BookingMaps maps;
    maps.values["CURE_CHARGE"] = "x";
    // PERSON_PRICE covers the whole season: 2 persons times 3,25 times 4 days is 26,00.
    maps.cureChargeRows["0"] = {
        {"FROM", Arrival},
        {"TO", Turn},
        {"DAYS", "4"},
        {"SEASON_DATA", seasonData(PersonFields, {{"Erwachsene", "2", "3,25", "26,00", "3,25", "0,00", "0,00"},
                                                  {"Kinder", "2", "1,62", "12,96", "3,25", "1,63", "50,00"}})}};
    // A season without a person table adds no row, so the three seasons give 2 + 0 + 2 = 4 rows.
    maps.cureChargeRows["1"] = {{"FROM", Turn}, {"TO", Turn}, {"DAYS", "0"}, {"SEASON_DATA", ""}};
    maps.cureChargeRows["2"] = {
        {"FROM", Turn},
        {"TO", Departure},
        {"DAYS", "3"},
        {"SEASON_DATA", seasonData(PersonFields, {{"Erwachsene", "2", "3,50", "21,00", "3,50", "0,00", "0,00"},
                                                  {"Kinder", "2", "1,75", "10,50", "3,50", "1,75", "50,00"}})}};
    fill(maps);
    auto *grid = control<StringGrid>("CURE");
    EXPECT_FALSE(grid->isHidden()) << "shown with its page";
    // The discount, packed with two decimals, is shown without them: "50,00" becomes "50" in
    // column 7.
    EXPECT_EQ(rowsOf(*grid), QStringList({"27.06.2025|01.07.2025|4|Erwachsene|2|3,25|26,00|0|3,25|0,00",
                                          "27.06.2025|01.07.2025|4|Kinder|2|1,62|12,96|50|3,25|1,63",
                                          "01.07.2025|04.07.2025|3|Erwachsene|2|3,50|21,00|0|3,50|0,00",
                                          "01.07.2025|04.07.2025|3|Kinder|2|1,75|10,50|50|3,50|1,75"}));

    // Four fields fill columns 0 to 6 only.
    calc->maps().cureChargeRows.erase("2");
    calc->maps().cureChargeRows["0"]["SEASON_DATA"] =
        seasonData({"PERSON", "COUNT", "PRICE", "PERSON_PRICE"}, {{"Senioren", "1", "2,00", "8,00"}});
    // The fill does not touch columns that have no field, so the old texts are blanked first;
    // otherwise columns 7 to 9 would still show them.
    for (int row = 1; row < grid->rowCount(); ++row)
        grid->setRowTexts(row, {});
    calc->fillCureChargeGrid();
    EXPECT_EQ(rowsOf(*grid), QStringList({"27.06.2025|01.07.2025|4|Senioren|1|2,00|8,00|||"}));

    // Only empty person tables: the header and one untouched row.
    calc->maps().cureChargeRows["0"]["SEASON_DATA"] = "";
    // Blanked so that the texts expected below are the ones set here, not those of the last fill.
    grid->setRowTexts(1, {});
    calc->fillCureChargeGrid();
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(rowsOf(*grid), QStringList({"|||||||||"}));

    calc->maps().cureChargeRows.clear();
    calc->fillCureChargeGrid();
    EXPECT_TRUE(grid->isHidden());
    EXPECT_FALSE(grid->editing());
}

TEST_P(EditBookingFill, PersonsAndServices)
{
    BookingMaps maps;
    // The entry without a name is not shown, and the others come sorted.
    maps.lists["PERSONS"] = textMap({{"Kinder", "1"}, {"", "9"}, {"Erwachsene", "2"}});
    // This key and the next differ in the case of the first letter alone and stay two services.
    // Capitals sort before small letters, so the order is Brötchen, Fahrrad, brötchen.
    maps.serviceRows["brötchen"] = textMap({{"COUNT", "1"}, {"NAME", "brötchen"}, {"MULTIPLICATION", "0"}});
    maps.serviceRows["Brötchen"] = textMap({{"COUNT", "2"},
                                            {"NAME", "Brötchen"},
                                            {"DATE", "27.06.2025"},
                                            {"CHUNKS", "Stück"},
                                            {"MWST", "7"},
                                            {"SINGLE_PRICE", "3,50"},
                                            {"SV_FULL_PRICE", "7,00"},
                                            {"MULTIPLICATION", "1"}});
    // A service with just a name: its missing cells show empty, the missing DATE is even entered
    // into the row as "", and a missing MULTIPLICATION reads as Nein.
    maps.serviceRows["Fahrrad"] = textMap({{"NAME", "Fahrrad"}});
    // The test gives the net value alone, so the total falls back to "0,00" while the net still
    // becomes the hint.
    maps.values["SERVICES_VAL_NET"] = "6,54";
    fill(maps);
    EXPECT_EQ(control<ValueListEditor>("PERSONS")->strings(), QStringList({"Erwachsene=2", "Kinder=1"}));
    EXPECT_EQ(itemsOf(*control<QTreeWidget>("SERVICES")), QStringList({"2|Brötchen|27.06.2025|Stück|7|3,50|7,00|Ja",
                                                                       "|Fahrrad||||||Nein", "1|brötchen||||||Nein"}));
    EXPECT_EQ(calc->maps().serviceRows.at("Fahrrad").at("DATE"), "");
    EXPECT_EQ(labelText("SERVICES_VAL"), "0,00");
    EXPECT_EQ(labelText("SERVICES_VAL_COPY"), "0,00");
    EXPECT_EQ(control<QLabel>("SERVICES_VAL_COPY")->toolTip(), "6,54");

    // An empty persons list leaves the editor as it was.
    calc->maps().lists["PERSONS"].clear();
    calc->fillPersons();
    EXPECT_EQ(control<ValueListEditor>("PERSONS")->strings(), QStringList({"Erwachsene=2", "Kinder=1"}));
}

BRELVO_INSTANTIATE_ENGINE_TESTS(EditBookingFill);

} // namespace
