#pragma once

#include <QList>
#include <QString>
#include <optional>

// One row of the VAT grid of the invoice settings, as its cells show it.
struct TaxRateRow {
    QString date; // the first day of the rate, in the short date format (the built-in rows as "1.1.1993")
    QString rate; // the rate in percent
    friend bool operator==(const TaxRateRow &, const TaxRateRow &) = default;
};

// The VAT rates by date between the grid of the invoice settings and their stored text, gl key
// GLOBALTAX: a mini table with the fields DATE (civil seconds of the first day) and VALUE.
namespace TaxRateRows {

// The rates of 1993, 1998 and 2007, shown when the stored text holds none.
QList<TaxRateRow> builtIn();

// The 1st of January of the year in the short date format.
QString firstOfYear(int year);

// The grid's rows of a stored text: one per record; a record that lacks DATE or VALUE, or whose
// DATE is no start of a day, shows as the 1st of January of the current year with "0".
QList<TaxRateRow> fromStored(const QString &stored, int currentYear);

// The first text of the rows that cannot be stored: its row, its column (0 the date, 1 the rate)
// and the message naming it.
struct Refusal {
    qsizetype row = -1;
    int column = -1;
    QString message;
};

// The stored text of the rows: each date as the civil seconds of its day, each rate a whole number.
// Nothing when a date or a rate cannot be read; the refusal then names it.
std::optional<QString> toStored(const QList<TaxRateRow> &rows, Refusal &refusal);

} // namespace TaxRateRows
