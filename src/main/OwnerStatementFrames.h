#pragma once

class MenuRegistry;

// Registers the owner settlement with its print (row 9) and the cancellation of owner statements
// (row 8), both on the main window's connection and its coordination.
void registerOwnerStatementFrames(MenuRegistry &registry);
