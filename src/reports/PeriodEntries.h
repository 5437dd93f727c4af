#pragma once

#include <QString>

class DBAdapter;
class KxSQL;

// The entries that touch a period: they end on or after its first day and start on or before its
// last. The condition also bounds the start from below, by the first day less the longest stay,
// so that the engine reads the entries around the period from the index of starts instead of
// every entry that ends after the first day. The bound removes no entry: one whose start is not
// after its end starts no earlier, one whose start is after its end starts after the first day.
namespace PeriodEntries {

// The condition on the bookings table's start and end (full column names); from and to are Unix
// seconds as texts.
QString touching(KxSQL &sql, const DBAdapter &dictionary, const QString &from, const QString &to);

} // namespace PeriodEntries
