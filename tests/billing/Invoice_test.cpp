/*
 * Checks how invoices are written from booking rows in a test database. Each test stores bookings
 * and payments, lets an Invoice work on them with scripted counters and a clock set by hand, and
 * reads the tables back as text. Number drawing, the invoice row, the booking's invoice id and the
 * moved payments are checked together, because a failed invoicing has to leave none of them in the
 * tables. Engine errors collected during a test fail it at tear-down unless the test announced
 * them.
 */
#include "BillingDatabaseTest.h"

#include "billing/Invoice.h"
#include "db/KxSqlTransaction.h"
#include "support/MiniTables.h"

#include <gtest/gtest.h>

namespace {

// A fixed moment for the clock, so that date_val can be compared with the literal 1750000000.
constexpr int64_t Now = 1'750'000'000;

// Builds the one-record table that marks a booking as imported. With it, a booking that already
// has an invoice id gets that invoice rewritten; without it, such a booking is left alone.
QString oldBookingMarker()
{
    return miniTable({"NAME", "VALUE"}, {{"OLDBOOKING", "1"}});
}

class InvoiceTest : public BillingDatabaseTest {
protected:
    void SetUp() override
    {
        BillingDatabaseTest::SetUp();
        clock.setCivilSeconds(Now);
    }

    void TearDown() override
    {
        // An engine error fails the test even if its own expectations held. The connection is
        // checked first because set-up may have ended without one.
        if (mainSql && !errorsExpected) {
            for (const ReportedError &error : mainErrors.errors())
                ADD_FAILURE() << error.where.toStdString() << ": " << error.message.toStdString();
        }
        BillingDatabaseTest::TearDown();
    }

    // Builds a fresh Invoice on the fixture's shared state for every call, so nothing but the
    // database, counters and clock carries over between two of them. Without an id it starts with
    // no invoice; with one it works on that stored invoice.
    Invoice invoice(const QString &invoiceId = QString())
    {
        return Invoice(*mainSql, counters, companies, clock, invoiceId);
    }

    // The invoice row's columns by their physical names.
    QString invoiceColumn(const QString &invoiceId, const QString &name)
    {
        // Both texts go into the statement unquoted, so the id must be a number. An empty id would
        // leave the comparison without a right-hand side.
        return value(QStringLiteral("SELECT %1 FROM ai WHERE invoice_id = %2").arg(name, invoiceId));
    }
    QString bookingInvoice(int bookingId)
    {
        return value(QStringLiteral("SELECT invoice_id FROM a WHERE assignment_id = %1").arg(bookingId));
    }
    // "assignment/invoice/old assignment" of the payment.
    QString payment(int paymentId)
    {
        // A missing payment gives an empty list and so an empty text. A payment on booking 5 reads
        // "5/0/5" before invoicing and "0/1/5" once it is on invoice 1.
        const QStringList row =
            rows(QStringLiteral("SELECT assignment_id, invoice_id, old_assignment_id FROM pa WHERE payment_id = %1")
                     .arg(paymentId))
                .value(0);
        return row.join(u'/');
    }

    // Counts up before it answers: with next at 41 the number drawn is 42, and a counter not set
    // beforehand starts at 1. The names asked for collect in drawn, in order.
    ScriptedCounters counters;
    ManualClock clock;
    // The order matters, since a booking without a company is invoiced for the first one listed.
    CompanyRecords companies = companiesWithIds({"1", "a-1 b"});
    // Set by a test that provokes an engine error, so that tear-down does not report it.
    bool errorsExpected = false;
};

TEST_P(InvoiceTest, WorkedExampleBecomesTheInvoiceRow)
{
    // The standard booking has 100,00 at 19 % and 50,00 at 7 %, plus an extra 12,50. Net is 84,03
    // + 46,73 = 130,76, VAT is 15,97 + 3,27 = 19,24, and the amount is 150,00 + 12,50 = 162,50.
    insertBooking(1234, "0", "1");
    counters.next["AI"] = 41;
    Invoice built = invoice();
    EXPECT_EQ(built.createInvoice(QStringLiteral("1234")), "42");
    EXPECT_EQ(built.invoiceId(), "42");
    // The invoice id is drawn first, then the number within the company.
    EXPECT_EQ(counters.drawn, QStringList({"AI", "AI_1"}));

    EXPECT_EQ(count("ai"), 1);
    EXPECT_EQ(recordsOf(invoiceColumn("42", "gross_total")),
              (QList<QStringList>{{"19,00", "100,00", "84,03", "15,97"}, {"7,00", "50,00", "46,73", "3,27"}}));
    const QStringList expected = {"1",      "1",          "150,00", "130,76", "19,24",     "12,50",
                                  "162,50", "1750000000", "0,00",   "162,50", "Gast 1234", "Eigentümer 1234"};
    EXPECT_EQ(
        rows("SELECT company_invoice_id, company_id, gross_amount, gross_amount_net, gross_amount_vat, gross_add, "
             "amount, date_val, payments_val, rem_amount, guest_data, owner_data FROM ai")
            .value(0),
        expected);
    EXPECT_EQ(bookingInvoice(1234), "42");
}

TEST_P(InvoiceTest, SeveralBookingsMakeOneInvoice)
{
    insertBooking(1, "0", "1");
    // The second booking brings a third rate and its own extra charge. The extras add up to 12,50
    // + 7,50 = 20,00, and with 160,00 from the rates the amount is 180,00.
    insertBooking(2, "0", "1", QString(), "7,50",
                  miniTable({"PERCENT", "VAL", "NET", "VAT"}, {{"16", "10,00", "8,62", "1,38"}}));
    Invoice built = invoice();
    EXPECT_EQ(built.createInvoice(QStringList{"1", "2"}), "1");
    // The rates come out in text order, 16 before 19 before 7, although the booking with 19 and 7
    // is given first.
    EXPECT_EQ(recordsOf(invoiceColumn("1", "gross_total")), (QList<QStringList>{{"16,00", "10,00", "8,62", "1,38"},
                                                                                {"19,00", "100,00", "84,03", "15,97"},
                                                                                {"7,00", "50,00", "46,73", "3,27"}}));
    EXPECT_EQ(invoiceColumn("1", "gross_add"), "20,00");
    EXPECT_EQ(invoiceColumn("1", "amount"), "180,00");
    EXPECT_EQ(column("SELECT invoice_id FROM a ORDER BY assignment_id"), QStringList({"1", "1"}));
}

TEST_P(InvoiceTest, PaymentsMoveOntoTheInvoiceAndAreSummed)
{
    // This booking has no extra charge, so the amount is the plain 150,00. Payments of 100,00 and
    // 80,00 overpay it, which leaves a negative remainder of -30,00.
    insertBooking(5, "0", "1", QString(), QString(),
                  miniTable({"PERCENT", "VAL", "NET", "VAT"}, {{"19", "150,00", "126,05", "23,95"}}));
    insertBooking(6, "0", "1");
    insertPayment(1, "100,00", 5, 0, 5);
    insertPayment(2, "80,00", 5, 0, 5);
    insertPayment(3, "20,00", 6, 0, 6); // another booking's
    insertPayment(4, "30,00", 0, 0, 0); // the guest's free payment

    EXPECT_EQ(invoice().createInvoice(QStringLiteral("5")), "1");
    // The payment leaves the booking for the invoice but keeps the booking as its old assignment.
    EXPECT_EQ(payment(1), "0/1/5");
    EXPECT_EQ(payment(2), "0/1/5");
    EXPECT_EQ(payment(3), "6/0/6");
    EXPECT_EQ(payment(4), "0/0/0");
    EXPECT_EQ(invoiceColumn("1", "amount"), "150,00");
    EXPECT_EQ(invoiceColumn("1", "payments_val"), "180,00");
    EXPECT_EQ(invoiceColumn("1", "rem_amount"), "-30,00");

    // Recomputed from scratch every time, through the booking side's interface too.
    mainSql->Execute("UPDATE ai SET payments_val = 'x', rem_amount = 'y'");
    Invoice again = invoice(QStringLiteral("1"));
    again.updatePayments();
    EXPECT_EQ(invoiceColumn("1", "payments_val"), "180,00");
    EXPECT_EQ(invoiceColumn("1", "rem_amount"), "-30,00");
    Invoice viaService = invoice();
    // This object was built without an id; the invoice to update comes from the argument alone.
    static_cast<IBillingService &>(viaService).updateInvoicePayments(QStringLiteral("1"));
    EXPECT_EQ(invoiceColumn("1", "rem_amount"), "-30,00");
}

TEST_P(InvoiceTest, CompaniesNumberTheirInvoicesByTheirOwnCounter)
{
    struct Case {
        QString bookingCompany;
        QStringList companies;
        QString counter;
        QString storedCompany;
    };
    // The counter name takes the company id in capitals and without its blank. An empty company
    // falls back to the first one listed, while an unknown company, or no company at all, ends at
    // "AI_" with an empty company stored.
    const QList<Case> cases = {
        {"a-1 b", {"1", "a-1 b"}, "AI_A-1B", "a-1 b"},
        {"", {"1", "a-1 b"}, "AI_1", "1"},
        {"unbekannt", {"1", "a-1 b"}, "AI_", ""},
        {"", {}, "AI_", ""},
    };
    int booking = 0;
    for (const Case &each : cases) {
        ++booking;
        insertBooking(booking, "0", each.bookingCompany);
        companies = companiesWithIds(each.companies);
        counters.drawn.clear();
        const QString id = invoice().createInvoice(QString::number(booking));
        EXPECT_EQ(counters.drawn, QStringList({"AI", each.counter})) << each.bookingCompany.toStdString();
        EXPECT_EQ(invoiceColumn(id, "company_id"), each.storedCompany) << each.bookingCompany.toStdString();
        EXPECT_EQ(invoiceColumn(id, "company_invoice_id"), QString::number(counters.next[each.counter]));
    }
    // The last two cases share "AI_", so the fourth invoice gets number 2, while the counters of
    // the two real companies each stand at 1.
    EXPECT_EQ(column("SELECT company_invoice_id FROM ai ORDER BY invoice_id"), QStringList({"1", "1", "1", "2"}));
}

TEST_P(InvoiceTest, AnInvoicedBookingWithoutTheMarkerStaysAsItIs)
{
    insertBooking(3, "9", "1");
    insertPayment(1, "10,00", 3, 0, 3);
    Invoice built = invoice();
    EXPECT_EQ(built.createInvoice(QStringLiteral("3")), "");
    EXPECT_EQ(built.invoiceId(), "");
    // With no invoice id held, the update must leave the payment on its booking.
    built.updatePayments();
    EXPECT_EQ(counters.drawn, QStringList());
    EXPECT_EQ(count("ai"), 0);
    EXPECT_EQ(bookingInvoice(3), "9");
    EXPECT_EQ(payment(1), "3/0/3");
}

TEST_P(InvoiceTest, AnImportedBookingHasItsInvoiceRewrittenWithNumbersAndDateKept)
{
    // The stored row deliberately differs from the booking in company, amount and both addresses,
    // so each rewritten column shows. Id, company number and date must survive.
    insertRow(DBTables::AI, {{"N:ID", "57"},
                             {"N:COMPANY_INVOICE_ID", "3"},
                             {"N:DATE", "1000"},
                             {"COMPANY_ID", "1"},
                             {"AMOUNT", "1,00"},
                             {"GUEST_DATA", "alt"},
                             {"OWNER_DATA", "alt"}});
    insertBooking(7, "57", "a-1 b", oldBookingMarker());
    insertPayment(1, "62,50", 7, 0, 7);

    Invoice built = invoice();
    EXPECT_EQ(built.createInvoice(QStringLiteral("7")), "57");
    EXPECT_EQ(counters.drawn, QStringList());
    EXPECT_EQ(count("ai"), 1);
    EXPECT_EQ(
        rows("SELECT invoice_id, company_invoice_id, date_val, company_id, amount, gross_add, guest_data, "
             "owner_data, payments_val, rem_amount FROM ai")
            .value(0),
        QStringList({"57", "3", "1000", "a-1 b", "162,50", "12,50", "Gast 7", "Eigentümer 7", "62,50", "100,00"}));
    EXPECT_EQ(recordsOf(invoiceColumn("57", "gross_total")).size(), 2);
    EXPECT_EQ(bookingInvoice(7), "57");
    EXPECT_EQ(payment(1), "0/57/7");
}

TEST_P(InvoiceTest, AnImportedBookingWithoutInvoiceGetsANewOne)
{
    insertBooking(8, "0", "1", oldBookingMarker());
    EXPECT_EQ(invoice().createInvoice(QStringLiteral("8")), "1");
    EXPECT_EQ(bookingInvoice(8), "1");
}

TEST_P(InvoiceTest, ACounterGivingMinusOneStoresNothing)
{
    // The first pass fails at the invoice id, the second only after that id was drawn. Both must
    // leave booking and payment untouched.
    for (const QString &failing : {QStringLiteral("AI"), QStringLiteral("AI_1")}) {
        insertBooking(1, "0", "1");
        insertPayment(1, "10,00", 1, 0, 1);
        counters.failing = {failing};
        counters.drawn.clear();
        Invoice built = invoice();
        EXPECT_EQ(built.createInvoice(QStringLiteral("1")), "") << failing.toStdString();
        EXPECT_EQ(count("ai"), 0);
        EXPECT_EQ(bookingInvoice(1), "0");
        EXPECT_EQ(payment(1), "1/0/1");
        EXPECT_EQ(counters.drawn.first(), "AI");
        // The next pass inserts the same ids again, so the rows have to go.
        mainSql->Execute("DELETE FROM a");
        mainSql->Execute("DELETE FROM pa");
    }
}

TEST_P(InvoiceTest, IdsThatAreNoBookingNumbersInvoiceNothing)
{
    insertBooking(1, "0", "1");
    for (const QString &id : {QString(), QStringLiteral("0"), QStringLiteral("1 OR 1=1"), QStringLiteral("x")}) {
        // Starting with id 5 shows that a refused call also clears the id held before.
        Invoice built = invoice(QStringLiteral("5"));
        EXPECT_EQ(built.createInvoice(id), "") << id.toStdString();
        EXPECT_EQ(built.invoiceId(), "");
    }
    EXPECT_EQ(counters.drawn, QStringList());
    EXPECT_EQ(count("ai"), 0);
}

TEST_P(InvoiceTest, ARecalculationCreatesWhereNoneIsAndKeepsNumbersWhereOneIs)
{
    insertBooking(1, "0", "1");
    Invoice first = invoice();
    first.writeInvoice({"1"}, true);
    EXPECT_EQ(first.invoiceId(), "1");

    // Amounts change, and a payment is assigned to the booking after the first invoicing.
    mainSql->Execute("UPDATE a SET cure_charge_val = '20,00'");
    insertPayment(1, "50,00", 1, 0, 1);
    // A day later, the date would change if the recalculation took it from the clock. The amount
    // becomes 150,00 + 20,00 = 170,00, and the payment of 50,00 leaves 120,00.
    clock.setCivilSeconds(Now + 86400);
    Invoice recalculated = invoice();
    recalculated.writeInvoice({"1"}, true);
    EXPECT_EQ(recalculated.invoiceId(), "1");
    EXPECT_EQ(counters.drawn, QStringList({"AI", "AI_1"}));
    EXPECT_EQ(
        rows("SELECT invoice_id, company_invoice_id, date_val, amount, payments_val, rem_amount FROM ai").value(0),
        QStringList({"1", "1", "1750000000", "170,00", "50,00", "120,00"}));
    EXPECT_EQ(payment(1), "0/1/1");
}

TEST_P(InvoiceTest, InsideACallersTransactionNoNumberIsDrawn)
{
    insertRow(DBTables::AI, {{"N:ID", "57"}, {"N:COMPANY_INVOICE_ID", "3"}, {"N:DATE", "1000"}, {"AMOUNT", "1,00"}});
    insertBooking(1, "0", "1");
    insertBooking(2, "57", "1");
    {
        // With the caller's transaction open, a booking without an invoice gets none, while
        // booking 2 can be recalculated because invoice 57 already has its numbers.
        KxSqlTransaction transaction(*mainSql);
        Invoice fresh = invoice();
        fresh.writeInvoice({"1"}, true);
        EXPECT_EQ(fresh.invoiceId(), "");
        Invoice recalculated = invoice();
        recalculated.writeInvoice({"2"}, true);
        EXPECT_EQ(recalculated.invoiceId(), "57");
        EXPECT_TRUE(transaction.commit());
    }
    EXPECT_EQ(counters.drawn, QStringList());
    EXPECT_EQ(bookingInvoice(1), "0");
    EXPECT_EQ(invoiceColumn("57", "amount"), "162,50");
}

TEST_P(InvoiceTest, AStatementFailingMidwayLeavesNothingWritten)
{
    insertBooking(1, "0", "1");
    // Without the payment table, invoicing fails at a statement on payments, and the invoice row
    // and the booking's id must not remain.
    ASSERT_TRUE(mainSql->Execute("DROP TABLE pa"));
    errorsExpected = true;
    Invoice built = invoice();
    EXPECT_EQ(built.createInvoice(QStringLiteral("1")), "");
    EXPECT_FALSE(mainErrors.errors().isEmpty());
    EXPECT_EQ(count("ai"), 0);
    EXPECT_EQ(bookingInvoice(1), "0");
}

BRELVO_INSTANTIATE_ENGINE_TESTS(InvoiceTest);

} // namespace
