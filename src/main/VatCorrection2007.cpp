/*
 * Turns the VAT correction into settings for a batch run: a selection of bookings and a piece of
 * work done for each. The work writes rate 19 and the converted services list first, then lets the
 * booking be recalculated, then has its documents rewritten. Since the selection asks for a rate
 * other than 19, a corrected booking no longer matches, and a repeated run meets only what is
 * left.
 */
#include "main/VatCorrection2007.h"

#include "app/Conversions.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "main/BookingRewrite.h"
#include "main/IBatchRunView.h"
#include "main/NineteenPercentDays.h"

namespace {

const QString Firebird = QStringLiteral("Firebird");

// The current layout of a services list.
const QStringList ServiceFields{
    QStringLiteral("COUNT"),
    QStringLiteral("DESCRIPTION"),
    QStringLiteral("DATE"),
    QStringLiteral("CHUNKS"),
    QStringLiteral("MWST"),
    QStringLiteral("SINGLE_PRICE"),
    QStringLiteral("FULL_PRICE"),
    QStringLiteral("SINGLE_PRICE_NET"),
    QStringLiteral("SINGLE_PRICE_VAT"),
    QStringLiteral("FULL_PRICE_NET"),
    QStringLiteral("FULL_PRICE_VAT"),
    QStringLiteral("MULTIPLICATION"),
    QStringLiteral("SV_FULL_PRICE"),
    QStringLiteral("SV_FULL_PRICE_NET"),
    QStringLiteral("SV_FULL_PRICE_VAT"),
};
// Positions in ServiceFields; they must move with it if its order changes.
constexpr int Description = 1;
constexpr int Rate = 4;
// What fields 11 to 14 get when an older list lacks them.
const QStringList NewFieldDefaults{QStringLiteral("0"), QStringLiteral("0,00"), QStringLiteral("0,00"),
                                   QStringLiteral("0,00")};

// The booking load ignores rows whose description holds one of these bytes.
bool isMarkedRow(const QString &description)
{
    // One of these control characters anywhere in the text is enough, not just at its start.
    for (QChar mark : {QChar(0x01), QChar(0x04), QChar(0x06), QChar(0x08)})
        if (description.contains(mark))
            return true;
    return false;
}

// Brings one row to 15 fields and moves its rate. A row of 11 fields keeps fields 0 to 10, gets
// "0" for field 11 and "0,00" for 12 to 14. A gap below field 11 asks the defaults for a negative
// index and so becomes empty text.
QStringList correctedRow(const QStringList &old)
{
    QStringList row;
    for (int field = 0; field < ServiceFields.size(); ++field) {
        if (field < old.size())
            row << old.at(field);
        else
            row << NewFieldDefaults.value(field - 11);
    }
    // An unreadable or empty rate counts as 0 and stays as it is, as does any rate other than 16,
    // for example 7.
    if (SafeStrToFloat(row.at(Rate), 0) == 16)
        row[Rate] = QStringLiteral("19");
    return row;
}

// Rate 19 and the corrected services; the booking leaves the selection.
bool writeRate(KxSQL &sql, const DBAdapter &dictionary, const BatchRow &row, const QString &services)
{
    // Both columns go out in one update, so rate and services cannot part. An empty list leaves
    // SERVICES out of it and the stored column untouched.
    QList<std::pair<QString, QString>> columns{{QStringLiteral("NET"), QStringLiteral("19")}};
    if (!services.isEmpty())
        columns.append({QStringLiteral("SERVICES"), services});
    return updateBookings(sql, dictionary, columns, oneBooking(dictionary, row.id));
}

} // namespace

QString VatCorrection2007::servicesAt19(const QString &services)
{
    TMiniDB old;
    old.WriteRawText(services);
    // Returning the input here keeps a text without rows from being replaced by a bare header.
    if (old.GetRecordCount() < 1)
        return services;
    TMiniDB corrected;
    corrected.CreateDBText(ServiceFields);
    for (qsizetype index = 0; index < old.GetRecordCount(); ++index) {
        const QStringList row = old.GetRecordText(index);
        // value() gives an empty description for a row that is too short, so such a row counts as
        // unmarked and is kept.
        if (!isMarkedRow(row.value(Description)))
            corrected.NewRecordText(correctedRow(row));
    }
    return corrected.RawText();
}

BatchRunSettings VatCorrection2007::runSettings(KxSQL &sql, const DBAdapter &dictionary, IBookingRewrite &rewrite)
{
    const auto column = [&dictionary](const char *key) {
        return dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key));
    };
    BatchRunSettings settings;
    // The three-argument arg() fills %1 to %3 in one pass, both uses of %1 included; the second
    // arg() then fills %4.
    settings.selection = QStringLiteral("(%1='1' OR %1='2') AND %2 != '19' AND %3 >= %4")
                             .arg(column("TYPE"), column("NET"), column("START_DATE"))
                             .arg(FirstDay);
    // A booking of a period at another rate is right as it is.
    const QString days = NineteenPercentDays::condition(sql, column("START_DATE"));
    // An empty condition means no limit by day; appending it would leave a dangling AND.
    if (!days.isEmpty())
        settings.selection += QStringLiteral(" AND ") + days;
    settings.columns = {QStringLiteral("ID"), QStringLiteral("INVOICE_ID"), QStringLiteral("OWNER_INVOICE_ID"),
                        QStringLiteral("SERVICES")};
    settings.selectAll = true;
    // Firebird's batches come in the engine's order.
    if (sql.GetConnectionType() != Firebird)
        settings.order = QStringLiteral(" ORDER BY ") + column("ID");
    settings.captionTail = QStringLiteral(" Belegungen werden neu berechnet...");
    settings.endWhenNoneCounted = true;
    // The lambda holds references, so the settings must not outlive the connection, dictionary and
    // rewrite object passed in.
    settings.work = [&sql, &dictionary, &rewrite](const BatchRow &row, IBatchRunView &view) {
        const QString id = QString::number(row.id);
        const QString stored = row.fields.value(QStringLiteral("SERVICES"));
        const QString services = stored.isEmpty() ? stored : servicesAt19(stored);
        BookingRewriteSteps steps;
        // Runs ahead of the recalculation so that this works on the new rate and rows.
        steps.beforeRecalculation = [&] { return writeRate(sql, dictionary, row, services); };
        steps.afterRecalculation = [&] {
            rewriteDocuments(rewrite, view, row);
            view.appendLog(QStringLiteral("Belegung wurde berechnet..."));
            view.processEvents();
            return true;
        };
        return rewriteBooking(sql, rewrite, id, steps);
    };
    return settings;
}

bool VatCorrection2007::recalcNet19(KxSQL &sql, IBatchRunView &view, const DBAdapter &dictionary,
                                    IBookingRewrite &rewrite)
{
    return BatchRun(sql, view, dictionary).run(runSettings(sql, dictionary, rewrite));
}
