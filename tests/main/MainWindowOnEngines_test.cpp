#include "main/StartUpHarness.h"

#include "billing/InvoiceFrame.h"
#include "db/KxSqlError.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "dialogs/SystemMainForm.h"
#include "main/BackgroundOutageNotice.h"
#include "main/BrelvoApplication.h"
#include "main/EditorFrames.h"
#include "main/MasterDataDialogs.h"
#include "main/MySqlClientLibrary.h"
#include "main/NewDatabase.h"
#include "masterdata/FR_GuestFormPrint.h"
#include "net/NetSessionsFrame.h"
#include "platform/AppPaths.h"
#include "platform/DiagButtons.h"
#include "support/FileMode.h"
#include "support/HeldRowChange.h"
#include "support/QueryFailure.h"
#include "support/ServerGate.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;

namespace {

const QString EntryName = QStringLiteral("Test");

// The main window started on a fresh database of each engine through a connection entry that
// names it. SQLite gets its schema from the program itself; a server database is prepared the
// way a new installation on a server is.
class MainWindowOnEngine : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        harness = std::make_unique<StartUpHarness>();
        // The real check: where a MySQL server is reached, its client library is there.
        harness->mySqlClientPresent = mySqlClientLibraryPresent();
        harness->chooseConnection(EntryName);
        harness->writeConnectionEntry(EntryName, *db);
        if (db->engine() != TestDatabase::SQLite && serverDatabasePrepared())
            prepareServerDatabase();
    }

    void TearDown() override
    {
        harness.reset();
        EngineTest::TearDown();
    }

    virtual bool serverDatabasePrepared() const { return true; }

    void prepareServerDatabase()
    {
        KxSQL sql;
        ASSERT_EQ(sql.setDBConnectionMode(EntryName), 1);
        ASSERT_TRUE(NewDatabase::createCurrentSchema(sql, harness->dictionary));
    }

    QString storedValue(const QString &key) { return harness->globals->getGlobalValue(key); }

    std::unique_ptr<StartUpHarness> harness;
};

TEST_P(MainWindowOnEngine, TheStartReachesTheMainWindow)
{
    const TMainForm &mainForm = harness->start();

    EXPECT_EQ(mainForm.startUpOk(), 1);
    EXPECT_EQ(harness->shownDialogs(), StartUpHarness::basicDataNotices());
    EXPECT_EQ(mainForm.SQL().GetConnectionType(), db->engine());
    EXPECT_EQ(harness->percents.last(), 95);
    EXPECT_FALSE(ModalRunner::endRequested());
}

TEST_P(MainWindowOnEngine, TheMainComponentTracesItsStatementsUnlessOnFirebird)
{
    harness->start();

    const QString trace = AppPaths::inProgramFolder(QStringLiteral("sqldebug.log"));
    if (db->engine() == TestDatabase::Firebird) {
        EXPECT_FALSE(QFile::exists(trace));
        return;
    }
    // The statements are written together shortly after.
    const QDeadlineTimer deadline(10000);
    while (!QFile::exists(trace) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(unixMode(trace), 0600);
    QFile file(trace);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().isEmpty());
}

TEST_P(MainWindowOnEngine, AFailingStatementStopsItsCommandWhoseEdgeTellsItOnceAndEndsTheProgram)
{
    TMainForm &mainForm = harness->start();
    ASSERT_EQ(mainForm.startUpOk(), 1);
    harness->dialogs.clear();

    bool wentOn = false;
    const bool handled = deliverShowingExceptions([&] {
        mainForm.SQL().Execute("UPDATE no_such_table SET x=1");
        wentOn = true;
        return true;
    });

    EXPECT_FALSE(handled);
    EXPECT_FALSE(wentOn);
    ASSERT_EQ(harness->dialogs.requests().size(), 1);
    const DialogRequest &shown = harness->dialogs.requests().first();
    EXPECT_EQ(shown.type, DialogRequest::Type::ShowDiag);
    EXPECT_EQ(shown.header, "SQL-Fehler (KXSQL: EXECUTE)");
    EXPECT_EQ(shown.comment, "Der Brelvo Vurizizara wird nun beendet.");
    EXPECT_FALSE(shown.text.isEmpty());
    EXPECT_EQ(shown.icon, 0);
    EXPECT_EQ(shown.buttons, DiagButtons::Ok);
    EXPECT_TRUE(ModalRunner::endRequested());

    // A second failure before the program has ended shows nothing further.
    deliverShowingExceptions([&] { return mainForm.SQL().Select("no_such_table", "*", ""); });
    EXPECT_EQ(harness->dialogs.requests().size(), 1);
}

// The services' own connection stops its command at a refused read as the main connection does:
// the agency's default charges, read refused, are neither shown empty nor written back so.
TEST_P(MainWindowOnEngine, ARefusedReadOnTheServicesConnectionStopsItsCommandWhoseEdgeTellsItOnce)
{
    TMainForm &mainForm = harness->start();
    ASSERT_EQ(mainForm.startUpOk(), 1);
    const QString key = QStringLiteral("ADDCHARGE_DEFAULTS");
    harness->globals->setGlobalValue(key, "stored");
    harness->dialogs.clear();
    harness->runner.addStep([](QDialog &dialog) {
        auto &host = static_cast<TSystemMainForm &>(dialog);
        host.Button1()->click();
        return host.modalResult();
    });

    {
        // The menu item's own edge catches the refusal.
        const SelectFailure refused(harness->globals->connection(), key);
        mainForm.findChild<QAction *>("ZusatzKostenAbzge1")->trigger();
    }

    EXPECT_TRUE(harness->runner.dialogsRun().isEmpty());
    ASSERT_EQ(harness->dialogs.requests().size(), 1);
    EXPECT_EQ(harness->dialogs.requests().first().header, "SQL-Fehler (KXSQL: SELECT)");
    EXPECT_TRUE(ModalRunner::endRequested());
    KxSQL &shared = harness->globals->connection();
    const DBAdapter &dictionary = harness->dictionary;
    ASSERT_TRUE(shared.Select(dictionary.getTableName(DBTables::GL), dictionary.getFieldName(DBTables::GL, "VALUE"),
                              "WHERE " + dictionary.getFieldName(DBTables::GL, "KEY") + "=" + shared.quotedValue(key)));
    ASSERT_EQ(shared.getRecordCount(), 1);
    EXPECT_EQ(shared.getDataSet().field(0).asString(), "stored");
}

TEST_P(MainWindowOnEngine, TheServicesReadTheVersionOnTheirOwnConnection)
{
    harness->start();

    EXPECT_EQ(storedValue("APPE_DBVERSION"), "1.0.9.0");
    EXPECT_EQ(storedValue("CALCALL1090_DONE"), "1");
}

// The invoice settings open from their menu item on the program's own database and store on OK;
// the list of removed bookings opens already searched.
TEST_P(MainWindowOnEngine, TheInvoiceSettingsAndTheRemovedListOpenFromTheMenu)
{
    registerEditorFrames(harness->registry);
    TMainForm &mainForm = harness->start();
    ASSERT_EQ(mainForm.startUpOk(), 1);
    harness->runner.addStep([](QDialog &dialog) {
        auto &host = static_cast<TSystemMainForm &>(dialog);
        EXPECT_TRUE(host.findChild<TInvoiceFrame *>());
        host.findChild<QLineEdit *>("globalFirstPayment")->setText("25");
        host.Button1()->click();
        return host.modalResult();
    });
    harness->runner.addStep([](QDialog &dialog) {
        auto *list = dialog.findChild<QTreeWidget *>("lvRemovedBookings");
        EXPECT_TRUE(list);
        return 1;
    });
    mainForm.findChild<QAction *>("Rechnungen2")->trigger();
    mainForm.findChild<QAction *>("gelschteBuchungen1")->trigger();

    EXPECT_EQ(harness->runner.dialogsRun().size(), 2);
    EXPECT_EQ(storedValue("GLOBALFIRSTPAYMENTVAL"), "25");
    EXPECT_EQ(harness->globals->getFirstPaymentVal(), "25");
}

// The four guest-search commands open the frame in their mode inside a host with only a close
// button; the birthday search keeps its settings apart from the other three.
TEST_P(MainWindowOnEngine, TheGuestSearchOpensFromTheGuestMenuInItsMode)
{
    registerEditorFrames(harness->registry);
    TMainForm &mainForm = harness->start();
    ASSERT_EQ(mainForm.startUpOk(), 1);
    const QList<std::pair<const char *, const char *>> commands = {
        {"Seriendruck1", "btnPrint"},
        {"ListeanDokumentbergeben1", "btnPrintList"},
        {"Listeexportieren1", "btnExport"},
        {"Geburtstagskindersuchendrucken1", "btnPrintBirthdayMerge"}};
    for (int mode = 1; mode <= 4; ++mode) {
        const char *button = commands[mode - 1].second;
        harness->runner.addStep([mode, button](QDialog &dialog) {
            auto &host = static_cast<TSystemMainForm &>(dialog);
            auto *frame = host.findChild<TGuestFormPrint *>();
            EXPECT_TRUE(frame);
            if (!frame)
                return 2;
            EXPECT_EQ(frame->mode(), mode);
            EXPECT_FALSE(frame->findChild<QPushButton *>(button)->isHidden()) << button;
            EXPECT_EQ(host.Button1()->text(), "Schließen");
            EXPECT_TRUE(host.Button2()->isHidden());
            EXPECT_TRUE(host.PanelLeft()->isHidden());
            frame->findChild<QPushButton *>("btnSearch")->click();
            return 2;
        });
        mainForm.findChild<QAction *>(commands[mode - 1].first)->trigger();
    }
    EXPECT_EQ(harness->runner.dialogsRun().size(), 4);
    EXPECT_TRUE(QFile::exists(AppPaths::inProgramFolder("data/birthdaysearch.ini")));
    EXPECT_TRUE(QFile::exists(AppPaths::inProgramFolder("data/guestsearch.ini")));
}

// The guest search's document commands choose among the type's global templates in the dialog
// host; only OK gives a path.
TEST_P(MainWindowOnEngine, TheGuestSearchsTemplateChooserListsTheTypesTemplates)
{
    TMainForm &mainForm = harness->start();
    ASSERT_EQ(mainForm.startUpOk(), 1);
    const DBAdapter &dictionary = harness->dictionary;
    const auto addTemplate = [&](const char *id, const char *name, const char *type, const char *path) {
        QStringList keys;
        for (const char *key : {"ID", "NAME", "TYPE", "PATH", "COPYS"})
            keys << (QString(key) == "ID" ? "N:" : "") + dictionary.getFieldName(DBTables::DC, key);
        return mainForm.SQL().Insert(dictionary.getTableName(DBTables::DC), keys, {id, name, type, path, "1"},
                                     QString());
    };
    // Ids above the shipped templates a new SQLite database holds already.
    ASSERT_TRUE(addTemplate("101", "Liste B", "Gastliste", "b/liste.odt"));
    ASSERT_TRUE(addTemplate("102", "Liste A", "Gastliste", "a/liste.odt"));
    ASSERT_TRUE(addTemplate("103", "Brief", "Gast-Seriendruck", "c/brief.odt"));
    const DocumentTemplateRequest request{"Dokumentauswahl", "Bitte wählen", "Gastliste"};
    QStringList listed;
    harness->runner.addStep([&listed](QDialog &dialog) {
        auto &host = static_cast<TSystemMainForm &>(dialog);
        EXPECT_EQ(host.windowTitle(), "Dokumentauswahl");
        auto *list = host.findChild<QTreeWidget *>("LV");
        EXPECT_TRUE(list);
        if (!list)
            return 2;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            listed << list->topLevelItem(row)->text(1);
        list->setCurrentItem(list->topLevelItem(1));
        host.Button1()->click();
        return host.modalResult();
    });
    EXPECT_EQ(MasterDataDialogs::instance().chooseDocumentTemplate(&mainForm, request), "b/liste.odt");
    EXPECT_EQ(listed, QStringList({"a/liste.odt", "b/liste.odt"}));

    harness->runner.addStep([](QDialog &) { return 2; });
    EXPECT_EQ(MasterDataDialogs::instance().chooseDocumentTemplate(&mainForm, request), std::nullopt);
}

// Another workstation on the same database learns of a new rental object only when it was
// saved; the own session is never told.
TEST_P(MainWindowOnEngine, ASavedNewRentalObjectIsAnnouncedToTheOtherSessionsOnly)
{
    harness->registry.registerFrame(4, [](TSystemMainForm &host) {
        HostedFrame frame;
        frame.widget = new QWidget;
        frame.save = [&host] { host.setModalResult(1); };
        return frame;
    });
    TMainForm &mainForm = harness->start();
    ASSERT_EQ(mainForm.startUpOk(), 1);
    NetControl other(
        mainForm.SQL().clone(), harness->clock, [](int) {},
        SessionIdentity{QStringLiteral("00000000000000000000000000000002"), QStringLiteral("OTHER/user")});
    mainForm.net().tick();
    other.tick();

    harness->runner.addStep([](QDialog &) { return 2; });
    ASSERT_TRUE(QMetaObject::invokeMethod(&mainForm, "Neu2Click"));
    EXPECT_TRUE(other.getEvents().isEmpty());

    harness->runner.addStep([](QDialog &dialog) {
        auto &host = static_cast<TSystemMainForm &>(dialog);
        host.Button1()->click();
        return host.modalResult();
    });
    ASSERT_TRUE(QMetaObject::invokeMethod(&mainForm, "Neu2Click"));
    const QList<NetEvent> events = other.getEvents();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].event, "RELOADAPPS");
    EXPECT_EQ(events[0].sender, mainForm.net().getSessionId());
    EXPECT_EQ(events[0].data, "");
    EXPECT_TRUE(mainForm.net().getEvents().isEmpty());
}

BRELVO_INSTANTIATE_ENGINE_TESTS(MainWindowOnEngine);

// The program reaches its server through a door the test closes and opens again: a server that is
// away for a while, its connections cut and new ones refused.
class MainWindowWithServerAway : public MainWindowOnEngine {
protected:
    void SetUp() override
    {
        MainWindowOnEngine::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        if (db->engine() == TestDatabase::SQLite)
            GTEST_SKIP() << "a database file has no server to be away";
        gate = std::make_unique<ServerGate>(db->host(), db->port());
        harness->writeConnectionEntry(EntryName, {{"Host", gate->host()}});
    }

    void TearDown() override
    {
        MainWindowOnEngine::TearDown();
        gate.reset();
    }

    // A poll step late enough to refresh the session on the coordination.
    void poll(TMainForm &mainForm)
    {
        harness->clock.setUtcSeconds(mainForm.lastPoll() + 30);
        mainForm.pollStep();
    }

    // A command of the user that reads the settings; whether it went through.
    static bool command(TMainForm &mainForm)
    {
        return deliverShowingExceptions([&] { return mainForm.SQL().Select("gl", "*", ""); });
    }

    QStringList told() const
    {
        QStringList texts;
        for (const DialogRequest &request : harness->dialogs.requests())
            texts << request.text.left(QStringLiteral("Die Datenbank hat nicht geantwortet").size());
        return texts;
    }

    std::unique_ptr<ServerGate> gate;
};

// The poll does not speak for an outage: a short one is waited out without a word, a lasting one
// is shown in the status bar until the database answers; the user's command meets it and is told.
TEST_P(MainWindowWithServerAway, ThePollShowsALastingOutageInTheStatusBarTheUsersCommandIsToldIt)
{
    TMainForm &mainForm = harness->start();
    ASSERT_EQ(mainForm.startUpOk(), 1);
    poll(mainForm);
    harness->dialogs.clear();
    const QStringList toldOnce{"Die Datenbank hat nicht geantwortet"};
    const auto statusBarNotice = [&mainForm] {
        const auto *notice = mainForm.findChild<QLabel *>(QLatin1String(BackgroundOutageNotice::ObjectName));
        return notice ? notice->text() : QString();
    };

    gate->close();
    for (int step = 0; step < 3; ++step)
        poll(mainForm);
    EXPECT_EQ(statusBarNotice(), QString());
    harness->clock.setMonotonicMs(harness->clock.monotonicMs() + 31000);
    poll(mainForm);
    EXPECT_EQ(statusBarNotice(), BackgroundOutageNotice::text());
    EXPECT_TRUE(told().isEmpty());
    EXPECT_FALSE(ModalRunner::endRequested());
    EXPECT_FALSE(command(mainForm));
    EXPECT_EQ(told(), toldOnce);
    EXPECT_FALSE(ModalRunner::endRequested());

    gate->open();
    poll(mainForm);
    EXPECT_EQ(statusBarNotice(), QString());
    EXPECT_TRUE(command(mainForm));
    EXPECT_EQ(told(), toldOnce);
}

// The server goes away after the start has checked the database and made its additions, while it
// reads the companies and opens the window: the start stops, tells it once and ends the program
// without a crash.
TEST_P(MainWindowWithServerAway, AnOutageDuringTheStartStopsItAndIsToldOnce)
{
    harness->onProgress = [this](const QString &text) {
        if (text == QStringLiteral("Brelvo Vurizizara Hauptformular wird geöffnet..."))
            gate->close();
    };
    const TMainForm &mainForm = harness->start();

    EXPECT_EQ(mainForm.startUpOk(), 0);
    EXPECT_EQ(told(), QStringList{"Die Datenbank hat nicht geantwortet"});
}

BRELVO_INSTANTIATE_ENGINE_TESTS(MainWindowWithServerAway);

// A server database made for the agency but still without a table is set up at the first start as
// a new SQLite file is, instead of being taken for an old one to upgrade.
class MainWindowOnAnEmptyDatabase : public MainWindowOnEngine {
protected:
    bool serverDatabasePrepared() const override { return false; }
};

TEST_P(MainWindowOnAnEmptyDatabase, GetsTheCurrentSchemaAndReachesTheMainWindow)
{
    const TMainForm &mainForm = harness->start();

    EXPECT_EQ(mainForm.startUpOk(), 1);
    EXPECT_EQ(harness->shownDialogs(), StartUpHarness::basicDataNotices());
    EXPECT_EQ(harness->globals->getDBVersion(), "1.0.9.0");
    EXPECT_FALSE(ModalRunner::endRequested());
}

BRELVO_INSTANTIATE_ENGINE_TESTS(MainWindowOnAnEmptyDatabase);

// A Firebird update conflict: another connection holds an uncommitted change of the row that the
// main connection then changes too in a command's transaction, and commits while the main
// connection waits for it.
class FirebirdUpdateConflict : public MainWindowOnEngine {};

TEST_P(FirebirdUpdateConflict, EndsTheCommandsTransactionWholeAndIsToldOnceAsAChangeElsewhere)
{
    TMainForm &mainForm = harness->start();
    ASSERT_EQ(mainForm.startUpOk(), 1);
    harness->dialogs.clear();

    bool wentOn = false;
    bool handled = false;
    QString otherError;
    {
        const HeldRowChange other(*db, "UPDATE gl SET val='anders' WHERE identifier='CALCALL1090_DONE'", 1500ms,
                                  HeldRowChange::End::Commit);
        otherError = other.error();
        handled = deliverShowingExceptions([&] {
            KxSqlTransaction command(mainForm.SQL(), TransactionMode::Write);
            mainForm.SQL().Execute("INSERT INTO gl (identifier, val) VALUES ('LOSERS_FIRST_WRITE', '1')");
            mainForm.SQL().Execute("UPDATE gl SET val='mine' WHERE identifier='CALCALL1090_DONE'");
            wentOn = true;
            return command.commit();
        });
    }

    ASSERT_TRUE(otherError.isEmpty()) << otherError.toStdString();
    EXPECT_FALSE(handled);
    EXPECT_FALSE(wentOn);
    EXPECT_EQ(storedValue("CALCALL1090_DONE"), "anders");
    EXPECT_EQ(storedValue("LOSERS_FIRST_WRITE"), "");
    ASSERT_EQ(harness->dialogs.requests().size(), 1);
    EXPECT_TRUE(harness->dialogs.requests().first().text.startsWith(
        "Die Daten wurden gerade an einem anderen Arbeitsplatz geändert. Bitte versuchen Sie es erneut.\n\nMeldung der "
        "Datenbank: "))
        << harness->dialogs.requests().first().text.toStdString();
    EXPECT_FALSE(ModalRunner::endRequested());
}

// Answers every dialog at once after running the given check while it is open.
class WatchingDialogService : public RecordingDialogService {
public:
    int showDiag(const QString &title, const QString &header, const QString &comment, const QString &text, int icon,
                 int buttonMask) override
    {
        if (whileOpen)
            whileOpen();
        return RecordingDialogService::showDiag(title, header, comment, text, icon, buttonMask);
    }
    std::function<void()> whileOpen;
};

// A message typed in one workstation's sessions frame reaches the other at its next poll; the
// receiver keeps its session and its period lock while the message stays open for two minutes.
TEST_P(MainWindowOnEngine, AMessageLeftOpenKeepsTheReceiversSessionAndLocks)
{
    TMainForm &receiver = harness->start();
    ASSERT_EQ(receiver.startUpOk(), 1);
    ManualClock senderClock;
    senderClock.setUtcSeconds(harness->clock.utcSeconds());
    NetControl sender(
        receiver.SQL().clone(), senderClock, [](int) {},
        SessionIdentity{QStringLiteral("00000000000000000000000000000002"), QStringLiteral("PC1/anna")});
    sender.tick();
    ASSERT_EQ(sender.getTimeServerId(), "00000000000000000000000000000002");
    receiver.net().tick();
    ASSERT_TRUE(receiver.net().lockPeriod(1000000, 2000000, 7));

    TNetSessionsFrame frame(receiver.SQL(), sender);
    frame.loadSessions();
    auto *list = frame.findChild<QTreeWidget *>("lvSessions");
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        list->topLevelItem(i)->setSelected(list->topLevelItem(i)->text(2) == harness->sessionId);
    frame.findChild<QPlainTextEdit *>("mmMessage")->setPlainText("Mittagspause");
    frame.findChild<QPushButton *>("btnSend")->click();

    WatchingDialogService dialogs;
    DialogService::setInstance(&dialogs);
    int eventsWhileOpen = -1;
    dialogs.whileOpen = [&] {
        eventsWhileOpen = static_cast<int>(receiver.net().getEvents().size());
        // Two minutes on both clocks; the receiver's keep-alive runs meanwhile.
        for (int step = 0; step < 11; ++step) {
            harness->clock.setUtcSeconds(harness->clock.utcSeconds() + 11);
            senderClock.setUtcSeconds(senderClock.utcSeconds() + 11);
            QTest::qWait(1100);
            sender.tick();
        }
    };
    harness->clock.setUtcSeconds(receiver.lastPoll() + 2);
    receiver.processNetEvents();
    DialogService::setInstance(&harness->dialogs);

    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_TRUE(dialogs.requests().first().text.endsWith(" : \r\nMittagspause"));
    EXPECT_EQ(eventsWhileOpen, 0);
    EXPECT_EQ(sender.getSessionName(harness->sessionId), "TEST/user");
    EXPECT_EQ(sender.getPeriodLockHolder(1000000, 2000000, 7), harness->sessionId);
}

INSTANTIATE_TEST_SUITE_P(Engines, FirebirdUpdateConflict, ::testing::Values(TestDatabase::Firebird), engineTestName);

} // namespace
