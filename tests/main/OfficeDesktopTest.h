#pragma once

#include "main/StartUpHarness.h"

#include "documents/OfficeWatch.h"
#include "main/DocumentCommands.h"
#include "main/OfficeUser.h"
#include "support/ProcessDisplay.h"
#include "support/RequiredPeer.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>
#include <optional>

// The program with the real office on a display of its own, so that a document left open for the
// user keeps an office running, as on the user's desktop. Every office below the program folder
// ends with the test.
class OfficeDesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (m_display.name().isEmpty())
            return missingPeer("no virtual display (Xvfb)");
        m_processDisplay.emplace(m_display.name());
        registerDocumentCommands(harness.registry);
        harness.chooseConnection("SQLite");
    }

    void TearDown() override
    {
        if (harness.registry.officeEnd())
            harness.registry.officeEnd()();
        killOffices(harness.folder.filePath("tmp"));
        OfficeWatch::setProgram({});
        m_processDisplay.reset();
    }

    VirtualDisplay m_display;
    std::optional<ProcessDisplay> m_processDisplay;
    StartUpHarness harness;
};
