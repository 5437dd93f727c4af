/*
 * Checks a payment list in three separate stages: merging payments into bookings, laying bookings
 * out as table rows, and building the SQL text. Merging works on a map keyed by booking number,
 * where each payment raises the paid total, lowers the rest and extends a description, so the
 * order of the calls shows in the result. The row tests start from ready-made entries and the
 * statement tests only compare text, so no stage here relies on another's output.
 */
#include "db/DBAdapter.h"
#include "platform/CivilTime.h"
#include "reports/PaymentListRows.h"
#include "reports/PaymentListStatements.h"
#include "reports/PaymentMerge.h"

#include <gtest/gtest.h>

namespace {

QString seconds(int year, int month, int day)
{
    return QString::number(civilSecondsOf(QDate(year, month, day)));
}

// The two payments of the worked example: made when the test runs, not before the dates are set up.
PaymentValues first()
{
    // The values are positional: amount paid, booking total, payment number, voucher, kind of
    // payment, date. Paying 150 of 500 leaves 350 open.
    return {"150", "500", "42", "A-17", "Bar", seconds(2007, 1, 5)};
}

PaymentValues second()
{
    return {"350", "500", "43", "", "Überweisung", seconds(2007, 1, 20)};
}

BookingEntry merged(const PaymentDetailParts &parts, const QList<PaymentValues> &payments)
{
    BookingMap bookings;
    bookings["10"].payments = "0,00";
    for (const PaymentValues &payment : payments)
        mergePayment(bookings, "10", payment, parts);
    return bookings["10"];
}

TEST(PaymentMerge, SumsThePaymentsAndDescribesThemInOrder)
{
    const BookingEntry once = merged({}, {first()});
    EXPECT_EQ(once.payments, "150,00");
    EXPECT_EQ(once.asAmount, "500,00");
    EXPECT_EQ(once.remAmount, "350,00");
    EXPECT_EQ(once.paymentDetails, "Datum: 05.01.2007 Betrag: 150,00 Art: Bar BelegNr: A-17 Nr: 42");

    // Default parts switch on every part and the break. The paid total is 150 + 350 = 500 and the
    // rest 500 - 500 = 0.
    const BookingEntry twice = merged({}, {first(), second()});
    EXPECT_EQ(twice.payments, "500,00");
    EXPECT_EQ(twice.remAmount, "0,00");
    // Number, voucher, kind and date are those of the payment merged last, and even an empty
    // voucher replaces the earlier one. Only the description keeps both payments.
    EXPECT_EQ(twice.paymentId, "43");
    EXPECT_EQ(twice.paymentVoucherId, "");
    EXPECT_EQ(twice.paymentType, "Überweisung");
    EXPECT_EQ(twice.paymentDate, "20.01.2007");
    EXPECT_EQ(twice.paymentDetails, "Datum: 05.01.2007 Betrag: 150,00 Art: Bar BelegNr: A-17 Nr: 42, ;"
                                    "Datum: 20.01.2007 Betrag: 350,00 Art: Überweisung BelegNr:  Nr: 43");
}

TEST(PaymentMerge, TheCheckBoxesChooseThePartsAndTheBreak)
{
    // The first flag switches the date, the second the amount, the fifth the number and the last
    // the break. A part that is off still leaves its separating blank, so four extra blanks
    // precede "Nr: 43", while blanks at the very start of the text are dropped.
    struct Case {
        const char *name;
        PaymentDetailParts parts;
        const char *details;
    } cases[] = {
        {"only the number", {false, false, false, false, true, false}, "Nr: 42,     Nr: 43"},
        {"nothing", {false, false, false, false, false, true}, ""},
        {"without break", {true, false, false, false, false, false}, "Datum: 05.01.2007    , Datum: 20.01.2007    "},
        {"amount and break", {false, true, false, false, false, true}, "Betrag: 150,00   , ; Betrag: 350,00   "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(merged(c.parts, {first(), second()}).paymentDetails, QString::fromUtf8(c.details)) << c.name;
}

TEST(PaymentMerge, UnreadableValuesCountAsZeroAndOverpaymentGoesNegative)
{
    // The missing amount counts 0, and "1.234,50 EUR" is read as 1234.50, with the point taken as
    // a thousands separator. The rest is 100 - 1234.50 = -1134.50 and is not cut off at zero. An
    // empty date counts as second 0.
    const BookingEntry entry = merged({}, {{"", "100,00", "7", "", "", ""}, {"1.234,50 EUR", "100", "8", "", "", "x"}});
    EXPECT_EQ(entry.payments, "1234,50");
    EXPECT_EQ(entry.remAmount, "-1134,50");
    EXPECT_TRUE(entry.paymentDetails.startsWith("Datum: 01.01.1970 Betrag: 0,00"))
        << entry.paymentDetails.toStdString();

    // A payment of a booking the map does not hold yet gets an entry of its own.
    BookingMap bookings;
    mergePayment(bookings, "5", first(), {});
    // This has to be asked before the subscripts below, since operator[] would itself insert a
    // missing key.
    ASSERT_TRUE(bookings.contains("5"));
    EXPECT_EQ(bookings["5"].payments, "150,00");
    EXPECT_EQ(bookings["5"].aid, "");
}

TEST(PaymentMerge, SecondsBeyond2038StayDates)
{
    // A signed 32-bit count of seconds ends in January 2038, so the date survives only if the text
    // is read into a wider type.
    const BookingEntry entry = merged({}, {{"1", "1", "1", "", "", seconds(2040, 2, 29)}});
    EXPECT_EQ(entry.paymentDate, "29.02.2040");
}

BookingEntry paidEntry(const QString &id, const QString &paid)
{
    BookingEntry entry;
    entry.aid = id;
    entry.payments = paid;
    entry.asAmount = paid;
    entry.remAmount = "0,00";
    return entry;
}

TEST(PaymentListRows, SumsTheShownAmountsExactly)
{
    BookingMap bookings;
    for (int id = 1; id <= 100; ++id)
        bookings.insert(QString::number(id), paidEntry(QString::number(id), "1234,56"));
    // Zahlungsbetrag first, then Buchungsnummer and Gast.
    const ResultTable table = PaymentListRows::build(bookings, {6, 3, 9});
    // 100 booking rows plus a closing block of three, with the sum last: 100 x 1234.56 =
    // 123456.00, without gathered rounding errors.
    ASSERT_EQ(table.rows.size(), 103);
    EXPECT_EQ(table.rows[0].caption, "1234,56");
    EXPECT_EQ(table.rows[100].caption, "");
    EXPECT_EQ(table.rows[101].subItems, QStringList());
    EXPECT_EQ(table.rows[102].caption, "Summe:123456,00");
    EXPECT_EQ(table.rows[102].subItems, (QStringList{"-", "-"}));
    EXPECT_EQ(table.columns[0].caption, "Zahlungsbetrag");
    EXPECT_EQ(table.columns[0].tag, 4);
    EXPECT_EQ(table.columns[0].width, 100);
}

TEST(PaymentListRows, CellsOfEmptyAndUnreadableTexts)
{
    BookingMap bookings;
    bookings.insert("9", BookingEntry{});
    bookings["9"].aid = "neun";
    // The first chosen column becomes the caption and the others the sub items, in the order
    // given, so six columns make five sub items.
    const ResultTable table = PaymentListRows::build(bookings, {8, 1, 3, 4, 5, 6});
    ASSERT_EQ(table.rows.size(), 4);
    const ResultRow &row = table.rows[0];
    // An empty amount reads "0" as the first cell and "0,00" further on; no date reads 1.1.1970.
    EXPECT_EQ(row.caption, "0");
    EXPECT_EQ(row.subItems, (QStringList{"01.01.1970", "neun", " - ", " - ", "0,00"}));
    // data holds the booking number as an integer. "neun" cannot be read as one and gives -1,
    // unlike the 0 of a table without that column.
    EXPECT_EQ(row.data, -1);
    EXPECT_EQ(table.rows[3].caption, "Summe:0,00");
    EXPECT_EQ(table.rows[3].subItems, (QStringList{"-", "-", "-", "-", "0,00"}));

    // Without the booking number the rows carry no booking.
    bookings["9"].aid = "9";
    EXPECT_EQ(PaymentListRows::build(bookings, {0}).rows[0].data, 0);
    EXPECT_EQ(PaymentListRows::build(bookings, {3}).rows[0].data, 9);
    // No booking: no rows and no sum block.
    EXPECT_TRUE(PaymentListRows::build(BookingMap{}, {0, 6}).rows.isEmpty());
}

TEST(PaymentListRows, RowsFollowTheKeysByteWise)
{
    BookingMap bookings;
    for (const char *id : {"9", "100", "10", "101"})
        bookings.insert(id, paidEntry(id, "1,00"));
    // The keys are compared as texts: "10" comes before its extension "100", and "9" comes last
    // because '9' is greater than '1'.
    const ResultTable table = PaymentListRows::build(bookings, {3});
    QStringList ids;
    for (int row = 0; row < 4; ++row)
        ids << table.rows[row].caption;
    EXPECT_EQ(ids, (QStringList{"10", "100", "101", "9"}));
}

TEST(PaymentListStatements, TheSelectionByDateBasis)
{
    const QString company = " AND (a.company_id='2') ";
    const QString from = seconds(2025, 3, 1);
    const QString to = seconds(2025, 3, 31);
    // The end value is the start of the last day, and 24 * 3600 - 1 = 86399 seconds more reach its
    // final second. Bases 2 and 3 need this to include times during that day.
    const QString lastSecond = QString::number(to.toLongLong() + 86399);
    const struct {
        int basis;
        QString date;
    } cases[] = {
        {0, "(a.start_date >= " + from + " AND a.start_date <= " + to + ")"},
        {-1, "(a.start_date >= " + from + " AND a.start_date <= " + to + ")"},
        {1, "(end_date >= " + from + " AND end_date <= " + to + ")"},
        {2, "(a.assignment_date >= " + from + " AND a.assignment_date <= " + lastSecond + ")"},
        {3, "(date_val >= " + from + " AND date_val <= " + lastSecond + ")"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PaymentListStatements::selection(DBAdapter::getInstance(), {c.basis, from, to, company}),
                  " WHERE (a.type_val = '1') AND " + c.date + company)
            << c.basis;
}

TEST(PaymentListStatements, TheThreeStatements)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString where = " WHERE (a.type_val = '1') AND (x)";
    // The LEFT JOINs keep bookings without a matching guest, object or invoice. The filter is
    // appended straight after the selection, so it must bring its own AND.
    const SelectParts bookings = PaymentListStatements::bookings(dictionary, where, " AND a.owner = '5'");
    EXPECT_EQ(bookings.table, "a");
    EXPECT_EQ(bookings.fields, "a.start_date,a.end_date,a.assignment_id,a.invoice_id,a.amount,ai.payments_val,"
                               "ai.rem_amount,ai.invoice_id,ai.date_val,ro.name AS roname,cu.name AS cuname,"
                               "cu.firstname AS cufirstname");
    EXPECT_EQ(bookings.condition,
              " LEFT JOIN cu ON a.customer = cu.guest_id LEFT JOIN ro ON a.rentobject = ro.rentobject_id"
              " LEFT JOIN ai ON a.invoice_id = ai.invoice_id" +
                  where + "  AND a.owner = '5' ORDER BY a.assignment_id,a.start_date");

    // The INNER JOIN drops payments whose booking does not exist. Both tables have an amount, so
    // the aliases are needed to tell them apart.
    const SelectParts linked = PaymentListStatements::linkedPayments(dictionary, where, "");
    EXPECT_EQ(linked.table, "pa");
    EXPECT_EQ(linked.fields, "pa.assignment_id,pa.payment_id,pa.voucher_id,pa.methodofpayment,pa.payment_date,"
                             "pa.amount AS paamount,a.amount AS asamount");
    EXPECT_EQ(linked.condition, " INNER JOIN a ON pa.assignment_id = a.assignment_id LEFT JOIN ai ON a.invoice_id = "
                                "ai.invoice_id" +
                                    where +
                                    "  AND pa.assignment_id IS NOT NULL AND pa.assignment_id != '0' AND "
                                    "pa.assignment_id != 0 ");

    // Takes payments whose booking number is NULL or 0 and finds the booking through the invoice.
    // The linked payments need a number other than 0, so no payment can match both statements and
    // be counted twice.
    const SelectParts invoice = PaymentListStatements::invoicePayments(dictionary, where, "");
    EXPECT_EQ(invoice.table, "a");
    EXPECT_EQ(invoice.fields, "pa.amount AS paamount,pa.payment_id,pa.voucher_id,pa.methodofpayment,pa.payment_date,"
                              "pa.invoice_id AS painv,pa.assignment_id AS paasid,a.assignment_id,a.amount AS asamount");
    EXPECT_EQ(invoice.condition,
              " INNER JOIN pa ON pa.invoice_id = a.invoice_id AND a.invoice_id != 0 LEFT JOIN ai ON a.invoice_id = "
              "ai.invoice_id" +
                  where +
                  "  AND COALESCE(pa.assignment_id, 0) = 0 AND (a.assignment_id IS NOT NULL "
                  "AND a.assignment_id != '0') ");
}

} // namespace
