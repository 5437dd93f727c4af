#pragma once

#include <QStringList>

class OwnerInvoice;

// What the owner settlements of one command left undone, gathered from each and told to the user
// once at the end.
class SettlementReport {
public:
    void add(const OwnerInvoice &settled);
    // Whether a settlement stopped before writing anything: the ones after it are not tried.
    bool stopped() const { return m_conversionFailed; }
    void tell() const;

private:
    bool m_conversionFailed = false;
    bool m_numberMissing = false;
    QStringList m_unconverted;
    QStringList m_incomplete;
    QStringList m_uncalculated;
};
