/*
 * Converts VAT rates between the grid's rows and a TMiniDB text. Reading is lenient: fromStored
 * falls back to the built-in rates for an empty table and to a placeholder row for a record it
 * cannot show. Writing is strict: toStored stops at the first cell it cannot read and returns a
 * Refusal in place of a text.
 */
#include "billing/TaxRateRows.h"

#include "app/Conversions.h"
#include "app/TextHelpers.h"
#include "db/Minidb.h"
#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "platform/TypedNumber.h"

namespace {

const QString DateField = QStringLiteral("DATE");
const QString ValueField = QStringLiteral("VALUE");

QString shortDate(const QDate &date)
{
    return shortDateText(date);
}

std::optional<TaxRateRow> shownRecord(const QStringList &record, qsizetype date, qsizetype value)
{
    // A field missing from the table arrives as a negative index, and a record can be shorter than
    // the field list.
    if (date < 0 || value < 0 || date >= record.size() || value >= record.size())
        return std::nullopt;
    const int64_t seconds = SafeStrToInt64(record[date], 0);
    // Only midnight can be shown as a date without loss; a value one hour past it leaves a
    // remainder of 3600 and is turned down.
    if (seconds % SecondsPerDay != 0)
        return std::nullopt;
    return TaxRateRow{shortDate(civilDate(seconds)), record[value]};
}

} // namespace

namespace TaxRateRows {

QList<TaxRateRow> builtIn()
{
    return {{QStringLiteral("1.1.1993"), QStringLiteral("15")},
            {QStringLiteral("1.4.1998"), QStringLiteral("16")},
            {QStringLiteral("1.1.2007"), QStringLiteral("19")}};
}

QString firstOfYear(int year)
{
    return shortDate(parseShortDate(QStringLiteral("1.1.") + QString::number(year)));
}

QList<TaxRateRow> fromStored(const QString &stored, int currentYear)
{
    TMiniDB table;
    table.WriteRawText(stored);
    if (table.GetRecordCount() == 0)
        return builtIn();
    const QStringList fields = table.GetFieldNamesText();
    // Fields are found by name, whatever their case, so a stored table may hold them in another
    // order.
    const qsizetype date = indexOfIgnoringCase(fields, DateField);
    const qsizetype value = indexOfIgnoringCase(fields, ValueField);
    QList<TaxRateRow> rows;
    for (qsizetype index = 0; index < table.GetRecordCount(); ++index) {
        const std::optional<TaxRateRow> row = shownRecord(table.GetRecordText(index), date, value);
        // A placeholder instead of skipping keeps one row per record, so row numbers in the grid
        // match record numbers.
        rows.append(row.value_or(TaxRateRow{firstOfYear(currentYear), QStringLiteral("0")}));
    }
    return rows;
}

std::optional<QString> toStored(const QList<TaxRateRow> &rows, Refusal &refusal)
{
    TMiniDB table;
    // This order must match the values given to NewRecordText below: date first, then rate.
    table.CreateDBText({DateField, ValueField});
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const TaxRateRow &row = rows[index];
        const QDate date = parseShortDate(row.date);
        if (!date.isValid()) {
            // Row and column are counted from 0, so a bad date in the second row is refused as row
            // 1, column 0.
            refusal = {index, 0, QStringLiteral("'%1' ist kein gültiges Datum.").arg(row.date)};
            return std::nullopt;
        }
        // The history holds whole rates, as a booking does: a rate with decimals is refused, not rounded.
        const std::optional<double> rate = TypedNumber::read(row.rate, TypedNumber::Kind::WholeRate);
        if (!rate) {
            refusal = {index, 1, TypedNumber::refusal(row.rate, TypedNumber::Kind::WholeRate)};
            return std::nullopt;
        }
        table.NewRecordText({QString::number(civilSecondsOf(date)), NumberFormat::wholeNumber(*rate)});
    }
    return table.RawText();
}

} // namespace TaxRateRows
