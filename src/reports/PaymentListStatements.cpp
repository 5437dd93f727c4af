#include "reports/PaymentListStatements.h"

#include "db/DBAdapter.h"
#include "db/DBTable.h"
#include "platform/CivilTime.h"
#include "platform/StrToInt.h"

namespace PaymentListStatements {

namespace {

enum DateBasis { Arrival = 0, Departure = 1, BookingDate = 2, InvoiceDate = 3 };

// Names as the statements write them: a table, a bare column, a qualified one.
class Names {
public:
    explicit Names(const DBAdapter &dictionary) : m_dictionary(dictionary) {}

    QString table(DBTable table) const { return m_dictionary.getTableName(table); }
    QString bare(DBTable table, const char *key) const
    {
        return m_dictionary.getFieldName(table, QString::fromLatin1(key));
    }
    QString qualified(DBTable table, const char *key) const { return this->table(table) + u'.' + bare(table, key); }

private:
    const DBAdapter &m_dictionary;
};

// "(column >= F AND column <= T)".
QString between(const QString &column, const QString &from, const QString &to)
{
    return u'(' + column + QStringLiteral(" >= ") + from + QStringLiteral(" AND ") + column + QStringLiteral(" <= ") +
           to + u')';
}

// Booking dates and invoice dates carry a time of day: the last day counts up to its last second.
QString endOfDay(const QString &dayStart)
{
    const int64_t seconds = SafeStrToInt64(dayStart, -1);
    return seconds < 0 ? dayStart : QString::number(seconds + SecondsPerDay - 1);
}

QString datePart(const Names &names, const PaymentListChoice &choice)
{
    switch (choice.dateBasis) {
    case Departure:
        return between(names.bare(DBTables::AS, "END_DATE"), choice.from, choice.to);
    case BookingDate:
        return between(QStringLiteral("a.assignment_date"), choice.from, endOfDay(choice.to));
    case InvoiceDate:
        return between(names.bare(DBTables::AI, "DATE"), choice.from, endOfDay(choice.to));
    default:
        return between(names.qualified(DBTables::AS, "START_DATE"), choice.from, choice.to);
    }
}

// "<kind> table ON left = right", kind spelled with its spaces.
QString join(const char *kind, const QString &table, const QString &left, const QString &right)
{
    return QLatin1String(kind) + table + QStringLiteral(" ON ") + left + QStringLiteral(" = ") + right;
}

QString leftJoin(const QString &table, const QString &left, const QString &right)
{
    return join(" LEFT JOIN ", table, left, right);
}

QString innerJoin(const QString &table, const QString &left, const QString &right)
{
    return join(" INNER JOIN ", table, left, right);
}

} // namespace

QString selection(const DBAdapter &dictionary, const PaymentListChoice &choice)
{
    const Names names(dictionary);
    return QStringLiteral(" WHERE (") + names.qualified(DBTables::AS, "TYPE") + QStringLiteral(" = '1') AND ") +
           datePart(names, choice) + choice.companyCondition;
}

SelectParts bookings(const DBAdapter &dictionary, const QString &selection, const QString &bookingFilter)
{
    const Names n(dictionary);
    const QStringList fields{n.qualified(DBTables::AS, "START_DATE"),
                             n.qualified(DBTables::AS, "END_DATE"),
                             n.qualified(DBTables::AS, "ID"),
                             n.qualified(DBTables::AS, "INVOICE_ID"),
                             n.qualified(DBTables::AS, "AMOUNT"),
                             n.qualified(DBTables::AI, "PAYMENTS_VAL"),
                             n.qualified(DBTables::AI, "REM_AMOUNT"),
                             n.qualified(DBTables::AI, "ID"),
                             n.qualified(DBTables::AI, "DATE"),
                             n.qualified(DBTables::RO, "NAME") + QStringLiteral(" AS roname"),
                             n.qualified(DBTables::CU, "NAME") + QStringLiteral(" AS cuname"),
                             n.qualified(DBTables::CU, "FIRSTNAME") + QStringLiteral(" AS cufirstname")};
    const QString condition =
        leftJoin(n.table(DBTables::CU), n.qualified(DBTables::AS, "CUSTOMER"), n.qualified(DBTables::CU, "ID")) +
        leftJoin(n.table(DBTables::RO), n.qualified(DBTables::AS, "RENTOBJECT"), n.qualified(DBTables::RO, "ID")) +
        leftJoin(n.table(DBTables::AI), n.qualified(DBTables::AS, "INVOICE_ID"), n.qualified(DBTables::AI, "ID")) +
        selection + u' ' + bookingFilter + QStringLiteral(" ORDER BY ") + n.qualified(DBTables::AS, "ID") + u',' +
        n.qualified(DBTables::AS, "START_DATE");
    return {n.table(DBTables::AS), fields.join(u','), condition};
}

SelectParts linkedPayments(const DBAdapter &dictionary, const QString &selection, const QString &bookingFilter)
{
    const Names n(dictionary);
    const QString link = n.qualified(DBTables::PA, "ASSIGNMENT_ID");
    const QStringList fields{link,
                             n.qualified(DBTables::PA, "ID"),
                             n.qualified(DBTables::PA, "VOUCHER_ID"),
                             n.qualified(DBTables::PA, "PAY_TYPE"),
                             n.qualified(DBTables::PA, "DATE"),
                             n.qualified(DBTables::PA, "AMOUNT") + QStringLiteral(" AS paamount"),
                             n.qualified(DBTables::AS, "AMOUNT") + QStringLiteral(" AS asamount")};
    // Joined inner: the selection asks for the booking's type, which no payment without its booking
    // meets, and Firebird reads a left join from its left side, every payment of the history.
    const QString condition =
        innerJoin(n.table(DBTables::AS), link, n.qualified(DBTables::AS, "ID")) +
        leftJoin(n.table(DBTables::AI), n.qualified(DBTables::AS, "INVOICE_ID"), n.qualified(DBTables::AI, "ID")) +
        selection + u' ' + bookingFilter + QStringLiteral(" AND ") + link + QStringLiteral(" IS NOT NULL AND ") + link +
        QStringLiteral(" != '0' AND ") + link + QStringLiteral(" != 0 ");
    return {n.table(DBTables::PA), fields.join(u','), condition};
}

SelectParts invoicePayments(const DBAdapter &dictionary, const QString &selection, const QString &bookingFilter)
{
    const Names n(dictionary);
    const QString link = n.qualified(DBTables::PA, "ASSIGNMENT_ID");
    const QString invoice = n.qualified(DBTables::PA, "INVOICE_ID");
    const QString bookingInvoice = n.qualified(DBTables::AS, "INVOICE_ID");
    const QString booking = n.qualified(DBTables::AS, "ID");
    const QStringList fields{n.qualified(DBTables::PA, "AMOUNT") + QStringLiteral(" AS paamount"),
                             n.qualified(DBTables::PA, "ID"),
                             n.qualified(DBTables::PA, "VOUCHER_ID"),
                             n.qualified(DBTables::PA, "PAY_TYPE"),
                             n.qualified(DBTables::PA, "DATE"),
                             invoice + QStringLiteral(" AS painv"),
                             link + QStringLiteral(" AS paasid"),
                             booking,
                             n.qualified(DBTables::AS, "AMOUNT") + QStringLiteral(" AS asamount")};
    // From the bookings of the period to the payments of their invoices: the payments without a
    // booking link lie all over the history, and reading them first, by the index of links,
    // would read every one of them. The link is tested in a form no index serves: a NULL link
    // counts as 0, and the integer column holds a '0' as 0. A booking without an invoice has
    // none to pay: joined by its invoice 0 it would meet every free payment of the history.
    const QString condition =
        innerJoin(n.table(DBTables::PA), invoice, bookingInvoice) + QStringLiteral(" AND ") + bookingInvoice +
        QStringLiteral(" != 0") + leftJoin(n.table(DBTables::AI), bookingInvoice, n.qualified(DBTables::AI, "ID")) +
        selection + u' ' + bookingFilter + QStringLiteral(" AND COALESCE(") + link + QStringLiteral(", 0) = 0 AND (") +
        booking + QStringLiteral(" IS NOT NULL AND ") + booking + QStringLiteral(" != '0') ");
    return {n.table(DBTables::AS), fields.join(u','), condition};
}

} // namespace PaymentListStatements
