#pragma once

#include <QList>
#include <QString>

#include <functional>

class DBAdapter;
class KxSQL;

// The indexes a large agency's searches need, on an engine whose schema script writes none
// (SQLite): those the script writes for the other engines, those that let the chart's load, the
// payments of its bookings, its drag steps and the period-lock check find their rows by the
// visible days and objects, the index of stay lengths that bounds the statistics', the chart's
// and the free check's reading to their period, and those of the companies that bookings and owner
// statements carry, which the company choices walk. What is stored does not change.
namespace SearchIndexes {

// A booking's stay in seconds, end less start, as the index of stay lengths holds it.
QString stayLength(const DBAdapter &dictionary);

// An index by its name and the statement that creates it unless the database has it.
struct Index {
    QString name;
    QString statement;
};

// The indexes the database lacks; none on an engine whose schema script writes its indexes.
QList<Index> missing(KxSQL &connection, const DBAdapter &dictionary);

// Creates the indexes on the connection, telling before each its number (from 1) and their count:
// on a large table an index takes seconds to build. A statement that fails stays in the
// connection's trace and never reaches its error event: the program runs on, only slower.
void create(KxSQL &connection, const QList<Index> &indexes,
            const std::function<void(int number, int count)> &before = {});

// Creates each index the database lacks.
void createMissing(KxSQL &connection, const DBAdapter &dictionary);

} // namespace SearchIndexes
