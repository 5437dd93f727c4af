/*
 * Copies a booking's single owner-expense amount into a one-row list, as a batch run over the
 * bookings that have an amount but no list. The settings supply the selection and the work per
 * booking, and BatchRun carries them out. A written list takes its booking out of the selection,
 * so a repeated run picks up just what is left.
 */
#include "main/OwnerExpenseConversion.h"

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "main/IBatchRunView.h"

namespace {

const QString Id = QStringLiteral("ID");
const QString List = QStringLiteral("OWNER_EXPENSES");
const QString Gross = QStringLiteral("OWNER_EXPENSES_VAL");
const QString Net = QStringLiteral("OWNER_EXPENSES_VAL_NET");
const QString Vat = QStringLiteral("OWNER_EXPENSES_VAL_VAT");

// The booking's single amount as a list of one row.
QString expenseList(const BatchRow &row)
{
    // The texts go in as read, without arithmetic: gross "119", net "100" and VAT "19" give the
    // row Auslagen, 119, 100, 19.
    TMiniDB list;
    list.CreateDBText(
        {QStringLiteral("NAME"), QStringLiteral("VALUE"), QStringLiteral("VALUE_NET"), QStringLiteral("VALUE_VAT")});
    list.NewRecordText(
        {QStringLiteral("Auslagen"), row.fields.value(Gross), row.fields.value(Net), row.fields.value(Vat)});
    return list.RawText();
}

bool writeList(KxSQL &sql, const DBAdapter &dictionary, const BatchRow &row)
{
    return updateBookings(sql, dictionary, {{List, expenseList(row)}}, oneBooking(dictionary, row.id));
}

} // namespace

BatchRunSettings ownerExpenseRunSettings(KxSQL &sql, const DBAdapter &dictionary)
{
    const auto column = [&dictionary](const QString &key) { return dictionary.getFieldName(DBTables::AS, key); };
    BatchRunSettings settings;
    settings.selection =
        column(List) + QStringLiteral(" IS NULL AND ") + column(Gross) + QStringLiteral(" IS NOT NULL");
    // The work looks the amounts up by these keys, so a key dropped here would put an empty text
    // into the list.
    settings.columns = {Id, Gross, Vat, Net};
    settings.order = QStringLiteral(" ORDER BY ") + column(Id);
    settings.captionTail = QStringLiteral(" Belegungen werden aktualisiert...");
    settings.estimate = EstimateRule::SecondsPerBooking;
    // Captured by reference: connection and dictionary must outlive the settings.
    settings.work = [&sql, &dictionary](const BatchRow &row, IBatchRunView &view) {
        view.appendLog(QStringLiteral("Belegung wird angepasst..."));
        view.processEvents();
        return writeList(sql, dictionary, row);
    };
    return settings;
}

bool convertOwnerExpenses(KxSQL &sql, IBatchRunView &view)
{
    return convertOwnerExpenses(sql, view, DBAdapter::getInstance());
}

bool convertOwnerExpenses(KxSQL &sql, IBatchRunView &view, const DBAdapter &dictionary)
{
    return BatchRun(sql, view, dictionary).run(ownerExpenseRunSettings(sql, dictionary));
}
