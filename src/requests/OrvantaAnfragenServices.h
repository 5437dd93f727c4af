#pragma once

#include "masterdata/IMasterDataDialogs.h"
#include "requests/FreeObjectBooking.h"

#include <functional>
#include <memory>

class DBAdapter;
class KxSQL;
class NetControl;
class QWidget;
class TBuchenForm;
class TSystemMainForm;

// What the requests frame reaches besides its controls.
struct OrvantaAnfragenServices {
    KxSQL *sql = nullptr; // the main component
    const DBAdapter *dictionary = nullptr;
    // This instance's coordination: the period locks of all sessions and the counter "CU".
    NetControl *net = nullptr;
    BookWithoutDialogFn bookWithoutDialog;
    // The new-booking dialog over the owner, not yet shown.
    std::function<std::unique_ptr<TBuchenForm>(QWidget *owner)> bookingDialog;
    // The guest editor for a new guest, owned by the host.
    std::function<MasterDataEditor(TSystemMainForm &host)> newGuestEditor;
    // Has the occupancy chart reload its bookings on its next paint.
    std::function<void()> redrawChart;
};
