#pragma once

#include <QtGlobal>
#include <exception>
#include <functional>

class QObject;

// Where a command of the user's (a click, a menu item, a key) or a step of the program's own (a
// timer, a queued call) begins, its failures end: the command stops there, the failure is told once
// through the installed teller, and nothing of it unwinds through Qt's code.
//
// A failure is told by the innermost edge that catches it, and only there: an edge nested in
// another (the slot of a signal the outer command emitted, a command of a dialog it opened) keeps
// its failure, since Qt's code lies between the two. The outer command goes on; failuresTold()
// tells it whether something it set off failed.
//
// The slots that one emission of a signal runs make one command: when one of them fails, the
// command slots connected after it to the same signal do not run in that emission (see runSlot).
namespace CommandEdge {

// Tells a failure to the user; the program installs its handler at start. Without one a failure is
// only counted. The argument is null for a failure that is no std::exception. Returns the one it
// replaces.
using Teller = std::function<void(const std::exception *failure)>;
Teller setTeller(Teller teller);

// Runs the command; a failure it throws is told and ends it there. True when it ran through.
bool run(const std::function<void()> &command);

// Runs an event handler that answers whether it took the event, as run() runs a command. A handler
// that failed has taken its event: its command stopped, and nothing else is to act on the event.
template <typename Handler>
bool runHandler(Handler handler)
{
    bool taken = true;
    run([&] { taken = handler(); });
    return taken;
}

// A slot connected as a command: the object whose signal runs it, the signal's index, and the order
// in which such slots were connected (slots of one signal run in that order).
struct Slot {
    const QObject *sender = nullptr;
    int signalIndex = -1;
    quint64 connectionOrder = 0;
};
// The place of the next slot connected as a command.
quint64 nextConnectionOrder();
// Runs the slot's command as run() does, unless a slot connected before it to the same signal has
// failed in the same emission: that stopped the command, and this one does not run (false).
bool runSlot(const Slot &slot, const std::function<void()> &command);

// Tells a failure caught elsewhere exactly as run() does.
void tell(const std::exception *failure);

// How many failures have been told so far, by any command.
quint64 failuresTold();

// Counts a failure that a command told the user with a message of its own (a record found deleted
// at another workstation) as one told at its edge: in failuresTold() and in the command's own count.
void countTold();

// The failures told within the command under way when it was made, from then on: those its edges
// told and those it counted itself, including the slots of signals it emitted. A command of
// another input that ran meanwhile in an event loop the command waited in (a message, a wait for
// the database, the poll's timer) is another command, and its failures are not counted. A dialog's
// Ok press counts its save's failures so. Not copyable: it is counted where it was made.
class CommandFailures {
public:
    CommandFailures();
    ~CommandFailures();
    CommandFailures(const CommandFailures &) = delete;
    CommandFailures &operator=(const CommandFailures &) = delete;

    quint64 count() const { return m_count; }

private:
    friend void countTold();
    void counted();

    quint64 m_delivery;
    quint64 m_count = 0;
};

// Delivers an event as a command's edge: as run(), and true only when it ran through and the
// delivery says the event was handled.
bool deliver(const std::function<bool()> &delivery);

// The application's last resort around every event's delivery. A failure that reaches it has
// unwound through Qt's code, which no command's edge may let happen: it is told as run() tells it,
// counted as a crossing and shown to the installed witness first (the program writes it to the
// trace; the tests fail the test it happened in). setCrossingWitness returns the one it replaces.
using CrossingWitness = std::function<void(const std::exception *failure)>;
CrossingWitness setCrossingWitness(CrossingWitness witness);
bool deliverAtLastResort(const std::function<bool()> &delivery);
quint64 crossings();

} // namespace CommandEdge
