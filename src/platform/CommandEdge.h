#pragma once

#include <QtGlobal>
#include <exception>
#include <functional>

// Where a command of the user's (a click, a menu item, a key) or a step of the program's own (a
// timer, a queued call) begins, its failures end: the command stops there, the failure is told once
// through the installed teller, and nothing of it unwinds through Qt's code.
namespace CommandEdge {

// Tells a failure to the user; the program installs its handler at start. Without one a failure is
// only counted. The argument is null for a failure that is no std::exception.
using Teller = std::function<void(const std::exception *failure)>;
void setTeller(Teller teller);

// Runs the command; a failure it throws is told and ends it there. True when it ran through.
bool run(const std::function<void()> &command);

// Tells a failure caught elsewhere exactly as run() does.
void tell(const std::exception *failure);

// How many failures have been told so far: a dialog whose Ok runs a save compares it before and
// after the save's handlers to learn whether the save failed.
quint64 failuresTold();

} // namespace CommandEdge
