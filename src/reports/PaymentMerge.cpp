/*
 * Adds one payment to the entry of its booking: first the amounts and the payment's own fields,
 * then a piece of text in the details. A payment of a collective invoice that counts under another
 * booking goes the same way with amount 0 and leaves a note instead of a description. An entry
 * holds the fields of its latest payment, while payments and paymentDetails grow with each one.
 */
#include "reports/PaymentMerge.h"

#include "app/Conversions.h"
#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"

namespace {

QString amountText(const QString &text)
{
    return NumberFormat::twoDecimals(SafeStrToFloat(text, 0));
}

void appendBlankAfterText(QString &details)
{
    // Runs after a part that is switched off too, so amount and number alone stand three blanks
    // apart.
    if (!details.isEmpty())
        details += u' ';
}

void separateFromPrevious(const PaymentDetailParts &parts, QString &details)
{
    if (!details.isEmpty()) {
        details += QStringLiteral(", ");
        if (parts.lineBreak)
            details += u';';
    }
}

void describe(const BookingEntry &entry, const QString &amount, const PaymentDetailParts &parts, QString &details)
{
    separateFromPrevious(parts, details);
    if (parts.date)
        details += QStringLiteral("Datum: ") + entry.paymentDate;
    appendBlankAfterText(details);
    if (parts.amount)
        details += QStringLiteral("Betrag: ") + amountText(amount);
    appendBlankAfterText(details);
    if (parts.type)
        details += QStringLiteral("Art: ") + entry.paymentType;
    appendBlankAfterText(details);
    if (parts.voucherNumber)
        details += QStringLiteral("BelegNr: ") + entry.paymentVoucherId;
    appendBlankAfterText(details);
    if (parts.number)
        details += QStringLiteral("Nr: ") + entry.paymentId;
}

void takePayment(BookingEntry &entry, const PaymentValues &payment)
{
    // The order matters: remAmount is worked out from the two texts set just before. With a
    // booking amount of 300, payments of 100 and then 50 leave 200 and then 150.
    entry.payments = NumberFormat::twoDecimals(SafeStrToFloat(payment.amount, 0) + SafeStrToFloat(entry.payments, 0));
    entry.asAmount = amountText(payment.bookingAmount);
    entry.remAmount = NumberFormat::twoDecimals(SafeStrToFloat(entry.asAmount, 0) - SafeStrToFloat(entry.payments, 0));
    entry.paymentId = payment.id;
    entry.paymentVoucherId = payment.voucherId;
    entry.paymentType = payment.type;
    // Seconds in 64 bits: dates beyond January 2038 stay dates.
    entry.paymentDate = shortDateText(civilDate(SafeStrToInt64(payment.date, 0)));
}

} // namespace

void mergePayment(BookingMap &bookings, const QString &key, const PaymentValues &payment,
                  const PaymentDetailParts &parts)
{
    BookingEntry &entry = bookings[key];
    takePayment(entry, payment);
    // Must follow takePayment, as the description reads the date, type and numbers from the entry.
    // The amount is passed separately because the entry keeps just the total.
    describe(entry, payment.amount, parts, entry.paymentDetails);
}

void mergeCollectivePaymentNote(BookingMap &bookings, const QString &key, const PaymentValues &payment,
                                const QString &invoice, const PaymentDetailParts &parts)
{
    BookingEntry &entry = bookings[key];
    PaymentValues shownElsewhere = payment;
    // Amount 0 leaves the paid total as it is, while the remaining amount and the payment's fields
    // are still updated.
    shownElsewhere.amount = QStringLiteral("0");
    takePayment(entry, shownElsewhere);
    const QString note = QStringLiteral("Sammelrechnung ") + invoice;
    // Several payments on the same invoice in a row leave a single note.
    if (entry.paymentDetails.endsWith(note))
        return;
    separateFromPrevious(parts, entry.paymentDetails);
    entry.paymentDetails += note;
}
