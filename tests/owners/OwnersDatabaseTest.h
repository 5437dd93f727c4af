#pragma once

#include "app/CompanyRecords.h"
#include "db/DBAdapter.h"
#include "db/IdSource.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "owners/IOldBookingConverter.h"
#include "platform/Clock.h"
#include "support/MainConnectionTest.h"
#include "support/MiniTables.h"
#include "support/TestCompanies.h"

#include <QMap>
#include <functional>
#include <utility>

// Hands out numbers counter by counter, from 1 or from where a test set it; the draws listed in
// failAt (counting every draw from 1) give -1. Every draw is recorded.
class ScriptedCounters : public IdSource {
public:
    int getNextId(const QString &name) override
    {
        drawn << name;
        if (failAt.contains(drawn.size()))
            return -1;
        return ++next[name.toUpper()];
    }

    QMap<QString, int> next; // the last value handed out
    QList<int> failAt;
    QStringList drawn;
};

// Records the conversions asked for; a test may act at the call, name the bookings whose
// conversion does not complete, or have the listing of the imported bookings fail.
class RecordingConverter : public IOldBookingConverter {
public:
    ConversionOutcome ConvertOldBookings(const QStringList &bookingIds, int invoiceFlag) override
    {
        calls << bookingIds.join(u',') + u'/' + QString::number(invoiceFlag);
        if (onCall)
            onCall(bookingIds);
        if (listingFails)
            return {false, {}};
        ConversionOutcome outcome;
        for (const QString &id : bookingIds) {
            if (unsaved.contains(id))
                outcome.unsaved << id;
        }
        return outcome;
    }

    QStringList calls;
    QStringList unsaved;
    bool listingFails = false;
    std::function<void(const QStringList &)> onCall;
};

inline QString oldBookingMarker()
{
    return miniTable({"NAME", "VALUE"}, {{"OLDBOOKING", "1"}});
}

// The snapshots of guest, rental object and owner that make a booking complete.
inline QList<std::pair<QString, QString>> bookingSnapshots(int bookingId)
{
    return {{"GUEST_DATA", QStringLiteral("Gast %1").arg(bookingId)},
            {"RENTOBJECT_DATA", QStringLiteral("Objekt %1").arg(bookingId)},
            {"OWNER_DATA", QStringLiteral("Eigentümer %1").arg(bookingId)}};
}

// A fresh database of one engine with the tables of bookings, invoices, owner statements, owners
// and rental objects, and the program's main connection on it.
class OwnersDatabaseTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::AS, DBTables::AI, DBTables::OI, DBTables::OW, DBTables::RO})
            createTable(table);
    }

    void TearDown() override
    {
        if (mainSql) {
            for (const ReportedError &error : mainErrors.errors())
                ADD_FAILURE() << error.where.toStdString() << ": " << error.message.toStdString();
        }
        MainConnectionTest::TearDown();
    }
};
