#pragma once

#include "requests/FreeObjectServices.h"
#include "requests/FreeObjectsHostedFrame.h"

class MenuRegistry;

// Puts the free-object frame behind "Freie Objekte...", with the frame's own default period.
void registerFreeObjectsFrame(MenuRegistry &registry);

// What the free-object frame uses in the program: the main component, the guest picker, the
// new-booking command without its dialog and the chart's redraw.
FreeObjectServices programFreeObjectServices();
