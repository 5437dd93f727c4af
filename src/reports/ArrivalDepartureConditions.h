#pragma once

#include <QList>
#include <QString>

// The condition texts of the plain arrival and departure list: which booking types it takes and
// which days of the period its bookings arrive or depart on. Columns are given qualified
// ("a.type_val"); the bounds are Unix seconds as decimal texts, both included.
namespace ArrivalDepartureConditions {

// The types checked are taken (" AND (a.type_val = '1' OR ...)"), the others are excluded
// (" AND (a.type_val != '2' AND ...)"); checked[i] is the state of the i-th item of the booking
// types "Buchungen", "Reservierungen", "Kontingente", "Stornierungen", "Sperrungen". An empty text
// where no type is in that group.
struct TypeTexts {
    QString inclusion;
    QString exclusion;
};
TypeTexts typeTexts(const QString &typeColumn, const QList<bool> &checked);

// " WHERE (start >= F AND start <= T OR end >= F AND end <= T)": arriving or departing in the period.
QString arrivingOrDeparting(const QString &startColumn, const QString &endColumn, const QString &from,
                            const QString &to);
// " WHERE (column >= F AND column <= T)".
QString within(const QString &column, const QString &from, const QString &to);

} // namespace ArrivalDepartureConditions
