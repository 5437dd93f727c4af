#pragma once

#include <QList>
#include <QString>

// What a check-box grid's column holds: Unknown cells are edited in place as text, Boolean cells
// are check boxes, cells of any other type are shown as text only.
enum class FieldType { Unknown, String, Integer, Float, Boolean };

// The description of one column of a check-box grid.
struct FieldDef {
    QString name; // the column's title
    FieldType dataType = FieldType::Unknown;
    bool readOnly = false; // no cell of the column can be selected
    bool fixed = false;    // the data cells are painted like a fixed column

    friend bool operator==(const FieldDef &, const FieldDef &) = default;
};

// The definitions for `count` columns (at least one): existing ones are kept, new ones are named
// "Col" and their position counted from 0 and have the type Unknown, surplus ones are dropped.
QList<FieldDef> resizedFieldDefs(const QList<FieldDef> &fields, int count);
