#include "platform/CommandEdge.h"

namespace {

CommandEdge::Teller &installedTeller()
{
    static CommandEdge::Teller teller;
    return teller;
}

quint64 toldCount = 0;

} // namespace

namespace CommandEdge {

void setTeller(Teller teller)
{
    installedTeller() = std::move(teller);
}

void tell(const std::exception *failure)
{
    // Counted first: a dialog that the teller's message runs above must already see the failure.
    ++toldCount;
    if (installedTeller())
        installedTeller()(failure);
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

quint64 failuresTold()
{
    return toldCount;
}

} // namespace CommandEdge
