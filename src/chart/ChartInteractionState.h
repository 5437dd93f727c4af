#pragma once

#include "chart/BorderRect.h"
#include "chart/ChartRect.h"
#include "chart/Grid.h"

#include <QString>
#include <vector>

// What the chart's mouse handling and booking commands work on: the selection records and the
// state of a drag. The chart's scrolling and drawing read and shift them.
struct ChartInteractionState {
    int activeBookingId = -1; // -1 none, -8 while a new range is drawn
    int activeRectIndex = 0;  // the record of borderRects being worked on
    std::vector<sBorderRect_t> borderRects;
    CellIndex dragStartCell; // where the current drag began
    // The cell of the last accepted drag step; only kind, rect, column and row are written.
    Grid_t lastDragCell{0, {}, -1, -1};
    int collisionColumn = -1;
    bool collisionLeft = false;
    bool collisionRight = false;
    bool collisionScrollForward = false;
    bool collisionScrollBack = false;
    bool resizing = false;
    bool resizeArrival = false;
    bool resizeDeparture = false;
    bool newRangeDrag = false;
    bool searching = false;
    int searchStartColumn = -1;
    int searchEndColumn = -1;
    TRect firstResizeRect;
    TRect secondResizeRect;
    int mouseDownX = 0;
    int mouseDownY = 0;
    int mouseOverColumn = -1;
    int mouseOverRow = -1;
    int lastHintBookingId = -1;
    QString lastAppHintName;

    // The record at activeRectIndex; null when there is none.
    sBorderRect_t *currentRect();
};
