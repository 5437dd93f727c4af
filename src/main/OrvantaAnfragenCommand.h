#pragma once

#include "requests/OrvantaAnfragenServices.h"

class MenuRegistry;

// Puts the requests frame behind "Vakanzen bearbeiten...".
void registerOrvantaAnfragenFrame(MenuRegistry &registry);

// What the requests frame uses in the program: the main component, this instance's coordination,
// the new-booking dialog and its command without the dialog, the guest editor and the chart's
// redraw. The Orvanta link hands it to showOrvantaAnfragen at the end of a receive.
OrvantaAnfragenServices programOrvantaAnfragenServices();
