#pragma once

#include "documents/OfficeProcess.h"
#include "documents/OfficeSession.h"

#include <memory>

class UnoRuntime;

// The program's office: started on the first connection, shared by every office link of the
// program, and ended when the last link lets go of it. One that still shows documents to the user
// is left to a watch that ends it once the user has closed them.
class UnoOfficeSession : public OfficeSession {
public:
    // The living session, or a new one with a newly started office; null when the office
    // cannot be started or the runtime not made.
    static std::shared_ptr<OfficeSession> shared();

    UnoOfficeSession(std::shared_ptr<UnoRuntime> runtime, OfficeProcess process);
    ~UnoOfficeSession() override;
    UnoOfficeSession(const UnoOfficeSession &) = delete;
    UnoOfficeSession &operator=(const UnoOfficeSession &) = delete;

    DispatchObject serviceManager() override;
    QString connection() const override;

private:
    // Asks the office to end; false when it shows documents to the user and stays.
    bool terminateOffice();

    std::shared_ptr<UnoRuntime> m_runtime;
    OfficeProcess m_process;
};
