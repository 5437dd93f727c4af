#pragma once

#include "RequestsDatabaseTest.h"

#include "app/AppGlobals.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "requests/FreeObjectBooking.h"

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

    void addBooking(int rentObject, int type, int64_t start, int64_t end)
    {
        insertRow(DBTables::AS, {{"N:ID", QString::number(++m_bookingId)},
                                 {"N:TYPE", QString::number(type)},
                                 {"N:START_DATE", QString::number(start)},
                                 {"N:END_DATE", QString::number(end)},
                                 {"N:RENTOBJECT", QString::number(rentObject)}});
    }

    template <typename T> T *control(const char *name) const
    {
        return frame->template findChild<T *>(QLatin1String(name));
    }

    // The booking command's work: claims the period through this session's coordination, stores
    // a booking row and gives the period back; false where another session holds it.
    bool claimAndStore(const FreeObjectBookingRequest &request)
    {
        if (!net->lockPeriod(request.start, request.end, request.rentObject))
            return false;
        addBooking(request.rentObject, request.type, request.start, request.end);
        net->unlockPeriod(request.start, request.end, request.rentObject);
        return true;
    }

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

private:
    int m_bookingId = 0;
};
