#pragma once

#include "booking/PeriodClaim.h"

#include <QString>

// The messages of the commands that store a new row of table a through the period claim; the
// entry kind names the row in them ("Buchung", "Kontingent", "Sperrung").

// "Fehler..." with the rental object that is no longer there; nothing is stored.
void tellRentObjectMissing(const QString &entryKind);
// Why the claim stored nothing: another workstation's lock, a stored row sharing a night, or no
// number; a failed insert was reported by the connection already.
void tellClaimRefusal(PeriodClaim::Outcome outcome, const QString &entryKind);
