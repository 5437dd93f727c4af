#pragma once

#include "masterdata/IMasterDataDialogs.h"

struct GuestListServices;

// The guest editor of an existing guest, owned by the host: with the connection's current result
// on the guest's row it binds the row, shows the dates, the birthday, the fellow travellers and
// the stays. OK saves and closes the host with OK when the row was written.
MasterDataEditor existingGuestEditor(TSystemMainForm &host, const GuestListServices &services, int guestId);
