#pragma once

class MenuRegistry;

// Puts the sessions frame behind "Netzwerkverbindungen": the list is read when the dialog
// opens, through the main window's component, and the message box takes the focus.
void registerNetSessionsFrame(MenuRegistry &registry);
