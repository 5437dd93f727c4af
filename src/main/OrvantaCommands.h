#pragma once

class MenuRegistry;

// Puts the Orvanta link behind "Vakanzen senden..." and "Vakanzen empfangen...": the process's
// link on the main window's SQL component, which opens the requests frame of "Vakanzen
// bearbeiten..." at the end of a receive that listed files.
void registerOrvantaCommands(MenuRegistry &registry);
