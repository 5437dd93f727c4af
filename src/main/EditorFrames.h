#pragma once

class MenuRegistry;

// Registers the editor frames of the main window's hosted commands that are built: each frame
// works on the main window's connection and its coordination, which exist once the window runs.
void registerEditorFrames(MenuRegistry &registry);
