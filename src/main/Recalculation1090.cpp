/*
 * Recalculates bookings in batches of ten and marks each finished one in its user field, which
 * takes it out of the selection. runSettings() supplies the query and the work; the work hands
 * rewriteBooking() a follow-up step that rewrites the documents and then writes the mark.
 * recalcAll1090() records the completion.
 */
#include "main/Recalculation1090.h"

#include "app/AppGlobals.h"
#include "app/GlKeys.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "main/BookingRewrite.h"
#include "main/IBatchRunView.h"

namespace {

// The same text stands in the LIKE pattern of runSettings(); changed in one place alone, marked
// bookings would be selected again.
const QString Marker = QStringLiteral("RECALC1090");

bool writeMarker(KxSQL &sql, const DBAdapter &dictionary, const BatchRow &row)
{
    const QString marked = Recalculation1090::withMarker(row.fields.value(QStringLiteral("USER")));
    return updateBookings(sql, dictionary, {{QStringLiteral("USER"), marked}}, oneBooking(dictionary, row.id));
}

} // namespace

QString Recalculation1090::withMarker(const QString &userText)
{
    TMiniDB table;
    table.WriteRawText(userText);
    if (table.GetRecordCount() < 1)
        table.CreateDBText({QStringLiteral("NAME"), QStringLiteral("VALUE")});
    table.NewRecordText({Marker, QStringLiteral("1")});
    return table.RawText();
}

BatchRunSettings Recalculation1090::runSettings(KxSQL &sql, const DBAdapter &dictionary, IBookingRewrite &rewrite)
{
    const auto column = [&dictionary](const char *key) {
        return dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key));
    };
    BatchRunSettings settings;
    // NOT LIKE yields NULL for a NULL user field, so without the IS NULL part bookings with no
    // user text would be skipped.
    settings.selection = QStringLiteral("(%1='1' OR %1='2') AND (%2 NOT LIKE '%RECALC1090%' OR %2 IS NULL)")
                             .arg(column("TYPE"), column("USER"));
    settings.columns = {QStringLiteral("ID"), QStringLiteral("INVOICE_ID"), QStringLiteral("OWNER_INVOICE_ID"),
                        QStringLiteral("USER")};
    settings.order = QStringLiteral(" ORDER BY ") + column("ID") + QStringLiteral(" DESC");
    // The offset can stay 0 because marked bookings have left the selection: after ten are marked,
    // the next statement starts at the eleventh.
    settings.limitClause = QStringLiteral(" LIMIT 0,10");
    settings.captionTail = QStringLiteral(" Belegungen werden neu berechnet...");
    settings.endWhenNoneCounted = true;
    settings.work = [&sql, &dictionary, &rewrite](const BatchRow &row, IBatchRunView &view) {
        const QString id = QString::number(row.id);
        BookingRewriteSteps steps;
        // The mark comes after the documents, so that an exception in them leaves the booking
        // unmarked.
        steps.afterRecalculation = [&] {
            rewriteDocuments(rewrite, view, row);
            view.appendLog(QStringLiteral("Belegung wird als berechnet markiert..."));
            view.processEvents();
            return writeMarker(sql, dictionary, row);
        };
        return rewriteBooking(sql, rewrite, id, steps);
    };
    return settings;
}

bool Recalculation1090::recalcAll1090(KxSQL &sql, IBatchRunView &view, const DBAdapter &dictionary,
                                      IBookingRewrite &rewrite, TAppGlobals &globals)
{
    const bool complete = BatchRun(sql, view, dictionary).run(runSettings(sql, dictionary, rewrite));
    // An incomplete run leaves the global value untouched, and the next one goes on with the
    // unmarked bookings.
    if (complete)
        globals.setGlobalValue(GlKeys::RecalculationFor1090Done, QStringLiteral("1"));
    return complete;
}
