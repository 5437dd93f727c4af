// The owner settlement's bank file: the project of the untransferred statements, the wizard's
// file, the transfer marks, and what is told where a statement cannot be paid or another
// workstation was first.
#include "OwnerStatementPrintFixture.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

// The same fixture as the settlement's print.
class OwnerStatementBankFileTest : public OwnerStatementPrintTest {};

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Printed = RecordingDocumentService::Printed;

TEST_P(OwnerStatementBankFileTest, TheProjectHoldsOneLinePerUntransferredStatementAndIsMarkedWhenWritten)
{
    // Statement 5 was transferred before; the new ones go into the file, it does not.
    insertRow(DBTables::OI, {{"N:ID", "5"}, {"AMOUNT", "70,00"}, {"DTA", "1"}});
    insertRow(DBTables::AS, {{"N:ID", "4"}, {"N:OWNER", "8"}, {"N:OWNER_INVOICE_ID", "5"}, {"COMPANY_ID", "2"}});
    insertBooking(1, 7);
    insertBooking(3, 8, "50,00");
    run(dtaOptions(), {"1", "3", "4"});

    EXPECT_THAT(wizardRuns, ElementsAre(projectFile()));
    const IniFile file(projectFile());
    // The ordering party is the first company, whatever company the statements belong to.
    EXPECT_EQ(file.readString("Header", "KdName", {}), "Agentur Seeblick");
    EXPECT_EQ(file.readString("Header", "KdKto", {}), "532013000");
    EXPECT_EQ(file.readString("Header", "BLZDiskReceiver", {}), "21750000");
    EXPECT_EQ(file.readString("Header", "BankName", {}), "Seebank");
    EXPECT_EQ(file.readString("Header", "Wohnort", {}), "Grömitz");
    EXPECT_THAT(
        dataLines(),
        ElementsAre("20050550|1234567890|Max Muster|21750000|532013000|Agentur Seeblick|100,00|" + purposeOf("1") + "|",
                    "21750000|99|Eva und Jan Adler|21750000|532013000|Agentur Seeblick|50,00|" + purposeOf("2") + "|"));
    EXPECT_THAT(transferMarks(), ElementsAre("1=1", "2=1", "5=1"));
    EXPECT_THAT(dialogs.requests(), IsEmpty());

    // Asked to transfer again, statement 5 goes in too.
    OwnerPrintOptions again = dtaOptions();
    again.dataDiskOwner = true;
    run(again, {"4"});
    EXPECT_THAT(dataLines(), ElementsAre("21750000|99|Eva und Jan Adler|21750000|532013000|Agentur Seeblick|70,00|" +
                                         purposeOf("5") + "|"));
    EXPECT_THAT(transferMarks(), ElementsAre("1=1", "2=1", "5=1"));
}

TEST_P(OwnerStatementBankFileTest, AWizardThatWroteNoFileMarksNothingAndTheNextRunOffersTheStatementsAgain)
{
    insertBooking(1, 7);
    insertBooking(3, 8);
    wizardWrites = false;
    run(dtaOptions(), {"1", "3"});
    EXPECT_EQ(wizardRuns.size(), 1);
    EXPECT_THAT(transferMarks(), ElementsAre("1=", "2="));
    EXPECT_THAT(bankFolderEntries(), IsEmpty());
    EXPECT_THAT(dialogs.texts(), ElementsAre("Es wurde keine DTA-Datei erstellt; die Abrechnungen 1, 2 sind noch nicht "
                                             "per DTA übertragen. " +
                                             FoundAgain));

    dialogs.clear();
    wizardWrites = true;
    run(dtaOptions(), {"1", "3"});
    EXPECT_EQ(wizardRuns.size(), 2);
    EXPECT_EQ(dataLines().size(), 2);
    EXPECT_THAT(transferMarks(), ElementsAre("1=1", "2=1"));
    EXPECT_EQ(statementCount(), 2);
    EXPECT_THAT(transfersIn(bankFile()), ElementsAre("MAX MUSTER=100,00", "EVA UND JAN ADLER=100,00"));
    EXPECT_THAT(dialogs.requests(), IsEmpty());

    // All transferred now: the notice, no file, no wizard.
    QFile::remove(projectFile());
    run(dtaOptions(), {"1", "3"});
    EXPECT_EQ(wizardRuns.size(), 2);
    EXPECT_FALSE(QFile::exists(projectFile()));
    EXPECT_THAT(messages(MessageKind::Information), ElementsAre(OwnerStatementPrint::NoTransfersMessage));
}

// A run stopped at a statement not printed says what became of the statements printed before it
// only once the wizard is done: the file written, or none and the statements untransferred.
TEST_P(OwnerStatementBankFileTest, AStoppedRunTellsItsBankFileAfterTheWizard)
{
    insertTemplates();
    insertBooking(1, 7);
    insertBooking(2, 8);
    const QString notPrinted = QStringLiteral(" Abrechnung 2 wurde nicht gedruckt und erhält ihre Überweisung, wenn "
                                              "sie mit \"DTA Diskette erstellen\" erneut gedruckt wird.");
    struct Case {
        const char *what;
        bool written;
        QString told;
        QStringList marks;
        QStringList bankFolder;
    };
    const Case cases[] = {
        {"wizard cancelled",
         false,
         "Es wurde keine DTA-Datei erstellt; die Abrechnung 1 ist noch nicht per DTA übertragen. " + FoundAgain +
             notPrinted,
         {"1=", "2="},
         {}},
        {"file written",
         true,
         "Für die Abrechnung 1 wurde die DTA-Datei erstellt;" + notPrinted,
         {"1=1", "2="},
         {"DTAUS1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(mainSql->Execute("UPDATE a SET owner_invoice_id = 0"));
        ASSERT_TRUE(mainSql->Execute("DELETE FROM oi"));
        counters.next.clear();
        dialogs.clear();
        documents = RecordingDocumentService();
        documents.printable = 1;
        OwnerPrintOptions options = dtaOptions();
        options.noPrint = false;
        QStringList toldWhileWizardOpen;
        whileWizardOpen = [&] { toldWhileWizardOpen = dialogs.texts(); };
        wizardWrites = c.written;
        run(options, {"1", "2"});
        EXPECT_THAT(toldWhileWizardOpen, IsEmpty());
        EXPECT_THAT(dialogs.texts(), ElementsAre(c.told));
        EXPECT_EQ(transferMarks(), c.marks);
        EXPECT_EQ(bankFolderEntries(), c.bankFolder);
        if (c.written)
            EXPECT_THAT(transfersIn(bankFile()), ElementsAre("MAX MUSTER=100,00"));
    }
}

// The marks of the statements cannot be written while the wizard finishes: no bank file is left,
// the user learns in one message that nothing was marked and how the statements are transferred,
// and the next run puts the statements into the only bank file that holds them.
TEST_P(OwnerStatementBankFileTest, AMarkingThatFailsLeavesNoBankFile)
{
    insertBooking(1, 7);
    insertBooking(3, 8);
    struct Case {
        const char *what;
        std::function<void(KxSQL *)> refuse;
    };
    const Case cases[] = {
        {"refused by the engine", [](KxSQL *sql) { sql->Execute("UPDATE no_such_table SET no_such_column = 1"); }},
        {"stopped by an exception", [](KxSQL *) { throw KxSqlError(QStringLiteral("injected refusal")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(mainSql->Execute("UPDATE oi SET dta = NULL"));
        QFile::remove(bankFile());
        dialogs.clear();
        mainSql->OnUpdateComplete = [&c](KxSQL *sql, const QString &statement) {
            if (statement.contains(QStringLiteral("dta"), Qt::CaseInsensitive))
                c.refuse(sql);
        };
        run(dtaOptions(), {"1", "3"});
        mainSql->OnUpdateComplete = nullptr;
        mainErrors.clear();

        EXPECT_THAT(transferMarks(), ElementsAre("1=", "2="));
        EXPECT_THAT(bankFolderEntries(), IsEmpty());
        // One message for the one failure: what happened, and what retries it or transfers them later.
        const QStringList told = dialogs.texts();
        ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
        EXPECT_TRUE(told[0].startsWith("Die Abrechnungen 1 und 2 konnten nicht als per DTA übertragen markiert werden. "
                                       "Es wurde keine DTA-Datei erstellt; mit \"Fertigstellen\" versuchen Sie es "
                                       "erneut. Brechen Sie ab, findet die Suche ihre Buchungen mit \"mit Egt. "
                                       "abgerechnete Rechnungen\"; ein neuer Druck von dort mit \"DTA Diskette "
                                       "erstellen\" überträgt sie."))
            << told[0].toStdString();

        // The next run pays them, once.
        dialogs.clear();
        run(dtaOptions(), {"1", "3"});
        EXPECT_THAT(transferMarks(), ElementsAre("1=1", "2=1"));
        EXPECT_THAT(bankFolderEntries(), ElementsAre("DTAUS1"));
        EXPECT_THAT(transfersIn(bankFile()), ElementsAre("MAX MUSTER=100,00", "EVA UND JAN ADLER=100,00"));
        EXPECT_THAT(dialogs.requests(), IsEmpty());
        const QByteArray paid = fileBytes(bankFile());

        // And no run after it again.
        run(dtaOptions(), {"1", "3"});
        EXPECT_THAT(messages(MessageKind::Information), ElementsAre(OwnerStatementPrint::NoTransfersMessage));
        EXPECT_THAT(bankFolderEntries(), ElementsAre("DTAUS1"));
        EXPECT_EQ(fileBytes(bankFile()), paid);
    }
}

// The marks are written but the bank file cannot be put in its place, taken by a folder: the file
// stays beside it, the user learns which statements are marked and where their file lies, and the
// next run makes no second file for them.
TEST_P(OwnerStatementBankFileTest, ABankFileThatCannotBePutInPlaceIsNamedWithTheStatementsItPays)
{
    insertBooking(1, 7);
    insertBooking(3, 8);
    ASSERT_TRUE(QDir(bankFolder()).mkpath("DTAUS1"));
    run(dtaOptions(), {"1", "3"});

    EXPECT_THAT(transferMarks(), ElementsAre("1=1", "2=1"));
    const QStringList entries = bankFolderEntries();
    ASSERT_EQ(entries.size(), 2) << entries.join(u' ').toStdString();
    EXPECT_EQ(entries[0], "DTAUS1");
    EXPECT_TRUE(entries[1].startsWith("DTAUS1.")) << entries[1].toStdString();
    const QString aside = QDir(bankFolder()).filePath(entries[1]);
    EXPECT_THAT(transfersIn(aside), ElementsAre("MAX MUSTER=100,00", "EVA UND JAN ADLER=100,00"));
    const QStringList told = dialogs.texts();
    ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
    EXPECT_TRUE(told[0].startsWith("Die Abrechnungen 1 und 2 sind als per DTA übertragen markiert, ihre DTA-Datei "
                                   "konnte aber nicht nach \"" +
                                   bankFile() + "\" gebracht werden. Sie liegt unter \"" + aside +
                                   "\"; geben Sie diese Datei der Bank.\n\n"))
        << told[0].toStdString();
    const QByteArray paid = fileBytes(aside);

    // With the place free again, the next run has nothing to pay and leaves the file as it is.
    ASSERT_TRUE(QDir(bankFolder()).rmdir("DTAUS1"));
    dialogs.clear();
    run(dtaOptions(), {"1", "3"});
    EXPECT_THAT(dialogs.texts(), ElementsAre(OwnerStatementPrint::NoTransfersMessage));
    EXPECT_THAT(bankFolderEntries(), ElementsAre(entries[1]));
    EXPECT_EQ(fileBytes(aside), paid);
}

TEST_P(OwnerStatementBankFileTest, AnOwnerWithoutBankDataFailsTheProjectAndNothingIsMarked)
{
    insertBooking(1, 7);
    insertBooking(2, 9);
    run(dtaOptions(), {"1", "2"});
    EXPECT_THAT(messages(MessageKind::Error), ElementsAre(OwnerStatementPrint::ProjectNotSavedMessage));
    EXPECT_THAT(wizardRuns, IsEmpty());
    EXPECT_THAT(transferMarks(), ElementsAre("1=", "2="));
}

TEST_P(OwnerStatementBankFileTest, AStatementThatPaysNothingIsNamedAndLeftOut)
{
    insertBooking(1, 7);
    insertBooking(2, 8, "100,00", "150,00");
    insertRow(
        DBTables::AS,
        MainConnectionTest::Columns{
            {"N:ID", "3"}, {"N:OWNER", "9"}, {"N:OWNER_INVOICE_ID", "0"}, {"COMPANY_ID", "1"}, {"OW_RENTVAL", "0,00"}} +
            bookingSnapshots(3));
    run(dtaOptions(), {"1", "2", "3"});
    EXPECT_EQ(value("SELECT amount FROM oi WHERE owner_invoice_id = 2"), "-50,00");
    EXPECT_THAT(messages(MessageKind::Information),
                ElementsAre("Die Abrechnungen 2, 3 haben keinen Betrag über 0 und werden nicht per DTA übertragen."));
    ASSERT_EQ(dataLines().size(), 1);
    EXPECT_TRUE(dataLines()[0].startsWith("20050550|1234567890|Max Muster|")) << dataLines()[0].toStdString();
    EXPECT_THAT(transferMarks(), ElementsAre("1=1", "2=", "3="));
}

// Two workstations print the same bookings with "DTA Diskette erstellen": the other one transfers
// statements while this one's wizard is open. This bank file leaves them out, read back with
// check sums over what it holds, the user learns which ones went with another workstation's file
// and when, and no statement is in two bank files.
TEST_P(OwnerStatementBankFileTest, AStatementAnotherWorkstationTransfersWhileTheWizardIsOpenStaysOutOfThisBankFile)
{
    insertBooking(1, 7);
    insertBooking(2, 8);
    insertBooking(3, 9);
    ASSERT_TRUE(
        mainSql->Execute("UPDATE ow SET account_bank_code = '10010010', account_number = '2' WHERE owner_id = 9"));
    ErrorRecorder otherErrors;
    std::unique_ptr<KxSQL> other = connect(otherErrors);
    struct Case {
        const char *what;
        // Booking 1's statement transferred by a run before, and chosen again.
        bool again;
        QStringList elsewhere;
        QStringList here;
        QStringList there;
        QString told;
        QString trailer; // count, amounts, accounts, bank codes
    };
    const Case cases[] = {
        {"one of three",
         false,
         {"2"},
         {"MAX MUSTER=100,00", "BANK OHNE=100,00"},
         {"EVA UND JAN ADLER=100,00"},
         "Die Abrechnung 2 wurde an einem anderen Arbeitsplatz per DTA übertragen, während dieser DTA-Assistent "
         "geöffnet war (zwischen 02.04.2025 09:05 und 02.04.2025 09:07 Uhr); sie ist nicht in dieser DTA-Datei "
         "enthalten.",
         "2|0000000020000|00000001234567892|00000000030060560"},
        {"all of them",
         false,
         {"1", "2", "3"},
         {},
         {"MAX MUSTER=100,00", "EVA UND JAN ADLER=100,00", "BANK OHNE=100,00"},
         "Die Abrechnungen 1, 2 und 3 wurden an einem anderen Arbeitsplatz per DTA übertragen, während dieser "
         "DTA-Assistent geöffnet war (zwischen 02.04.2025 09:05 und 02.04.2025 09:07 Uhr); sie sind nicht in dieser "
         "DTA-Datei enthalten. Es wurde keine DTA-Datei erstellt.",
         {}},
        {"one of three, another chosen again",
         true,
         {"2"},
         {"MAX MUSTER=100,00", "BANK OHNE=100,00"},
         {"EVA UND JAN ADLER=100,00"},
         "Die Abrechnung 2 wurde an einem anderen Arbeitsplatz per DTA übertragen, während dieser DTA-Assistent "
         "geöffnet war (zwischen 02.04.2025 09:05 und 02.04.2025 09:07 Uhr); sie ist nicht in dieser DTA-Datei "
         "enthalten.",
         "2|0000000020000|00000001234567892|00000000030060560"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(mainSql->Execute("UPDATE a SET owner_invoice_id = 0"));
        ASSERT_TRUE(mainSql->Execute("DELETE FROM oi"));
        counters.next.clear();
        QDir(bankFolder()).removeRecursively();
        QDir().mkpath(bankFolder());
        clock.setCivilSeconds(civilSecondsOf(QDate(2025, 4, 2), QTime(9, 5)));
        OwnerPrintOptions options = dtaOptions();
        if (c.again) {
            run(options, {"1"});
            ASSERT_THAT(transferMarks(), ElementsAre("1=1"));
            options.dataDiskOwner = true;
        }
        dialogs.clear();
        const QTemporaryDir otherWorkstation;
        whileWizardOpen = [&] {
            clock.setCivilSeconds(civilSecondsOf(QDate(2025, 4, 2), QTime(9, 7)));
            runElsewhere(*other, otherWorkstation.path(), dtaOptions(), c.elsewhere);
            dialogs.clear();
        };
        run(options, {"1", "2", "3"});
        whileWizardOpen = nullptr;

        EXPECT_THAT(transferMarks(), ElementsAre("1=1", "2=1", "3=1"));
        EXPECT_THAT(dialogs.texts(), ElementsAre(c.told));
        const QStringList there = transfersIn(otherWorkstation.filePath("bank/DTAUS1"));
        EXPECT_EQ(there, c.there);
        if (c.here.isEmpty()) {
            EXPECT_THAT(bankFolderEntries(), IsEmpty());
            continue;
        }
        ASSERT_THAT(bankFolderEntries(), ElementsAre("DTAUS1"));
        const QStringList here = transfersIn(bankFile());
        EXPECT_EQ(here, c.here);
        for (const QString &transfer : here)
            EXPECT_FALSE(there.contains(transfer)) << transfer.toStdString() << " is in both bank files";
        const TDTADisc read(bankFile());
        EXPECT_EQ(
            QStringList({read.GetDatenSaetze(), read.GetCheckSBetraege(), read.GetCheckSKtos(), read.GetCheckSBlzs()})
                .join(u'|'),
            c.trailer);
    }
}

BRELVO_INSTANTIATE_ENGINE_TESTS(OwnerStatementBankFileTest);

} // namespace
