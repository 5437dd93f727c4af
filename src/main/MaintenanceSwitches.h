#pragma once

#include <QString>
#include <functional>

class DBAdapter;
class KxSQL;

// The one-off maintenance jobs that the first command-line argument names, compared exactly,
// case included. They run on an up-to-date database, after which the program ends.
namespace MaintenanceSwitches {

// The main window's runs over the bookings that switches start.
struct BookingRuns {
    std::function<void()> recalcOldBookings; // "/CALCOLD"
    std::function<void()> recalcAll1090;     // "/CALC1090"
    std::function<void()> recalcNet19;       // "/CALCNET19"
    std::function<void()> resetOldBookings;  // "/RESETOLD"
};

// Runs the job of the argument; true when the start-up goes on: no job was named, or "/OIRESET"
// was answered with Nein.
bool run(const QString &argument, KxSQL &sql, const DBAdapter &dictionary,
         const std::function<void(int percent, const QString &text)> &showProgress, const BookingRuns &runs);

// Deletes every owner statement and sets every booking's statement number to 0, in one
// transaction; false when it was rolled back.
bool resetOwnerStatements(KxSQL &sql, const DBAdapter &dictionary);

} // namespace MaintenanceSwitches
