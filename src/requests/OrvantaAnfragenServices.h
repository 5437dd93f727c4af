#pragma once

#include "masterdata/IMasterDataDialogs.h"
#include "requests/FreeObjectBooking.h"

#include <functional>

class DBAdapter;
class IdSource;
class KxSQL;
class NetControl;
class QWidget;
class TBuchenForm;
class TSystemMainForm;

// What the requests frame reaches besides its controls.
struct OrvantaAnfragenServices {
    KxSQL *sql = nullptr; // the main component
    const DBAdapter *dictionary = nullptr;
    // This instance's coordination: the period locks of all sessions.
    NetControl *net = nullptr;
    // Where a new guest's id comes from (the counter "CU").
    IdSource *ids = nullptr;
    BookWithoutDialogFn bookWithoutDialog;
    // Makes the new-booking dialog over the owner, has prepare fill it, shows it modally and
    // returns its modal result (1 only when it stored the booking).
    std::function<int(QWidget *owner, const std::function<void(TBuchenForm &)> &prepare)> runBookingDialog;
    // The guest editor for a new guest, owned by the host.
    std::function<MasterDataEditor(TSystemMainForm &host)> newGuestEditor;
    // Has the occupancy chart reload its bookings on its next paint.
    std::function<void()> redrawChart;
};
