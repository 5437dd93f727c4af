#pragma once

#include "app/AppGlobals.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "platform/DialogService.h"
#include "pricing/PriceClassLoader.h"
#include "pricing/PricingExamples.h"
#include "support/KxsqlTestConnection.h"
#include "support/TestDatabase.h"

#include <memory>

// A fresh database of one engine with the tables the price engine reads and writes, the main
// connection on it (escaping on, as the main window has it), global services holding the person
// types of the examples, and a recorder in place of the message dialogs.
class PricingDatabaseTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void insertRow(DBTable table, const FieldMap &columns, const QStringList &numericKeys);
    // Example 1 as stored rows: the seasons, their details, the price class and the booking.
    void storeExample(const FieldMap &bookingChanges = {});
    void storeBooking(const FieldMap &columns);
    // The booking row's columns by key.
    FieldMap bookingRow(qint64 id = PricingExamples::BookingId);
    // The texts of the informations shown.
    QStringList messages() const;

    std::unique_ptr<KxsqlTestConnection> connection;
    std::unique_ptr<KxSQL> sql;
    ErrorRecorder errors;
    std::unique_ptr<TAppGlobals> globals;
    std::unique_ptr<PriceClassLoader> loader;
    RecordingDialogService dialogs;
    QStringList statements;
};
