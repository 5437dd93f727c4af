/*
 * Drives the page for invoice settings with clicks and keys and compares what it shows with what
 * lands in the settings table. A test stores rows, builds the page with open(), changes controls
 * and calls pressOk(). Whether the save went through shows in the host's modal result, which is
 * back at None after a refusal, and in the recorded messages. The stored side is read twice over:
 * as raw rows by storedSettings() and through the getters of TAppGlobals, which the program itself
 * uses. The clock is fixed, because a new rate row takes its date from the current year.
 */
#include "billing/InvoiceFrame.h"

#include "BillingDatabaseTest.h"
#include "app/AppGlobals.h"
#include "platform/CivilTime.h"
#include "platform/DialogService.h"
#include "widgets/ModalDialog.h"
#include "widgets/RadioGroup.h"
#include "widgets/StringGrid.h"
#include "widgets/UpDown.h"
#include "widgets/WidgetPictures.h"

#include "support/RateFieldTable.h"
#include "support/TypedNumberPlaces.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <array>

namespace {

const QStringList SettingKeys = {"GLOBALTAX",          "GLOBALFIRSTPAYMENTTYPE",  "GLOBALFIRSTPAYMENTVAL",
                                 "GLOBALFIRSTPAYMENTTILL", "GLOBALFIRSTPAYMENTUNTIL", "GLOBALFIRSTPAYMENTOPTION"};

class InvoiceFrameTest : public BillingDatabaseTest {
protected:
    void SetUp() override
    {
        BillingDatabaseTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::GL);
        // The year matters: with this clock a new rate row is dated 01.01.2026.
        clock.setCivilSeconds(civilSecondsOf(QDate(2026, 12, 12), QTime(10, 0)));
        Clock::setInstance(&clock);
        DialogService::setInstance(&dialogs);
        globals.initSQL(*mainSql);
    }

    void TearDown() override
    {
        // The host goes first and takes the frame with it, while the connection, the clock and the
        // dialog service are still in place.
        host.reset();
        DialogService::setInstance(nullptr);
        Clock::setInstance(nullptr);
        BillingDatabaseTest::TearDown();
    }

    // Only inserts. A test that stores the same key again has to delete the old row first.
    void store(const QString &key, const QString &value)
    {
        insertRow(DBTables::GL, {{"KEY", key}, {"VALUE", value}});
    }

    // The frame in a host whose OK button has the result OK, as the menu command sets it up.
    TInvoiceFrame &open()
    {
        // A further call replaces the host and the frame, so references and control pointers from
        // an earlier open() must not be used after it.
        host = std::make_unique<ModalDialog>();
        frame = new TInvoiceFrame(*mainSql, globals, host.get());
        host->show();
        host->activateWindow();
        // Editors react to gaining and losing the keyboard focus, and a widget gets that only in
        // the active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(host.get()));
        return *frame;
    }

    // "Ok": the host's result is set first, then the frame stores.
    void pressOk()
    {
        // Has to come before saveSettings(), which turns the result back to None when it refuses.
        // Set afterwards, it would hide the refusal from the tests.
        host->setModalResult(ModalResult::Ok);
        frame->saveSettings();
    }

    template <typename Control> Control *control(const char *name) const
    {
        // The message names the control, as the null pointer that goes back would not say which
        // one is missing.
        auto *found = frame->findChild<Control *>(name);
        EXPECT_TRUE(found) << name;
        return found;
    }

    StringGrid &grid() const { return *control<StringGrid>("sg"); }

    QList<QStringList> gridRows() const
    {
        QList<QStringList> rows;
        // Row 0 holds the column titles, so the rates start at row 1.
        for (int row = 1; row < grid().rowCount(); ++row)
            rows << grid().rowTexts(row);
        return rows;
    }

    // Every stored setting as "KEY=VALUE", in key order.
    QStringList storedSettings()
    {
        // KEY and VALUE are the program's names for the fields. The adapter gives the column names
        // the database uses for them.
        const QString key = DBAdapter::getInstance().getFieldName(DBTables::GL, "KEY");
        const QString value = DBAdapter::getInstance().getFieldName(DBTables::GL, "VALUE");
        QStringList settings;
        for (const QStringList &row : rows("SELECT " + key + "," + value + " FROM gl ORDER BY " + key))
            settings << row.value(0) + "=" + row.value(1);
        return settings;
    }

    ManualClock clock;
    RecordingDialogService dialogs;
    TAppGlobals globals;
    std::unique_ptr<ModalDialog> host;
    // Belongs to host and is valid only until the next open() or TearDown.
    TInvoiceFrame *frame = nullptr;
};

// With an empty table the page shows defaults, and Ok writes one row for each of the six settings,
// even for the first payment that is still empty.
TEST_P(InvoiceFrameTest, WithoutKeysItShowsTheBuiltInRatesAndOkInsertsAllSix)
{
    open();
    EXPECT_EQ(grid().rowTexts(0), QStringList({"ab Datum", "Mwst %"}));
    EXPECT_EQ(gridRows(), QList<QStringList>({{"1.1.1993", "15"}, {"1.4.1998", "16"}, {"1.1.2007", "19"}}));
    EXPECT_TRUE(control<QRadioButton>("globalFirstPaymentValue")->isChecked());
    EXPECT_EQ(control<QLineEdit>("globalFirstPayment")->text(), "");
    EXPECT_EQ(control<RadioGroup>("PaymentTargetDate")->itemIndex(), 0);
    EXPECT_EQ(control<RadioGroup>("PaymentTargetDate")->items(),
              QStringList({"Anzahlung in X Tagen:", "Anzahlung X Tage vor Anreise:"}));
    // The choice of the payment target decides which counter can be used: index 0 enables udUntil,
    // index 1 enables udTill.
    EXPECT_TRUE(control<UpDown>("udUntil")->isEnabled());
    EXPECT_FALSE(control<UpDown>("udTill")->isEnabled());
    EXPECT_EQ(control<QLineEdit>("globalFirstPaymentUntil")->text(), "0");
    EXPECT_EQ(control<QLineEdit>("globalFirstPaymentTill")->text(), "0");
    keepPicture(pictureOf(*frame), "InvoiceFrame");

    pressOk();
    EXPECT_EQ(host->modalResult(), ModalResult::Ok);
    // Dates are stored as seconds since 1970 at midnight, without a shift for the time zone:
    // 1.1.1993 is day 8401, and 8401 * 86400 = 725846400.
    const QString builtInRates = miniTable({"DATE", "VALUE"}, {{"725846400", "15"}, {"891388800", "16"}, {"1167609600", "19"}});
    EXPECT_EQ(storedSettings(), QStringList({"GLOBALFIRSTPAYMENTOPTION=0", "GLOBALFIRSTPAYMENTTILL=0",
                                             "GLOBALFIRSTPAYMENTTYPE=0", "GLOBALFIRSTPAYMENTUNTIL=0",
                                             "GLOBALFIRSTPAYMENTVAL=", "GLOBALTAX=" + builtInRates}));
}

// Starts with one stored row, so the first accepted Ok updates that one and inserts the rest, and
// the next one finds rows for all of them. A key written twice would show up in storedSettings().
TEST_P(InvoiceFrameTest, ASecondOkUpdatesTheRowsAndTheProgramUsesTheNewRate)
{
    store("GLOBALTAX", miniTable({"DATE", "VALUE"}, {{"1167609600", "19"}}));
    open();
    control<QLineEdit>("globalFirstPayment")->setText("30,5");
    control<QRadioButton>("globalFirstPaymentPercent")->setChecked(true);
    control<RadioGroup>("PaymentTargetDate")->setItemIndex(1);
    control<UpDown>("udTill")->setPosition(14);
    // Cells are given as column, row. Going to the date cell first makes the move to the rate cell
    // a real change, which opens the editor even if that cell was the current one.
    const auto typeRate = [this](const char *rate) {
        grid().setCurrentCell(0, 1);
        grid().setCurrentCell(1, 1);
        control<QLineEdit>("EDT")->clear();
        QTest::keyClicks(control<QLineEdit>("EDT"), rate);
    };
    // The history holds whole rates: 7,5 is refused, not stored as 8.
    typeRate("7,5");
    pressOk();
    // A refusal sets the result back to None and leaves both the cell and the stored row at 19.
    EXPECT_EQ(host->modalResult(), ModalResult::None);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().first().title, "Mwst %");
    EXPECT_EQ(dialogs.requests().first().text,
              "'7,5' ist kein gültiger Prozentwert: erlaubt sind ganze Zahlen von 0 bis 100");
    EXPECT_EQ(grid().cell(1, 1), "19");
    EXPECT_TRUE(storedSettings().contains("GLOBALTAX=" + miniTable({"DATE", "VALUE"}, {{"1167609600", "19"}})));

    // The editor is closed before the cell is written directly, so the next Ok stores the cell's
    // 8.
    control<QLineEdit>("EDT")->hide();
    grid().setCell(1, 1, "8");
    pressOk();
    // The first accepted Ok stores the percent choice as 1. This one changes it to the full
    // amount, stored as 2, so only an update of the row gives the list below.
    control<QRadioButton>("globalFirstPaymentFromFullAmount")->setChecked(true);
    pressOk();

    const QString rates = miniTable({"DATE", "VALUE"}, {{"1167609600", "8"}});
    EXPECT_EQ(storedSettings(), QStringList({"GLOBALFIRSTPAYMENTOPTION=1", "GLOBALFIRSTPAYMENTTILL=14",
                                             "GLOBALFIRSTPAYMENTTYPE=2", "GLOBALFIRSTPAYMENTUNTIL=0",
                                             "GLOBALFIRSTPAYMENTVAL=30,5", "GLOBALTAX=" + rates}));
    // Asks the object that was set up before the change, so the new rate has to reach it without a
    // restart.
    EXPECT_EQ(globals.getGlobalTax(civilSecondsOf(QDate(2026, 6, 1))), "8");
    EXPECT_EQ(globals.getFirstPaymentType(), "2");
    EXPECT_EQ(globals.getFirstPaymentVal(), "30,5");
    EXPECT_EQ(globals.getFirstPaymentTill(), "14");
    EXPECT_EQ(globals.getFirstPaymentOption(), "1");
}

// The settings could not be read when the frame was made (the table was gone for a moment): the
// defaults it shows are never stored over the settings, Ok says so and keeps the dialog open.
TEST_P(InvoiceFrameTest, SettingsThatCouldNotBeReadAreNeverStored)
{
    ASSERT_TRUE(mainSql->Execute("DROP TABLE gl"));
    open();
    // Reading the settings fails once as a whole, not once for each key.
    EXPECT_EQ(mainErrors.tags(), QStringList{"KXSQL: SELECT"});
    // Emptied here so that the last check of the test sees only errors made by Ok.
    mainErrors.clear();
    // The table is back with real values before Ok is pressed, so a save could succeed and would
    // replace 30,5 by the empty default. The frame has to remember that its reading failed.
    createTable(DBTables::GL);
    const QString rates = miniTable({"DATE", "VALUE"}, {{"1167609600", "19"}});
    store("GLOBALTAX", rates);
    store("GLOBALFIRSTPAYMENTVAL", "30,5");

    pressOk();
    EXPECT_EQ(host->modalResult(), ModalResult::None);
    EXPECT_EQ(storedSettings(), QStringList({"GLOBALFIRSTPAYMENTVAL=30,5", "GLOBALTAX=" + rates}));
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().first().kind, MessageKind::Error);
    EXPECT_EQ(dialogs.requests().first().text,
              "Die Rechnungseinstellungen konnten nicht gelesen werden und werden nicht gespeichert.");
    EXPECT_EQ(mainErrors.tags(), QStringList());
}

// A type that is no number falls back to the fixed amount, 1 is the percentage, and a number too
// high, such as 5, ends at the last choice. A day count that cannot be read becomes 0.
TEST_P(InvoiceFrameTest, StoredValuesThatCannotBeReadFallBack)
{
    struct Case {
        QString type;
        const char *checked;
    };
    for (const Case &stored : {Case{"x", "globalFirstPaymentValue"}, Case{"1", "globalFirstPaymentPercent"},
                               Case{"5", "globalFirstPaymentFromFullAmount"}}) {
        // store() only inserts, so the rows of the previous case have to go first.
        mainSql->Execute("DELETE FROM gl");
        store("GLOBALFIRSTPAYMENTTYPE", stored.type);
        store("GLOBALFIRSTPAYMENTOPTION", "1");
        store("GLOBALFIRSTPAYMENTUNTIL", "zehn");
        open();
        EXPECT_TRUE(control<QRadioButton>(stored.checked)->isChecked()) << stored.type.toStdString();
        EXPECT_EQ(control<RadioGroup>("PaymentTargetDate")->itemIndex(), 1);
        EXPECT_FALSE(control<UpDown>("udUntil")->isEnabled());
        EXPECT_TRUE(control<UpDown>("udTill")->isEnabled());
        EXPECT_EQ(control<UpDown>("udUntil")->position(), 0);
    }
}

TEST_P(InvoiceFrameTest, NewAndDeleteUseTheFirstOfTheClocksYear)
{
    store("GLOBALTAX", miniTable({"DATE", "VALUE"}, {{"1167609600", "19"}}));
    open();
    QTest::mouseClick(control<QPushButton>("btnAdd"), Qt::LeftButton);
    // The new row goes to the end with the first day of the clock's year and a rate of 0.
    EXPECT_EQ(gridRows(), QList<QStringList>({{"01.01.2007", "19"}, {"01.01.2026", "0"}}));

    grid().setCurrentCell(1, 1);
    QTest::mouseClick(control<QPushButton>("btnDrop"), Qt::LeftButton);
    // The later row moves up into row 1, so the grid has no gap.
    EXPECT_EQ(gridRows(), QList<QStringList>({{"01.01.2026", "0"}}));
    // The last row cannot be removed. Deleting it puts it back to the first of the year and 0, and
    // the 16 written here shows that the reset really happens.
    grid().setCell(1, 1, "16");
    QTest::mouseClick(control<QPushButton>("btnDrop"), Qt::LeftButton);
    EXPECT_EQ(gridRows(), QList<QStringList>({{"01.01.2026", "0"}}));

    pressOk();
    // The row put back is stored like any other: 1.1.2026 is day 20454, and 20454 * 86400 =
    // 1767225600.
    EXPECT_TRUE(storedSettings().contains("GLOBALTAX=" + miniTable({"DATE", "VALUE"}, {{"1767225600", "0"}})));
}

// Column 0 opens the date editor and column 1 the rate editor, both filled from the cell below
// them. Moving the focus back to the grid closes them.
TEST_P(InvoiceFrameTest, CellsAreEditedThroughTheEditorsLaidOverThem)
{
    open();
    auto *dateEditor = control<QDateEdit>("DTP");
    auto *rateEditor = control<QLineEdit>("EDT");
    EXPECT_FALSE(dateEditor->isVisible());
    EXPECT_FALSE(rateEditor->isVisible());

    grid().setCurrentCell(0, 2);
    ASSERT_TRUE(dateEditor->isVisible());
    EXPECT_EQ(dateEditor->date(), QDate(1998, 4, 1));
    EXPECT_EQ(grid().cell(0, 2), "1.4.1998"); // showing it changed nothing
    // The change reaches the cell at once, without leaving the editor, and is written with two
    // digits for day and month.
    dateEditor->setDate(QDate(1998, 5, 1));
    EXPECT_EQ(grid().cell(0, 2), "01.05.1998");

    grid().setFocus(); // leaving the editor
    EXPECT_FALSE(dateEditor->isVisible());
    grid().setCurrentCell(1, 3);
    ASSERT_TRUE(rateEditor->isVisible());
    EXPECT_EQ(rateEditor->text(), "19");
    rateEditor->selectAll();
    QTest::keyClicks(rateEditor, "20");
    // The typed rate is in the cell while the editor is still open. Leaving it afterwards must not
    // change it again.
    EXPECT_EQ(grid().cell(1, 3), "20");
    grid().setFocus();
    EXPECT_FALSE(rateEditor->isVisible());
    EXPECT_EQ(grid().cell(1, 3), "20");
}

TEST_P(InvoiceFrameTest, ADateThatCannotBeReadStoresNothingAndKeepsTheDialogOpen)
{
    open();
    // Written into the cell directly, as a date editor cannot hold a thirteenth month.
    grid().setCell(0, 2, "1.13.1998");
    pressOk();
    EXPECT_EQ(host->modalResult(), ModalResult::None);
    // Not even the settings that are in order are stored, so the dates are checked before the
    // first row is written.
    EXPECT_EQ(storedSettings(), QStringList());
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().first().kind, MessageKind::Error);
    EXPECT_EQ(dialogs.requests().first().title, "ab Datum");
    EXPECT_EQ(dialogs.requests().first().text, "'1.13.1998' ist kein gültiges Datum.");
}

// A rate typed into the edit over its cell is checked when the edit is left: a refused one is said
// under the column's title, the cell keeps its rate and the edit opens on it again with the focus.
TEST_P(InvoiceFrameTest, ARateTypedAndLeftIsTakenAsAWholeNumberOrRefused)
{
    // Blanks around a whole rate are dropped. In the first payment the point groups thousands and
    // the comma starts the decimals, so "1.030,5" becomes "1030,50" while "30.5" is refused.
    const TypedNumberPlace places[] = {
        {"Rechnungen", "EDT", " 16 ", "16"},
        refusedAt("Rechnungen", "EDT", "7,5", "Mwst %"),
        refusedAt("Rechnungen", "EDT", "-19", "Mwst %"),
        refusedAt("Rechnungen", "EDT", "12345678901234567890", "Mwst %"),
        {"Rechnungen", "globalFirstPayment", "1.030,5", "1030,50"},
        refusedAt("Rechnungen", "globalFirstPayment", "30.5", "Anzahlung"),
    };
    for (const TypedNumberPlace &place : places) {
        SCOPED_TRACE(::testing::PrintToString(place));
        open();
        dialogs.clear();
        // Both kinds of field run through the same steps. This flag picks whether the grid cell or
        // the edit itself is compared, and which getter is asked.
        const bool rate = QLatin1String(place.field) == "EDT";
        // Read again in each round, as open() shows what the round before has stored.
        const QString before = rate ? grid().cell(1, 3) : control<QLineEdit>(place.field)->text();
        if (rate) {
            grid().setFocus();
            // Row 3 is the rate from 2007, the latest of the built-in ones, so it is the one
            // getGlobalTax() gives for June 2026 further down.
            grid().setCurrentCell(1, 3);
        }
        typeIntoFieldAndLeave(*control<QLineEdit>(place.field), QString::fromUtf8(place.typed));
        expectTypedNumberMessages(dialogs, place);
        // Lets waiting events run, so that a focus change queued by the refusal is done before the
        // focus is checked.
        QTest::qWait(0);
        if (place.refused())
            EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(place.field));
        pressOk();
        // Ok goes through even after a refusal, because the field is back at its earlier value by
        // then.
        EXPECT_EQ(host->modalResult(), ModalResult::Ok);
        // Compared twice: here with what the page shows, below with what the program reads from
        // the settings.
        expectStored(place, before, rate ? grid().cell(1, 3) : control<QLineEdit>(place.field)->text());
        const QString stored = rate ? globals.getGlobalTax(civilSecondsOf(QDate(2026, 6, 1)))
                                    : globals.getFirstPaymentVal();
        expectStored(place, before, stored);
    }
}

// The rates of the rate table typed by keys into the edit over a cell of the VAT grid and into the
// first payment as a share, each left, then Ok: what the table says is stored, anything else is
// refused under the column's title or "Anzahlung" and the value from before is stored.
TEST_P(InvoiceFrameTest, ARateTypedIsStoredAsTheRateTableSays)
{
    // The same rates are tried in both fields, so the list for the share is appended to the one
    // for the grid.
    std::vector<TypedNumberPlace> places = rateFieldPlaces("Rechnungen", "EDT");
    const std::vector<TypedNumberPlace> shares = rateFieldPlaces("Rechnungen", "globalFirstPayment");
    places.insert(places.end(), shares.begin(), shares.end());
    for (const TypedNumberPlace &place : places) {
        SCOPED_TRACE(::testing::PrintToString(place));
        open();
        const bool rate = QLatin1String(place.field) == "EDT";
        if (rate) {
            grid().setFocus();
            grid().setCurrentCell(1, 3);
        } else {
            // As a fixed amount the field would follow other rules, so the percent choice is made
            // before anything is typed.
            control<QRadioButton>("globalFirstPaymentPercent")->click();
            control<QLineEdit>(place.field)->setText("30");
            // Stores 30 first, so a refused text has a known earlier value that must still be
            // there after the second Ok.
            pressOk();
        }
        const QString before = rate ? grid().cell(1, 3) : QStringLiteral("30");
        // Only messages about the typed text may count in the check below.
        dialogs.clear();
        typeIntoFieldAndLeave(*control<QLineEdit>(place.field), QString::fromUtf8(place.typed));
        expectTypedNumberMessages(dialogs, place);
        pressOk();
        EXPECT_EQ(host->modalResult(), ModalResult::Ok);
        const QString stored =
            rate ? globals.getGlobalTax(civilSecondsOf(QDate(2026, 6, 1))) : globals.getFirstPaymentVal();
        expectStored(place, before, stored);
    }
}

// The first payment typed by keys and left, then Ok: as a fixed amount it takes two decimals at
// most and no sign, and its refusal names the one it breaks; as a share a rate; a refused text is
// said under "Anzahlung" and the value before is stored.
TEST_P(InvoiceFrameTest, AFirstPaymentTypedAndLeftIsStoredAsItsKindOrRefused)
{
    const char *const window = "Rechnungen";
    const struct {
        const char *choice;
        // One outcome for each of the tried texts, in the same order. The size is taken from that
        // list, so it cannot hold more outcomes than there are texts.
        std::array<TypedOutcome, TriedTexts.size()> outcomes;
    } kinds[] = {
        {"globalFirstPaymentValue",
         {storedAs("3000000000,00"), SignInAmount, NoNumber, SignInAmount, NoNumber, NoNumber, storedAs("1000,00"),
          ThirdDecimal}},
        {"globalFirstPaymentPercent", {NoNumber, NoNumber, NoNumber, NoNumber, NoNumber, NoNumber, NoNumber, NoNumber}},
    };
    for (const auto &kind : kinds) {
        for (const TypedNumberPlace &place : triedIn(window, "globalFirstPayment", "Anzahlung", kind.outcomes)) {
            // The parentheses matter: the blank joins the std::string first, as two plain
            // character pointers cannot be added.
            SCOPED_TRACE(kind.choice + (" " + ::testing::PrintToString(place)));
            open();
            // The kind is chosen before the text is entered, since it decides how the text is
            // read: "3000000000,00" can be an amount but not a share.
            control<QRadioButton>(kind.choice)->click();
            auto *field = control<QLineEdit>(place.field);
            field->setText("30");
            // Makes 30 the stored value, which expectStored() looks for when the text is refused.
            pressOk();
            dialogs.clear();
            typeIntoFieldAndLeave(*field, QString::fromUtf8(place.typed));
            expectTypedNumberMessages(dialogs, place);
            pressOk();
            EXPECT_EQ(host->modalResult(), ModalResult::Ok);
            expectStored(place, "30", globals.getFirstPaymentVal());
        }
    }
}

// Ok with three decimals still in a fixed first payment refuses them and stores nothing.
TEST_P(InvoiceFrameTest, OkRefusesAFixedFirstPaymentStillBeingTyped)
{
    open();
    control<QRadioButton>("globalFirstPaymentValue")->click();
    focusOnItsPage(*control<QLineEdit>("globalFirstPayment"));
    // Selects the field's text, so the typing replaces it instead of adding to it.
    pressAsPerson(Qt::Key_A, Qt::ControlModifier);
    typeAsPerson("12,345");
    pressOk();
    expectTypedNumberMessages(dialogs, refusedAt("Rechnungen", "globalFirstPayment", "12,345", "Anzahlung"));
    EXPECT_EQ(host->modalResult(), ModalResult::None);
    // Still empty, as no first payment was stored before and the refused Ok wrote none.
    EXPECT_EQ(globals.getFirstPaymentVal(), "");
}

BRELVO_INSTANTIATE_ENGINE_TESTS(InvoiceFrameTest);

} // namespace
