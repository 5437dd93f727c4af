#include "platform/CommandEdge.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <utility>

namespace {

CommandEdge::Teller &installedTeller()
{
    static CommandEdge::Teller teller;
    return teller;
}

CommandEdge::CrossingWitness &installedWitness()
{
    static CommandEdge::CrossingWitness witness;
    return witness;
}

std::atomic<quint64> toldCount{0};
std::atomic<quint64> crossingCount{0};
std::atomic<quint64> connectionCount{0};
std::atomic<quint64> deliveryCount{0};

// The delivery of an event under way on this thread (0 outside any), and the slot that last failed
// in it: the slots of the same signal connected after it belong to the command it stopped. The
// record ends with its delivery or its sender.
thread_local quint64 currentDelivery = 0;
struct FailedSlot {
    QPointer<QObject> sender;
    int signalIndex = -1;
    quint64 connectionOrder = 0;
    quint64 delivery = 0;

    bool sameSignal(const CommandEdge::Slot &slot) const
    {
        return sender && sender == slot.sender && signalIndex == slot.signalIndex && delivery == currentDelivery;
    }
};
thread_local FailedSlot lastFailedSlot;

// The commands' failure counts made on this thread.
thread_local QList<CommandEdge::CommandFailures *> commandFailures;

class DeliveryOpened {
public:
    DeliveryOpened() : m_outer(currentDelivery) { currentDelivery = ++deliveryCount; }
    ~DeliveryOpened()
    {
        if (lastFailedSlot.delivery == currentDelivery)
            lastFailedSlot = {};
        currentDelivery = m_outer;
    }
    DeliveryOpened(const DeliveryOpened &) = delete;
    DeliveryOpened &operator=(const DeliveryOpened &) = delete;

private:
    quint64 m_outer;
};

bool deliverTelling(const std::function<bool()> &delivery, const CommandEdge::CrossingWitness &witness)
{
    const DeliveryOpened opened;
    try {
        return delivery();
    } catch (const std::exception &failure) {
        if (witness)
            witness(&failure);
        CommandEdge::tell(&failure);
    } catch (...) {
        if (witness)
            witness(nullptr);
        CommandEdge::tell(nullptr);
    }
    return false;
}

} // namespace

namespace CommandEdge {

Teller setTeller(Teller teller)
{
    return std::exchange(installedTeller(), std::move(teller));
}

void tell(const std::exception *failure)
{
    // Counted first: a dialog that the teller's message runs above must already see the failure.
    countTold();
    if (installedTeller())
        installedTeller()(failure);
}

void countTold()
{
    ++toldCount;
    for (CommandFailures *failures : std::as_const(commandFailures))
        failures->counted();
}

CommandFailures::CommandFailures() : m_delivery(currentDelivery)
{
    commandFailures.append(this);
}

CommandFailures::~CommandFailures()
{
    commandFailures.removeOne(this);
}

void CommandFailures::counted()
{
    // An event delivered in a loop the command waits in is another input's command.
    if (currentDelivery == m_delivery)
        ++m_count;
}

bool run(const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (const std::exception &failure) {
        tell(&failure);
    } catch (...) {
        tell(nullptr);
    }
    return false;
}

quint64 nextConnectionOrder()
{
    return ++connectionCount;
}

bool runSlot(const Slot &slot, const std::function<void()> &command)
{
    if (lastFailedSlot.sameSignal(slot)) {
        if (slot.connectionOrder > lastFailedSlot.connectionOrder)
            return false;
        // The signal's first slots run again: a new emission, a new command.
        lastFailedSlot = {};
    }
    if (run(command))
        return true;
    lastFailedSlot = {const_cast<QObject *>(slot.sender), slot.signalIndex, slot.connectionOrder, currentDelivery};
    return false;
}

quint64 failuresTold()
{
    return toldCount;
}

bool deliver(const std::function<bool()> &delivery)
{
    return deliverTelling(delivery, {});
}

CrossingWitness setCrossingWitness(CrossingWitness witness)
{
    return std::exchange(installedWitness(), std::move(witness));
}

bool deliverAtLastResort(const std::function<bool()> &delivery)
{
    return deliverTelling(delivery, [](const std::exception *failure) {
        ++crossingCount;
        if (installedWitness())
            installedWitness()(failure);
    });
}

quint64 crossings()
{
    return crossingCount;
}

} // namespace CommandEdge
