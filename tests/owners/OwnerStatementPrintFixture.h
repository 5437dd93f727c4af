#pragma once

// The owner settlement's print on a database engine: owners 7 and 8 with bank data, 9 without,
// the program folder with its bank folder, and a wizard that writes the bank file it is given.
#include "OwnersDatabaseTest.h"

#include "owners/DTADisc.h"
#include "owners/OwnerStatementPrint.h"
#include "platform/CivilTime.h"
#include "platform/DialogService.h"
#include "platform/IniFile.h"
#include "support/ProgramFolder.h"
#include "support/RecordingDocumentService.h"

#include <QDir>
#include <QFile>
#include <functional>

inline const QMap<QString, QString> SearchFields = {{"SEARCH.FROM", "01.01.2025"}, {"SEARCH.TO", "31.03.2025"}};
inline const QString UseFor = QStringLiteral("Abrechnung vom 01.01.2025 bis 31.03.2025");
// Where untransferred statements are found again, and what transfers them.
inline const QString FoundAgain =
    QStringLiteral("Ihre Buchungen findet die Suche mit \"mit Egt. abgerechnete Rechnungen\"; "
                   "ein neuer Druck von dort mit \"DTA Diskette erstellen\" überträgt sie.");
// The purpose of a statement's transfer: the one chosen, and the statement's number.
inline QString purposeOf(const QString &statement)
{
    // For statement 1 this gives "Abrechnung vom 01.01.2025 bis 31.03.2025 Nr. 1".
    return UseFor + QStringLiteral(" Nr. ") + statement;
}

// Tables, counters, dialogs and files carry over from one run to the next within a test. That lets
// a second run meet the statements of the first, but a test looping over cases has to reset them
// itself.
class OwnerStatementPrintTest : public OwnersDatabaseTest {
protected:
    void SetUp() override
    {
        OwnersDatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it is checked
        // here before anything uses the connection.
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::DC);
        // The time ends up in the project file's name: 02.04. at 09:05 gives DTA02040905.dtc, so
        // projectFile() has to change along with it.
        clock.setCivilSeconds(civilSecondsOf(QDate(2025, 4, 2), QTime(9, 5)));
        Clock::setInstance(&clock);
        DialogService::setInstance(&dialogs);
        // Owner 7 has no receiver of his own, owner 8 has one, owner 9 no bank data at all.
        insertRow(DBTables::OW, {{"N:ID", "7"},
                                 {"NAME", "Muster"},
                                 {"FIRSTNAME", "Max"},
                                 {"ACCOUNT_BANK_CODE", "20050550"},
                                 {"ACCOUNT_NUMBER", "1234567890"},
                                 {"ACCOUNT_RECEIVER", ""}});
        insertRow(DBTables::OW, {{"N:ID", "8"},
                                 {"NAME", "Adler"},
                                 {"FIRSTNAME", "Eva"},
                                 {"ACCOUNT_BANK_CODE", "21750000"},
                                 {"ACCOUNT_NUMBER", "99"},
                                 {"ACCOUNT_RECEIVER", "Eva und Jan Adler"}});
        insertRow(DBTables::OW, {{"N:ID", "9"}, {"NAME", "Ohne"}, {"FIRSTNAME", "Bank"}});
        QDir().mkpath(bankFolder());
    }

    void TearDown() override
    {
        // The instances point at members of this fixture and must be taken out before those are
        // destroyed. GoogleTest calls TearDown even if SetUp returned early, and clearing them is
        // harmless then.
        Clock::setInstance(nullptr);
        DialogService::setInstance(nullptr);
        OwnersDatabaseTest::TearDown();
    }

    void insertBooking(int id, int owner, const QString &rent = "100,00", const QString &brokerage = "0,00")
    {
        // Owner invoice 0 marks the booking as not yet settled, so a run makes a statement for it.
        // Rent less brokerage gives the amount: 100,00 and 150,00 come to -50,00, which is not
        // transferred. Columns is spelled out because a bare brace list cannot stand on the left
        // of +.
        insertRow(DBTables::AS, MainConnectionTest::Columns{{"N:ID", QString::number(id)},
                                                            {"N:OWNER", QString::number(owner)},
                                                            {"N:OWNER_INVOICE_ID", "0"},
                                                            {"COMPANY_ID", "1"},
                                                            {"OW_RENTVAL", rent},
                                                            {"BROKERAGE_VAL", brokerage}} +
                                    bookingSnapshots(id));
    }
    void insertTemplates()
    {
        insertRow(DBTables::DC, {{"N:ID", "1"}, {"TYPE", "Eigentümerabrechnung"}, {"PATH", "abr.odt"}, {"COPYS", "2"}});
        insertRow(DBTables::DC,
                  {{"N:ID", "2"}, {"TYPE", "Eigentümerabrechnung-Details"}, {"PATH", "details.odt"}, {"COPYS", "1"}});
    }

    // Transfers without printing, so no templates are needed. dataDiskOwner keeps its default,
    // which leaves out statements already marked; a test sets it to transfer them again.
    OwnerPrintOptions dtaOptions() const
    {
        OwnerPrintOptions options;
        options.noPrint = true;
        options.dataDisk = true;
        options.useFor = UseFor;
        return options;
    }

    void run(const OwnerPrintOptions &options, const QStringList &bookings) { run(options, bookings, converter); }
    void run(const OwnerPrintOptions &options, const QStringList &bookings, IOldBookingConverter &convertWith)
    {
        run(options, bookings, convertWith, documents);
    }
    void run(const OwnerPrintOptions &options, const QStringList &bookings, IOldBookingConverter &convertWith,
             IDocumentService &printWith)
    {
        const OwnerPrintServices services{*mainSql,
                                          counters,
                                          companies,
                                          clock,
                                          convertWith,
                                          printWith,
                                          [this](const QString &file, const DTAFileHandover &handover) {
                                              // The run is recorded first, so it counts even when
                                              // no file is written. The hook comes before
                                              // CreateDisk: whatever it changes, such as marks set
                                              // by another workstation, is already there when the
                                              // bank file is made.
                                              wizardRuns << file;
                                              if (whileWizardOpen)
                                                  whileWizardOpen();
                                              // Without this call the handover is never used, as
                                              // when the user cancels, and the statements stay
                                              // unmarked.
                                              if (wizardWrites)
                                                  TDTADisc(file, true).CreateDisk(bankFolder(), handover);
                                          },
                                          program.path()};
        OwnerStatementPrint(services, options, SearchFields).run(bookings);
    }
    // The print with a wizard of the test's own.
    void runWithWizard(const OwnerPrintOptions &options, const QStringList &bookings,
                       const std::function<void(const QString &file, const DTAFileHandover &handover)> &wizard)
    {
        // The given wizard replaces the fixture's entirely, so wizardRuns, whileWizardOpen and
        // wizardWrites play no part here unless it uses them itself.
        const OwnerPrintServices services{*mainSql,  counters,  companies, clock,
                                          converter, documents, wizard,    program.path()};
        OwnerStatementPrint(services, options, SearchFields).run(bookings);
    }
    // The same print at another workstation, on its own connection and program folder, whose
    // wizard writes its bank file into its own folder at once.
    void runElsewhere(KxSQL &sql, const QString &folder, const OwnerPrintOptions &options, const QStringList &bookings)
    {
        QDir().mkpath(folder + QStringLiteral("/bank"));
        // Only the connection, the folder and the wizard differ from run(). Messages land in the
        // same recorder as the main workstation's, so a test clears them before checking its own,
        // and this wizard is not added to wizardRuns.
        const OwnerPrintServices services{
            sql,
            counters,
            companies,
            clock,
            converter,
            documents,
            [folder](const QString &file, const DTAFileHandover &handover) {
                TDTADisc(file, true).CreateDisk(folder + QStringLiteral("/bank"), handover);
            },
            folder};
        OwnerStatementPrint(services, options, SearchFields).run(bookings);
    }

    int statementCount() { return value("SELECT COUNT(*) FROM oi").toInt(); }
    QString statementOf(int booking)
    {
        return value(QStringLiteral("SELECT owner_invoice_id FROM a WHERE assignment_id = %1").arg(booking));
    }
    // One entry per statement in order of number: "1=1" is marked as transferred, "2=" has a NULL
    // mark.
    QStringList transferMarks()
    {
        QStringList marks;
        for (const QStringList &row : rows("SELECT owner_invoice_id, dta FROM oi ORDER BY owner_invoice_id"))
            marks << row.join(u'=');
        return marks;
    }
    // Runs at the same clock time share this name, so a test expecting no project must first
    // remove the one left by an earlier run.
    QString projectFile() const { return program.filePath("tmp/DTA02040905.dtc"); }
    // The folder the wizard is told to write the bank file into.
    QString bankFolder() const { return program.filePath("bank"); }
    QString bankFile() const { return QDir(bankFolder()).filePath("DTAUS1"); }
    // What is in the bank folder, files and folders.
    QStringList bankFolderEntries() const
    {
        // Sorting by name puts DTAUS1 ahead of a file set aside as "DTAUS1." plus a suffix.
        return QDir(bankFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }
    static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The transfers a bank file holds, read back: recipient and amount.
    static QStringList transfersIn(const QString &path)
    {
        const TDTADisc disc(path);
        QStringList transfers;
        // Transfers are numbered from 1. Names come back in capitals, so Max Muster's 100,00 reads
        // "MAX MUSTER=100,00".
        for (int index = 1; index <= disc.transferCount(); ++index)
            transfers << disc.GetEmpfName(index).trimmed() + u'=' + disc.GetBetrag(index);
        return transfers;
    }
    QStringList dataLines() const
    {
        const IniFile file(projectFile());
        QStringList lines;
        // Each line holds the owner's bank code, account and name, then the same three of the
        // ordering company, the amount and the purpose, separated by bars.
        for (const QString &key : file.readSection("Data"))
            lines << file.readString("Data", key, {});
        return lines;
    }
    QStringList messages(MessageKind kind) const
    {
        QStringList texts;
        for (const DialogRequest &request : dialogs.requests()) {
            if (request.kind == kind)
                texts << request.text;
        }
        return texts;
    }

    ScopedProgramFolder program;
    ManualClock clock;
    ScriptedCounters counters;
    RecordingConverter converter;
    RecordingDocumentService documents;
    RecordingDialogService dialogs;
    // The first record is the ordering party of every project, even for bookings of company 2.
    CompanyRecords companies = CompanyRecords::fromStoredText(
        miniTable({"ID", "COMPANY", "BANK", "BANK_CODE", "BANK_ACCOUNT_CODE", "CITY"},
                  {{"1", "Agentur Seeblick", "Seebank", "21750000", "532013000", "Grömitz"},
                   {"2", "Zweitfirma", "Andere Bank", "10010010", "1", "Kiel"}}));
    QStringList wizardRuns;
    bool wizardWrites = true;
    // Stays set for later runs, so a hook capturing locals by reference must be replaced or
    // cleared before they go out of scope.
    std::function<void()> whileWizardOpen;
};
