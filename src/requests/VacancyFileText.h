#pragma once

#include "requests/VacancyObjects.h"

#include <QByteArray>
#include <QList>
#include <cstdint>

// The vacancy file of format version 2: a head naming the window's end date, then per rental
// object its name, its id and one "start date;end date" line per free period within the window.
// Windows-1252 without byte-order mark, CR LF after every line, the last included; dates in the
// workstation's short date format, times of day never written.
QByteArray vacancyFileText(const QList<VacancyObject> &objects, int64_t windowStart, int64_t windowEnd);
