/*
 * Checks what cancelling an invoice writes and returns, and which document template is chosen for
 * it. The tests start from the rows the fixture has inserted, call cancel() with a booking and a
 * reason, and read invoice, booking and payments back from the database. A cancellation returns
 * the invoice's number; where nothing was cancelled the number is -1 and the rows must be as
 * before. The last test covers findDocument(), which looks in the rental object's own list before
 * the global one.
 */
#include "CancellationTest.h"

namespace {

class InvoiceCancellationTest : public CancellationTest {};

// Payment 1 goes from "0/17/5" to "5/0/5" because its old assignment names booking 5, and payment
// 2 from "0/17/0" to "0/0/0" because it names none.
TEST_P(InvoiceCancellationTest, CancellingInvoice17)
{
    EXPECT_EQ(cancellation->cancel(5, "Gast storniert").invoiceId, 17);
    EXPECT_EQ(cancelColumns(), QStringList({"5", "Gast storniert", "1750000000"}));
    EXPECT_EQ(bookingInvoice(5), "0");
    // Back to the booking it came from, or free again; the others untouched.
    EXPECT_EQ(payments(), QStringList({"5/0/5", "0/0/0", "0/18/6", "0/0/0", "6/0/6"}));
    // The row keeps its numbers and amounts.
    EXPECT_EQ(rows("SELECT company_invoice_id, date_val, amount, payments_val, rem_amount FROM ai").value(0),
              QStringList({"4", "1000", "162,50", "150,00", "12,50"}));
    // Booking 6 is on another invoice and shows that only the cancelled number is taken off.
    EXPECT_EQ(bookingInvoice(6), "18");
}

// Characters are counted as the user typed them. The line break counts as two: 14 for "Gast
// storniert", 2 for the break and 14 for "wegen Krankhei" make 30. An umlaut or a quote counts as
// one, and a single space is kept as it is.
TEST_P(InvoiceCancellationTest, TheReasonIsKeptToThirtyCharacters)
{
    const QList<std::pair<QString, QString>> cases = {
        {" ", " "},
        {"Gast storniert\r\nwegen Krankheit im Urlaub", "Gast storniert\r\nwegen Krankhei"},
        {"123456789012345678901234567890123456789012345", "123456789012345678901234567890"},
        {"Gäste mit 'Apostroph' und \"Zitat\"; ok", "Gäste mit 'Apostroph' und \"Zit"},
    };
    for (const auto &[reason, stored] : cases) {
        // Each cancellation sets the booking's number to 0, so it is put back on invoice 17 before
        // the next reason is tried.
        mainSql->Execute("UPDATE a SET invoice_id = 17 WHERE assignment_id = 5");
        EXPECT_EQ(cancellation->cancel(5, reason).invoiceId, 17);
        EXPECT_EQ(cancelColumns().value(1), stored);
    }
}

TEST_P(InvoiceCancellationTest, WhatIsNotThereIsNotCancelled)
{
    using Result = InvoiceCancellation::Result;
    // No booking: nothing written.
    const InvoiceCancellation::Outcome noBooking = cancellation->cancel(99, "weg");
    // A missing booking and one without an invoice both return -1, so only the result tells them
    // apart.
    EXPECT_EQ(noBooking.result, Result::BookingGone);
    EXPECT_EQ(noBooking.invoiceId, -1);
    expectNothingCancelled();
    // A booking without invoice only gets its "0" again.
    for (const char *invoiceId : {"0", "NULL"}) {
        SCOPED_TRACE(invoiceId);
        insertBooking(7, invoiceId, "1");
        const InvoiceCancellation::Outcome noInvoice = cancellation->cancel(7, "nichts");
        EXPECT_EQ(noInvoice.result, Result::AlreadyCancelled);
        EXPECT_EQ(noInvoice.invoiceId, -1);
        // NULL and 0 both mean no invoice, and both read "0" afterwards.
        EXPECT_EQ(bookingInvoice(7), "0");
        expectNothingCancelled();
        // Frees the id 7, which the next round inserts again.
        ASSERT_TRUE(mainSql->Execute("DELETE FROM a WHERE assignment_id = 7"));
    }
}

// The hook changes the booking in the middle of cancel(), after the call has begun. The booking
// now holds 30 instead of 17, so cancel() has to give up: it returns -1, leaves the 30 alone and
// touches neither invoice 17 nor its payments.
TEST_P(InvoiceCancellationTest, ABookingReInvoicedByAnotherSessionBeforeTheClaimIsLeftAlone)
{
    ErrorRecorder otherErrors;
    std::unique_ptr<KxSQL> other = connect(otherErrors);
    cancellation->setBeforeClaimHook([&] {
        // The other workstation cancels invoice 17 and invoices the booking anew as 30.
        ASSERT_TRUE(other->Execute("UPDATE a SET invoice_id = 30 WHERE assignment_id = 5"));
    });
    EXPECT_EQ(cancellation->cancel(5, "zu spät").invoiceId, -1);
    EXPECT_EQ(bookingInvoice(5), "30");
    expectNothingCancelled();
    EXPECT_EQ(otherErrors.tags(), QStringList());
}

TEST_P(InvoiceCancellationTest, AStatementFailingMidwayLeavesEverythingUnchanged)
{
    ASSERT_TRUE(mainSql->Execute("DROP TABLE pa"));
    // Set before the call, as TearDown would otherwise report the error caused on purpose as a
    // failure.
    errorsExpected = true;
    EXPECT_EQ(cancellation->cancel(5, "Fehler").invoiceId, -1);
    EXPECT_FALSE(mainErrors.errors().isEmpty());
    // Checked one by one, because expectNothingCancelled() reads the payment table, which is gone
    // here.
    EXPECT_EQ(bookingInvoice(5), "17");
    EXPECT_EQ(cancelColumns().value(1), "");
}

// An entry of the wanted type in the rental object's list wins. An object without such an entry,
// with an empty list or not found at all leads to the global list.
TEST_P(InvoiceCancellationTest, TemplatesComeFromTheRentalObjectElseFromTheGlobalList)
{
    const QString type = "Rechnung-Stornieren";
    // The two entries of one type show how they combine: the later path replaces the earlier one,
    // but the later empty copies field leaves the 2 in place.
    insertRentObject("Haus O'Hara", documentList({{"Storno A", type, "/vorlagen/a.sxw", "2"},
                                                  {"Vertrag", "Mietvertrag", "/vorlagen/v.sxw", "5"},
                                                  {"Storno B", type, "/vorlagen/b.sxw", ""}}));
    insertRentObject("Haus Ohne", documentList({{"Vertrag", "Mietvertrag", "/vorlagen/v.sxw", "5"}}));
    insertRentObject("Haus Klein",
                     documentList({{"storno", type, "/vorlagen/k.sxw", "3"}}, {"name", "TYPE", "pfad", "KOPIEN"}));
    insertRentObject("Haus Leer", QString());
    insertGlobalTemplate(type, "/global/storno.sxw", "1");
    insertGlobalTemplate("Rechnung", "/global/rechnung.sxw", "4");

    struct Case {
        QString rentObject;
        QString type;
        QString path;
        int copies;
    };
    // The names with apostrophes must be compared as plain text: one finds its own object and the
    // other finds none. A type found in neither list gives an empty path and 0 copies.
    const QList<Case> cases = {
        {"Haus O'Hara", type, "/vorlagen/b.sxw", 2}, // the last entry's path, the copies of the one before
        {"Haus Ohne", type, "/global/storno.sxw", 1},
        {"Haus Klein", type, "/vorlagen/k.sxw", 3}, // field names in any case
        {"Haus Leer", type, "/global/storno.sxw", 1},
        {"Unbekannt' OR '1'='1", type, "/global/storno.sxw", 1},
        {"Haus O'Hara", "Gibt es nicht", "", 0},
    };
    for (const Case &each : cases) {
        const InvoiceCancellation::DocumentTemplate found = cancellation->findDocument(each.rentObject, each.type);
        EXPECT_EQ(found.path, each.path) << each.rentObject.toStdString();
        EXPECT_EQ(found.copies, each.copies) << each.rentObject.toStdString();
    }
}

BRELVO_INSTANTIATE_ENGINE_TESTS(InvoiceCancellationTest);

} // namespace
