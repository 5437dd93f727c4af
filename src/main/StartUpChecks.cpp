#include "main/StartUpChecks.h"

#include "app/AppGlobals.h"
#include "app/GlKeys.h"
#include "billing/InvoiceDupesDialog.h"
#include "billing/QRDupeInvoices.h"
#include "billing/WrongNetValuesDialog.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/SearchIndexes.h"
#include "main/NineteenPercentDays.h"
#include "main/VatCorrection2007.h"

#include <QCheckBox>
#include <QTreeWidget>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

QString column(const DBAdapter &dictionary, const char *key)
{
    return dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key));
}

// The numbers shared by imported bookings, among those of the range when one is given, as the
// integers read, joined with ",".
QString sharedInvoiceNumbers(KxSQL &sql, const DBAdapter &dictionary,
                             const std::optional<StartUpChecks::NumberRange> &drawn)
{
    QStringList numbers;
    if (!sql.Query(StartUpChecks::sharedInvoiceNumbersQuery(sql, dictionary, drawn)))
        return QString();
    KxDataSet &rows = sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        numbers << QString::number(rows.field(1).asLargeInt());
    return numbers.join(u',');
}

// The value the network-wide counter of invoice numbers hands out next (0 before its first):
// every number an invoice is given from now on is this or above.
qint64 nextInvoiceNumber(KxSQL &sql, const DBAdapter &dictionary)
{
    const QString select =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'AI'")
            .arg(dictionary.getFieldName(DBTables::NCI, QStringLiteral("ID")), dictionary.getTableName(DBTables::NCI),
                 dictionary.getFieldName(DBTables::NCI, QStringLiteral("NAME")));
    if (!sql.Query(select) || !sql.isDataAvailable())
        return 0;
    return sql.getDataSet().field(0).asLargeInt();
}

// The counter's values read at the last two starts that found no shared number, as the check
// keeps them; none before the first such start (or after a value it cannot read).
std::optional<std::pair<qint64, qint64>> checkedUpTo(TAppGlobals &globals)
{
    const QStringList values = globals.getGlobalValue(GlKeys::InvoiceDupesCheckedUpTo).split(u',');
    if (values.size() != 2)
        return std::nullopt;
    bool earlierRead = false;
    bool lastRead = false;
    const qint64 earlier = values[0].toLongLong(&earlierRead);
    const qint64 last = values[1].toLongLong(&lastRead);
    if (!earlierRead || !lastRead)
        return std::nullopt;
    return std::pair{earlier, last};
}

// Every booking of the result (booking number, invoice number by column name) into the report
// and the dialog's list; false when there was none.
bool listBookings(KxSQL &sql, const DBAdapter &dictionary, TQRDupeInvoices &report, QTreeWidget &list)
{
    if (!sql.isDataAvailable())
        return false;
    const QString idColumn = dictionary.getFullFieldName(DBTables::AS, QStringLiteral("ID"));
    const QString invoiceColumn = dictionary.getFullFieldName(DBTables::AS, QStringLiteral("INVOICE_ID"));
    KxDataSet &rows = sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString id = rows.fieldByName(idColumn).asString();
        const QString invoice = rows.fieldByName(invoiceColumn).asString();
        report.addRow({{QStringLiteral("ID"), id}, {QStringLiteral("INVOICE_ID"), invoice}});
        new QTreeWidgetItem(&list, {id, invoice});
    }
    return true;
}

} // namespace

QString StartUpChecks::sharedInvoiceNumbersQuery(KxSQL &sql, const DBAdapter &dictionary,
                                                 const std::optional<NumberRange> &drawn)
{
    // A number that two imported bookings carry is one several bookings share, so the imported
    // bookings alone are grouped: their numbers are read from the index of imported bookings'
    // numbers, by the ranges either side of 0, which leave out every other booking (NULL there),
    // so that the check reads the few imported bookings however many the agency adds. They are
    // grouped by the number as computed, not as the index holds it: Firebird would walk the index
    // in its order from its first entry, over every other booking's NULL, to group without a sort.
    // A range of numbers drawn since an earlier check is read from the same index, the imported
    // bookings of those numbers alone.
    const QString number = SearchIndexes::importedInvoice(sql, dictionary);
    const QString numbers =
        drawn
            ? QStringLiteral("%1 >= %2 AND %1 < %3").arg(number).arg(std::max<qint64>(drawn->from, 1)).arg(drawn->until)
            : QStringLiteral("%1 > 0 OR %1 < 0").arg(number);
    return QStringLiteral("SELECT COUNT(%1),%1 + 0 AS %2 FROM %3 WHERE %4 GROUP BY %1 + 0 HAVING COUNT(%1) > 1")
        .arg(number, column(dictionary, "INVOICE_ID"), dictionary.getTableName(DBTables::AS), numbers);
}

QString StartUpChecks::bookingsOfInvoiceNumbers(const DBAdapter &dictionary, const QString &numbers)
{
    return QStringLiteral("SELECT %1,%2 FROM %3 WHERE %1 IN (%4)")
        .arg(column(dictionary, "INVOICE_ID"), column(dictionary, "ID"), dictionary.getTableName(DBTables::AS),
             numbers);
}

void StartUpChecks::checkInvoiceDupes(KxSQL &sql, const DBAdapter &dictionary, TAppGlobals &globals, QWidget *owner)
{
    // The imported bookings' numbers change only where an invoice is written for them, with a
    // number drawn from the counter, or reset to 0: once a check found no shared number, a number
    // can come to be shared only among those drawn since. The range starts at the value read at
    // the start before the last, so that an invoice whose number was drawn before the last start's
    // check and written after it is read too. The counter is read before the bookings, so that a
    // number drawn while they are read is read at the next start.
    const qint64 next = nextInvoiceNumber(sql, dictionary);
    const std::optional<std::pair<qint64, qint64>> checked = checkedUpTo(globals);
    const std::optional<NumberRange> drawn =
        checked ? std::optional<NumberRange>(NumberRange{checked->first, next}) : std::nullopt;
    const QString numbers = sharedInvoiceNumbers(sql, dictionary, drawn);
    if (numbers.isEmpty()) {
        const qint64 earlier = checked ? checked->second : next;
        if (!checked || *checked != std::pair{earlier, next})
            globals.setGlobalValue(GlKeys::InvoiceDupesCheckedUpTo, QStringLiteral("%1,%2").arg(earlier).arg(next));
        return;
    }
    TQRDupeInvoices report(sql, owner);
    TInvoiceDupesDialog dialog(owner);
    dialog.setReport(&report);
    if (!sql.Query(bookingsOfInvoiceNumbers(dictionary, numbers)))
        return;
    if (!listBookings(sql, dictionary, report, *dialog.ListView())) {
        globals.setGlobalValue(GlKeys::NoInvoiceDupeCheck, QStringLiteral("1"));
        return;
    }
    dialog.showModal();
}

QString StartUpChecks::wrongNet19Bookings(KxSQL &sql, const DBAdapter &dictionary)
{
    // The bookings from 2007 on at another rate than 19 are read from their own index, which holds
    // their arrivals, by the range of each period the agency's VAT table gives 19 % for (one part
    // of the statement each): the check reads the few wrong ones alone, never the bookings at 19,
    // those before, nor those rightly at another rate in a later period (16 % in 2020), however
    // many years of bookings the agency keeps.
    static_assert(SearchIndexes::NineteenPercentFrom == VatCorrection2007::FirstDay);
    const QString arrival = SearchIndexes::otherRateArrival(sql, dictionary);
    const QString select = QStringLiteral("SELECT %1,%2 FROM %3 WHERE (%4='1' OR %4='2') AND ")
                               .arg(column(dictionary, "ID"), column(dictionary, "INVOICE_ID"),
                                    dictionary.getTableName(DBTables::AS), column(dictionary, "TYPE"));
    QStringList parts;
    for (const NineteenPercentDays::Period &days : NineteenPercentDays::periods(sql)) {
        // A period still open is bounded by the largest arrival there can be: SQLite, which keeps
        // no statistics of an agency's bookings, would trade a search open at one end for reading
        // the whole table in the order of numbers, to spare the sort.
        const qint64 last = days.until ? *days.until - 1 : std::numeric_limits<qint64>::max();
        parts << select + QStringLiteral("%1 >= %2 AND %1 <= %3").arg(arrival).arg(days.from).arg(last);
    }
    if (parts.isEmpty())
        parts << select + QStringLiteral("1 = 0");
    // By the first column, the booking's number, which every engine accepts after a union.
    return parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1");
}

void StartUpChecks::checkWrongNet19(KxSQL &sql, const DBAdapter &dictionary, TAppGlobals &globals, QWidget *owner,
                                    IWrongVatRecalculation *mainForm)
{
    if (!sql.Query(wrongNet19Bookings(sql, dictionary)))
        return;
    if (!sql.isDataAvailable()) {
        globals.setGlobalValue(GlKeys::NoWrongNet19Check, QStringLiteral("1"));
        return;
    }
    TWrongNetValuesDialog dialog(owner);
    dialog.setMainForm(mainForm);
    TQRDupeInvoices report(sql, owner);
    report.setHeading(QStringLiteral("Buchungen mit falschen Mehrwertsteuerbeträgen"));
    dialog.setReport(&report);
    listBookings(sql, dictionary, report, *dialog.ListView());
    dialog.showModal();
    if (dialog.cbNotNextTime()->isChecked())
        globals.setGlobalValue(GlKeys::NoWrongNet19Check, QStringLiteral("1"));
}
