#pragma once

#include "db/KxSqlNoAnswer.h"
#include "net/NetControl.h"

// The first turn of the keep-alive, as the main window takes it, for a workstation a test starts
// beside others: the session that becomes the time server stamps every session row, and on
// Firebird that meets another session writing its own row at the same moment. The window's turn
// stays silent on such a conflict and the next turn takes the step again; any other failure goes
// on to the caller.
inline void openSession(NetControl &net)
{
    for (;;) {
        try {
            net.tick();
            return;
        } catch (const KxSqlNoAnswer &failure) {
            if (failure.kind() != SqlFailureKind::Conflict)
                throw;
        }
    }
}
