#pragma once

#include "chart/IChartInteraction.h"

// The chart's interaction while no booking commands are plugged in: every range counts as free
// (as with BPLANSPEEDUP) and the mouse changes nothing.
class AcceptingInteraction final : public IChartInteraction {
public:
    bool checkMove(const TRect &) override { return true; }
    bool checkCollisionScroll(const TRect &) override { return true; }
    void editBooking(int) override {}
    void OnDblClick() override {}
    void MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) override {}
    void MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, int, int) override {}
    void MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) override {}
};
