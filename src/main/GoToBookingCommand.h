#pragma once

class MenuRegistry;

// Registers the go-to-booking dialog of the four "Gehe zu Buchung" commands on the main window's
// connection, its chart, the program's sort groups and the workstation's settings.
void registerGoToBooking(MenuRegistry &registry);
