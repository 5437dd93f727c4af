/*
 * Composes, as plain SQL text, the join and WHERE parts that select the bookings of four lists.
 * Each public function takes its column names from the dictionary, expresses the period through
 * between or overlap, and appends the booking filter. The criteria's ready-made conditions are
 * pasted in unchanged, so each must be empty or bring its own leading AND. No query runs here;
 * besides the text, only joinMask leaves the booking and invoice lists.
 */
#include "reports/BookingListConditions.h"

#include "app/InvoicePrintMark.h"
#include "db/DBAdapter.h"
#include "platform/StrToInt.h"
#include "reports/ResultListBuilder.h"
#include "reports/SearchColumns.h"

namespace {

constexpr qint64 LastSecondOfDay = 86399;

QString column(const DBAdapter &dictionary, DBTable table, const char *key)
{
    return dictionary.getTableName(table) + u'.' + dictionary.getFieldName(table, QString::fromLatin1(key));
}

// Both bounds are inclusive and go into the text unquoted, so from and to must be texts of digits.
QString between(const QString &column, const QString &from, const QString &to)
{
    return column + QStringLiteral(" >= ") + from + QStringLiteral(" AND ") + column + QStringLiteral(" <= ") + to;
}

// Booking and invoice dates carry a time of day: the last day counts up to its last second.
QString endOfDay(const QString &to)
{
    // A last day of 1704067200 becomes 1704153599, which is 23:59:59 of that day.
    return QString::number(SafeStrToInt64(to, 0) + LastSecondOfDay);
}

// The booking overlaps the period: it arrives in it, departs in it, or spans it.
QString overlap(const QString &start, const QString &end, const BookingListCriteria &criteria)
{
    const QString &from = criteria.from;
    const QString &to = criteria.to;
    // AND binds tighter than OR, so this reads as three alternatives. With a period from 10 to 20,
    // a stay from 5 to 25 fails the first two and matches the third, as 5 <= 20 and 25 >= 10. The
    // text has no outer parentheses: a caller that adds further conditions must put them around
    // it.
    return between(start, from, to) + QStringLiteral(" OR ") + between(end, from, to) + QStringLiteral(" OR ") + start +
           QStringLiteral(" <= ") + to + QStringLiteral(" AND ") + end + QStringLiteral(" >= ") + from;
}

// The period on the date basis of a booking column; a list without a selection, or with an entry
// the list lacks, takes the arrival.
QString bookingPeriod(const DBAdapter &dictionary, const BookingListCriteria &criteria)
{
    using namespace BookingListConditions;
    switch (criteria.dateBasis) {
    case Departure:
        return between(column(dictionary, DBTables::AS, "END_DATE"), criteria.from, criteria.to);
    case BookingDate:
        // Arrival and departure compare with 00:00 of the last day; only this basis extends to the
        // day's end.
        return between(column(dictionary, DBTables::AS, "ASSIGNMENT_DATE"), criteria.from, endOfDay(criteria.to));
    // InvoiceDate also ends up here when unprintedInvoices asks, because that list joins no
    // invoices; bookingList handles that value before it calls.
    default:
        return between(column(dictionary, DBTables::AS, "START_DATE"), criteria.from, criteria.to);
    }
}

QString filter(const BookingListCriteria &criteria)
{
    return criteria.bookingFilter.isEmpty() ? QString() : u' ' + criteria.bookingFilter;
}

QString invoiceJoin(quint16 &joinMask)
{
    // The bit is added with OR, so bits the caller has already set survive.
    joinMask |= JoinMask::bitOf(QStringLiteral("ai"));
    return QString::fromUtf8(SearchColumns::JoinInvoices) + u' ';
}

} // namespace

namespace BookingListConditions {

QString bookingList(const DBAdapter &dictionary, const BookingListCriteria &criteria, quint16 &joinMask)
{
    QString join;
    QString period;
    // Only the invoice date needs the invoice table; the other bases leave joinMask untouched.
    if (criteria.dateBasis == InvoiceDate) {
        join = invoiceJoin(joinMask);
        period = between(dictionary.getFullFieldName(DBTables::AI, QStringLiteral("DATE")), criteria.from,
                         endOfDay(criteria.to));
    } else {
        period = bookingPeriod(dictionary, criteria);
    }
    // The period is a plain AND chain on every basis, so it can stand here without parentheses.
    return join + QStringLiteral(" WHERE ") + column(dictionary, DBTables::AS, "TYPE") + QStringLiteral(" = '1' ") +
           filter(criteria) + QStringLiteral(" AND ") + period + criteria.companyCondition;
}

QString invoiceList(const DBAdapter &dictionary, const BookingListCriteria &criteria, quint16 &joinMask)
{
    const QString start = dictionary.getFullFieldName(DBTables::AS, QStringLiteral("START_DATE"));
    const QString end = dictionary.getFullFieldName(DBTables::AS, QStringLiteral("END_DATE"));
    const QString cancelDate = column(dictionary, DBTables::AI, "CANCEL_DATE");
    const QString invoice = column(dictionary, DBTables::AI, "ID");
    // Without the parentheses around the overlap, the conditions after it would bind to its last
    // alternative only. A cancel date of NULL or 0 both count as not cancelled.
    return invoiceJoin(joinMask) + QStringLiteral("WHERE (") + overlap(start, end, criteria) + u')' +
           criteria.startsNear + QStringLiteral(" AND (") + cancelDate + QStringLiteral(" IS NULL OR ") + cancelDate +
           QStringLiteral(" = 0) AND (") + invoice + QStringLiteral(" IS NOT NULL OR ") + invoice +
           QStringLiteral(" != 0)") + filter(criteria) + criteria.companyCondition;
}

QString guestStays(const DBAdapter &dictionary, const BookingListCriteria &criteria)
{
    return QStringLiteral("WHERE (") +
           overlap(column(dictionary, DBTables::AS, "START_DATE"), column(dictionary, DBTables::AS, "END_DATE"),
                   criteria) +
           u')' + criteria.startsNear + QStringLiteral(" AND ") + column(dictionary, DBTables::AS, "TYPE") +
           QStringLiteral("='1'") + filter(criteria);
}

QString unprintedInvoices(const DBAdapter &dictionary, const BookingListCriteria &criteria)
{
    // Bookings without an invoice, and those whose invoice was sent to print and not printed.
    const QString invoice = column(dictionary, DBTables::AS, "INVOICE_ID");
    // A subselect instead of a join keeps one row per booking and leaves the list without a
    // joinMask bit.
    const QString notPrinted = QStringLiteral("SELECT ") + column(dictionary, DBTables::AI, "ID") +
                               QStringLiteral(" FROM ") + dictionary.getTableName(DBTables::AI) +
                               QStringLiteral(" WHERE ") + column(dictionary, DBTables::AI, "PRINTED") +
                               QStringLiteral(" = '") + QLatin1String(InvoicePrintMark::NotPrinted) + u'\'';
    // The three invoice alternatives share one pair of parentheses, so the type and the period
    // apply to each of them.
    return QStringLiteral("WHERE ") + column(dictionary, DBTables::AS, "TYPE") + QStringLiteral(" = '1' AND (") +
           invoice + QStringLiteral(" IS NULL OR ") + invoice + QStringLiteral(" = 0 OR ") + invoice +
           QStringLiteral(" IN (") + notPrinted + QStringLiteral(")) AND (") + bookingPeriod(dictionary, criteria) +
           u')' + filter(criteria);
}

} // namespace BookingListConditions
