#pragma once

#include "requests/FreeObjectBooking.h"

#include <QString>
#include <functional>
#include <optional>

class DBAdapter;
class KxSQL;
class QWidget;
class TAppGlobals;

// What the free-object frame reaches besides its controls.
struct FreeObjectServices {
    KxSQL *sql = nullptr; // the main component
    const DBAdapter *dictionary = nullptr;
    TAppGlobals *globals = nullptr;
    // The guest picker shown modally over the owner: its chosen-guest text after "OK", nothing
    // when it was closed otherwise.
    std::function<std::optional<QString>(QWidget *owner)> pickGuest;
    BookWithoutDialogFn bookWithoutDialog;
    // Has the occupancy chart reload its bookings on its next paint.
    std::function<void()> redrawChart;
};
