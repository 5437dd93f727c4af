#pragma once

#include "reports/PaymentMerge.h"
#include "reports/ResultSorting.h"
#include "reports/ResultTable.h"

#include <QObject>

// Kept with the view of a payment list: after every sort of its rows, each collective invoice's
// payments stand under the first of its bookings in the new order, and nowhere else. A sort by
// the values the holder shows (paid, remaining, details) keeps the holders, so the rows stay in
// the order of what they show.
class CollectivePaymentPlacement : public QObject {
    Q_OBJECT
public:
    // The list as built, its rows in the order of its bookings' keys; owned by the view.
    CollectivePaymentPlacement(PaymentList list, QObject *view);

    // formerIndex: the former index of each data row in its new order, as the sort by the keys
    // gives it.
    void rowsSorted(ResultTable &table, const QList<qsizetype> &formerIndex, const ResultSorting::SortKeys &keys);

private:
    PaymentList m_list;
    QStringList m_rowKeys; // the booking key of each data row, in the table's order
};
