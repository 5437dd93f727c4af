#pragma once

#include "db/Minidb.h"

#include <QByteArray>
#include <QByteArrayView>

// Tables written readably in tests: '|' stands for UnitSeperator, '#' for GroupSeperator and ';'
// for RecordSeperator, so "NAME|VALUE#A|2;" is a header of two fields and one record.
inline QByteArray fromNotation(QByteArrayView notation)
{
    QByteArray bytes = notation.toByteArray();
    for (char &byte : bytes) {
        if (byte == '|')
            byte = UnitSeperator;
        else if (byte == '#')
            byte = GroupSeperator;
        else if (byte == ';')
            byte = RecordSeperator;
    }
    return bytes;
}

// The reverse, for failure messages that show where the separators stand.
inline QByteArray toNotation(QByteArrayView bytes)
{
    QByteArray notation = bytes.toByteArray();
    for (char &byte : notation) {
        if (byte == UnitSeperator)
            byte = '|';
        else if (byte == GroupSeperator)
            byte = '#';
        else if (byte == RecordSeperator)
            byte = ';';
    }
    return notation;
}
