#pragma once

#include <functional>

// A step the program takes by itself, not at the user's command: a redraw's reload after another
// workstation's change, a window's refresh on its timer. The user did not ask for it, so it never
// holds the window for another workstation's write and never speaks for a database that does not
// answer it: it is taken again at its next turn, and an outage that lasts is shown where the
// program's own steps show it (the main window's status bar). Any other failure goes on to the
// step's edge, to be told there.
namespace OwnStep {

using Step = std::function<void()>;
// Runs a step, catching and noting the database's outages; the program installs its own.
using Runner = std::function<void(const Step &step)>;

// Without a runner an outage is passed over without a word. Returns the one it replaces.
Runner setRunner(Runner runner);

// Runs the step with short waits, through the installed runner; false when the database did not
// answer it.
bool run(const Step &step);

} // namespace OwnStep
