#pragma once

#include <QString>
#include <map>

// A column that the agency added to a table itself, its name beginning "DF_".
struct DynDBField {
    QString key;     // the name behind "DF_", upper case; also its map key
    QString column;  // the full column name as the database reports it
    bool registered; // set once discovery found the column
    QString label;   // the name behind "DF_" in the letter case the database reports
};

// A table's dynamic columns by key, in byte order.
using DynDBFieldMap = std::map<QString, DynDBField>;
