/*
 * Recalculates imported bookings in a batch run whose progress is stored in the bookings
 * themselves. The marker in the user field selects a booking for the run, and replacing it after
 * the recalculation takes the booking out of the selection. An interrupted run can thus be started
 * again and meets only what is left. Resetting swaps the marker back.
 */
#include "main/OldBookingRecalculation.h"

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "main/BookingRewrite.h"
#include "main/IBatchRunView.h"
#include "platform/DialogService.h"

namespace {

// The whole user field of a booking as a table of the one marker row.
QString markerTable(const QString &name)
{
    // The text replaces the whole user field, so a booking never carries both markers at once.
    TMiniDB table;
    table.CreateDBText({QStringLiteral("NAME"), QStringLiteral("VALUE")});
    table.NewRecordText({name, QStringLiteral("1")});
    return table.RawText();
}

bool writeUserField(KxSQL &sql, const DBAdapter &dictionary, const QString &text, const QString &where)
{
    return updateBookings(sql, dictionary, {{QStringLiteral("USER"), text}}, where);
}

} // namespace

void OldBookingRecalculation::resetOldBookings(KxSQL &sql, const DBAdapter &dictionary)
{
    writeUserField(sql, dictionary, markerTable(QStringLiteral("OLDBOOKING")),
                   QStringLiteral(" WHERE ") + dictionary.getFieldName(DBTables::AS, QStringLiteral("USER")) +
                       QStringLiteral(" LIKE '%BRV97_BOOKING%'"));
    DialogService::instance().messageBox(MessageKind::Information,
                                         QStringLiteral("Brelvo 97 Buchungen wurden zurückgesetzt."),
                                         buttonBit(MessageButton::Ok));
}

BatchRunSettings OldBookingRecalculation::runSettings(KxSQL &sql, const DBAdapter &dictionary, IBookingRewrite &rewrite)
{
    const auto column = [&dictionary](const char *key) {
        return dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key));
    };
    const QString invoice = column("INVOICE_ID");
    BatchRunSettings settings;
    settings.selection =
        QStringLiteral("(%1='1' OR %1='2') AND %2 LIKE '%OLDBOOKING%'").arg(column("TYPE"), column("USER"));
    settings.columns = {QStringLiteral("ID")};
    settings.selectAll = true;
    settings.order = QStringLiteral(" ORDER BY ") + column("ID");
    settings.captionTail = QStringLiteral(" Belegungen werden neu berechnet...");
    // The order matters, as the work below takes phase 0 for bookings with an invoice. NULL is
    // tested explicitly because a comparison with it is never true in SQL; a booking without a
    // number would otherwise fall into neither phase.
    settings.phases = {
        {QStringLiteral(" AND %1 != '0' AND %1 IS NOT NULL").arg(invoice), QStringLiteral(" Datensätze mit RN...")},
        {QStringLiteral(" AND (%1 = '0' OR %1 IS NULL)").arg(invoice), QStringLiteral(" Datensätze ohne RN...")},
    };
    const QString done = markerTable(QStringLiteral("BRV97_BOOKING"));
    // The marker text is copied into the function, which is called after this method has returned.
    // The connection, dictionary and rewriter are held by reference and must outlive the settings.
    settings.work = [&sql, &dictionary, &rewrite, done](const BatchRow &row,
                                                                                 IBatchRunView &view) {
        const QString id = QString::number(row.id);
        BookingRewriteSteps steps;
        // This step captures the locals by reference, which holds because rewriteBooking() is
        // called while they still exist.
        steps.afterRecalculation = [&] {
            if (row.phase == 0) {
                logRunStep(view, QStringLiteral("Rechnung zur Belegung wird berechnet..."));
                rewrite.recreateInvoice(id);
            }
            view.appendLog(QStringLiteral("Belegung wird als berechnet markiert..."));
            view.processEvents();
            // Marking comes last, so a booking counts as done only after its amounts and, in phase
            // 0, its invoice were rewritten. The result is handed back to rewriteBooking().
            return writeUserField(sql, dictionary, done, oneBooking(dictionary, row.id));
        };
        return rewriteBooking(sql, rewrite, id, steps);
    };
    return settings;
}

bool OldBookingRecalculation::recalcOldBookings(KxSQL &sql, IBatchRunView &view, const DBAdapter &dictionary,
                                                IBookingRewrite &rewrite)
{
    return BatchRun(sql, view, dictionary).run(runSettings(sql, dictionary, rewrite));
}
