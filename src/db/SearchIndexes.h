#pragma once

#include "db/DBTable.h"
#include "db/KxSqlError.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class DBAdapter;
class KxSQL;
class SqlDialect;

// The indexes a large agency's searches need: the schema script's own, which a database another
// tool made may lack and an engine's script may not write at all (SQLite; none there on a column that
// keys its table's own rows, which the engine searches without one), those that let the
// chart's load, the payments of its bookings, its drag steps and the period-lock check find their
// rows by the visible days and objects, those of the companies that bookings and owner statements
// carry, which the company choices walk, the index of stay lengths through which the period
// reads find the few long stays, and those through which the start's checks find the imported
// bookings and the bookings of other VAT rates alone. What the program stores does not change.
namespace SearchIndexes {

// A booking's stay in seconds, end less start, as a statement on the connection writes it to read
// it from the index of stay lengths: through the column that holds it where the database holds that
// addition whole, else as the plain expression (slower, but never refused, never missing a row).
QString stayLength(KxSQL &connection, const DBAdapter &dictionary);

// Whether the connection's reads find stay lengths through their index: the database holds that
// addition whole.
bool readsStayLengthsByIndex(KxSQL &connection, const DBAdapter &dictionary);

// The first day of the 19 % VAT rate (01.01.2007 00:00 in civil seconds), from which on a booking
// of another rate is held in the index of such bookings.
inline constexpr qint64 NineteenPercentFrom = 1167609600;

// The invoice number of a booking imported from the old program (its USER holds "OLDBOOKING" or
// "BRV97_BOOKING"), NULL for every other booking, as a statement on the connection writes it to
// read the imported bookings alone from their index: a fixed few however many bookings the agency
// adds. Through the column that holds it where the database holds that addition whole, else as the
// plain expression (slower, but the same rows).
QString importedInvoice(KxSQL &connection, const DBAdapter &dictionary);

// The arrival of a booking arriving from NineteenPercentFrom on at another VAT rate than 19, NULL
// for every other booking, as a statement on the connection writes it to read those bookings alone
// from their index by a range of arrivals (those of the 19 % periods, leaving out a later period
// at another rate); the plain expression where the database lacks the addition.
QString otherRateArrival(KxSQL &connection, const DBAdapter &dictionary);

// The company a row of the table carries, as a statement on the connection writes it to walk the
// index of companies; the plain column where the database lacks the addition.
QString company(KxSQL &connection, const DBAdapter &dictionary, DBTable table);

// Reads from the catalogue, for the reads of the connection, which of the additions that hold an
// indexed expression's value the database holds whole (the column, what keeps it set, its index).
// The index step does so after its work; a connection's first read that needs it, before. Kept with
// the connection, so that the reads of a start ask the catalogue once.
void readWholeAdditions(KxSQL &connection, const DBAdapter &dictionary);

// The columns, and their indexes, that hold the indexed expressions' values in the table, as
// CREATE TABLE writes them after the table's own, where the engine indexes such columns but no
// expressions: the statements that read the values name those columns.
QString expressionColumns(const SqlDialect &dialect, const DBAdapter &dictionary, DBTable table);

// Whether the column of the table holds an indexed expression's value, where the engine keeps one:
// the engine sets it, and no copy of the table's rows carries it.
bool holdsIndexedValue(const DBAdapter &dictionary, DBTable table, const QString &column);

// What of the start reads through an index: the chart's load; the chart's load once the index is
// built, reading more rows without it meanwhile; the payments of the chart's bookings, which only
// its hint tells, read once the index and those before it are built; the checks of the bookings;
// or neither.
enum class ReadAtStart { ByChart, ByChartOnceBuilt, ByChartsPayments, ByChecks, No };

// An index by its name, its table, the table's columns it depends on, whether it holds the values
// of an expression, and the statements that create it, or what of it the database lacks; and what
// of the start reads through it.
struct Index {
    QString name;
    QString table;
    QStringList columns;
    bool ofExpression = false;
    QStringList statements;
    ReadAtStart readAtStart = ReadAtStart::No;
};

// The indexes in the order a start needs them: those of the chart's load first, then those of its
// load once built, of its payments, of the checks, then the others, each group in its own order.
QList<Index> inStartOrder(QList<Index> indexes);
// How many of the indexes in start order a start reads through up to that group, itself included.
qsizetype readUpTo(const QList<Index> &inStartOrder, ReadAtStart group);

// A statement of the index step the database did not run: the index it was for (its name and
// table), the statement, the database's reason and what kept it from running.
struct Failure {
    QString index;
    QString table;
    QString statement;
    QString reason;
    SqlFailureKind kind = SqlFailureKind::Refused;

    // Another workstation's hold or a database that did not answer: the next start builds the
    // index, nobody need act. A user without the right to it stays without.
    bool passes() const { return kind != SqlFailureKind::Refused && kind != SqlFailureKind::NoRights; }
};

// The indexes the database lacks, by name and table, and those of an expression whose value the
// database does not hold whole (a column, or its trigger, missing); then the indexes of earlier
// versions it still holds, whose statements drop them. What it read of the catalogue also tells
// the connection's reads which additions they may rely on, as readWholeAdditions does.
QList<Index> missing(KxSQL &connection, const DBAdapter &dictionary);

// Creates the indexes on the connection, telling before each its number (from 1) and their count:
// on a large table an index takes seconds to build. A refused statement ends its index and never
// reaches the connection's error event: the step goes on with the next index, and the refusals
// come back for the caller to tell. The program runs on without, only slower; the next step tries
// again.
QList<Failure> create(KxSQL &connection, const QList<Index> &indexes,
                      const std::function<void(int number, int count)> &before = {});

// Creates each index the database lacks, then reads anew what the connection's reads may rely on.
QList<Failure> createMissing(KxSQL &connection, const DBAdapter &dictionary);

// Has the engine weigh anew the indexes it weighed while their table was empty (Firebird keeps
// an index's statistics from its creation on, and judges an index of an empty table useless, so a
// table filled after would be read whole). Refusals come back as create's.
QList<Failure> weighUnweighed(KxSQL &connection);

// The statements that remove the indexes of the program's own that the database holds on the
// column of the table: an engine refuses to drop a column an index depends on. The search-index
// step builds them again.
QStringList releasing(KxSQL &connection, const DBAdapter &dictionary, const QString &table, const QString &column);

} // namespace SearchIndexes
