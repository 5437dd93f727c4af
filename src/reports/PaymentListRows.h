#pragma once

#include "reports/PaymentMerge.h"
#include "reports/ResultTable.h"

#include <QList>

namespace PaymentListRows {

// The list type of the payment list, written into every column's tag.
inline constexpr qint8 ListType = 4;

// The payment list as a result table: the checked columns (rows of the column table of list type
// 4, ascending), one row per booking in the map's key order and, when there is a row, two empty
// rows and the sum row "Summe:". The amount cells show the values as read; the sums add the shown
// values exactly.
ResultTable build(const BookingMap &bookings, const QList<int> &checkedColumns);

// The payment list with each collective invoice's payments under the first of its bookings in
// the map's order.
ResultTable build(const PaymentList &list, const QList<int> &checkedColumns);

// Puts each collective invoice's payments under the first of its bookings in the table's order
// and shows 0,00 under the others. rowKeys: the booking key of each data row of the table.
void placeCollectivePayments(ResultTable &table, const QStringList &rowKeys, const PaymentList &list);

// True when the table's column shows what depends on the holder: the paid and remaining amounts
// and the payment details.
bool showsHolderValues(const ResultTable &table, int column);

} // namespace PaymentListRows
