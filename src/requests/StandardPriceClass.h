#pragma once

#include <QString>

class DBAdapter;
class KxSQL;

// The standard price class of a rental object from its PRICECLASSES list (records of name,
// active flag, standard flag and id): the first field of every record marked "1" read as an id,
// the last one winning; as soon as such a field is no number it is a name, looked up in table pc
// (the last matching row winning, 0 when none). 0 without a standard record.
int standardPriceClass(KxSQL &sql, const DBAdapter &dictionary, const QString &priceClasses);
