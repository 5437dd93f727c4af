#pragma once

#include <QString>

class DBAdapter;
class KxSQL;

// Conditions on the bookings table's start and end (full column names) that let the engine read
// the entries around a period from the index of starts, or of an object's ends, instead of every
// entry on one side of it.
// From and to are the period's first and last day in Unix seconds as texts. Where the engine has
// no index of stay lengths, reading the longest stay would cost a read of every booking, more than
// the bound saves, and the bounds are left out.
namespace PeriodEntries {

// The entries that touch the period: they end on or after its first day and start on or before
// its last. The condition also bounds the start from below, by the first day less the longest
// stay; that removes no entry: one whose start is not after its end starts no earlier, one whose
// start is after its end starts after the first day.
QString touching(KxSQL &sql, const DBAdapter &dictionary, const QString &from, const QString &to);

// A bound on the start, to be added to a condition whose every entry has a date (start or end) on
// or after the earlier of the two days and a date on or before the later: the start lies between
// the earlier day less the longest stay and the later day plus the most by which a start lies
// after its end. It removes no such entry. Empty where the engine keeps no index of stay lengths,
// else beginning with " AND ".
QString startsNear(KxSQL &sql, const DBAdapter &dictionary, const QString &from, const QString &to);

// The same bound on the end, for an index that holds the end after the object: the end lies
// between the earlier day less the most by which a start lies after its end and the later day
// plus the longest stay.
QString endsNear(KxSQL &sql, const DBAdapter &dictionary, const QString &from, const QString &to);

} // namespace PeriodEntries
