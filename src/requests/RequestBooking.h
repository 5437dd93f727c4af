#pragma once

#include "requests/RequestRecord.h"

#include <QString>
#include <cstdint>

class DBAdapter;
class KxSQL;

// What booking a request reads and tests before it hands the booking on.
namespace RequestBooking {

// A request's START or END text read strictly as a date in the workstation's short date format,
// optionally followed by a time (hours and minutes, seconds optional), as civil seconds. Any
// other text throws std::invalid_argument, which ends the command that read it.
int64_t requestSeconds(const QString &text);

// Whether a row of the bookings table for the rental object starts exactly at start, ends
// exactly at end, or starts before end and ends after start, whatever its booking type.
bool periodTaken(KxSQL &sql, const DBAdapter &dictionary, int rentObject, int64_t start, int64_t end);

// The standard price class of the rental object; 0 without one or without the object.
int priceClassOf(KxSQL &sql, const DBAdapter &dictionary, int rentObject);

// The passenger counts as a list text of NAME and VALUE records, zero counts included.
QString personsText(const PassengerCounts &counts);

} // namespace RequestBooking
