#pragma once

#include "requests/FreePeriods.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

class DBAdapter;
class KxSQL;

// A rental object as the vacancy file lists it: its name, its id and the periods of its rows in
// the bookings table that meet the window, in the order of their starts.
struct VacancyObject {
    QString name;
    int id = 0;
    QList<SecondsPeriod> occupied;
};

// Every rental object name once, ordered by the name's Windows-1252 bytes (the file's code
// page; names that only the conversion makes equal stay apart). Of objects sharing a name the
// one read last gives the id. Every row of the bookings table occupies its period, whatever its
// type. Each result is read whole before the next statement replaces it. None when a statement
// failed: an object whose bookings could not be read would look free.
std::optional<QList<VacancyObject>> readVacancyObjects(KxSQL &sql, const DBAdapter &dictionary, int64_t windowStart,
                                                       int64_t windowEnd);
