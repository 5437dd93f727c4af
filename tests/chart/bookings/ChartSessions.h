#pragma once

#include "net/NetControl.h"
#include "platform/Clock.h"
#include "support/MainConnectionTest.h"

#include <memory>

// This workstation's NetControl ("OWN/user") and another one's ("OTHER/user") on the fixture's
// database, each on a connection of its own reporting to netErrors; they close before the
// fixture does.
template <typename Fixture = MainConnectionTest> class WithChartSessions : public Fixture {
protected:
    void TearDown() override
    {
        own.reset();
        other.reset();
        Fixture::TearDown();
    }

    void openSessions()
    {
        own = makeNet(QStringLiteral("OWN"));
        other = makeNet(QStringLiteral("OTHER"));
    }

    // Both sessions at a fixed time, each having announced itself once.
    void openTickedSessions()
    {
        clock.setUtcSeconds(1'800'000'000);
        openSessions();
        own->tick();
        other->tick();
    }

    std::unique_ptr<NetControl> makeNet(const QString &session)
    {
        return std::make_unique<NetControl>(
            this->connect(netErrors), clock, [](int) {}, SessionIdentity{session, session + QStringLiteral("/user")});
    }

    ManualClock clock;
    ErrorRecorder netErrors;
    std::unique_ptr<NetControl> own;
    std::unique_ptr<NetControl> other;
};
