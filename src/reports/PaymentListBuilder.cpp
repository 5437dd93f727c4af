/*
 * Runs the three selects of the payment list and folds their rows into entries keyed by booking
 * id. The bookings come first and give each entry its start values, then the payments linked to a
 * booking are added, and those kept on an invoice last. Between the two payment steps the entries
 * on collective invoices are copied, so that such a booking has one version with the invoice's
 * payments and one without. Amounts stay text and are parsed again at each merge.
 */
#include "reports/PaymentListBuilder.h"

#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "platform/NumberFormat.h"

namespace {

QString text(const KxDataSet &rows, const QString &name)
{
    return rows.fieldByName(name).asString();
}

} // namespace

PaymentListBuilder::PaymentListBuilder(KxSQL &sql, const DBAdapter &dictionary)
    : m_sql(sql), m_dictionary(dictionary),
      m_paymentId(dictionary.getFullFieldName(DBTables::PA, QStringLiteral("ID"))),
      m_voucherId(dictionary.getFullFieldName(DBTables::PA, QStringLiteral("VOUCHER_ID"))),
      m_payType(dictionary.getFullFieldName(DBTables::PA, QStringLiteral("PAY_TYPE"))),
      m_paymentDate(dictionary.getFullFieldName(DBTables::PA, QStringLiteral("DATE"))),
      m_bookingIdFull(dictionary.getFullFieldName(DBTables::AS, QStringLiteral("ID")))
{
}

PaymentList PaymentListBuilder::collect(const QString &selection, const QString &bookingFilter,
                                        const PaymentDetailParts &parts)
{
    using namespace PaymentListStatements;
    PaymentList list;
    // The three selects share m_sql and its data set, so each result is read to its end before the
    // next select runs.
    if (select(bookings(m_dictionary, selection, bookingFilter)))
        readBookings(m_sql.getDataSet(), list.bookings);
    if (select(linkedPayments(m_dictionary, selection, bookingFilter)))
        mergeLinkedPayments(m_sql.getDataSet(), parts, list.bookings);
    const CollectiveInvoices collective(list.bookings);
    list.collectiveBookings = collective.bookingsOfEach();
    // Copied after the linked payments and before the invoice payments: both versions then hold
    // the booking's own payments, and just the one in asHolder goes on to take the invoice's
    // amounts.
    for (const QStringList &keys : list.collectiveBookings) {
        for (const QString &key : keys)
            list.asHolder.insert(key, list.bookings.value(key));
    }
    if (select(invoicePayments(m_dictionary, selection, bookingFilter)))
        mergeInvoicePayments(m_sql.getDataSet(), parts, collective, list);
    // Comes after the last merge, because each merge writes remAmount anew and would overwrite a
    // value settled earlier.
    collective.settleRemainingAmounts(list);
    return list;
}

bool PaymentListBuilder::select(const SelectParts &statement)
{
    return m_sql.Select(statement.table, statement.fields, statement.condition);
}

void PaymentListBuilder::readBookings(KxDataSet &rows, BookingMap &bookings) const
{
    const auto bare = [this](DBTable table, const char *key) {
        return m_dictionary.getFieldName(table, QString::fromLatin1(key));
    };
    const QString id = bare(DBTables::AS, "ID");
    const QString start = bare(DBTables::AS, "START_DATE");
    const QString end = bare(DBTables::AS, "END_DATE");
    // The invoices' id shares its name with the bookings' invoice number, which comes first in the
    // result: this reads the booking's invoice number, also where no invoice row joins.
    const QString invoice = bare(DBTables::AI, "ID");
    const QString invoiceDate = bare(DBTables::AI, "DATE");
    const QString amount = bare(DBTables::AS, "AMOUNT");
    const QString remaining = bare(DBTables::AI, "REM_AMOUNT");
    const QString zero = NumberFormat::twoDecimals(0);
    for (rows.first(); !rows.eof(); rows.next()) {
        BookingEntry &entry = bookings[text(rows, id)];
        entry.customer =
            text(rows, QStringLiteral("cuname")) + QStringLiteral(", ") + text(rows, QStringLiteral("cufirstname"));
        entry.roName = text(rows, QStringLiteral("roname"));
        entry.start = text(rows, start);
        entry.end = text(rows, end);
        entry.aid = text(rows, id);
        entry.iid = text(rows, invoice);
        entry.date = text(rows, invoiceDate);
        entry.payments = zero;
        entry.asAmount = text(rows, amount);
        entry.invoiceRemaining = text(rows, remaining);
        // Without a remaining amount from an invoice the whole booking amount is open. This is a
        // start value: merging a payment replaces it by the booking amount less the payments, so
        // 300 with 100 paid becomes 200, while invoiceRemaining keeps what was read.
        entry.remAmount = entry.invoiceRemaining;
        if (entry.remAmount.isEmpty())
            entry.remAmount = entry.asAmount;
    }
}

PaymentValues PaymentListBuilder::paymentOf(const KxDataSet &rows) const
{
    // Filled by position, so the order must follow the members of PaymentValues. Both payment
    // statements select these columns and aliases, which lets one reader serve both.
    return {text(rows, QStringLiteral("paamount")),
            text(rows, QStringLiteral("asamount")),
            text(rows, m_paymentId),
            text(rows, m_voucherId),
            text(rows, m_payType),
            text(rows, m_paymentDate)};
}

void PaymentListBuilder::mergeLinkedPayments(KxDataSet &rows, const PaymentDetailParts &parts,
                                             BookingMap &bookings) const
{
    for (rows.first(); !rows.eof(); rows.next()) {
        // The payment's booking link comes first under the bookings' id name: the key is the
        // booking the payment names.
        const QString key = text(rows, m_bookingIdFull);
        mergePayment(bookings, key, paymentOf(rows), parts);
    }
}

void PaymentListBuilder::mergeInvoicePayments(KxDataSet &rows, const PaymentDetailParts &parts,
                                              const CollectiveInvoices &collective, PaymentList &list) const
{
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString key = text(rows, m_bookingIdFull);
        const QString invoice = text(rows, QStringLiteral("painv"));
        // The merge creates an entry for a key it does not find, so an empty key would add a row
        // with no booking behind it.
        if (key.isEmpty() || invoice.isEmpty() || invoice == QLatin1String("0"))
            continue;
        if (!collective.isCollective(invoice)) {
            mergePayment(list.bookings, key, paymentOf(rows), parts);
            continue;
        }
        // The payment comes back once for each selected booking of the invoice. Each asHolder
        // version takes the full amount, the version in bookings a note with amount 0. The table
        // shows the asHolder version for one of them: 500 paid for three bookings counts as 500,
        // not 1500.
        mergePayment(list.asHolder, key, paymentOf(rows), parts);
        mergeCollectivePaymentNote(list.bookings, key, paymentOf(rows), invoice, parts);
    }
}
