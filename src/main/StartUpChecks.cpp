#include "main/StartUpChecks.h"

#include "app/AppGlobals.h"
#include "app/GlKeys.h"
#include "billing/InvoiceDupesDialog.h"
#include "billing/QRDupeInvoices.h"
#include "billing/WrongNetValuesDialog.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/SearchIndexes.h"
#include "main/VatCorrection2007.h"

#include <QCheckBox>
#include <QTreeWidget>

namespace {

QString column(const DBAdapter &dictionary, const char *key)
{
    return dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key));
}

// The numbers that several bookings carry within one range of numbers ("> 0", "< 0").
QString sharedInRange(const QString &invoice, const QString &bookings, const char *range)
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %1 %3 GROUP BY %1 HAVING COUNT(%1) > 1")
        .arg(invoice, bookings, QString::fromLatin1(range));
}

// The numbers shared by imported bookings, as the integers read, joined with ",".
QString sharedInvoiceNumbers(KxSQL &sql, const DBAdapter &dictionary)
{
    QStringList numbers;
    if (!sql.Query(StartUpChecks::sharedInvoiceNumbersQuery(dictionary)))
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

QString StartUpChecks::sharedInvoiceNumbersQuery(const DBAdapter &dictionary)
{
    // The numbers that several bookings carry are found first, on their own, through the index of
    // invoice numbers in the two ranges either side of 0, so that the entries of the bookings
    // without a number are not read; only their bookings are then read, joined to them by that
    // index. Asked as "IN (...)", the servers ran the search of the numbers anew for every booking.
    const QString invoice = column(dictionary, "INVOICE_ID");
    const QString bookings = dictionary.getTableName(DBTables::AS);
    return QStringLiteral(
               "SELECT COUNT(b.%1),b.%1 FROM %2 b INNER JOIN (%3 UNION ALL %4) s ON b.%1 = s.%1 WHERE "
               "(b.%5 LIKE '%OLDBOOKING%' OR b.%5 LIKE '%BRV97_BOOKING%') GROUP BY b.%1 HAVING COUNT(b.%1) > 1")
        .arg(invoice, bookings, sharedInRange(invoice, bookings, "> 0"), sharedInRange(invoice, bookings, "< 0"),
             column(dictionary, "USER"));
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

QString StartUpChecks::wrongNet19Bookings(const DBAdapter &dictionary)
{
    // The bookings of a rate other than 19 are found first, on their own, through the index of
    // rates, which holds no other bookings where the engine keeps partial indexes, and two ranges
    // either side of 19 elsewhere; only they are then read, by their numbers. Their list is
    // distinct, so that no engine folds it into a reading of every booking.
    return QStringLiteral("SELECT b.%1,b.%2 FROM (SELECT DISTINCT %1 FROM %3 WHERE %5) r INNER JOIN %3 b ON b.%1 = "
                          "r.%1 WHERE (b.%4='1' OR b.%4='2') AND b.%6 >= %7 ORDER BY b.%1")
        .arg(column(dictionary, "ID"), column(dictionary, "INVOICE_ID"), dictionary.getTableName(DBTables::AS),
             column(dictionary, "TYPE"), SearchIndexes::otherRateThan19(dictionary), column(dictionary, "START_DATE"))
        .arg(VatCorrection2007::FirstDay);
}

void StartUpChecks::checkWrongNet19(KxSQL &sql, const DBAdapter &dictionary, TAppGlobals &globals, QWidget *owner,
                                    IWrongVatRecalculation *mainForm)
{
    if (!sql.Query(wrongNet19Bookings(dictionary)))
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
