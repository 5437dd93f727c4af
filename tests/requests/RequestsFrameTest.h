#pragma once

#include "RequestsDatabaseTest.h"

#include "app/AppGlobals.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"

#include <QDate>
#include <QStringList>
#include <memory>

// A requests frame on the requests database: the clock at 00:00 of 1 March 2025, every message
// recorded, the program's globals read from the main connection and a second session that can
// hold period locks. The frame closes first.
template <typename Frame> class RequestsFrameTest : public RequestsDatabaseTest {
protected:
    // Once the tables the globals read are there.
    void setUpFrameServices()
    {
        clock.setCivilSeconds(day(1));
        Clock::setInstance(&clock);
        DialogService::setInstance(&dialogs);
        globals = std::make_unique<TAppGlobals>();
        globals->initSQL(*mainSql);
        other = std::make_unique<NetControl>(
            connection->connect(), clock, [](int) {},
            SessionIdentity{QStringLiteral("FEDCBA9876543210FEDCBA9876543210"), QStringLiteral("other/user")});
    }

    void TearDown() override
    {
        frame.reset();
        other.reset();
        globals.reset();
        DialogService::setInstance(nullptr);
        Clock::setInstance(nullptr);
        RequestsDatabaseTest::TearDown();
    }

    // 00:00 of a day of March 2025.
    static int64_t day(int dayOfMarch) { return civilSecondsOf(QDate(2025, 3, dayOfMarch)); }

    QStringList texts() const
    {
        QStringList shown;
        for (const DialogRequest &request : dialogs.requests())
            shown << request.text;
        return shown;
    }

    RecordingDialogService dialogs;
    std::unique_ptr<TAppGlobals> globals;
    std::unique_ptr<NetControl> other;
    std::unique_ptr<Frame> frame;
};
