#pragma once

#include "app/ByteOrder.h"

#include <QString>
#include <map>

// Key → text, ordered by the bytes of the keys' UTF-8 text (never a locale): rows keyed by rate
// come as "16", "19", "7", rows keyed by position as "0", "1", "10", "2".
using TextMap = std::map<QString, QString, ByteOrderLess>;

// Row or list key → the row's or list's texts.
using RowMap = std::map<QString, TextMap, ByteOrderLess>;

// One booking as texts: the values of its row and its list fields. Reading a key through
// operator[] inserts it empty, which is how the calculation leaves every key it read present.
struct BookingMaps {
    TextMap values;        // field key → text
    RowMap seasonRows;     // PRICECLASS_SAISONS, rows by position "0", "1", …
    RowMap lists;          // charge, discount and expense lists and PERSONS; "SA_" + list: stay amounts
    RowMap serviceRows;    // SERVICES
    RowMap cureChargeRows; // CURE_CHARGE, rows by position
    RowMap serviceTotals;  // SERVICES_TOTAL, rows by rate text
    RowMap grossTotals;    // GROSS_TOTAL, rows by rate text
};
