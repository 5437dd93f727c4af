/*
 * Registers a callback with the Firebird client that answers non-zero, a veto, when a shutdown's
 * reason is a signal.
 */
#include "db/FirebirdSignalShutdown.h"

#include <ibase.h>

namespace {

int confirmShutdown(const int reason, const int, void *)
{
    // Anything but zero cancels the shutdown.
    return reason == fb_shutrsn_signal ? 1 : 0;
}

} // namespace

void FirebirdSignalShutdown::refuse()
{
    ISC_STATUS_ARRAY status{};
    fb_shutdown_callback(status, confirmShutdown, fb_shut_confirmation, nullptr);
}
