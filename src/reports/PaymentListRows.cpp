/*
 * Turns the collected bookings into the rows of the result table and keeps a collective invoice's
 * payments under one booking row. Building goes entry by entry and cell by cell, adding the
 * amounts to three running sums in cents that end in the sum row. Once the rows stand in another
 * order, placeCollectivePayments picks the holders anew and rewrites just the cells that depend on
 * them. It works from the PaymentList and not from the old cells, so it can be repeated after each
 * reordering.
 */
#include "reports/PaymentListRows.h"

#include "app/Conversions.h"
#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"
#include "platform/AmountCents.h"
#include "platform/NumberFormat.h"
#include "reports/SearchColumns.h"

#include <QHash>
#include <QSet>

#include <array>

namespace PaymentListRows {

namespace {

constexpr int ColumnWidth = 100;
const QString NoValue = QStringLiteral(" - ");

// The values are row indexes into the column table of ListType, so the order must match that
// table. Paid, Total and Remaining must stay adjacent and in this order: column - Paid gives their
// index 0, 1 or 2 in the sums.
enum Column {
    RentObject,
    Arrival,
    Departure,
    BookingNumber,
    InvoiceNumber,
    InvoiceDate,
    Paid,
    Total,
    Remaining,
    Guest,
    Details
};

bool isAmount(int column)
{
    return column == Paid || column == Total || column == Remaining;
}

QString dateText(const QString &seconds)
{
    // Text that is no number counts as second 0 and shows that day's date; cellText therefore
    // catches an empty invoice date beforehand.
    return shortDateText(civilDate(SafeStrToInt64(seconds, 0)));
}

const QString &entryText(const BookingEntry &entry, int column)
{
    switch (column) {
    case RentObject:
        return entry.roName;
    case Arrival:
        return entry.start;
    case Departure:
        return entry.end;
    case BookingNumber:
        return entry.aid;
    case InvoiceNumber:
        return entry.iid;
    case InvoiceDate:
        return entry.date;
    case Paid:
        return entry.payments;
    case Total:
        return entry.asAmount;
    case Remaining:
        return entry.remAmount;
    case Guest:
        return entry.customer;
    default:
        return entry.paymentDetails;
    }
}

// The cell of an amount; the value shown is added to its sum, in cents so the sum is exact.
QString amountCell(const QString &text, bool firstCell, qint64 &sum)
{
    // An empty amount adds nothing to the sum. As the row's first cell it shows a bare 0,
    // elsewhere a zero with two decimals.
    if (text.isEmpty())
        return firstCell ? QStringLiteral("0") : NumberFormat::twoDecimals(0);
    const QString shown = NumberFormat::twoDecimals(SafeStrToFloatInt(text, 0));
    // The sum takes the rounded text and not the value read, so the sum row matches what a reader
    // adds up from the cells.
    sum += centsHalfEven(SafeStrToFloat(shown, 0));
    return shown;
}

QString cellText(const BookingEntry &entry, int column, bool firstCell, std::array<qint64, 3> &sums)
{
    const QString &text = entryText(entry, column);
    switch (column) {
    case Arrival:
    case Departure:
        return dateText(text);
    case InvoiceNumber:
        return text.isEmpty() ? NoValue : text;
    case InvoiceDate:
        return text.isEmpty() ? NoValue : dateText(text);
    case Paid:
    case Total:
    case Remaining:
        return amountCell(text, firstCell, sums[column - Paid]);
    default:
        return text;
    }
}

void addCell(ResultRow &row, const QString &text, bool firstCell)
{
    // The first checked column is the row's caption, so the column at position n sits in
    // subItems[n - 1]; showEntry relies on this.
    if (firstCell)
        row.caption = text;
    else
        row.subItems << text;
}

ResultRow sumRow(const QList<int> &checkedColumns, const std::array<qint64, 3> &sums)
{
    ResultRow row;
    row.caption = QStringLiteral("Summe:");
    for (qsizetype index = 0; index < checkedColumns.size(); ++index) {
        const int column = checkedColumns[index];
        const QString sum =
            isAmount(column) ? NumberFormat::twoDecimals(static_cast<double>(sums[column - Paid]) / 100) : QString();
        // A first column with an amount puts its sum straight behind the label: 12345 cents give
        // "Summe:" followed by 123 and 45 hundredths. A first column without an amount leaves the
        // label alone.
        if (index == 0)
            row.caption += sum;
        else
            row.subItems << (isAmount(column) ? sum : QStringLiteral("-"));
    }
    return row;
}

// The entry the row of the booking shows: as the holder of its collective invoice or not.
const BookingEntry &shownEntry(const PaymentList &list, const QString &key, bool holds)
{
    // A booking without an asHolder version falls back to its entry in bookings, where the key
    // must exist, as the result of the search is used unchecked.
    const auto holder = list.asHolder.constFind(key);
    return holds && holder != list.asHolder.cend() ? *holder : *list.bookings.constFind(key);
}

// The list's column of each column of the table, found by its caption.
QList<int> columnsOf(const ResultTable &table)
{
    const SearchColumnTable columns = getColumnTable(ListType);
    QList<int> shown;
    for (const ResultColumn &column : table.columns) {
        // Searches from the last column down and stops at 0, so an unknown caption counts as
        // RentObject, which does not depend on the holder and is left alone.
        int found = Details;
        while (found > 0 && QString::fromUtf8(columns.rows[found].caption) != column.caption)
            --found;
        shown << found;
    }
    return shown;
}

bool dependsOnHolder(int column)
{
    // Total is not among them: both versions of an entry carry the same booking amount.
    return column == Paid || column == Remaining || column == Details;
}

void showEntry(ResultRow &row, const BookingEntry &entry, const QList<int> &columns)
{
    // cellText needs sums to add to; these are dropped, and the table's sum row stays as it was
    // built.
    std::array<qint64, 3> unused{};
    for (qsizetype index = 0; index < columns.size(); ++index) {
        if (!dependsOnHolder(columns[index]))
            continue;
        const QString text = cellText(entry, columns[index], index == 0, unused);
        if (index == 0)
            row.caption = text;
        else
            row.subItems[index - 1] = text;
    }
}

} // namespace

ResultTable build(const PaymentList &list, const QList<int> &checkedColumns)
{
    BookingMap shown = list.bookings;
    // Just the first booking of each invoice is swapped for its asHolder version; the others keep
    // the note, so the sums count the invoice's payments once.
    for (const QStringList &keys : list.collectiveBookings)
        shown[keys.first()] = shownEntry(list, keys.first(), true);
    return build(shown, checkedColumns);
}

bool showsHolderValues(const ResultTable &table, int column)
{
    // A negative column gets -1 from value() and so yields false.
    return column < table.columns.size() && dependsOnHolder(columnsOf(table).value(column, -1));
}

void placeCollectivePayments(ResultTable &table, const QStringList &rowKeys, const PaymentList &list)
{
    QHash<QString, qsizetype> invoiceOf;
    for (qsizetype invoice = 0; invoice < list.collectiveBookings.size(); ++invoice) {
        for (const QString &key : list.collectiveBookings[invoice])
            invoiceOf.insert(key, invoice);
    }
    const QList<int> columns = columnsOf(table);
    QSet<qsizetype> withHolder;
    for (qsizetype row = 0; row < rowKeys.size(); ++row) {
        const auto invoice = invoiceOf.constFind(rowKeys[row]);
        if (invoice == invoiceOf.constEnd())
            continue;
        // The first row met of an invoice becomes its holder. With bookings A, B and C on one
        // invoice and the rows in the order C, A, B, C shows the payments and A and B show the
        // note. rowKeys must follow the row order and leave out the empty rows and the sum row.
        const bool holder = !withHolder.contains(*invoice);
        withHolder.insert(*invoice);
        showEntry(table.rows[row], shownEntry(list, rowKeys[row], holder), columns);
    }
}

ResultTable build(const BookingMap &bookings, const QList<int> &checkedColumns)
{
    ResultTable table;
    const SearchColumnTable columns = getColumnTable(ListType);
    for (const int column : checkedColumns) {
        const QString caption = QString::fromUtf8(columns.rows[column].caption);
        table.columns << ResultColumn{caption, ColumnWidth, ListType, getColumnAlignment(ListType, caption)};
    }
    std::array<qint64, 3> sums{};
    table.rows.reserve(bookings.size() + 3);
    for (const BookingEntry &entry : bookings) {
        ResultRow row;
        for (qsizetype index = 0; index < checkedColumns.size(); ++index) {
            const int column = checkedColumns[index];
            addCell(row, cellText(entry, column, index == 0, sums), index == 0);
            // The row carries its booking id just when the booking number column is checked; an
            // unreadable id gives -1.
            if (column == BookingNumber)
                row.data = SafeStrToInt(entry.aid, -1);
        }
        table.rows << row;
    }
    if (table.rows.isEmpty())
        return table;
    table.rows << ResultRow{} << ResultRow{} << sumRow(checkedColumns, sums);
    return table;
}

} // namespace PaymentListRows
