#pragma once

#include "chart/BookingDates.h"
#include "db/InlineTexts.h"

#include <QList>
#include <QString>
#include <cstdint>

class DBAdapter;
class KxSQL;
class SqlDialect;

// The statement of the chart's load and the reading of its rows: every booking of the named
// rental objects that overlaps [first, last] (starts or ends within it or spans it), earliest
// start first.
namespace BookingLoad {

// The picture index of a booking TYPE (1 to 5); -1 for any other type.
int pictureIndexOfType(int type);
// "die Buchung" … "die Stornierung" for TYPE 1 to 5; empty otherwise.
QString typeTextOf(int type);

// The field list and the condition for KxSQL::Select on the bookings table, for the rental objects
// of those ids. No object gives an empty condition. The field list's texts that did not fit inline
// are read after the select (InlineTexts::readApart).
InlineTexts fieldList(const SqlDialect &dialect, const DBAdapter &dictionary);
QString condition(KxSQL &sql, const DBAdapter &dictionary, const QList<qint64> &objects, int64_t first, int64_t last);

// The condition of the load's rows on the bookings table alone (" WHERE …"), without their
// order, for the statements that select by the same rows.
QString filter(KxSQL &sql, const DBAdapter &dictionary, const QList<qint64> &objects, int64_t first, int64_t last);
// The payments each loaded booking counts as paid (booking, guest, amount), in payment order: an
// invoiced booking's are its invoice's. Selected by the load's own condition, so no list of ids
// limits how many bookings there may be.
QString paymentFields(const DBAdapter &dictionary);
QString paymentsCondition(KxSQL &sql, const DBAdapter &dictionary, const QList<qint64> &objects, int64_t first,
                          int64_t last);

// The current row of the result, read in the field list's order.
sBookingDates_t readRow(KxSQL &sql);

} // namespace BookingLoad
