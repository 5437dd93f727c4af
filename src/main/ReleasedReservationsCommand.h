#pragma once

class MenuRegistry;

// Registers the list of released reservations that "Freigegebene Reservierungen..." and the
// first idle moment open: on the main connection, printing through the document manager and
// reloading the main window's chart.
void registerReleasedReservations(MenuRegistry &registry);
