#pragma once

#include "platform/Dispatch.h"

#include <QString>
#include <functional>
#include <memory>

// The running office as the office link reaches it: one serves the whole program.
class OfficeSession {
public:
    virtual ~OfficeSession() = default;

    // The service manager through which the link makes the desktop and the URL resolver; null
    // when there is none.
    virtual DispatchObject serviceManager() = 0;
    // Where the office listens, as a UNO connection text ("pipe,name=…").
    virtual QString connection() const = 0;
    // Whether the office still runs; one that has gone (ended, crashed, killed) serves no more.
    virtual bool isRunning() const { return true; }
    // The program lets go of the office for good: the next session given is a new office.
    virtual void retire() {}
};

// Gives the session of the program, starting the office when none runs; null when it cannot.
using OfficeSessionSource = std::function<std::shared_ptr<OfficeSession>()>;
