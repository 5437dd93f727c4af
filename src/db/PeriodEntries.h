#pragma once

#include <QList>
#include <QString>
#include <optional>

class DBAdapter;
class KxSQL;

// Conditions on the bookings table's start and end (full column names) that let the engine read
// the entries around a period through an index instead of every entry on one side of it, at a
// cost that no single long stay raises: the stays of up to a few weeks (nearly all) are read by a
// range of the index of starts, or of an object's ends, that reaches that far beyond the period;
// the longer ones, few, through the index of stay lengths.
// From and to are the period's first and last day in Unix seconds as texts.
namespace PeriodEntries {

// The date column (full name) read as a value, never through an index: for a bound that removes
// no entry the rest of a condition reads, which a server would otherwise read alone through the
// index of that date, from the history's first stay on.
QString valueOf(const QString &date);

// The entries that touch the period: they end on or after its first day and start on or before
// its last.
QString touching(KxSQL &sql, const DBAdapter &dictionary, const QString &from, const QString &to);

// A bound on the start, to be added to a condition whose every entry has a date (start or end) on
// or after the earlier of the two days and a date on or before the later. It removes no such
// entry. Begins with " AND ".
QString startsNear(KxSQL &sql, const DBAdapter &dictionary, const QString &from, const QString &to);

// The same bound read by the end from the index that holds the end after the object, for a
// condition that also requires the entry's object to be one of those given (their ids, at least one);
// where the database lacks the index of stay lengths, the objects' whole histories, or their entries
// that end on or after endsFrom, for a condition that requires as much.
QString endsNear(KxSQL &sql, const DBAdapter &dictionary, const QList<qint64> &objects, const QString &from,
                 const QString &to, std::optional<qint64> endsFrom = std::nullopt);

} // namespace PeriodEntries
