#pragma once

class TMainForm;
struct StartUpEnvironment;

// The schema upgrade of the start-up on the main window's connection, with its wait window and
// the main window's owner-expense conversion; true when the start-up goes on.
bool upgradeDatabase(TMainForm &mainForm, const StartUpEnvironment &environment);
