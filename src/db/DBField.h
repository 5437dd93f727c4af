#pragma once

#include <QString>
#include <QtGlobal>
#include <map>

// How a column is stored; the codes are those the dictionary and the schema upgrades use.
enum class SqlType : quint8 {
    UnlimitedText = 0,
    Integer = 1,
    Text1 = 2, // texts of at most 1, 30, 255, 1024 and 4096 characters
    Text30 = 3,
    Text255 = 4,
    Text1024 = 5,
    Text4096 = 6,
    LongText = 7, // lists, snapshots, messages
};

// How the field catalogues of documents and lists present a column.
enum class FieldKind : quint8 {
    Text = 1,   // plain text or amount
    Number = 2, // number or id of another row
    Date = 3,
    MiniDB = 4,   // list held as a mini-table text
    Internal = 5, // type codes, switches stored as numbers, internal lists
    NestedMiniDB = 8,
    YesNo = 9,
};

// The static definition of one column of a table.
struct DBField {
    static constexpr quint8 PrimaryKeyFlag = 2; // counts only on the column whose key is "ID"

    QString key;    // logical column key, upper case ("ASSIGNMENT_DATE")
    QString column; // physical column name ("assignment_date")
    SqlType sqlType;
    FieldKind kind;
    quint8 flags;
    bool loadIntoForm; // the column is loaded into a bound form control
    bool saveFromForm; // the column is written back from a bound form control
    bool mandatory;    // the bound form control must not be left empty
    QString caption;   // German label, may be empty
    QString description;

    bool isIdColumn() const { return key == u"ID"; }
    // The integer columns beside the id hold seconds (dates and times), which pass 2^31 on
    // 19.01.2038, or numbers of other rows; every engine stores them in 64 bits.
    bool isWideInteger() const { return sqlType == SqlType::Integer && !isIdColumn(); }
    // Only an integer ID column with the primary-key flag makes its table's primary key.
    bool declaresPrimaryKey() const { return isIdColumn() && sqlType == SqlType::Integer && (flags & PrimaryKeyFlag); }
};

// A table's columns by logical key. QString orders ASCII keys in plain byte order, the order every
// walk over a table's columns follows.
using DBFieldMap = std::map<QString, DBField>;
