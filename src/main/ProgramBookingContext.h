#pragma once

#include "booking/Fo_buchen.h"

class QWidget;

// The new-booking command as the program runs it: on the given main component and coordination
// session, with the guest picker over the owner.
BuchenContext programBookingContext(KxSQL &sql, TAppGlobals &globals, NetControl &net, IBillingService &billing,
                                    const WorkstationSettings &settings, QWidget *owner);
