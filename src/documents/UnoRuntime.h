#pragma once

#include "platform/Dispatch.h"

#include <QString>
#include <memory>

struct UnoRuntimeState;

// The program's own UNO runtime: a local component context over the office installation's type
// and service registries, which makes the URL resolver, the Invocation service that calls office
// objects by name, the type converter and the core reflection. It is shared by every object
// handle made through it and disposed when the last one goes; a context left alone crashes the
// program on exit.
class UnoRuntime : public std::enable_shared_from_this<UnoRuntime> {
public:
    // The runtime of the process: the living one, or a new one over the installation's program
    // folder. Null when the context cannot be made.
    static std::shared_ptr<UnoRuntime> shared(const QString &programFolder);
    // The program folder of the installation the program is built against.
    static QString installationProgramFolder();

    explicit UnoRuntime(std::unique_ptr<UnoRuntimeState> state);
    ~UnoRuntime();
    UnoRuntime(const UnoRuntime &) = delete;
    UnoRuntime &operator=(const UnoRuntime &) = delete;

    // The local service manager as an object handle; it also makes UNO structures by name
    // ("Bridge_GetStruct").
    DispatchObject serviceManager();

    UnoRuntimeState &state() { return *m_state; }

private:
    std::unique_ptr<UnoRuntimeState> m_state;
};
