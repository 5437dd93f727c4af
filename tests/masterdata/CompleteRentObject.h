/*
 * Gives tests the column values of a rental object, of which only id and name vary.
 */
#pragma once

#include "support/MainConnectionTest.h"

// A stored rental object's row with every field its editor requires.
inline MainConnectionTest::Columns completeRentObject(int id, const QString &name)
{
    // The brokerage is text with a decimal comma; 86400 seconds are exactly one day.
    return {{"N:ID", QString::number(id)},
            {"NAME", name},
            {"SIZE", "50 qm"},
            {"PERSONS", "2"},
            {"FLOOR", "0"},
            {"NUMBER", "1"},
            {"HOUSE_NAME", "Haus"},
            {"STREET", "Weg"},
            {"STREET_NUMBER", "2"},
            {"ZIP_CODE", "01067"},
            {"CITY", "Dresden"},
            {"BROKERAGE", "0,00"},
            {"N:ASSIGNMENT_DATE", "86400"}};
}
