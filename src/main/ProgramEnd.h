#pragma once

// Asks the program to end: every modal dialog open now or later closes at once with its cancel
// result, and the event loop ends (or, before it runs, is not entered). The caller's code goes on
// until it returns to the loop.
void requestProgramEnd();
