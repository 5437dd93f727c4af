#pragma once

#include "db/DBField.h"
#include "db/DBTable.h"

#include <QString>
#include <map>
#include <vector>

// The definition of one column inside a list-valued column (a mini-table text).
struct MiniDBField {
    DBTable table;
    QString listField; // the logical key of the list-valued column ("PRICECLASS_SAISONS")
    QString key;       // the column inside the mini-table ("FROM", "SEASON_DATA.PERSON")
    QString caption;
    QString description;
    FieldKind type;
};

// A value that documents and lists offer although no table column holds it.
struct ManualField {
    QString group; // "DEFAULT", "AS", "SBOOK" ...
    QString key;
    QString caption;
    FieldKind kind;
};

// The columns of one list-valued column by key; groups of manual fields by key.
using MiniDBFieldMap = std::map<QString, MiniDBField>;
using ManualFieldMap = std::map<QString, ManualField>;

// What documents and lists may name: entry key -> attribute name -> value, both ordered by key.
using FieldCatalog = std::map<QString, std::map<QString, QString>>;

// In definition order; a later definition with the same keys replaces an earlier one.
std::vector<MiniDBField> miniDBFieldDefinitions();
std::vector<ManualField> manualFieldDefinitions();
