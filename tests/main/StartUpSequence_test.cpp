/*
 * Runs the program's start-up against real folders and checks what the user would notice: splash
 * steps, dialogs, the maintenance window and the result code. Settings, connection entries and
 * dialog answers are put into the harness first, because starting it constructs the main window
 * and the whole start-up runs inside that constructor. A table of cases covers the combinations of
 * switch, connection and answer; the single tests after it look at files, table prefixes, SQL
 * errors and form style. The fixtures hold the harness by value, so tests share no folder or
 * recorded dialogs.
 */
#include "main/StartUpHarness.h"

#include "dialogs/SystemMainForm.h"
#include "documents/KXOpenOffice.h"
#include "main/BrelvoApplication.h"

#include "db/KxSqlError.h"
#include "db/Kxsql.h"
#include "platform/DiagButtons.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using Entry = QList<std::pair<QString, QString>>;

// An SQLite file in a folder that does not exist: the connection cannot be opened.
const Entry UnreachableSqlite = {{"Type", "SQLITE"}, {"Database", "no/such/folder/brelvo.sqlite"}};
// A MySQL server where nothing listens.
const Entry UnreachableMySql = {
    {"Type", "MYSQL"}, {"Host", "127.0.0.1:1"}, {"Username", "brelvo"}, {"Password", "x"}, {"Database", "brelvo"}};

// These texts must match the lines shownDialogs() builds: "ShowDiag: " plus the header, or for a
// message box its kind, here "Fehler: ", plus the first line of its text.
const QString ConfigurationError = QStringLiteral("ShowDiag: Fehler in der Datenbank-Konfiguration");
const QString ClientMissing = QStringLiteral("ShowDiag: MySQL Laufzeitfehler!");
const QString ConnectionFailed = QStringLiteral("Fehler: Fehler beim Aufbau der Datenbankverbindung!");
const QString ConnectionQuestion = QStringLiteral("ShowDiag: Fehler bei Datenbankverbindung");
// A connection without a driver reaches no database: it is not taken for one to upgrade.
const QString DriverMissing =
    QStringLiteral("Fehler: Kein Datenbanktreiber: die Verbindungsdatei nennt keinen bekannten DriverName");

// One start and its expected outcome. For example, "Nirgends" has no entry, so the start stops at
// step 25 with the configuration error; Nein ends it there, while Ja adds step 60 and opens the
// maintenance window. startUpOk is 0 either way.
struct StartCase {
    const char *name;
    // Null and empty differ: the harness appends any argument that is not null, so an empty string
    // would reach the program as a real argument.
    QString argument;   // the first command-line argument; null for none
    QString connection; // config.ini DATABASE DatabaseConnection
    // Left empty, nothing is written and the name must already be known to the program or count as
    // a wrong entry.
    Entry entry;        // written into connections.ini under the connection's name
    bool mySqlClientPresent;
    // The order has to follow that of the dialogs: an unreachable server first shows a message
    // box, answered with Ok, and then asks the question that takes Ja or Nein.
    QList<int> answers;  // to the program's dialogs, in order
    // Repeats count, so a step shown three times stands three times. The MySQL rows pass 35, the
    // client check, which the SQLite rows skip.
    QList<int> percents; // the splash steps shown
    // 1 only in the rows that reach step 95; a start ended by a switch gives 0 just as a failed
    // one does.
    int startUpOk;
    QStringList dialogs; // what the user saw
    bool maintenance;    // the maintenance window was opened
};

// A fresh database holds neither VAT rates nor person types.
const QStringList BasicDataNotices = StartUpHarness::basicDataNotices();

const int Ja = DiagButtons::Ja;
const int Nein = DiagButtons::Nein;

// clang-format off
const StartCase startCases[] = {
    {"NormalStart", {}, "SQLite", {}, true, {}, {1, 1, 10, 15, 25, 40, 40, 40, 95}, 1, BasicDataNotices, false},
    {"UnknownSwitchStartsNormally", "/XYZ", "SQLite", {}, true, {}, {1, 1, 10, 15, 25, 40, 40, 40, 95}, 1,
     BasicDataNotices, false},
    {"MaintenanceSwitch", "/M", "SQLite", {}, true, {}, {1, 1, 60}, 0, {}, true},
    {"MaintenanceSwitchInLowerCase", "/m", "SQLite", {}, true, {}, {1, 1, 60}, 0, {}, true},
    {"OfficeSwitch", "/SETUPOO", "SQLite", {}, true, {}, {1, 1}, 0, {}, false},
    {"OfficeSwitchInMixedCase", "/SetupOO", "SQLite", {}, true, {}, {1, 1}, 0, {}, false},
    {"WrongEntryDeclined", {}, "Nirgends", {}, true, {Nein}, {1, 1, 10, 15, 25}, 0, {ConfigurationError}, false},
    {"WrongEntryOpensMaintenance", {}, "Nirgends", {}, true, {Ja}, {1, 1, 10, 15, 25, 60}, 0, {ConfigurationError},
     true},
    {"MySqlClientMissing", {}, "Kaputt", UnreachableMySql, false, {Ja}, {1, 1, 10, 15, 25, 35}, 0, {ClientMissing},
     false},
    {"MySqlServerUnreachable", {}, "Kaputt", UnreachableMySql, true, {MessageButton::Ok, Nein},
     {1, 1, 10, 15, 25, 35, 40, 50}, 0, {ConnectionFailed, ConnectionQuestion}, false},
    {"SqliteFileUnreachableOpensMaintenance", {}, "Kaputt", UnreachableSqlite, true, {MessageButton::Ok, Ja},
     {1, 1, 10, 15, 25, 40, 40, 50, 60}, 0, {ConnectionFailed, ConnectionQuestion}, true},
    {"EmptyConnectionNameNamesNoDriver", {}, "", {}, true, {MessageButton::Ok, Nein},
     {1, 1, 10, 15, 25, 40, 40, 40, 50}, 0, {DriverMissing, ConnectionQuestion}, false},
};
// clang-format on

class StartUpSequence : public ::testing::TestWithParam<StartCase> {
protected:
    // GoogleTest builds a new fixture for each case, so each gets a fresh folder with the shipped
    // files.
    StartUpHarness harness;
};

TEST_P(StartUpSequence, CommandLineSettingsAndConnectionDecideStepsAndOutcome)
{
    const StartCase &start = GetParam();
    harness.chooseConnection(start.connection);
    // An unconditional call would be harmless for an empty list of keys, but the condition shows
    // which cases rely on the entries already there.
    if (!start.entry.isEmpty())
        harness.writeConnectionEntry(start.connection, start.entry);
    harness.mySqlClientPresent = start.mySqlClientPresent;
    // Queued before the start, since the dialogs come up while the main window is still being
    // constructed.
    for (int answer : start.answers)
        harness.dialogs.scriptResult(answer);

    const TMainForm &mainForm = harness.start(start.argument);

    // The percents alone say little when they differ, so the splash texts are printed with them.
    EXPECT_EQ(harness.percents, start.percents) << harness.texts.join(" | ").toStdString();
    EXPECT_EQ(mainForm.startUpOk(), start.startUpOk);
    EXPECT_EQ(harness.shownDialogs(), start.dialogs);
    EXPECT_EQ(harness.runner.dialogsRun().contains("MaintenanceForm"), start.maintenance);
    EXPECT_EQ(mainForm.maintenanceMode(), start.maintenance);
    // The program ends unless the start-up succeeded; the maintenance window ends it itself.
    EXPECT_EQ(ModalRunner::endRequested(), start.maintenance);
}

// The case name becomes the end of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Starts, StartUpSequence, ::testing::ValuesIn(startCases),
                         [](const auto &info) { return std::string(info.param.name); });

class StartUp : public ::testing::Test {
protected:
    StartUpHarness harness;
};

TEST_F(StartUp, EveryStepOfANormalStartIsNamedOnTheSplash)
{
    const TMainForm &mainForm = harness.start();

    // Nine texts for the nine steps 1, 1, 10, 15, 25, 40, 40, 40, 95 of the normal start; the
    // connection test appears once for each 40.
    EXPECT_EQ(harness.texts,
              QStringList({"Brelvo Vurizizara wird gestartet...", "Lade Konfiguration...", "Setze SQL Instanz...",
                           "Prüfe benötigte Dateien...", "Setze Datenbank-Verbindungsoptionen...",
                           "Teste Datenbankverbindung...", "Teste Datenbankverbindung...",
                           "Teste Datenbankverbindung...", "Brelvo Vurizizara Hauptformular wird geöffnet..."}));
    EXPECT_EQ(mainForm.windowTitle(), "Brelvo® Vurizizara");
    EXPECT_EQ(mainForm.connectionPath(), harness.folder.path() + "/Connections/");
    EXPECT_EQ(mainForm.SQL().GetConnectionType(), "SQLite");
    EXPECT_TRUE(mainForm.SQL().UseAddSlashes());
    EXPECT_FALSE(mainForm.hiddenInTray());
    EXPECT_EQ(mainForm.documentBarOpen(), 0);
}

TEST_F(StartUp, TheMaintenanceSwitchTouchesNoDatabase)
{
    // Replaces the entry of the connection used by default with a server where nothing listens, so
    // a start that tried to connect would have an error to show.
    harness.writeConnectionEntry("SQLite", UnreachableMySql);

    harness.start("/M");

    EXPECT_EQ(harness.runner.dialogsRun(), QStringList({"MaintenanceForm"}));
    EXPECT_TRUE(harness.shownDialogs().isEmpty());
    EXPECT_FALSE(QFile::exists(harness.folder.filePath("data/brelvo.sqlite")));
}

TEST_F(StartUp, TheOfficeSwitchEntersTheSocketAndEndsSilently)
{
    harness.officeFolder = harness.folder.filePath("office");
    // The smallest settings file for this test: an Office node with no socket entry yet.
    harness.folder.writeFile("office/share/registry/data/org/openoffice/Setup.xcu",
                             "<oor:component-data>\n<node oor:name=\"Office\">\n</node>\n</oor:component-data>\n");

    const TMainForm &mainForm = harness.start("/setupoo");

    EXPECT_EQ(mainForm.startUpOk(), 0);
    // Read back from the folder through a new object, so the result comes from what was written to
    // disk.
    EXPECT_EQ(KXOpenOffice(harness.officeFolder).isSocketConfigured(), 1);
    EXPECT_TRUE(harness.shownDialogs().isEmpty());
    EXPECT_FALSE(QFile::exists(harness.folder.filePath("data/brelvo.sqlite")));
}

TEST_F(StartUp, TheOfficeSwitchWithoutSettingsFileWritesNothing)
{
    // The folder is only named, not created, so that its absence afterwards proves the switch made
    // nothing.
    harness.officeFolder = harness.folder.filePath("office");

    const TMainForm &mainForm = harness.start("/SETUPOO");

    EXPECT_EQ(mainForm.startUpOk(), 0);
    EXPECT_FALSE(QFile::exists(harness.folder.filePath("office")));
    EXPECT_TRUE(harness.shownDialogs().isEmpty());
}

TEST_F(StartUp, AConnectionFileNamingAnUnknownDriverIsReportedAsSuchAndOffersTheMaintenance)
{
    // Overwrites the shipped connection file, so the entry is still found and the start fails only
    // at the driver's name.
    harness.folder.writeFile("Connections/SQLiteConnection.con",
                             "[SIGNS]\nValueSign='\n[DRIVER]\nDriverName=Paradox\n[SETTINGS]\n");
    harness.dialogs.scriptResult(MessageButton::Ok);
    harness.dialogs.scriptResult(Ja);

    const TMainForm &mainForm = harness.start();

    EXPECT_EQ(mainForm.startUpOk(), 0);
    // The missing driver is named in place of the general connection error, though the same
    // question follows.
    EXPECT_EQ(harness.shownDialogs(), QStringList({DriverMissing, ConnectionQuestion}));
    EXPECT_TRUE(mainForm.maintenanceMode());
    EXPECT_EQ(harness.runner.dialogsRun(), QStringList({"MaintenanceForm"}));
    EXPECT_FALSE(QFile::exists(harness.folder.filePath("data/brelvo.sqlite")));
}

TEST_F(StartUp, AFailedSqliteProbeLeavesTablePrefixesOff)
{
    harness.chooseConnection("Kaputt");
    harness.writeConnectionEntry("Kaputt", UnreachableSqlite);

    // No answers are scripted, so the error dialogs are answered as by their close box.
    harness.start();

    // The harness hands its own dictionary to the start-up, so the prefix setting made there can
    // be read here.
    EXPECT_EQ(harness.dictionary.getFullFieldName(DBTables::GL, "KEY"), "identifier");
}

TEST_F(StartUp, ASuccessfulSqliteProbeSwitchesTablePrefixesOn)
{
    harness.start();

    EXPECT_EQ(harness.dictionary.getFullFieldName(DBTables::GL, "KEY"), "gl.identifier");
}

TEST_F(StartUp, AnSqlErrorStopsTheCommandWhoseEdgeShowsEveryLineOfTheMessageUnderTheOperationsTag)
{
    TMainForm &mainForm = harness.start();
    // Drops the notices about VAT rates and person types, so that the single request counted below
    // is the SQL error.
    harness.dialogs.clear();

    deliverShowingExceptions([&] {
        mainForm.SQLError(&mainForm.SQL(), KxSqlError("lock time-out on wait transaction\nISC ERROR CODE:335544510"),
                          "KXSQL: SELECT");
        // Reached only if SQLError returns; it has to leave by an exception that the edge around
        // the command shows.
        ADD_FAILURE() << "the command went on";
        return true;
    });

    // An assertion that stops the test, because first() must not be called on an empty list.
    ASSERT_EQ(harness.dialogs.requests().size(), 1);
    const DialogRequest &shown = harness.dialogs.requests().first();
    EXPECT_EQ(shown.header, "SQL-Fehler (KXSQL: SELECT)");
    EXPECT_EQ(shown.text, "lock time-out on wait transaction\nISC ERROR CODE:335544510");
    EXPECT_TRUE(ModalRunner::endRequested());
}

TEST_F(StartUp, TheDialogHostFollowsTheWorkstationsFormStyle)
{
    // Written before the start, which is when the workstation's settings are taken up.
    IniFile(harness.folder.filePath("data/config.ini")).writeString("SETTINGS", "FORMSTYLE", "2");
    harness.start();

    TSystemMainForm host;
    bool compact = false;
    // The state is read inside the step, while the dialog is up, because showModal() returns only
    // after the script has answered.
    harness.runner.addStep([&](QDialog &dialog) {
        dialog.show();
        compact = host.isCompact();
        return 2;
    });
    host.showModal();

    EXPECT_TRUE(compact);
}

} // namespace
