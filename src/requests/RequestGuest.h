#pragma once

#include "requests/RequestRecord.h"

#include <QString>
#include <utility>
#include <vector>

class DBAdapter;
class IdSource;
class KxSQL;

// The guest of a booking request in the guest file: the guest whose last name, first name, city
// and postcode equal the request's NAME, SURNAME, CITY and ZIP_CODE.
namespace RequestGuest {

// The guest-file columns a request fills, with their values: the street and the phones split,
// every value cut to its column's size (so the guest stored is found again by the same values).
// Country, fax, dates and message are never taken.
std::vector<std::pair<QString, QString>> guestValues(const RequestRecord &request, const DBAdapter &dictionary);

// The guest's id, -1 when none is found (a row whose ID is no whole number counts as none). The
// four texts are cut as they are stored and reach SQL quoted.
int findGuest(KxSQL &sql, const DBAdapter &dictionary, const QString &name, const QString &firstName,
              const QString &city, const QString &postcode);

// Inserts the request's guest as a guest in their own right (TYPE "0") under a new id of the
// counter "CU"; false when no id was drawn, and then nothing is written.
bool addGuest(KxSQL &sql, const DBAdapter &dictionary, IdSource &ids, const RequestRecord &request);

} // namespace RequestGuest
