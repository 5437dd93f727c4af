/*
 * Provides the ground on which booking tests run: a filled database, recorded dialogs and a bundle
 * of everything a booking needs to be handed. BuchenTest prepares the tables, the global values
 * and the replaced dialog and modal instances; a test then builds one or more BookingStation
 * objects on that database, so several sessions can act on the same rows. A station passes its
 * parts on through context(), whose callbacks write back into the station's counters. Afterwards a
 * test reads the outcome with column() and count() for stored rows and with shown() for messages.
 */
#pragma once

#include "app/AppDatabaseTest.h"
#include "app/WorkstationSettings.h"
#include "booking/Fo_buchen.h"
#include "net/NetControl.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"

#include "ClaimTest.h"
#include "RecordingBillingService.h"
#include "support/MiniTables.h"

#include <QThread>
#include <memory>

// One instance of the program on the test database: its own main connection, services object,
// coordination session and guest invoice.
struct BookingStation {
    BookingStation(const KxsqlTestConnection &connection, const QString &sessionId) : sql(connection.connect())
    {
        // Escaping is switched on before anything uses the connection; the fixture's price class
        // names contain apostrophes, which would otherwise end a quoted SQL text early.
        sql->setUseAddSlashes(true);
        errors.attachTo(*sql);
        globals.initSQL(*sql);
        globals.loadInvoiceSettings();
        // The coordination session gets a second connection, which moves into NetControl, so its
        // statements do not run on the connection that the booking uses.
        std::unique_ptr<KxSQL> netSql = connection.connect();
        // The wait function ignores the requested time and sleeps 2 ms, which keeps waiting short.
        // A session id "A" gives the identity "PC-A/user", so stations need different ids to be
        // told apart.
        net = std::make_unique<NetControl>(
            std::move(netSql), clock, [](int) { QThread::msleep(2); },
            SessionIdentity{sessionId, QStringLiteral("PC-%1/user").arg(sessionId)});
        // One round runs here, so a test receives a station whose session has already ticked once.
        net->tick();
    }

    BuchenContext context()
    {
        // Both callbacks capture this station, so it must outlive the context. The first counts
        // how often a guest was asked for and returns pickedGuest; setting that to std::nullopt
        // beforehand returns no guest.
        return {*sql,
                globals,
                *net,
                billing,
                settings,
                [this] {
                    ++guestChoices;
                    return pickedGuest;
                },
                [this] { ++redraws; }};
    }

    SystemClock clock;
    std::unique_ptr<KxSQL> sql;
    ErrorRecorder errors;
    TAppGlobals globals;
    std::unique_ptr<NetControl> net;
    RecordingBillingService billing;
    WorkstationSettings settings;
    std::optional<PickedGuest> pickedGuest = PickedGuest{"Müller", "Anna", "3"};
    int redraws = 0;
    int guestChoices = 0;
};

// A fresh database with everything a booking touches: rental object 7 "Haus am See" of owner 2
// with two price classes, guest 3, the person types "Erwachsene" and "Kinder" and a VAT of 19 %.
class BuchenTest : public AppDatabaseTest {
protected:
    static constexpr int RentObject = 7;

    void SetUp() override
    {
        AppDatabaseTest::SetUp();
        // A skip or failure in the base SetUp only returns from that function, so it has to be
        // checked before tables are touched.
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::AS, DBTables::AI, DBTables::PA, DBTables::PC, DBTables::PCD, DBTables::SA,
                              DBTables::SV, DBTables::TG, DBTables::TS, DBTables::SG, DBTables::NC, DBTables::NCI,
                              DBTables::NCA, DBTables::NCE, DBTables::NCS})
            createTable(table);
        globals->setGlobalValue("GLOBALTAX", miniTable({"DATE", "VALUE"}, {{"0", "19"}}));
        globals->setGlobalValue("TRAVELER_GROUP", miniTable({"DESCRIPTION"}, {{"Erwachsene"}, {"Kinder"}}));
        globals->setGlobalValue("ADDCHARGE_DEFAULTS",
                                miniTable({"DESCRIPTION", "VALUE", "MULTIPLICATION", "TOOWNER", "TOOWNERTAXFREE"},
                                          {{"Haustier", "10,00", "0", "1", "0"}}));
        // The price classes are a table packed into one column. Class 4 is marked as the standard
        // and class 5 is not; both are active, and their ids and names match the two PC rows
        // inserted below.
        insertRow(DBTables::RO,
                  {{"N:ID", QString::number(RentObject)},
                   {"NAME", "Haus am See"},
                   {"TIDY_PRICE", "85,00"},
                   {"TIDY_IN_RENTVAL", "0"},
                   {"TIDY_TO_OWNER", "0"},
                   {"N:OWNER_ID", "2"},
                   {"ACCOUNT_MANAGEMENT", "5"},
                   {"PRICECLASSES", miniTable({"Name", "Aktiv", "Standard", "ID"},
                                              {{"Neben'saison", "1", "0", "5"}, {"Haupt'saison", "1", "1", "4"}})}});
        insertRow(DBTables::PC, {{"N:ID", "4"}, {"NAME", "Haupt'saison"}});
        insertRow(DBTables::PC, {{"N:ID", "5"}, {"NAME", "Neben'saison"}});
        insertRow(DBTables::CU, {{"N:ID", "3"}, {"NAME", "Müller"}, {"FIRSTNAME", "Anna"}});
        insertRow(DBTables::OW, {{"N:ID", "2"}, {"NAME", "Eigner"}});
        DialogService::setInstance(&dialogs);
        ModalRunner::setInstance(&runner);
    }

    void TearDown() override
    {
        // The instances point at members of this fixture, so they are withdrawn before those
        // members are destroyed.
        DialogService::setInstance(nullptr);
        ModalRunner::setInstance(nullptr);
        AppDatabaseTest::TearDown();
    }

    // The first column of every row of the statement's result, as texts.
    QStringList column(const QString &statement)
    {
        QStringList texts;
        EXPECT_TRUE(mainSql->Query(statement)) << statement.toStdString();
        KxDataSet &data = mainSql->getDataSet();
        for (data.first(); !data.eof(); data.next())
            texts << data.field(0).asString();
        return texts;
    }

    // An empty or failed result also gives 0, because value(0) then returns an empty text; the
    // failure itself is reported by column().
    int count(const QString &table) { return column("SELECT COUNT(*) FROM " + table).value(0).toInt(); }

    // What the dialogs showed, each as its header comment or its text; the price engine's notes on
    // the missing seasons of the test's price classes left out.
    QStringList shown()
    {
        QStringList texts;
        for (const DialogRequest &request : dialogs.requests()) {
            const QString text = request.type == DialogRequest::Type::MessageBox ? request.text : request.comment;
            if (!text.startsWith(QStringLiteral("Keine passende")))
                texts << text;
        }
        // Clearing makes each call return only what was shown since the previous one, so a test
        // can check its steps one by one.
        dialogs.clear();
        return texts;
    }

    RecordingDialogService dialogs;
    ScriptedModalRunner runner;
};
