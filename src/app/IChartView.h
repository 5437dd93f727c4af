#pragma once

#include <cstdint>
#include <functional>

class QScrollBar;

// What the main window and the settings need of the occupancy chart, which implements it.
class IChartView {
public:
    virtual ~IChartView() = default;

    // The input mode: 1 booking, 2 reservation, 3 allotment, 4 block, 5 search.
    virtual int GetBookingType() const = 0;
    virtual void SetBookingType(int bookingType) = 0;
    // True rebuilds the grid for a new size at the next drawing.
    virtual void setRedrawFull(bool redrawFull) = 0;
    // Prints the chart; returns when the print has been made.
    virtual void print() = 0;
    // Re-reads the locked periods of the visible rental objects and repaints when they changed;
    // true then. The main window's poll calls it. A chart that shows no locks has none to re-read.
    virtual bool refreshLocks() { return false; }

    // Moving through time: shows the days from the given civil second on, or moves by whole days.
    virtual void setWorkDate(int64_t) {}
    virtual void ScrollX(int) {}
    // The month of the first visible day as last drawn: 1 to 12, 0 before the first drawing.
    virtual int firstMonth() const { return 0; }
    // The rows' scroll bar; none where the chart has no rows to scroll.
    virtual QScrollBar *scrollBar() const { return nullptr; }
    // Whether the chart reads the payments of its bookings, which its hint tells: not while the
    // database lacks the indexes they are read through (a first start after an upgrade builds them
    // beside the user's work); the hint then leaves them out. Readable again, they are read at once.
    virtual void setPaymentsReadable(bool) {}
    // Runs the step from the event loop once the chart has drawn itself, its bookings read (or
    // their read failed); at once where it has. A chart that reads nothing has nothing to wait for.
    virtual void whenDrawn(std::function<void()> step) { step(); }
    // At least one reservation's release date has come.
    virtual bool proceedAllFreeReservations() { return false; }
    // The cell pictures, dropped and read again when the toolbar pictures are loaded.
    virtual void clearBPlanImages() {}
    virtual void loadBPlanImages() {}
};

// The chart's input mode, or -1 when there is no chart (the maintenance window).
inline int bookingTypeOf(const IChartView *chart)
{
    return chart ? chart->GetBookingType() : -1;
}
