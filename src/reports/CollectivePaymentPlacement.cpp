/*
 * Tracks which booking stands in each table row and places collective payments anew after a sort.
 * Every sort must be reported, because formerIndex refers to the order left by the previous one.
 */
#include "reports/CollectivePaymentPlacement.h"

#include "reports/PaymentListRows.h"

// m_rowKeys reads from m_list after the move, so m_list must stay declared first.
CollectivePaymentPlacement::CollectivePaymentPlacement(PaymentList list, QObject *view)
    : QObject(view), m_list(std::move(list)), m_rowKeys(m_list.bookings.keys())
{
}

void CollectivePaymentPlacement::rowsSorted(ResultTable &table, const QList<qsizetype> &formerIndex,
                                            const ResultSorting::SortKeys &keys)
{
    QStringList sortedKeys;
    sortedKeys.reserve(formerIndex.size());
    // Keys A, B, C with former indexes 2, 0, 1 become C, A, B.
    for (const qsizetype index : formerIndex)
        sortedKeys << m_rowKeys.value(index);
    m_rowKeys = sortedKeys;
    const bool byHolderValues = PaymentListRows::showsHolderValues(table, keys.first) ||
                                (keys.second >= 1 && PaymentListRows::showsHolderValues(table, keys.second));
    if (!byHolderValues)
        PaymentListRows::placeCollectivePayments(table, m_rowKeys, m_list);
}
