#pragma once

#include <QString>
#include <QStringList>
#include <map>

// A booking's fields, a price-class row or a detail row: texts under logical column keys.
// Reading an absent key with operator[] enters it with an empty text, which callers of the price
// engine see in their maps afterwards.
using FieldMap = std::map<QString, QString>;

namespace PriceKeys {

// The fourteen results of a priced stay, in the order they are written.
const QStringList &resultKeys();
// The booking columns that receive them, at the same positions: the add-charge results are
// stored in the columns spelled PC_ADD_CHARGE.
const QStringList &bookingColumns();
// The sixteen fields of a booking's season list PRICECLASS_SAISONS.
const QStringList &seasonListFields();

} // namespace PriceKeys
