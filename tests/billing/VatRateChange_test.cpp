/*
 * Checks that a new VAT rate reaches a booking, its invoice and its owner statement together, or
 * none of them. The fixture stores one booking at 16 % and calculates it, so the totals in the
 * table are consistent before a test starts. Some tests then call the change directly, others go
 * through the dialog with typed keys, scripted answers and recorded messages. The owner statement
 * is replaced by a recorder, while booking and invoice are really recalculated in the test
 * database.
 */
#include "BillingDatabaseTest.h"

#include "app/AppGlobals.h"
#include "app/IOwnerStatementRecalculation.h"
#include "billing/ChangeMwstForm.h"
#include "billing/Invoice.h"
#include "billing/VatRateChange.h"
#include "booking/BookingCalc.h"
#include "db/RecordDeletedMessage.h"
#include "platform/DialogService.h"
#include "support/MiniTables.h"
#include "support/PersonTyping.h"
#include "support/RateFieldTable.h"
#include "support/TypedNumberPlaces.h"
#include "widgets/ModalResult.h"
#include "widgets/WidgetPictures.h"
#include "widgets/XPWizardHeader.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gmock/gmock.h>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int64_t Now = 1'750'000'000;
// The one text for both a missing booking and a rate of 0 or none.
const QString Refusal = QStringLiteral("Fehler, entweder keine ID übergeben oder Mehrwertsteuer-Prozentwert falsch");

// Records each recalculation; a test may make it run a statement of its own.
class RecordingOwnerStatements : public IOwnerStatementRecalculation {
public:
    RecordWrite recalculate(const QString &bookingId) override
    {
        // Noted before the extra statement runs, so the call is recorded even when that statement
        // fails.
        recalculated << bookingId;
        if (during)
            during();
        // Reports success in every case. A failure caused by during can therefore reach the caller
        // through the connection alone, not through this result.
        return RecordWrite::Written;
    }

    QStringList recalculated;
    std::function<void()> during;
};

class VatRateChangeTest : public BillingDatabaseTest {
protected:
    void SetUp() override
    {
        BillingDatabaseTest::SetUp();
        // Without a usable database the tables and the booking cannot be set up. TearDown still
        // runs after this return.
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::CU, DBTables::OW, DBTables::GL})
            createTable(table);
        clock.setCivilSeconds(Now);
        DialogService::setInstance(&dialogs);
        globals.initSQL(*mainSql);
        // Cleaning of 119,00 charged to the guest at 16 %: one VAT amount.
        insertRow(DBTables::AS, {{"N:ID", "5"},
                                 {"N:NET", "16"},
                                 {"COMPANY_ID", "1"},
                                 {"CLEANING", "119,00"},
                                 {"N:CLEANING_INCLUDED", "0"},
                                 {"N:CLEANING_OWNER", "0"}});
        // Fills in the calculated columns. At 16 % the 119,00 splits into 102,59 net and 16,41
        // VAT; at 19 % it would be exactly 100,00 and 19,00.
        recalculateBooking();
    }

    void TearDown() override
    {
        DialogService::setInstance(nullptr);
        BillingDatabaseTest::TearDown();
    }

    // Loads, calculates and saves booking 5 in that order, since the calculation works on what was
    // loaded and reaches the table with the save. A failed save is fatal, and during SetUp it
    // keeps the test body from running.
    void recalculateBooking()
    {
        Invoice billing(*mainSql, counters, companies, clock);
        BookingCalc calc(*mainSql, globals, billing, QStringLiteral("5"));
        calc.load();
        calc.reCalc();
        ASSERT_EQ(calc.save(1), BookingSaveResult::Saved);
    }
    // Invoice 42 of the booking at the old rate, and owner statement 9.
    void invoiceAndSettle()
    {
        // The counter counts up before it answers, so 41 leads to invoice 42.
        counters.next["AI"] = 41;
        Invoice billing(*mainSql, counters, companies, clock);
        ASSERT_EQ(billing.createInvoice(QStringLiteral("5")), "42");
        // The statement id is simply written into the booking; no owner statement exists. A
        // booking with this id is the one whose statement gets recalculated.
        ASSERT_TRUE(mainSql->Execute("UPDATE a SET owner_invoice_id = 9 WHERE assignment_id = 5"));
    }
    // The column name goes into the statement as given, so it must be a real column of the table.
    QString booking(const QString &name) { return value("SELECT " + name + " FROM a WHERE assignment_id = 5"); }
    // Joins the values a rate change has to preserve, so that one text comparison covers all
    // three.
    QString invoiceRow() { return rows("SELECT invoice_id, company_invoice_id, date_val FROM ai").value(0).join(u'/'); }

    // Uses new objects for each call, so that the change has to rely on what the tables hold.
    bool change(int bookingId, int rate)
    {
        Invoice billing(*mainSql, counters, companies, clock);
        VatRateChange vatChange(*mainSql, globals, billing, ownerStatements);
        return vatChange.apply(bookingId, rate);
    }

    // The dialog for booking 5 with the rate typed, answered by the script, OK clicked; the dialog
    // ends with the expected result.
    void runDialog(const QString &typed, int bookingId = 5, int expected = ModalResult::Ok)
    {
        Invoice billing(*mainSql, counters, companies, clock);
        VatRateChange vatChange(*mainSql, globals, billing, ownerStatements);
        TChangeMwstForm form(vatChange);
        form.setBookingId(bookingId);
        form.show();
        QApplication::setActiveWindow(&form);
        // Typing depends on the focus, and the focus needs an active window. A failure here ends
        // the helper, not the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // typeAsPerson is given no widget, so the keys go to whichever field has the focus.
        form.findChild<QLineEdit *>("MWST")->setFocus();
        typeAsPerson(typed);
        QTest::mouseClick(form.findChild<QPushButton *>("btnZuweisen"), Qt::LeftButton);
        // Lets queued events run, so that result and visibility are final when they are checked.
        QApplication::processEvents();
        EXPECT_EQ(form.modalResult(), expected) << typed.toStdString();
        if (expected == ModalResult::None) {
            // A refusal must leave the dialog open with the text as typed, so that the user can
            // correct it.
            EXPECT_TRUE(form.isVisible()) << typed.toStdString();
            EXPECT_EQ(form.findChild<QLineEdit *>("MWST")->text(), typed);
        }
    }
    QStringList messages() const { return dialogs.texts(); }

    ScriptedCounters counters;
    ManualClock clock;
    CompanyRecords companies = companiesWithIds({"1"});
    TAppGlobals globals;
    RecordingOwnerStatements ownerStatements;
    RecordingDialogService dialogs;
};

TEST_P(VatRateChangeTest, AnInvoicedAndSettledBookingIsBroughtToTheNewRate)
{
    invoiceAndSettle();
    ASSERT_EQ(recordsOf(value("SELECT gross_total FROM ai")),
              (QList<QStringList>{{"16,00", "119,00", "102,59", "16,41"}}));
    const QString numbers = invoiceRow();
    // A day has passed and the list of drawn numbers is empty, so a new date or a newly drawn
    // number would show.
    clock.setCivilSeconds(Now + 86400);
    counters.drawn.clear();

    EXPECT_TRUE(change(5, 19));
    EXPECT_EQ(booking("net"), "19");
    // The booking keeps its rate as "19", the invoice as "19,00"; the amounts are the same in
    // both.
    EXPECT_EQ(recordsOf(booking("gross_total")), (QList<QStringList>{{"19", "119,00", "100,00", "19,00"}}));
    EXPECT_EQ(recordsOf(value("SELECT gross_total FROM ai")),
              (QList<QStringList>{{"19,00", "119,00", "100,00", "19,00"}}));
    EXPECT_EQ(invoiceRow(), numbers) << "the invoice keeps its numbers and date";
    EXPECT_EQ(count("ai"), 1);
    EXPECT_THAT(counters.drawn, IsEmpty());
    EXPECT_THAT(ownerStatements.recalculated, ElementsAre("5"));
    // Any engine error fails the test, even though the stored values came out right.
    for (const ReportedError &error : mainErrors.errors())
        ADD_FAILURE() << error.where.toStdString() << ": " << error.message.toStdString();
}

TEST_P(VatRateChangeTest, WithoutDocumentsOnlyTheBookingChanges)
{
    // The booking has neither invoice nor owner statement at this point, so none may be created or
    // recalculated.
    EXPECT_TRUE(change(5, 19));
    EXPECT_EQ(booking("net"), "19");
    EXPECT_EQ(recordsOf(booking("gross_total")), (QList<QStringList>{{"19", "119,00", "100,00", "19,00"}}));
    EXPECT_EQ(count("ai"), 0);
    EXPECT_THAT(ownerStatements.recalculated, IsEmpty());
}

TEST_P(VatRateChangeTest, AStatementFailingAfterTheRateLeavesEverythingAsItWas)
{
    invoiceAndSettle();
    const QString grossBefore = booking("gross_total");
    const QString invoiceBefore = value("SELECT gross_total FROM ai");
    // The statement on a missing table fails inside the owner statement's step, after the new rate
    // was written, while the step itself still reports success. The change must notice the error
    // and undo rate, totals and invoice.
    ownerStatements.during = [this] { mainSql->Select("no_such_table", "*", QString()); };
    EXPECT_FALSE(change(5, 19));
    EXPECT_EQ(booking("net"), "16");
    EXPECT_EQ(booking("gross_total"), grossBefore);
    EXPECT_EQ(value("SELECT gross_total FROM ai"), invoiceBefore);
}

// A booking deleted at another workstation: the change reports it as not made, without an error
// of the engine, and the dialog tells it as a save of the booking does and stays open.
TEST_P(VatRateChangeTest, AMissingBookingIsNotChangedAndTheDialogSaysSo)
{
    // Booking 6 was never inserted, which to the change looks the same as a deleted one.
    EXPECT_FALSE(change(6, 19));
    EXPECT_EQ(booking("net"), "16");
    EXPECT_THAT(mainErrors.tags(), IsEmpty());

    dialogs.scriptResult(MessageButton::Yes);
    runDialog("19", 6, ModalResult::None);
    // The first message is the question answered with "Ja", the second tells that the booking is
    // gone. The missing row is thus noticed after the confirmation, not before.
    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_EQ(dialogs.requests().at(1).kind, MessageKind::Warning);
    EXPECT_EQ(dialogs.requests().at(1).text, recordDeletedText(DBTables::AS));
    EXPECT_EQ(booking("net"), "16");
}

// The rate typed into the dialog, then OK and "Ja": a whole rate of the rate table is stored as
// the booking's rate, anything else is refused under the field's label and the booking keeps its
// rate.
TEST_P(VatRateChangeTest, ARateTypedIsStoredAsTheRateTableSays)
{
    for (const TypedNumberPlace &place : rateFieldPlaces("Mehrwertsteuer ändern", "MWST")) {
        SCOPED_TRACE(::testing::PrintToString(place));
        dialogs.clear();
        // An accepted rate stays in the booking for the next pass, so the value to compare with is
        // read anew each time.
        const QString before = booking("net");
        // A refused rate must not get as far as the question, so no answer is scripted for it.
        if (place.refused()) {
            runDialog(place.typed, 5, ModalResult::None);
            expectTypedNumberMessages(dialogs, place);
        } else {
            dialogs.scriptResult(MessageButton::Yes);
            runDialog(place.typed, 5, ModalResult::Ok);
        }
        expectStored(place, before, booking("net"));
    }
}

TEST_P(VatRateChangeTest, TheDialogAsksAndChanges)
{
    dialogs.scriptResult(MessageButton::Yes);
    // Relies on the defaults of the helper: booking 5, and a dialog that closes with OK.
    runDialog("5");
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().first().kind, MessageKind::Warning);
    EXPECT_EQ(dialogs.requests().first().text, "Soll diese Buchung, Rechnung und mögliche Eigentümerabrechnung auf "
                                               "diesen \nneuen Mehrwertsteuerwert angepasst werden?");
    EXPECT_EQ(booking("net"), "5");
}

TEST_P(VatRateChangeTest, TheDialogRefusesWrongRatesAndNoBooking)
{
    // Every refusal keeps the dialog open with the rate as typed.
    for (const char *typed : {"0", ""}) {
        dialogs.clear();
        runDialog(typed, 5, ModalResult::None);
        EXPECT_THAT(messages(), ElementsAre(Refusal)) << '"' << typed << '"';
    }
    // A rate that is no whole number is refused instead of being read as 0.
    for (const char *typed : {"16,5", "19 %", "abc"}) {
        dialogs.clear();
        runDialog(typed, 5, ModalResult::None);
        EXPECT_THAT(
            messages(),
            ElementsAre(QStringLiteral("'%1' ist kein gültiger Prozentwert: erlaubt sind ganze Zahlen von 0 bis 100")
                            .arg(typed)));
    }
    dialogs.clear();
    // The rate is valid here, so the refusal comes from the booking id alone; -1 is what the form
    // holds until an id is set.
    runDialog("19", -1, ModalResult::None);
    EXPECT_THAT(messages(), ElementsAre(Refusal));
    EXPECT_EQ(booking("net"), "16");
}

// "Nein" to the question returns to the dialog with the rate as typed; "Ja" then changes it.
TEST_P(VatRateChangeTest, NoKeepsTheDialogWithTheTypedRate)
{
    // The dialog is built here instead of through runDialog because it has to stay alive for two
    // answers in a row.
    Invoice billing(*mainSql, counters, companies, clock);
    VatRateChange vatChange(*mainSql, globals, billing, ownerStatements);
    TChangeMwstForm form(vatChange);
    form.setBookingId(5);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto *rate = form.findChild<QLineEdit *>("MWST");
    auto *assign = form.findChild<QPushButton *>("btnZuweisen");
    rate->setFocus();
    typeAsPerson("7");
    // To the button by Tab, pressed by the space bar.
    for (int tabs = 0; tabs < 5 && QApplication::focusWidget() != assign; ++tabs)
        pressAsPerson(Qt::Key_Tab);
    // The loop gives up after five tabs. Without this check the space bar could go to another
    // control, and the test would fail in a misleading place.
    ASSERT_EQ(QApplication::focusWidget(), assign);
    dialogs.scriptResult(MessageButton::No);
    pressAsPerson(Qt::Key_Space);
    QApplication::processEvents();
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().first().buttons, buttonBit(MessageButton::Yes) | buttonBit(MessageButton::No));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.modalResult(), ModalResult::None);
    EXPECT_EQ(rate->text(), "7");
    EXPECT_EQ(booking("net"), "16");

    // The focus is still on the button after "Nein", so a second press of the space bar asks again
    // without retyping the rate.
    dialogs.scriptResult(MessageButton::Yes);
    pressAsPerson(Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(form.modalResult(), ModalResult::Ok);
    EXPECT_EQ(booking("net"), "7");
}

TEST_P(VatRateChangeTest, EnterWritesNothing)
{
    Invoice billing(*mainSql, counters, companies, clock);
    VatRateChange vatChange(*mainSql, globals, billing, ownerStatements);
    TChangeMwstForm form(vatChange);
    form.setBookingId(5);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto *rate = form.findChild<QLineEdit *>("MWST");
    rate->setFocus();
    QTest::keyClicks(rate, "19");
    // Enter presses the default button, which is the cancelling one. The dialog closes without a
    // question, and the typed 19 is dropped.
    QTest::keyClick(rate, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(form.modalResult(), ModalResult::Cancel);
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_EQ(booking("net"), "16");
}

TEST_P(VatRateChangeTest, TheDialogHasItsControls)
{
    Invoice billing(*mainSql, counters, companies, clock);
    VatRateChange vatChange(*mainSql, globals, billing, ownerStatements);
    TChangeMwstForm form(vatChange);
    // The form starts without a booking; a caller has to set the id before a change is possible.
    EXPECT_EQ(form.bookingId(), -1);
    EXPECT_EQ(form.windowTitle(), "Mehrwertsteuer ändern");
    EXPECT_EQ(form.size(), QSize(384, 188));
    auto *header = form.findChild<TXPWizardHeader *>("XPWizardHeader1");
    EXPECT_THAT(header->captions(), ElementsAre("Mehrwertsteuer ändern"));
    EXPECT_THAT(header->comments(), ElementsAre("geben Sie den neuen Mehrwertsteuer-Prozentsatz an"));
    EXPECT_EQ(form.findChild<QLabel *>("Label1")->text(), "Neuer Mehrwertsteuersatz");
    EXPECT_EQ(form.findChild<QLabel *>("Prozent")->text(), "Prozent");
    // One button is both default and cancel button, so Enter and Escape end the dialog alike.
    // Assigning a rate takes a deliberate press of the other button.
    EXPECT_TRUE(form.findChild<QPushButton *>("Button1")->isDefault());
    EXPECT_EQ(form.cancelButton(), form.findChild<QPushButton *>("Button1"));
    // Fills the field for the picture; nothing is stored by it.
    form.findChild<QLineEdit *>("MWST")->setText("19");
    keepPicture(pictureOf(form), "ChangeMwstForm");
}

// Supplies the parameters that the TEST_P cases of this fixture need in order to run.
BRELVO_INSTANTIATE_ENGINE_TESTS(VatRateChangeTest);

} // namespace
