#pragma once

#include <QString>
#include <QStringList>

// The sums beside a booking's payments: what was paid and what of its AMOUNT is still due,
// both in the pattern "0.00"; a remainder below zero keeps its minus sign.
struct PaymentTotals {
    QString paid;
    QString due;
};

PaymentTotals paymentTotals(const QString &amount, const QStringList &paymentAmounts);
