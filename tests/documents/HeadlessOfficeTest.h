#pragma once

#include "DocumentDatabaseTest.h"
#include "documents/UnoOfficeSession.h"
#include "support/ProcessDisplay.h"
#include "support/ProgramFolder.h"

// The document manager on the real office, headless as in CI, in a program folder of the test's
// own; the office link it makes is kept in m_office, so the test can read what the office holds.
class HeadlessOfficeTest : public DocumentDatabaseTest {
protected:
    ProcessDisplay m_headless;

    void SetUp() override
    {
        DocumentDatabaseTest::SetUp();
        makeOffice = [this] {
            auto office = std::make_unique<KXOpenOffice>();
            m_office = office.get();
            return office;
        };
    }

    // The program's end: its office ends with the test, once the manager lets go of its link,
    // and before the program folder holding the office's profile goes.
    void TearDown() override
    {
        UnoOfficeSession::endProgramOffice();
        DocumentDatabaseTest::TearDown();
    }

    QStringList messages() const { return dialogs.texts(); }

    ScopedProgramFolder m_folder;
    KXOpenOffice *m_office = nullptr;
};
