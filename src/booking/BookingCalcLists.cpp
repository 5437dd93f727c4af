// The charge, discount and expense lists: each row's amount for the stay and the list's total.

#include "booking/BookingCalc.h"

#include "booking/AmountText.h"

#include <QStringList>

namespace {

// Entries under a row's name with these inside hold the row's flag and parts, not a row.
bool isRowKey(const QString &key)
{
    return !key.isEmpty() && !key.contains(u"_NET") && !key.contains(u"_VAT") && !key.contains(u"_MUL");
}

QStringList rowKeys(const TextMap &list)
{
    QStringList keys;
    for (const auto &[key, text] : list) {
        if (isRowKey(key))
            keys.append(key);
    }
    return keys;
}

// Only exactly "1" makes a row per day; the flag is looked up, never inserted.
bool isPerDay(const TextMap &list, const QString &name)
{
    const auto flag = list.find(name + QStringLiteral("_MUL"));
    return flag != list.end() && flag->second == u"1";
}

} // namespace

void BookingCalc::calcListTotals(const QString &listKey, int taxed)
{
    const double days = double(stayDays());
    double total = 0;
    double netSum = 0;
    double vatSum = 0;
    TextMap &list = m_maps.lists[listKey];
    // The rows are gathered first: the parts written below are entries of the same list.
    for (const QString &name : rowKeys(list)) {
        const QString entered = list[name];
        const double amount = AmountText::read(entered);
        TextMap &stayAmounts = m_maps.lists[QStringLiteral("SA_") + listKey];
        if (isPerDay(list, name)) {
            total += days * amount;
            stayAmounts[name] = AmountText::write(days * amount);
        } else {
            total += amount;
            stayAmounts[name] = entered;
        }
        if (taxed != 1)
            continue;
        writeNetAndVat(list, name);
        writeNetAndVat(stayAmounts, name);
        netSum += AmountText::read(stayAmounts[name + QStringLiteral("_NET")]);
        vatSum += AmountText::read(stayAmounts[name + QStringLiteral("_VAT")]);
    }
    value(listKey + QStringLiteral("_VAL")) = AmountText::write(total);
    if (taxed == 1) {
        // Sums of the rounded row parts: they may differ from the total by a cent.
        value(listKey + QStringLiteral("_VAL_NET")) = AmountText::write(netSum);
        value(listKey + QStringLiteral("_VAL_VAT")) = AmountText::write(vatSum);
    }
}
