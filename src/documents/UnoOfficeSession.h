#pragma once

#include "documents/OfficeProcess.h"
#include "documents/OfficeProfileClaim.h"
#include "documents/OfficeSession.h"

#include <memory>

class UnoRuntime;

// The program's office: started on the first connection and kept for the program's whole run,
// whatever office links come and go, so that a document the user still has open never loses it.
// It ends at the program's end, once no link holds it any more; one that still shows documents
// to the user is then left to a watch that ends it once the user has closed them.
class UnoOfficeSession : public OfficeSession {
public:
    // The program's session, or a new one with a newly started office when there is none yet or
    // its office has gone (ended by the user, crashed, killed); null when the office cannot be
    // started or the runtime not made.
    static std::shared_ptr<OfficeSession> shared();
    // The program's end: the program lets go of its office, which ends once no link holds it.
    static void endProgramOffice();

    UnoOfficeSession(std::shared_ptr<UnoRuntime> runtime, OfficeProfileClaim profile, OfficeProcess process);
    ~UnoOfficeSession() override;
    UnoOfficeSession(const UnoOfficeSession &) = delete;
    UnoOfficeSession &operator=(const UnoOfficeSession &) = delete;

    DispatchObject serviceManager() override;
    QString connection() const override;
    bool isRunning() const override;
    void retire() override;

private:
    // Asks the office to end; false when it shows documents to the user and stays.
    bool terminateOffice();

    std::shared_ptr<UnoRuntime> m_runtime;
    QString m_profileBase;
    OfficeProfileClaim m_profile;
    OfficeProcess m_process;
};
