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

} // namespace PaymentListRows
