#pragma once

#include <QtGlobal>
#include <gtest/gtest.h>
#include <string>

// A peer a test runs against for real (the office, a virtual display, a print system) that did
// not come up. Where the packages are installed, as in CI (BRELVO_REQUIRE_OFFICE=1), that is a
// failure, not a reason to skip: a green run has then run every such test. Ends the calling
// function either way; its callers look at IsSkipped() or HasFatalFailure().
inline void missingPeer(const std::string &reason)
{
    if (qEnvironmentVariable("BRELVO_REQUIRE_OFFICE") == QLatin1String("1"))
        FAIL() << reason << " (BRELVO_REQUIRE_OFFICE=1)";
    GTEST_SKIP() << reason;
}
