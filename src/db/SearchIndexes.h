#pragma once

#include <QString>

class DBAdapter;
class KxSQL;

// The indexes a large agency's searches need, on an engine whose schema script writes none
// (SQLite): those the script writes for the other engines, those that let the chart's load, the
// payments of its bookings, its drag steps and the period-lock check find their rows by the
// visible days and objects, and the index of stay lengths that bounds the statistics' reading to
// their period. What is stored does not change.
namespace SearchIndexes {

// A booking's stay in seconds, end less start, as the index of stay lengths holds it.
QString stayLength(const DBAdapter &dictionary);

// Creates on the connection each index the database lacks. A statement that fails stays in the
// connection's trace and never reaches its error event: the program runs on, only slower.
void createMissing(KxSQL &connection, const DBAdapter &dictionary);

} // namespace SearchIndexes
