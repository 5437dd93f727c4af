#pragma once

#include "booking/BookingCalc.h"

// A save on a user's behalf: when another workstation changed the booking since it was loaded,
// the user is asked whether to save over it; "Ja" saves with overwrite, "Nein" writes nothing and
// the result stays ChangedElsewhere. Asks in a dialog, so it runs outside any transaction.
BookingSaveResult saveAskingOnChange(BookingCalc &calc, int force = 0);

// The question alone, for a caller that nested the save in its own transaction: true for "Ja".
bool askSaveOverNewer();
