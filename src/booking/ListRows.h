#pragma once

#include <QString>

// A charge, discount or expense list holds its rows beside companion entries (a row's net part,
// VAT part and per-day flag, named after the row with "_NET", "_VAT" or "_MUL").
inline bool isListRow(const QString &name)
{
    return !name.isEmpty() && !name.contains(u"_NET") && !name.contains(u"_VAT") && !name.contains(u"_MUL");
}
