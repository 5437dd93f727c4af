#pragma once

#include <functional>

// Asks the program to end: every modal dialog open now or later closes at once with its cancel
// result, and the event loop ends (or, before it runs, is not entered). The caller's code goes on
// until it returns to the loop, and so may the commands below it (a print wait, a document's
// fill): the end's own work waits until the loop has returned, so that nothing still on the stack
// is freed under its caller.
void requestProgramEnd();
// The same, with a step of the end's own work (ending the office, say), done once the event loop
// has returned; the steps of several requests run in the order requested.
void requestProgramEnd(std::function<void()> finalStep);

// Runs the steps the requests left, each once; the program calls it once its event loop has
// returned or was not entered.
void runProgramEnd();
