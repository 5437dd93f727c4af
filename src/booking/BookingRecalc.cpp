/*
 * Tells whether stored bookings are ready for an invoice, and recalculates them one at a time or
 * as a conversion of imported ones. Statements are built from field keys that DBAdapter turns into
 * table and column names. The two list checks ask the database about the given ids, collect those
 * that pass and return the rest, so a deleted booking is among those returned. Every recalculation
 * of amounts ends in RecalculateBooking, which loads, calculates and saves one booking; the
 * callers decide what the user is told.
 */
#include "booking/BookingRecalc.h"

#include <QSet>

#include "booking/BookingCalc.h"
#include "booking/IBillingService.h"
#include "booking/TaxCalc.h"
#include "booking/VatRateMessages.h"
#include "chart/WholeNumber.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "pricing/PriceClassCalc.h"
#include "pricing/PriceClassLoader.h"

namespace {

QString column(const char *key)
{
    return DBAdapter::getInstance().getFieldName(DBTables::AS, QString::fromLatin1(key));
}

QString bookingsTable()
{
    return DBAdapter::getInstance().getTableName(DBTables::AS);
}

// "ID=1 OR ID=2 …" over the whole-number ids, each written by the pattern ("%1=%2" or "%1='%2'").
QString idCondition(const QStringList &ids, const QString &pattern)
{
    // An empty list gives an empty condition, which would leave a bare WHERE, so callers return
    // before they get here without ids.
    QStringList parts;
    for (const QString &id : ids)
        parts << pattern.arg(column("ID")).arg(id);
    return parts.join(QStringLiteral(" OR "));
}

// Writes each number anew, so only digits and a leading minus reach the SQL text built from the
// result. Duplicates and the order are kept.
QStringList wholeNumbers(const QStringList &ids)
{
    QStringList numbers;
    for (const QString &id : ids) {
        if (const std::optional<qint64> number = wholeNumberOf(id))
            numbers << QString::number(*number);
    }
    return numbers;
}

// The ids (whole numbers; any other text is passed over) whose number the set lacks, each once
// as given.
QStringList bookingsOutside(const QStringList &bookingIds, const QSet<QString> &numbersFound)
{
    QStringList outside;
    for (const QString &id : bookingIds) {
        const std::optional<qint64> number = wholeNumberOf(id);
        // The set is searched by the rewritten number, but the id is returned as given: "5", "6",
        // "5" against a set holding "6" gives "5" once.
        if (number && !numbersFound.contains(QString::number(*number)) && !outside.contains(id))
            outside << id;
    }
    return outside;
}

// The calculation stores the guest's breakdown and the owner's rent always, "0,00" included; a
// booking with neither never had its amounts stored. Read, not compared in SQL: the breakdown is
// a long text, which not every engine compares with a literal.
bool holdsCalculation(const QString &grossTotal, const QString &ownerRent)
{
    return !grossTotal.isEmpty() || !ownerRent.isEmpty();
}

// This text replaces the whole USER value. It no longer contains OLDBOOKING, so ConvertOldBookings
// does not select the booking again.
QString convertedMarker()
{
    TMiniDB marker;
    marker.CreateDBText({QStringLiteral("NAME"), QStringLiteral("VALUE")});
    marker.NewRecordText({QStringLiteral("BRV97_BOOKING"), QStringLiteral("1")});
    return marker.RawText();
}

} // namespace

InvoiceReadiness ReadinessForInvoice(KxSQL &sql, int bookingId)
{
    // The database reduces the three snapshot columns to 1 or 0, so their contents are not
    // fetched; only the two amount columns come back as texts.
    const QString statement =
        QStringLiteral("SELECT CASE WHEN %1 IS NOT NULL AND %2 IS NOT NULL AND %3 IS NOT NULL THEN 1 ELSE 0 END, "
                       "%4, %5 FROM %6 WHERE %7=%8")
            .arg(column("GUEST_DATA"), column("RENTOBJECT_DATA"), column("OWNER_DATA"), column("GROSS_TOTAL"),
                 column("OW_RENTVAL"), bookingsTable(), column("ID"), QString::number(bookingId));
    if (!sql.Query(statement))
        return InvoiceReadiness::Unread;
    if (sql.getRecordCount() == 0)
        return InvoiceReadiness::Deleted;
    KxDataSet &row = sql.getDataSet();
    row.first();
    // Checked before the amounts: a booking without GUEST_DATA is Incomplete even when its amounts
    // are stored.
    if (row.field(0).asInteger() != 1)
        return InvoiceReadiness::Incomplete;
    return holdsCalculation(row.field(1).asString(), row.field(2).asString()) ? InvoiceReadiness::Ready
                                                                              : InvoiceReadiness::Uncalculated;
}

std::optional<QStringList> IncompleteBookingsAmong(KxSQL &sql, const QStringList &bookingIds)
{
    const QStringList numbers = wholeNumbers(bookingIds);
    if (numbers.isEmpty())
        return {};
    // Selects the complete bookings, not the incomplete ones, because a deleted booking has no row
    // that could be selected. It is found by its absence from the result.
    const QString statement = QStringLiteral("SELECT ") + column("ID") + QStringLiteral(" FROM ") + bookingsTable() +
                              QStringLiteral(" WHERE ") + column("GUEST_DATA") + QStringLiteral(" IS NOT NULL AND ") +
                              column("RENTOBJECT_DATA") + QStringLiteral(" IS NOT NULL AND ") + column("OWNER_DATA") +
                              QStringLiteral(" IS NOT NULL AND (") + idCondition(numbers, QStringLiteral("%1=%2")) +
                              u')';
    if (!sql.Query(statement))
        return std::nullopt;
    QSet<QString> complete;
    if (sql.getRecordCount() > 0) {
        KxDataSet &rows = sql.getDataSet();
        for (rows.first(); !rows.eof(); rows.next())
            complete.insert(rows.field(0).asString());
    }
    return bookingsOutside(bookingIds, complete);
}

std::optional<QStringList> UncalculatedBookingsAmong(KxSQL &sql, const QStringList &bookingIds)
{
    const QStringList numbers = wholeNumbers(bookingIds);
    if (numbers.isEmpty())
        return {};
    const QString statement = QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE ")
                                  .arg(column("ID"), column("GROSS_TOTAL"), column("OW_RENTVAL"), bookingsTable()) +
                              idCondition(numbers, QStringLiteral("%1=%2"));
    if (!sql.Query(statement))
        return std::nullopt;
    QSet<QString> calculated;
    if (sql.getRecordCount() > 0) {
        KxDataSet &rows = sql.getDataSet();
        for (rows.first(); !rows.eof(); rows.next()) {
            // A row that fails this test is left out of the set, just like an id with no row, and
            // so both are returned as uncalculated.
            if (holdsCalculation(rows.field(1).asString(), rows.field(2).asString()))
                calculated.insert(rows.field(0).asString());
        }
    }
    return bookingsOutside(bookingIds, calculated);
}

// The order matters: the amounts are calculated from the stored seasons and tax. Each block ends
// the life of its objects before the next step begins.
void RecalcBookingAll(const BookingServices &services, const QString &bookingId)
{
    {
        PriceClassLoader loader(services.sql, services.globals, DBAdapter::getInstance());
        PriceClassCalc prices(loader, bookingId, 1);
    }
    {
        TaxCalc tax(services.sql, services.globals, bookingId);
    }
    RecalcBookingAmounts(services, bookingId);
}

// load must come before reCalc, which works on the loaded values, and save stores what reCalc
// left. Missing VAT is reported only for a saved booking, so nobody is told of a calculation that
// was not stored.
BookingRecalculation RecalculateBooking(const BookingServices &services, const QString &bookingId)
{
    BookingCalc calc(services.sql, services.globals, services.billing, bookingId);
    calc.load();
    calc.reCalc();
    const BookingSaveResult result = calc.save();
    return {result, result == BookingSaveResult::Saved && calc.calculatedWithoutVat()};
}

BookingSaveResult RecalcBookingAmounts(const BookingServices &services, const QString &bookingId)
{
    return RecalculateBooking(services, bookingId).result;
}

BookingSaveResult RecalcImportedBooking(const BookingServices &services, const QString &bookingId)
{
    const BookingRecalculation done = RecalculateBooking(services, bookingId);
    // Set only after a completed save, so a failed one is reported through the result alone.
    if (done.withoutVat)
        tellCalculatedWithoutVat();
    return done.result;
}

// Runs in a fixed order: select the imported bookings, recalculate each, drop those not saved,
// rebuild invoices, then set the marker. Because the marker comes last, a booking dropped on the
// way is selected again by a later conversion.
ConversionOutcome ConvertOldBookings(const BookingServices &services, QStringList bookingIds, int createInvoices)
{
    bookingIds = wholeNumbers(bookingIds);
    if (bookingIds.isEmpty())
        return {};
    KxSQL &sql = services.sql;
    const QString selection = QStringLiteral("SELECT ") + column("ID") + u',' + column("INVOICE_ID") +
                              QStringLiteral(" FROM ") + bookingsTable() + QStringLiteral(" WHERE (") +
                              idCondition(bookingIds, QStringLiteral("%1=%2")) + QStringLiteral(") AND ") +
                              column("USER") + QStringLiteral(" LIKE '%OLDBOOKING%'");
    if (!sql.Query(selection))
        return {false, {}};
    if (sql.getRecordCount() == 0)
        return {};
    // The ids are copied out of the result set first, because the recalculations below run their
    // own statements on the same connection.
    QStringList converted;
    QStringList invoiced;
    KxDataSet &rows = sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString id = rows.field(0).asString();
        const QString invoiceId = rows.field(1).asString();
        converted << id;
        // Both "0" and an empty text mean that the booking has no guest invoice.
        if (invoiceId != u"0" && !invoiceId.isEmpty())
            invoiced << id;
    }
    // A booking whose amounts were not stored keeps its marker and gets no invoice from the old
    // amounts.
    QStringList unsaved;
    bool anyWithoutVat = false;
    // A booking that is not saved does not stop the loop; the others are still converted.
    for (const QString &id : wholeNumbers(converted)) {
        const BookingRecalculation done = RecalculateBooking(services, id);
        if (done.result != BookingSaveResult::Saved)
            unsaved << id;
        anyWithoutVat = anyWithoutVat || done.withoutVat;
    }
    // Once for the whole conversion, as for any other booking command.
    if (anyWithoutVat)
        tellCalculatedWithoutVat();
    converted = wholeNumbers(converted);
    // With 4, 5 and 6 selected and 5 not saved, 4 and 6 stay in converted, and 5 is also taken out
    // of invoiced.
    for (const QString &id : std::as_const(unsaved)) {
        converted.removeAll(id);
        invoiced.removeAll(id);
    }
    // Comes after the recalculation so that the invoices are built from the new amounts. When
    // createInvoice returns an empty id, there is no invoice whose payments could be updated.
    if (createInvoices == 1) {
        for (const QString &id : wholeNumbers(invoiced)) {
            const QString invoiceId = services.billing.createInvoice(id);
            if (!invoiceId.isEmpty())
                services.billing.updateInvoicePayments(invoiceId);
        }
    }
    // Without this, the update below would be built with an empty id condition.
    if (converted.isEmpty())
        return {true, unsaved};
    // The handle ties the value and the execution to one update query, and it is freed only after
    // the statement has run.
    const int update = sql.CreateUpdateQuery();
    sql.AddToUpdateQuery(update, column("USER"), convertedMarker());
    sql.ExecuteUpdateQuery(update, bookingsTable(),
                           QStringLiteral(" WHERE ") + idCondition(converted, QStringLiteral("%1='%2'")));
    sql.FreeUpdateQuery(update);
    return {true, unsaved};
}
