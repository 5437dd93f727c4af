#pragma once

#include "app/ByteOrder.h"

#include <QString>
#include <functional>
#include <map>

// The sums of one owner statement over its bookings: the six taxed owner amounts with their net
// and VAT parts, the two untaxed owner extras, GROSS_AMOUNT (with net and VAT) and AMOUNT. The
// keys are the statement's column keys; nothing is rounded before the texts are written.
class OwnerInvoiceSums {
public:
    // A booking's amount text by its column key.
    using BookingColumn = std::function<QString(const QString &key)>;
    using Values = std::map<QString, double, ByteOrderLess>;

    // The 24 amounts of the statement row, in the order they are stored.
    static const QStringList &amountKeys();

    OwnerInvoiceSums();
    void clear();
    // One booking; its cleaning counts only when it goes to the owner.
    void addBooking(const BookingColumn &column, bool cleaningToOwner);
    // The totals of the 24 amounts, AMOUNT last.
    double total(const QString &key) const;
    // The total in the pattern "0.00".
    QString text(const QString &key) const;

private:
    Values m_values;
};
