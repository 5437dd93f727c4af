// The guest invoice: reading the bookings, numbering, claiming and storing the invoice row.
#include "billing/Invoice.h"

#include "app/CompanyRecords.h"
#include "app/InvoicePrintMark.h"
#include "app/TextHelpers.h"
#include "billing/BillingTables.h"
#include "booking/InvoiceId.h"
#include "db/IdSource.h"
#include "db/KxSqlConflictHold.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "platform/Clock.h"
#include "platform/UpperCase.h"

#include <utility>

using namespace DBTables;
using BillingTables::bookingIdCondition;
using BillingTables::column;
using BillingTables::rowId;
using BillingTables::table;
using BillingTables::wholeNumbers;

namespace {

// Bookings not invoiced yet, or imported ones (marked OLDBOOKING) with an invoice to recompute.
QString notInvoicedOrImported()
{
    // Starts with AND, so it has to follow a condition on the booking ids. Both 0 and NULL count
    // as no invoice, while the USER test lets an imported booking through whatever number it
    // carries.
    const QString invoice = column(AS, "INVOICE_ID");
    return QStringLiteral(" AND ( (%1='0' OR %1 IS NULL) OR (%2 LIKE '%OLDBOOKING%') )")
        .arg(invoice, column(AS, "USER"));
}

// The counter of a company's running invoice numbers: its id upper-cased and reduced to the
// characters a counter name may hold.
QString companyCounter(const QString &companyId)
{
    return QStringLiteral("AI_") + FilterChars(upperPerCharacter(companyId), QString());
}

} // namespace

Invoice::Invoice(KxSQL &sql, IdSource &counters, const CompanyRecords &companies, const Clock &clock, QString invoiceId)
    : m_sql(sql), m_counters(counters), m_companies(companies), m_clock(clock), m_invoiceId(std::move(invoiceId))
{
}

QString Invoice::createInvoice(const QString &bookingId)
{
    // The test is applied to a booking id here. For an empty id or 0 the invoice id is cleared, so
    // that invoiceId() does not go on reporting the invoice of an earlier call.
    if (!namesInvoice(bookingId)) {
        m_invoiceId.clear();
        return {};
    }
    return createInvoice(QStringList{bookingId});
}

QString Invoice::createInvoice(const QStringList &bookingIds)
{
    // The message comes after the write because writeInvoice sets m_deleted, the table the message
    // is about. By then its own transaction object has ended too.
    m_created = writeInvoice(bookingIds, false);
    tellRecordWrite(m_deleted, m_created);
    return m_invoiceId;
}

RecordWrite Invoice::writeInvoice(const QStringList &bookingIds, bool recalc)
{
    // What an earlier call left is dropped first, so every early return below leaves the invoice
    // id empty and tells callers that no invoice was written.
    m_invoiceId.clear();
    m_sums.clear();
    m_values.clear();
    const QString listed = bookingIdCondition(wholeNumbers(bookingIds));
    // Without a usable id the condition is empty, and the read must not run without its
    // restriction to the listed bookings.
    if (listed.isEmpty())
        return RecordWrite::Refused;
    // A booking that already carries invoice 57 and is not an imported one is passed over in a
    // normal run; with recalc it is read and invoice 57 is recomputed.
    const Selection read = readBookings(recalc ? listed : listed + notInvoicedOrImported());
    if (read.bookingIds.isEmpty())
        return RecordWrite::Refused;
    const QString companyId = m_companies.checkId(read.companyId);
    // Has to stay ahead of the transaction below: numbersFor draws nothing while one is open on
    // this connection, so moving it down would refuse each new invoice.
    const std::optional<Numbers> numbers = numbersFor(read, companyId);
    if (!numbers)
        return RecordWrite::Refused;
    stage(WriteStage::NumbersDrawn);

    KxSqlTransaction transaction(m_sql);
    if (!transaction.isActive())
        return RecordWrite::Refused;
    stage(WriteStage::Claiming);
    // The claim is the first write, so a lost one returns before any sum or invoice row exists.
    // ChangedElsewhere is turned into Refused, which keeps to the results promised to callers.
    if (const RecordWrite claimed = claim(read, numbers->invoiceId); claimed != RecordWrite::Written) {
        m_deleted = AS;
        return claimed == RecordWrite::DeletedElsewhere ? claimed : RecordWrite::Refused;
    }
    stage(WriteStage::Claimed);
    // The bookings are read again after the claim and inside the transaction, so the sums come
    // from rows this invoice has already taken and not from the earlier read.
    sumBookings(read.bookingIds);
    if (const RecordWrite stored = storeInvoice(*numbers, companyId); stored == RecordWrite::DeletedElsewhere) {
        m_deleted = AI;
        return stored;
    }
    const QString invoiceId = QString::number(numbers->invoiceId);
    // The payments are found through the bookings carrying the number, so the claim must be done.
    // updatePayments works on m_invoiceId and on the payments just moved, so it comes after both.
    assignPayments(invoiceId);
    m_invoiceId = invoiceId;
    updatePayments();
    if (transaction.commit())
        return RecordWrite::Written;
    // The id was set before the commit for updatePayments; it is withdrawn because the invoice was
    // not stored.
    m_invoiceId.clear();
    return RecordWrite::Refused;
}

Invoice::Selection Invoice::readBookings(const QString &condition)
{
    Selection read;
    // A failed read gives an empty selection, which writeInvoice answers with Refused just as it
    // does when no booking matches.
    if (!m_sql.Select(table(AS), QStringLiteral("*"), QStringLiteral("WHERE ") + condition))
        return read;
    KxDataSet &rows = m_sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        // A row whose id is no number could not be claimed; it is not taken.
        if (const std::optional<qint64> id = rowId(rows.fieldByName(column(AS, "ID")).asString()))
            read.bookingIds << *id;
        // Each row overwrites the last, so the final row decides for all. If the rows carry 0 and
        // then 57, the claim asks for 57 on both bookings, takes one of two and the invoice is not
        // written.
        read.invoiceId = rows.fieldByName(column(AS, "INVOICE_ID")).asString();
        read.companyId = rows.fieldByName(column(AS, "COMPANY_ID")).asString();
    }
    return read;
}

std::optional<Invoice::Numbers> Invoice::numbersFor(const Selection &read, const QString &companyId)
{
    if (namesInvoice(read.invoiceId)) {
        // A stored number is reused: "57" gives invoice 57 without a company number, and that gap
        // later makes storeInvoice update the row instead of inserting one. Text that is no number
        // gives nothing rather than a fresh number.
        const std::optional<qint64> existing = rowId(read.invoiceId);
        if (!existing)
            return std::nullopt;
        return Numbers{*existing, std::nullopt};
    }
    // Inside a caller's transaction the counters cannot be drawn: on SQLite the coordination's
    // connection cannot write while this one holds the write lock.
    if (m_sql.InOpenTransaction())
        return std::nullopt;
    return drawNumbers(companyId);
}

std::optional<Invoice::Numbers> Invoice::drawNumbers(const QString &companyId)
{
    const int invoiceId = m_counters.getNextId(QStringLiteral("AI"));
    if (invoiceId <= 0)
        return std::nullopt;
    // Drawn second, so a failure here leaves the first number unused. With 58 and 12 drawn, the
    // invoice is 58 in the database and 12 within its company.
    const int companyInvoiceId = m_counters.getNextId(companyCounter(companyId));
    if (companyInvoiceId <= 0)
        return std::nullopt;
    return Numbers{invoiceId, companyInvoiceId};
}

RecordWrite Invoice::claim(const Selection &read, qint64 invoiceId)
{
    const QString invoice = column(AS, "INVOICE_ID");
    // Repeats in the update what the read found. A new invoice takes its bookings only while they
    // hold 0 or NULL; a recomputed invoice 57 writes 57 over 57, where the point is the count of
    // rows still carrying it.
    const QString unchanged =
        QStringLiteral("WHERE ") + bookingIdCondition(read.bookingIds) +
        (namesInvoice(read.invoiceId) ? QStringLiteral(" AND %1=%2").arg(invoice).arg(invoiceId)
                                      : QStringLiteral(" AND (%1='0' OR %1 IS NULL)").arg(invoice));
    // Firebird's update conflict is another workstation's claim, as a count of 0 is elsewhere.
    KxSqlConflictHold claimedElsewhere(m_sql);
    // The number of bookings read is the count expected. If two were read and one has since been
    // invoiced elsewhere, the update reaches one row and the claim has failed as a whole.
    const RecordWrite claimed = checkRecordWrite(
        m_sql, [&] { return m_sql.Update(table(AS), invoice, QString::number(invoiceId), unchanged); },
        int(read.bookingIds.size()));
    if (claimed != RecordWrite::DeletedElsewhere)
        return claimed;
    // A booking short of the claim is either gone or invoiced by the quicker workstation.
    for (const qint64 bookingId : read.bookingIds) {
        if (loadedRecordMissing(m_sql, AS, bookingId) == RecordWrite::DeletedElsewhere)
            return RecordWrite::DeletedElsewhere;
    }
    return RecordWrite::ChangedElsewhere;
}

void Invoice::sumBookings(const QList<qint64> &bookingIds)
{
    // Emptying the entries also creates them, so the lookups with at() when the invoice is stored
    // find each key even if no row was read.
    static const char *const Keys[] = {"OWNER_DATA", "GUEST_DATA", "CURE_CHARGE_VAL", "GROSS_TOTAL"};
    for (const char *key : Keys)
        m_booking[QString::fromLatin1(key)].clear();
    if (m_sql.Select(table(AS), QStringLiteral("*"), QStringLiteral("WHERE ") + bookingIdCondition(bookingIds))) {
        KxDataSet &rows = m_sql.getDataSet();
        for (rows.first(); !rows.eof(); rows.next()) {
            // The guest and owner snapshots end up being those of the last row, while the amounts
            // of each row are added to the sums before the next row replaces them.
            for (const char *key : Keys)
                m_booking[QString::fromLatin1(key)] = rows.fieldByName(column(AS, key)).asString();
            m_sums.addBooking(m_booking[QStringLiteral("CURE_CHARGE_VAL")], m_booking[QStringLiteral("GROSS_TOTAL")]);
        }
    }
    m_values = m_sums.values();
}

RecordWrite Invoice::storeInvoice(const Numbers &numbers, const QString &companyId)
{
    // The company number is what tells a new invoice from a recomputed one, so insertInvoice may
    // rely on it being there.
    if (!numbers.companyInvoiceId)
        return updateInvoice(numbers.invoiceId, companyId);
    // A failed insert is the transaction's to answer.
    insertInvoice(numbers, companyId);
    return RecordWrite::Written;
}

void Invoice::insertInvoice(const Numbers &numbers, const QString &companyId)
{
    const auto numeric = [](const char *key) { return QStringLiteral("N:") + column(AI, key); };
    // Keys and values are matched by position, so a column added here needs its value at the same
    // place in the list below.
    const QStringList keys = {numeric("ID"),
                              numeric("COMPANY_INVOICE_ID"),
                              column(AI, "COMPANY_ID"),
                              column(AI, "GROSS_ADD"),
                              column(AI, "GROSS_AMOUNT"),
                              column(AI, "GROSS_AMOUNT_NET"),
                              column(AI, "GROSS_AMOUNT_VAT"),
                              column(AI, "GROSS_TOTAL"),
                              numeric("DATE"),
                              column(AI, "AMOUNT"),
                              column(AI, "GUEST_DATA"),
                              column(AI, "OWNER_DATA"),
                              column(AI, "PRINTED")};
    // Unprinted until a print is confirmed: an invoice made without printing, or whose print never
    // returned, stays listed.
    const QStringList values = {QString::number(numbers.invoiceId),
                                QString::number(*numbers.companyInvoiceId),
                                companyId,
                                m_values.at(QStringLiteral("GROSS_ADD")),
                                m_values.at(QStringLiteral("GROSS_AMOUNT")),
                                m_values.at(QStringLiteral("GROSS_AMOUNT_NET")),
                                m_values.at(QStringLiteral("GROSS_AMOUNT_VAT")),
                                m_values.at(QStringLiteral("GROSS_TOTAL")),
                                QString::number(m_clock.civilSeconds()),
                                m_values.at(QStringLiteral("AMOUNT")),
                                m_booking.at(QStringLiteral("GUEST_DATA")),
                                m_booking.at(QStringLiteral("OWNER_DATA")),
                                QString::fromLatin1(InvoicePrintMark::NotPrinted)};
    m_sql.Insert(table(AI), keys, values, QString());
}

RecordWrite Invoice::updateInvoice(qint64 invoiceId, const QString &companyId)
{
    // The numbers and the date of a recomputed invoice stay.
    QStringList keys;
    QStringList values;
    // PRINTED is not among the columns written either, so a recomputed invoice keeps its print
    // mark.
    for (const char *key : {"GROSS_ADD", "GROSS_AMOUNT", "GROSS_AMOUNT_NET", "GROSS_AMOUNT_VAT", "GROSS_TOTAL"}) {
        keys << column(AI, key);
        values << m_values.at(QString::fromLatin1(key));
    }
    keys << column(AI, "COMPANY_ID") << column(AI, "AMOUNT") << column(AI, "GUEST_DATA") << column(AI, "OWNER_DATA");
    values << companyId << m_values.at(QStringLiteral("AMOUNT")) << m_booking.at(QStringLiteral("GUEST_DATA"))
           << m_booking.at(QStringLiteral("OWNER_DATA"));
    return checkRecordWrite(m_sql, [&] {
        return m_sql.Update(table(AI), keys, values,
                            QStringLiteral(" WHERE %1=%2").arg(column(AI, "ID")).arg(invoiceId));
    });
}

void Invoice::stage(WriteStage reached) const
{
    if (m_stageHook)
        m_stageHook(reached);
}
