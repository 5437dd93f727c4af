// A guest's payment through its life from the edit-booking dialog, with the payment dialog and
// the guest invoice's sums of the program, on every engine.

#include "BillingDatabaseTest.h"

#include "app/AppGlobals.h"
#include "billing/Invoice.h"
#include "billing/Payment.h"
#include "booking/BookingCalc.h"
#include "booking/Fo_buchungbearbeiten.h"
#include "platform/CivilTime.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "support/ProgramFolder.h"
#include "widgets/ModalResult.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gmock/gmock.h>
#include <memory>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Midnight of the day plus 15 hours, so that a time of day is there to be dropped when only the
// date counts.
constexpr int64_t Today = 1'765'584'000 + 15 * 3600; // 13.12.2025 15:00
constexpr int64_t PaidOn = 1'765'324'800;            // 10.12.2025

class BookingPayments : public BillingDatabaseTest {
protected:
    void SetUp() override
    {
        BillingDatabaseTest::SetUp();
        // A return from the base's SetUp does not end this one, so a skipped or failed set-up has
        // to be checked before the connection is used.
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::CU, DBTables::OW, DBTables::GL, DBTables::SV, DBTables::OI})
            createTable(table);
        clock.setCivilSeconds(Today);
        Clock::setInstance(&clock);
        DialogService::setInstance(&dialogs);
        ModalRunner::setInstance(&runner);
        DBAdapter::getInstance().setIdSource(&counters);
        globals.initSQL(*mainSql);
        invoice = std::make_unique<Invoice>(*mainSql, counters, companies, clock);
        // The counter adds one to the last value, so the first payment stored gets number 7, which
        // payment7() and the ticks rely on.
        counters.next["PA"] = 6;
        // Customer 5 owns the booking; the queries below find the new payment by that customer.
        insertRow(DBTables::AS, {{"N:ID", "1"},
                                 {"N:CUSTOMER", "5"},
                                 {"N:NET", "19"},
                                 {"CLEANING", "500,00"},
                                 {"N:CLEANING_INCLUDED", "0"},
                                 {"N:CLEANING_OWNER", "0"}});
        // Another guest's free payment is never touched.
        insertRow(DBTables::PA, {{"N:ID", "3"}, {"AMOUNT", "10,00"}, {"N:CUSTOMER_ID", "6"}});
    }

    void TearDown() override
    {
        // Taken down in reverse order of building: calc was given the form's pointer and the
        // invoice, so it goes before both.
        calc.reset();
        form.reset();
        invoice.reset();
        // The instances registered in SetUp are members of this fixture, so the program must let
        // go of them before they are destroyed.
        DBAdapter::getInstance().setIdSource(nullptr);
        ModalRunner::setInstance(nullptr);
        DialogService::setInstance(nullptr);
        Clock::setInstance(nullptr);
        BillingDatabaseTest::TearDown();
    }

    // The dialog on booking 1 as it is stored now.
    void open()
    {
        // The old calc has to go first, because assigning the new form destroys the one it was
        // given.
        calc.reset();
        form = std::make_unique<TBuchungBearbeitenForm>(nullptr, *mainSql, globals);
        calc = std::make_unique<BookingCalc>(*mainSql, globals, *invoice, QStringLiteral("1"), form.get());
    }

    // The payment dialog answered: the fields typed, then OK, or its close box.
    void answerPaymentDialog(bool ok)
    {
        // Only queues the answer, so it must be called before the click that opens the dialog. ok
        // is captured by value, since this method has returned by the time the step runs.
        runner.addStep([this, ok](QDialog &shown) {
            // A cast to a reference throws when a different dialog is shown, so a wrong dialog
            // cannot pass unnoticed.
            auto &dialog = dynamic_cast<TPayment &>(shown);
            seenCaption = dialog.windowTitle();
            // Read before the date is overwritten below, so it holds what the dialog proposed.
            seenDate = dialog.DATE()->date();
            dialog.AMOUNT()->setText(QStringLiteral("120,50"));
            dialog.VOUCHERNR()->setText(QStringLiteral("B-7"));
            dialog.DATE()->setDate(civilDate(PaidOn));
            dialog.METHODOFPAYMENT()->setEditText(QStringLiteral("Überweisung"));
            // The fields are filled in on Cancel too, so a test can show that typed values are
            // dropped.
            return ok ? ModalResult::Ok : ModalResult::Cancel;
        });
    }

    // The payment dialog shown and answered as a person would: each amount typed, then OK; the
    // dialog's result once the last one is taken, or Cancel when it still refuses.
    void typeAmounts(const QStringList &amounts)
    {
        runner.addStep([this, amounts](QDialog &shown) {
            auto &dialog = dynamic_cast<TPayment &>(shown);
            dialog.show();
            // A widget has the keyboard focus only in an active window; without this, hasFocus()
            // below would be false whatever the dialog does.
            QApplication::setActiveWindow(&dialog);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            for (const QString &amount : amounts) {
                dialog.AMOUNT()->clear();
                QTest::keyClicks(dialog.AMOUNT(), amount);
                dialog.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
                // Lets focus changes still waiting in the event queue take effect before the focus
                // is read.
                QApplication::processEvents();
                // Overwritten for each amount, so only the state after the last one remains.
                amountFocused = dialog.AMOUNT()->hasFocus();
            }
            const int result = dialog.modalResult();
            dialog.hide();
            // None means the last OK was refused; Cancel then ends the modal run instead of
            // leaving the dialog open.
            return result == ModalResult::None ? ModalResult::Cancel : result;
        });
    }

    void click(const char *button) { form->findChild<QPushButton *>(QString::fromUtf8(button))->click(); }

    void tick(const char *list, const QString &paymentId)
    {
        auto *view = form->findChild<QTreeWidget *>(QString::fromUtf8(list));
        const QList<QTreeWidgetItem *> found = view->findItems(paymentId, Qt::MatchExactly, 0);
        // An assertion in a helper leaves only the helper: the test goes on to its click after a
        // failure here.
        ASSERT_EQ(found.size(), 1) << list << " " << paymentId.toStdString();
        found.constFirst()->setCheckState(0, Qt::Checked);
    }

    // Invoice, booking and former booking of payment 7.
    QStringList payment7()
    {
        // value(0) gives an empty list when there is no row, so a missing payment fails the
        // comparison instead of reading out of range.
        return rows("SELECT invoice_id, assignment_id, old_assignment_id FROM pa WHERE payment_id = 7").value(0);
    }
    // Paid sum first, then what remains, both as the texts stored with a decimal comma.
    QStringList invoiceSums() { return rows("SELECT payments_val, rem_amount FROM ai WHERE invoice_id = 17").value(0); }

    ManualClock clock;
    RecordingDialogService dialogs;
    ScriptedModalRunner runner;
    ScriptedCounters counters;
    ScopedProgramFolder folder;
    CompanyRecords companies = companiesWithIds({});
    std::unique_ptr<Invoice> invoice;
    TAppGlobals globals;
    std::unique_ptr<TBuchungBearbeitenForm> form;
    std::unique_ptr<BookingCalc> calc;
    QString seenCaption;
    QDate seenDate;
    bool amountFocused = false;
};

TEST_P(BookingPayments, APaymentsLifeFromTheDialog)
{
    open();
    // The answer is queued first because the click runs the dialog and returns only after it has
    // closed.
    answerPaymentDialog(true);
    click("PAYMENT_ADD");
    EXPECT_EQ(seenCaption, "Zahlung hinzufügen");
    EXPECT_EQ(seenDate, civilDate(Today));
    EXPECT_THAT(rows("SELECT payment_id, amount, payment_date, voucher_id, methodofpayment, customer_id, "
                     "assignment_id, invoice_id FROM pa WHERE customer_id = 5"),
                ElementsAre(QStringList{"7", "120,50", QString::number(PaidOn), "B-7", "Überweisung", "5", "0", "0"}));

    // To the booking.
    tick("PAYMENTS", "7");
    click("PAYMENT_ASSIGN_BOOKING");
    // The booking is entered as the former booking at once, which is why it is still known after
    // the payment moves on.
    EXPECT_EQ(payment7(), QStringList({"0", "1", "1"}));

    // The booking invoiced as invoice 17 of 500,00: the booking's payment goes on to it.
    ASSERT_TRUE(mainSql->Execute("UPDATE a SET invoice_id = 17 WHERE assignment_id = 1"));
    insertRow(DBTables::AI, {{"N:ID", "17"}, {"AMOUNT", "500,00"}, {"PAYMENTS_VAL", "0,00"}, {"REM_AMOUNT", "500,00"}});
    // The booking was changed by SQL behind the dialog, so a new one is opened to read the invoice
    // number.
    open();
    tick("PAYMENTS_ASSIGNED_BOOKING", "7");
    click("PAYMENT_ASSIGN_INVOICE");
    EXPECT_EQ(payment7(), QStringList({"17", "0", "1"}));
    // 500,00 less 120,50 leaves 379,50.
    EXPECT_EQ(invoiceSums(), QStringList({"120,50", "379,50"}));

    // Freed from the invoice: free again, its former booking kept.
    tick("PAYMENTS_ASSIGNED", "7");
    click("PAYMENT_FREE");
    EXPECT_EQ(payment7(), QStringList({"0", "0", "1"}));
    EXPECT_EQ(invoiceSums(), QStringList({"0,00", "500,00"}));

    // Straight from the free list to the invoice, and back.
    tick("PAYMENTS", "7");
    click("PAYMENT_ASSIGN");
    EXPECT_EQ(payment7(), QStringList({"17", "0", "1"}));
    EXPECT_EQ(invoiceSums(), QStringList({"120,50", "379,50"}));
    tick("PAYMENTS_ASSIGNED", "7");
    click("PAYMENT_FREE");

    tick("PAYMENTS", "7");
    click("PAYMENT_DEL");
    // Only the other guest's payment from SetUp is left.
    EXPECT_THAT(column("SELECT payment_id FROM pa ORDER BY payment_id"), ElementsAre("3"));
    // Covers the whole sequence: none of the steps above raised a message.
    EXPECT_THAT(dialogs.requests(), IsEmpty());
}

TEST_P(BookingPayments, NothingIsStoredWithoutOkOrWithoutANumber)
{
    open();
    answerPaymentDialog(false);
    click("PAYMENT_ADD");
    // Shows that the dialog did run, so the missing row is due to Cancel and not to a click
    // without effect.
    EXPECT_EQ(runner.dialogsRun(), QStringList({"TPayment"}));
    // The number is drawn only after OK, so a cancelled dialog uses none up.
    EXPECT_THAT(counters.drawn, IsEmpty());
    // The one row is payment 3 from SetUp.
    EXPECT_EQ(count("pa"), 1);

    // From here the counter gives -1, and OK has to end in a message instead of a row.
    counters.failing << "PA";
    answerPaymentDialog(true);
    click("PAYMENT_ADD");
    EXPECT_EQ(count("pa"), 1);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().at(0).text, "Fehler, neuer Index für Tabelle PA konnte nicht erstellt werden!");

    // A counter that gives 0 is no number either.
    counters.failing.clear();
    // getNextId returns the last value plus one, so -1 makes it hand out 0.
    counters.next["PA"] = -1;
    answerPaymentDialog(true);
    click("PAYMENT_ADD");
    EXPECT_EQ(count("pa"), 1);
    EXPECT_EQ(dialogs.requests().size(), 2);
}

TEST_P(BookingPayments, AnAmountInAnotherFormatIsRefusedAndAGroupedOneCountsAsMeant)
{
    ASSERT_TRUE(mainSql->Execute("UPDATE a SET invoice_id = 17 WHERE assignment_id = 1"));
    insertRow(DBTables::AI,
              {{"N:ID", "17"}, {"AMOUNT", "1500,00"}, {"PAYMENTS_VAL", "0,00"}, {"REM_AMOUNT", "1500,00"}});
    open();
    // The point is not accepted as decimal separator. The dialog stays open with result None,
    // which the step turns into Cancel.
    typeAmounts({"100.50"});
    click("PAYMENT_ADD");
    // After the refusal the cursor is back in the amount field, ready for a correction.
    EXPECT_TRUE(amountFocused);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().at(0).title, "Betrag");
    EXPECT_EQ(dialogs.requests().at(0).text, "'100.50' ist kein gültiger Gleitkommawert");
    EXPECT_EQ(count("pa"), 1);
    EXPECT_EQ(invoiceSums(), QStringList({"0,00", "1500,00"}));

    // Both amounts go into the same dialog: the first is refused, which makes the second message
    // in total, and the next one is taken.
    typeAmounts({"12 EUR", "1.234,56"});
    click("PAYMENT_ADD");
    EXPECT_EQ(dialogs.requests().size(), 2);
    // Stored without the grouping point, so later sums read the same number.
    EXPECT_THAT(column("SELECT amount FROM pa WHERE customer_id = 5"), ElementsAre("1234,56"));
    // Number 7 is the first the counter gives, so the refused amounts used none up.
    tick("PAYMENTS", "7");
    click("PAYMENT_ASSIGN");
    // 1500,00 less 1234,56 leaves 265,44; reading the amount as 1,23 would show up here.
    EXPECT_EQ(invoiceSums(), QStringList({"1234,56", "265,44"}));
}

BRELVO_INSTANTIATE_ENGINE_TESTS(BookingPayments);

} // namespace
