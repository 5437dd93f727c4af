#pragma once

#include "chart/ChartRect.h"

#include <Qt>

// The chart's mouse handling and booking commands as the chart calls them. They work on the
// chart's interaction state and lookups.
class IChartInteraction {
public:
    virtual ~IChartInteraction() = default;

    // True when the days of the outline's row are free of other bookings of that rental object.
    virtual bool checkMove(const TRect &outline) = 0;
    // True when a new range being drawn may follow a scroll.
    virtual bool checkCollisionScroll(const TRect &outline) = 0;
    virtual void editBooking(int bookingId) = 0;
    virtual void OnDblClick() = 0;
    virtual void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) = 0;
    virtual void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y) = 0;
    virtual void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) = 0;
};
