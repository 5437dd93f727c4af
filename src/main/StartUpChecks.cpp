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

#include <limits>

namespace {

QString column(const DBAdapter &dictionary, const char *key)
{
    return dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key));
}

// The numbers shared by imported bookings, as the integers read, joined with ",".
QString sharedInvoiceNumbers(KxSQL &sql, const DBAdapter &dictionary)
{
    QStringList numbers;
    if (!sql.Query(StartUpChecks::sharedInvoiceNumbersQuery(sql, dictionary)))
        return QString();
    KxDataSet &rows = sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        numbers << QString::number(rows.field(1).asLargeInt());
    return numbers.join(u',');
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

QString StartUpChecks::sharedInvoiceNumbersQuery(KxSQL &sql, const DBAdapter &dictionary)
{
    // A number that two imported bookings carry is one several bookings share, so the imported
    // bookings alone are grouped: their numbers are read from the index of imported bookings'
    // numbers, by the ranges either side of 0, which leave out every other booking (NULL there),
    // so that the check reads the few imported bookings however many the agency adds. They are
    // grouped by the number as computed, not as the index holds it: Firebird would walk the index
    // in its order from its first entry, over every other booking's NULL, to group without a sort.
    const QString number = SearchIndexes::importedInvoice(sql, dictionary);
    return QStringLiteral("SELECT COUNT(%1),%1 + 0 AS %2 FROM %3 WHERE %1 > 0 OR %1 < 0 GROUP BY %1 + 0 HAVING "
                          "COUNT(%1) > 1")
        .arg(number, column(dictionary, "INVOICE_ID"), dictionary.getTableName(DBTables::AS));
}

QString StartUpChecks::bookingsOfInvoiceNumbers(const DBAdapter &dictionary, const QString &numbers)
{
    return QStringLiteral("SELECT %1,%2 FROM %3 WHERE %1 IN (%4)")
        .arg(column(dictionary, "INVOICE_ID"), column(dictionary, "ID"), dictionary.getTableName(DBTables::AS),
             numbers);
}

void StartUpChecks::checkInvoiceDupes(KxSQL &sql, const DBAdapter &dictionary, TAppGlobals &globals, QWidget *owner)
{
    const QString numbers = sharedInvoiceNumbers(sql, dictionary);
    if (numbers.isEmpty())
        return;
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
