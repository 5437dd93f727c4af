/*
 * Settles bookings with their owners, prints the statements and writes the bank transfers, then
 * compares the results with expected values. A test inserts templates and bookings, calls run()
 * with options and booking numbers, and reads back the rows of a and oi, the recorded print calls,
 * the dialog texts and the lines of the project file. The recorders and counters keep what they
 * gathered from one run to the next, so a test that runs twice clears them in between. Failures
 * come from a printer that gives out, a full disk, a refused statement or a counter without a
 * number.
 */
#include "OwnerStatementPrintFixture.h"

#include "app/AppGlobals.h"
#include "billing/Invoice.h"
#include "booking/BookingRecalc.h"
#include "documents/DocManager.h"
#include "documents/RecordingOffice.h"
#include "documents/VarManager.h"
#include "owners/OwnerInvoice.h"
#include "owners/OwnerStatementPrint.h"
#include "platform/CivilTime.h"
#include "platform/DialogService.h"
#include "support/FileSizeLimit.h"
#include "support/ProgramFolder.h"
#include "support/QueryFailure.h"
#include "support/RecordingDocumentService.h"
#include "support/RefusalStop.h"

#include <QFile>
#include <gmock/gmock.h>
#include <optional>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Printed = RecordingDocumentService::Printed;

// The expected record of one statement print. The 2 is the number of copies, as in the COPYS value
// of the template row; the search fields go along with a statement.
Printed statementDocument(const QString &id)
{
    return {"printOwnerInvoice", "abr.odt", id, 2, SearchFields};
}

// The expected record of one details print. It is keyed by the booking, not the statement, asks
// for one copy and carries no fields.
Printed detailsDocument(const QString &booking)
{
    return {"printOwnerInvoiceDetails", "details.odt", booking, 1, {}};
}

// Files written after the statement's print stop at a few bytes, as on a full disk.
class FullDiskWhilePrinting : public RecordingDocumentService {
public:
    explicit FullDiskWhilePrinting(QString statement) : m_statement(std::move(statement)) {}
    // The base class records the print first and its outcome is returned unchanged, so the
    // settlement sees an ordinary successful print and meets the full disk only when it writes
    // afterwards.
    DocumentOutcome printOwnerInvoice(const QMap<QString, QString> &fields, const QString &templatePath,
                                      int statementId, int copies) override
    {
        const DocumentOutcome outcome =
            RecordingDocumentService::printOwnerInvoice(fields, templatePath, statementId, copies);
        // Earlier statements leave the disk alone, so the limit cannot hit rows that the run still
        // has to write for them.
        if (QString::number(statementId) == m_statement)
            limit.emplace(64);
        return outcome;
    }
    // Public because the limit outlasts the print call: the test itself resets it once the run is
    // over, before it needs to write files again.
    std::optional<FileSizeLimit> limit;

private:
    QString m_statement;
};

// Bookings 1 and 2 share owner 7 and so share statement 1; booking 3 of owner 8 gets statement 2.
// Each statement is followed directly by the details of its own bookings, before the next
// statement is printed.
TEST_P(OwnerStatementPrintTest, CollectiveModeSettlesPerOwnerAndPrintsEachStatementOnce)
{
    insertTemplates();
    insertBooking(1, 7);
    insertBooking(2, 7);
    insertBooking(3, 8);
    OwnerPrintOptions options;
    options.detailed = true;
    options.settlementType = "Überweisung";
    options.settlementDate = QString::number(civilSecondsOf(QDate(2025, 4, 2), QTime(9, 5)));
    // Empty texts and "0" name no booking.
    run(options, {"1", "", "0", "2", "3"});

    EXPECT_EQ(statementOf(1), "1");
    EXPECT_EQ(statementOf(2), "1");
    EXPECT_EQ(statementOf(3), "2");
    // A booking inserted without amounts pays out 100,00, so the two bookings of owner 7 add up to
    // 200,00.
    EXPECT_EQ(rows("SELECT owner_invoice_id, amount, settlement_type FROM oi ORDER BY owner_invoice_id"),
              (QList<QStringList>{{"1", "200,00", "Überweisung"}, {"2", "100,00", "Überweisung"}}));
    EXPECT_THAT(documents.printed, ElementsAre(statementDocument("1"), detailsDocument("1"), detailsDocument("2"),
                                               statementDocument("2"), detailsDocument("3")));
    EXPECT_THAT(dialogs.requests(), IsEmpty());
    EXPECT_THAT(wizardRuns, IsEmpty());

    // Printed again later with only one of its bookings ticked: the details of that one only.
    documents.printed.clear();
    // Booking 2 already belongs to statement 1, so this run prints that statement again and draws
    // no new number. The details follow the ticked bookings, not all bookings of the statement.
    run(options, {"2"});
    EXPECT_THAT(documents.printed, ElementsAre(statementDocument("1"), detailsDocument("2")));
    EXPECT_EQ(statementCount(), 2);
}

// One statement per booking, even for bookings 1 and 2 of the same owner. Numbers follow the order
// of the list: 3, 1, 2 become statements 1, 2, 3.
TEST_P(OwnerStatementPrintTest, SingleModeSettlesInListOrder)
{
    insertTemplates();
    insertBooking(1, 7);
    insertBooking(2, 7);
    insertBooking(3, 8);
    OwnerPrintOptions options;
    options.collective = false;
    options.single = true;
    run(options, {"3", "1", "2"});
    EXPECT_EQ(statementOf(3), "1");
    EXPECT_EQ(statementOf(1), "2");
    EXPECT_EQ(statementOf(2), "3");
    EXPECT_THAT(documents.printed, ElementsAre(statementDocument("1"), statementDocument("2"), statementDocument("3")));
}

// An owner's statements settled before, 9 and 10, printed again together.
TEST_P(OwnerStatementPrintTest, Statement10IsPrintedAndTransferredBefore9)
{
    // The expected order is that of the numbers compared as text, where "10" comes before "9". The
    // bookings are passed with statement 9 first, so the order of the list would give the opposite
    // result.
    insertTemplates();
    // Different amounts make it visible which transfer line belongs to which statement.
    insertRow(DBTables::OI, {{"N:ID", "9"}, {"AMOUNT", "90,00"}});
    insertRow(DBTables::OI, {{"N:ID", "10"}, {"AMOUNT", "10,00"}});
    // The bookings are written with their statement number already set, so the run finds them
    // settled and has nothing to number.
    insertRow(DBTables::AS, {{"N:ID", "1"}, {"N:OWNER", "7"}, {"N:OWNER_INVOICE_ID", "9"}, {"COMPANY_ID", "1"}});
    insertRow(DBTables::AS, {{"N:ID", "2"}, {"N:OWNER", "7"}, {"N:OWNER_INVOICE_ID", "10"}, {"COMPANY_ID", "1"}});
    OwnerPrintOptions options = dtaOptions();
    // dtaOptions() comes with printing switched off, as the test without documents shows, so tests
    // that expect prints have to switch it on.
    options.noPrint = false;
    run(options, {"1", "2"});
    EXPECT_THAT(documents.printed, ElementsAre(statementDocument("10"), statementDocument("9")));
    // The first three fields of a line change with the owner, the next three are the same in every
    // line, then come the amount and the purpose, which is built from the statement number.
    EXPECT_THAT(dataLines(), ElementsAre("20050550|1234567890|Max Muster|21750000|532013000|Agentur Seeblick|10,00|" +
                                             purposeOf("10") + "|",
                                         "20050550|1234567890|Max Muster|21750000|532013000|Agentur Seeblick|90,00|" +
                                             purposeOf("9") + "|"));
}

// Without a printer a statement is made and not printed: the run stops there, the next owners'
// bookings are not settled and their owners named; the statements printed before get their
// transfers into the bank file, and the user learns which statement still needs one.
TEST_P(OwnerStatementPrintTest, AStatementNotPrintedEndsTheRunBeforeTheNextOwnerIsSettled)
{
    // Three owners with one booking each, so in collective and in single mode alike booking, owner
    // and statement number run in step: booking 2 can only become statement 2.
    insertTemplates();
    insertBooking(1, 7);
    insertBooking(2, 8);
    insertBooking(3, 9);
    // The leading blank joins this sentence to the one before it. The case in which the last
    // statement fails leaves it out, because no owner remains unsettled.
    const QString owners = QStringLiteral(" Die Buchungen der folgenden Eigentümer wurden nicht abgerechnet: ");
    // Continues a sentence that ends in the statement's number, hence the blank at its start.
    const QString retransfer =
        QStringLiteral(" wurde nicht gedruckt und erhält ihre Überweisung, wenn sie mit \"DTA Diskette erstellen\" "
                       "erneut gedruckt wird.");
    struct Case {
        const char *what;
        bool collective;
        bool detailed;
        int printable; // documents printed before the printer is gone
        // The refused print is recorded too, as the last entry: with 0 printable documents the
        // list still holds statement 1.
        QList<Printed> printed;
        // "0" stands for a booking that was not settled.
        QStringList statements; // of bookings 1, 2 and 3
        // The text handed to the document service for the case that the document cannot be
        // printed. It is made up before the print, from the statements already out and the owners
        // still to come.
        QString note;
        QStringList told;
        QStringList transfers;
        // One entry per statement, its number and its mark: "1=1" has been transferred, "1=" has
        // not.
        QStringList marks;
    };
    // A statement counts as printed when its details are out as well. In "details not printed" one
    // document succeeds, the statement itself, yet the note says that none was printed before and
    // statement 1 gets no transfer.
    const Case cases[] = {
        {"collective, none printed",
         true,
         false,
         0,
         {statementDocument("1")},
         {"1", "0", "0"},
         "Davor wurde keine Eigentümerabrechnung gedruckt." + owners + "Eva Adler, Bank Ohne.",
         {"Es wurde keine DTA-Datei erstellt; Abrechnung 1" + retransfer},
         {},
         {"1="}},
        {"collective, one printed",
         true,
         false,
         1,
         {statementDocument("1"), statementDocument("2")},
         {"1", "2", "0"},
         "Davor wurde 1 Eigentümerabrechnung gedruckt." + owners + "Bank Ohne.",
         {"Für die Abrechnung 1 wurde die DTA-Datei erstellt; Abrechnung 2" + retransfer},
         {"20050550|1234567890|Max Muster|21750000|532013000|Agentur Seeblick|100,00|" + purposeOf("1") + "|"},
         {"1=1", "2="}},
        {"details not printed",
         true,
         true,
         1,
         {statementDocument("1"), detailsDocument("1")},
         {"1", "0", "0"},
         "Davor wurde keine Eigentümerabrechnung gedruckt." + owners + "Eva Adler, Bank Ohne.",
         {"Es wurde keine DTA-Datei erstellt; Abrechnung 1" + retransfer},
         {},
         {"1="}},
        {"one at a time",
         false,
         false,
         0,
         {statementDocument("1")},
         {"1", "0", "0"},
         "Davor wurde keine Eigentümerabrechnung gedruckt." + owners + "Eva Adler, Bank Ohne.",
         {"Es wurde keine DTA-Datei erstellt; Abrechnung 1" + retransfer},
         {},
         {"1="}},
        {"the last one not printed",
         true,
         false,
         2,
         {statementDocument("1"), statementDocument("2"), statementDocument("3")},
         {"1", "2", "3"},
         "Davor wurden 2 Eigentümerabrechnungen gedruckt.",
         {"Für die Abrechnungen 1 und 2 wurde die DTA-Datei erstellt; Abrechnung 3" + retransfer},
         {"20050550|1234567890|Max Muster|21750000|532013000|Agentur Seeblick|100,00|" + purposeOf("1") + "|",
          "21750000|99|Eva und Jan Adler|21750000|532013000|Agentur Seeblick|100,00|" + purposeOf("2") + "|"},
         {"1=1", "2=1", "3="}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Back to unsettled bookings and no statements. The counters start over as well, since
        // every case expects its numbers to begin at 1, and the project file goes so that no lines
        // of the previous case are read.
        ASSERT_TRUE(mainSql->Execute("UPDATE a SET owner_invoice_id = 0"));
        ASSERT_TRUE(mainSql->Execute("DELETE FROM oi"));
        QFile::remove(projectFile());
        counters.next.clear();
        wizardRuns.clear();
        dialogs.clear();
        // A fresh service drops the recorded prints and the last note together; printable has to
        // be set after this, or the assignment would overwrite it.
        documents = RecordingDocumentService();
        documents.printable = c.printable;
        OwnerPrintOptions options = dtaOptions();
        options.noPrint = false;
        options.collective = c.collective;
        options.single = !c.collective;
        options.detailed = c.detailed;
        run(options, {"1", "2", "3"});
        EXPECT_EQ(documents.printed, c.printed);
        EXPECT_EQ(column("SELECT owner_invoice_id FROM a ORDER BY assignment_id"), c.statements);
        EXPECT_EQ(documents.noteWhenNotPrinted, c.note);
        EXPECT_EQ(dialogs.texts(), c.told);
        EXPECT_EQ(dataLines(), c.transfers);
        // The wizard follows the bank file: one call when there are transfers, none when the file
        // was not made.
        EXPECT_EQ(wizardRuns.size(), c.transfers.isEmpty() ? 0 : 1);
        EXPECT_EQ(transferMarks(), c.marks);
    }
}

// Three owners, the second one's statement not printed: the first owner's payout is in the bank
// file with the amount worked out by hand (rent 480,00 less commission 57,12), the third owner's
// booking is not settled, and the second statement is transferred by the run that prints it.
TEST_P(OwnerStatementPrintTest, TheBankFileOfAStoppedRunHoldsTheStatementsPrintedBeforeTheStop)
{
    insertTemplates();
    // With bank details of its own, owner 9 can be missing from the bank file for no other reason
    // than the stop.
    mainSql->Execute("UPDATE ow SET account_bank_code = '10020030', account_number = '4711' WHERE owner_id = 9");
    // Rent less commission is what the owner receives: 480,00 - 57,12 = 422,88 here and 250,00 -
    // 25,00 = 225,00 for the next booking.
    insertBooking(1, 7, "480,00", "57,12");
    insertBooking(2, 8, "250,00", "25,00");
    insertBooking(3, 9, "90,00", "9,00");
    // Statement 1 uses up the one printable document, so the print of statement 2 is the one that
    // stops the run.
    documents.printable = 1;
    OwnerPrintOptions options = dtaOptions();
    options.noPrint = false;
    run(options, {"1", "2", "3"});

    EXPECT_EQ(documents.noteWhenNotPrinted, "Davor wurde 1 Eigentümerabrechnung gedruckt. Die Buchungen der "
                                            "folgenden Eigentümer wurden nicht abgerechnet: Bank Ohne.");
    EXPECT_THAT(dialogs.texts(),
                ElementsAre("Für die Abrechnung 1 wurde die DTA-Datei erstellt; Abrechnung 2 wurde nicht gedruckt "
                            "und erhält ihre Überweisung, wenn sie mit \"DTA Diskette erstellen\" erneut gedruckt "
                            "wird."));
    EXPECT_THAT(dataLines(), ElementsAre("20050550|1234567890|Max Muster|21750000|532013000|Agentur Seeblick|422,88|" +
                                         purposeOf("1") + "|"));
    EXPECT_THAT(transferMarks(), ElementsAre("1=1", "2="));
    // Statement 2 keeps its row and amount although it was not printed, which is what allows a
    // later run to print and transfer it. Booking 3 has no row at all.
    EXPECT_EQ(rows("SELECT owner_invoice_id, amount FROM oi ORDER BY owner_invoice_id"),
              (QList<QStringList>{{"1", "422,88"}, {"2", "225,00"}}));
    EXPECT_EQ(statementOf(3), "0");

    // Printed again with a printer: statement 2 goes into the next file, statement 1 does not.
    dialogs.clear();
    // The new service has no limit of one document any more, so the second run can print.
    documents = RecordingDocumentService();
    run(options, {"2"});
    // The project file holds the transfers of the latest run alone: the line of statement 1 from
    // the first run is gone.
    EXPECT_THAT(dataLines(), ElementsAre("21750000|99|Eva und Jan Adler|21750000|532013000|Agentur Seeblick|225,00|" +
                                         purposeOf("2") + "|"));
    EXPECT_THAT(transferMarks(), ElementsAre("1=1", "2=1"));
    EXPECT_THAT(dialogs.requests(), IsEmpty());
}

// The disk takes no project file: the message names the write and its cause, not the bank data,
// nothing is marked, and the next run transfers the statements.
TEST_P(OwnerStatementPrintTest, AProjectFileTheDiskDoesNotTakeIsToldAsAFailedWrite)
{
    insertTemplates();
    insertBooking(1, 7);
    insertBooking(2, 8);
    // The disk fills while the last statement prints, after every row of the run is written.
    FullDiskWhilePrinting fullDisk("2");
    // The second statement is the last one, so the limit set by its print leaves the project file
    // as the next thing to be written.
    OwnerPrintOptions options = dtaOptions();
    options.noPrint = false;
    run(options, {"1", "2"}, converter, fullDisk);
    // Lifted before the checks, because the second run below has to write the project file.
    fullDisk.limit.reset();

    const QStringList told = messages(MessageKind::Error);
    // Asserted before told[0] is read; with an empty list the index would be out of range. On
    // failure the dialog texts are printed.
    ASSERT_EQ(told.size(), 1) << dialogs.texts().join('\n').toStdString();
    // The cause in brackets comes from the system and differs between platforms, so the text is
    // compared up to the bracket and from its end on.
    EXPECT_TRUE(told[0].startsWith("Die DTA-Projektdatei " + projectFile() + " konnte nicht geschrieben werden ("))
        << told[0].toStdString();
    EXPECT_TRUE(told[0].endsWith("). Es wurde keine DTA-Datei erstellt; die Abrechnungen 1, 2 sind noch nicht per "
                                 "DTA übertragen. " +
                                 FoundAgain))
        << told[0].toStdString();
    EXPECT_FALSE(told[0].contains("Bankdaten"));
    EXPECT_FALSE(QFile::exists(projectFile()));
    EXPECT_THAT(wizardRuns, IsEmpty());
    // Unmarked statements are what the next run picks up. Marking before the file is written would
    // lose both transfers.
    EXPECT_THAT(transferMarks(), ElementsAre("1=", "2="));

    dialogs.clear();
    // The same bookings again, this time with the ordinary document service: no new statements are
    // needed, just the two missing transfers.
    run(options, {"1", "2"});
    EXPECT_EQ(dataLines().size(), 2);
    EXPECT_THAT(transferMarks(), ElementsAre("1=1", "2=1"));
    EXPECT_THAT(dialogs.requests(), IsEmpty());
}

// Unlike a missing printer, a missing template does not stop the run: both owners are settled and
// the error comes once for each statement.
TEST_P(OwnerStatementPrintTest, AMissingTemplateIsReportedPerStatementWhileTheSettlementHappens)
{
    insertBooking(1, 7);
    insertBooking(2, 8);
    run(OwnerPrintOptions{}, {"1", "2"});
    EXPECT_EQ(statementCount(), 2);
    EXPECT_THAT(documents.printed, IsEmpty());
    const QString missing = QStringLiteral("Dokument-Typ \"Eigentümerabrechnung\" konnte nicht gefunden werden!");
    EXPECT_THAT(messages(MessageKind::Error), ElementsAre(missing, missing));

    // With the statement's template there, the missing details template is named per statement.
    dialogs.clear();
    // The copies and the path of this row are the ones that statementDocument() expects.
    insertRow(DBTables::DC, {{"N:ID", "1"}, {"TYPE", "Eigentümerabrechnung"}, {"PATH", "abr.odt"}, {"COPYS", "2"}});
    OwnerPrintOptions detailed;
    detailed.detailed = true;
    // The bookings are settled by now, so this run prints statements 1 and 2 again. Each statement
    // goes out before its details template is found missing.
    run(detailed, {"1", "2"});
    const QString details =
        QStringLiteral("Dokument-Typ \"Eigentümerabrechnung-Details\" konnte nicht gefunden werden!");
    EXPECT_THAT(messages(MessageKind::Error), ElementsAre(details, details));
    EXPECT_THAT(documents.printed, ElementsAre(statementDocument("1"), statementDocument("2")));
}

// With printing off, detailed has no effect, and a statement counts as ready for transfer without
// having been printed.
TEST_P(OwnerStatementPrintTest, NoPrintSettlesAndTransfersWithoutDocuments)
{
    insertTemplates();
    insertBooking(1, 7);
    OwnerPrintOptions options = dtaOptions();
    options.detailed = true;
    run(options, {"1"});
    EXPECT_EQ(statementOf(1), "1");
    EXPECT_THAT(documents.printed, IsEmpty());
    // The wizard receives the path of the project file that was just written.
    EXPECT_THAT(wizardRuns, ElementsAre(projectFile()));
    EXPECT_EQ(dataLines().size(), 1);
}

// When no number can be drawn, neither the statement row nor the link in the booking is written.
// No template exists here either, yet the number is the sole error: the run does not get as far as
// printing.
TEST_P(OwnerStatementPrintTest, AStatementWithoutNumberIsReported)
{
    insertBooking(1, 7);
    counters.failAt = {1};
    run(OwnerPrintOptions{}, {"1"});
    EXPECT_EQ(statementCount(), 0);
    EXPECT_EQ(statementOf(1), "0");
    EXPECT_THAT(messages(MessageKind::Error), ElementsAre(OwnerInvoice::NoNumberMessage));
}

// Both bookings belong to owner 7, so the amount shows whether the failed one was counted: 100,00
// is booking 1 alone, 200,00 would include booking 2.
TEST_P(OwnerStatementPrintTest, AnImportedBookingThatCouldNotBeRecalculatedIsNamedAndLeftOut)
{
    insertTemplates();
    insertBooking(1, 7);
    insertBooking(2, 7);
    // The marker in user_fields is what makes booking 2 an imported one that has to be converted
    // before it is settled.
    mainSql->Execute(QStringLiteral("UPDATE a SET user_fields = '%1' WHERE assignment_id = 2").arg(oldBookingMarker()));
    // The converter reports booking 2 as not saved, which leaves the rest of the settlement
    // running.
    converter.unsaved = {"2"};
    run(OwnerPrintOptions{}, {"1", "2"});
    EXPECT_EQ(statementOf(1), "1");
    EXPECT_EQ(statementOf(2), "0");
    EXPECT_EQ(value("SELECT amount FROM oi WHERE owner_invoice_id = 1"), "100,00");
    EXPECT_THAT(messages(MessageKind::Warning),
                ElementsAre("Die Buchung 2 wurde nicht abgerechnet, weil sie nicht neu berechnet werden konnte."));
    EXPECT_THAT(documents.printed, ElementsAre(statementDocument("1")));
}

// Two different snapshots are missing, the rental object's for booking 2 and the guest's for
// booking 3, and one message names both bookings. The unequal amounts would betray a wrong sum:
// 400,00 with booking 2, 600,00 with booking 3.
TEST_P(OwnerStatementPrintTest, AnIncompleteBookingIsNamedAndLeftOut)
{
    insertTemplates();
    insertBooking(1, 7);
    insertBooking(2, 7, "300,00");
    insertBooking(3, 7, "500,00");
    mainSql->Execute("UPDATE a SET rentobject_data = NULL WHERE assignment_id = 2");
    mainSql->Execute("UPDATE a SET guest_data = NULL WHERE assignment_id = 3");
    run(OwnerPrintOptions{}, {"1", "2", "3"});
    EXPECT_EQ(statementOf(1), "1");
    EXPECT_EQ(statementOf(2), "0");
    EXPECT_EQ(statementOf(3), "0");
    EXPECT_EQ(value("SELECT amount FROM oi WHERE owner_invoice_id = 1"), "100,00");
    EXPECT_THAT(messages(MessageKind::Warning),
                ElementsAre("Die Buchungen 2, 3 wurden nicht abgerechnet, es konnten keine \n"
                            "Eigentümer-/Vermietobjekt-/Gastdaten gefunden werden."));
    EXPECT_THAT(documents.printed, ElementsAre(statementDocument("1")));
}

// The program's document manager on an office without a printer, with the statements of two
// owners to make: the first is made and shown unprinted, the user is told once naming the second
// owner, whose booking is not settled, and learns that no bank file was made.
TEST_P(OwnerStatementPrintTest, WithoutAPrinterTheFirstStatementIsShownAndTheNextOwnerIsNotSettled)
{
    // Tables that the program's own globals and document manager need here in addition to those of
    // the fixture.
    for (DBTable table : {DBTables::CU, DBTables::PA, DBTables::SV, DBTables::GL})
        createTable(table);
    insertTemplates();
    insertBooking(1, 7);
    insertBooking(2, 8);
    TAppGlobals globals;
    globals.initSQL(*mainSql);
    VarManager vars;
    RecordingOffice office;
    office.leaveOnlyTheStandInPrinter();
    // The manager keeps a function that refers to office, so office is declared first and outlives
    // it.
    DocManager manager(*mainSql, globals, vars, [&office] { return office.link(); });
    OwnerPrintOptions options = dtaOptions();
    options.noPrint = false;
    options.detailed = true;
    // The services are put together by hand so that the real document manager takes the place of
    // the recording one. The wizard is still replaced by a function that notes the file.
    const OwnerPrintServices services{*mainSql,
                                      counters,
                                      companies,
                                      clock,
                                      converter,
                                      manager,
                                      [this](const QString &file, const DTAFileHandover &) { wizardRuns << file; },
                                      program.path()};
    OwnerStatementPrint(services, options, SearchFields).run({"1", "2"});

    EXPECT_EQ(statementOf(1), "1");
    EXPECT_EQ(statementOf(2), "0");
    EXPECT_EQ(statementCount(), 1);
    // A statement draws two numbers, from OI and from OI_1. A second pair would mean that the next
    // owner was settled after all.
    EXPECT_EQ(counters.drawn, QStringList({"OI", "OI_1"}));
    // The details were asked for too, but the stop comes before their document is loaded.
    EXPECT_EQ(office.loaded().size(), 1);
    EXPECT_TRUE(office.shown());
    // The document is neither printed nor closed: it stays open for the user to see.
    EXPECT_EQ(office.documentCalls({"print", "close"}), QStringList());
    const QStringList told = messages(MessageKind::Warning);
    // Two dialogs in all and both are warnings, so no further message of another kind can hide
    // behind the list read below.
    ASSERT_EQ(dialogs.requests().size(), 2);
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told[0].contains("Die Eigentümerabrechnung 1 wurde erstellt, aber nicht gedruckt"))
        << told[0].toStdString();
    // The note from the settlement is added on a line of its own after the manager's message about
    // the statement.
    EXPECT_TRUE(told[0].endsWith("\nDavor wurde keine Eigentümerabrechnung gedruckt. Die Buchungen der folgenden "
                                 "Eigentümer wurden nicht abgerechnet: Eva Adler."))
        << told[0].toStdString();
    EXPECT_EQ(told[1], "Es wurde keine DTA-Datei erstellt; Abrechnung 1 wurde nicht gedruckt und erhält ihre "
                       "Überweisung, wenn sie mit \"DTA Diskette erstellen\" erneut gedruckt wird.");
    EXPECT_THAT(wizardRuns, IsEmpty());
    EXPECT_THAT(transferMarks(), ElementsAre("1="));
}

// The program's conversion on the settlement's connection, its invoices numbered by the test's
// counters.
class ProgramConverter : public IOldBookingConverter {
public:
    // Invoice works on the same connection and counters as the settlement, so a number drawn by
    // the conversion would appear in counters.drawn.
    ProgramConverter(KxSQL &sql, IdSource &counters, const CompanyRecords &companies, const Clock &clock)
        : m_sql(sql), m_billing(sql, counters, companies, clock)
    {
        m_globals.initSQL(sql);
    }
    ConversionOutcome ConvertOldBookings(const QStringList &bookingIds, int invoiceFlag) override
    {
        // The leading colons are needed: inside this method the plain name finds the member
        // function, which hides the free function of the same name.
        return ::ConvertOldBookings({m_sql, m_globals, m_billing}, bookingIds, invoiceFlag);
    }

private:
    // A reference, so the connection has to outlive the converter.
    KxSQL &m_sql;
    TAppGlobals m_globals;
    Invoice m_billing;
};

// The conversion's listing of the imported bookings fails: the settlement writes, numbers and
// prints nothing, as another workstation sees, and tells the user; one booking at a time, the
// bookings after the failed one are not tried.
TEST_P(OwnerStatementPrintTest, AConversionThatCannotListTheImportedBookingsSettlesNothing)
{
    createTable(DBTables::GL);
    insertTemplates();
    ProgramConverter program(*mainSql, counters, companies, clock);
    ErrorRecorder otherErrors;
    // A second connection sees just what has been committed, so rows left in an open transaction
    // of the settlement would not pass for written ones.
    std::unique_ptr<KxSQL> other = connect(otherErrors);
    // Collects the first column of every row that the second connection reads.
    const auto seenElsewhere = [&other](const QString &statement) {
        QStringList values;
        EXPECT_TRUE(other->Query(statement));
        KxDataSet &data = other->getDataSet();
        for (data.first(); !data.eof(); data.next())
            values << data.field(0).asString();
        return values;
    };
    struct Case {
        const char *what;
        bool collective;
        QStringList statementsAfter; // of bookings 1, 2 and 3
    };
    // In collective mode the failed listing comes before any statement, so booking 1 stays at "0"
    // although it was not imported. One at a time, booking 1 is settled before booking 2 fails,
    // and booking 3 is not reached.
    const Case cases[] = {{"collective", true, {"0", "0", "0"}}, {"one at a time", false, {"1", "0", "0"}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(mainSql->Execute("DELETE FROM a"));
        ASSERT_TRUE(mainSql->Execute("DELETE FROM oi"));
        counters.next.clear();
        counters.drawn.clear();
        dialogs.clear();
        documents.printed.clear();
        insertBooking(1, 7);
        insertBooking(2, 7);
        insertBooking(3, 8);
        // Booking 2 is the imported one; the marker has to be unchanged after the run, as proof
        // that nothing was converted.
        mainSql->Execute(
            QStringLiteral("UPDATE a SET user_fields = '%1' WHERE assignment_id = 2").arg(oldBookingMarker()));
        OwnerPrintOptions options;
        options.collective = c.collective;
        options.single = !c.collective;
        {
            // The block ends the failure before the checks, which query the same database again.
            const QueryFailure listing(*mainSql, QStringLiteral("OLDBOOKING"));
            run(options, {"1", "2", "3"}, program);
        }
        // The refused listing is told by the connection, as every refused statement is.
        EXPECT_EQ(mainErrors.tags(), QStringList{"KXSQL: QUERY"});
        mainErrors.clear();
        EXPECT_EQ(seenElsewhere("SELECT owner_invoice_id FROM a ORDER BY assignment_id"), c.statementsAfter);
        EXPECT_EQ(seenElsewhere("SELECT COUNT(*) FROM oi"), QStringList{c.collective ? "0" : "1"});
        EXPECT_EQ(seenElsewhere("SELECT user_fields FROM a WHERE assignment_id = 2"), QStringList{oldBookingMarker()});
        // No number may be used up for a statement that is not made; the 2 is the pair drawn for
        // the statement of booking 1.
        EXPECT_EQ(counters.drawn.size(), c.collective ? 0 : 2);
        EXPECT_THAT(messages(MessageKind::Error), ElementsAre(OwnerInvoice::NotConvertedMessage));
        EXPECT_EQ(documents.printed.size(), c.collective ? 0 : 1);
    }
    EXPECT_TRUE(otherErrors.tags().isEmpty());
}

// A read refused after the statements are settled stops the run there: the settled statement
// stays, no transfer is marked or written, and nothing but the refusal is told.
TEST_P(OwnerStatementPrintTest, ARefusedReadAfterTheSettlementStopsTheRunBeforeAnyTransfer)
{
    // Builds the column list as it stands in the SELECT, such as the three fields joined by commas
    // and followed by FROM. The order of the keys matters, since the failure is matched by this
    // text.
    const auto fields = [](DBTable table, const QStringList &keys) {
        QStringList names;
        for (const QString &key : keys)
            names << DBAdapter::getInstance().getFieldName(table, key);
        return names.join(u',') + QStringLiteral(" FROM");
    };
    const struct {
        const char *name;
        QString marker;
    } reads[] = {
        {"the statements read back", fields(DBTables::AS, {"ID", "OWNER", "OWNER_INVOICE_ID"})},
        {"the amount of a transfer", fields(DBTables::OI, {"AMOUNT", "ID", "DTA"})},
    };
    for (const auto &read : reads) {
        SCOPED_TRACE(read.name);
        // The counters are not reset here, so the statement's number may differ in the second
        // round. The checks below therefore compare with "0" and with the end of the mark instead
        // of with a fixed number.
        for (const char *table : {"a", "oi"})
            ASSERT_TRUE(mainSql->Execute(QStringLiteral("DELETE FROM ") + QLatin1String(table)));
        insertBooking(1, 7);
        // From here on a refused statement ends the run instead of being recorded and passed over.
        mainErrors.attachStoppingTo(*mainSql);

        const std::optional<KxSqlRefusal> refusal = stoppedByRefusal([&] {
            // Created inside the function so that the failure ends together with the stopped run.
            const SelectFailure refused(*mainSql, read.marker);
            run(dtaOptions(), {"1"});
        });

        ASSERT_TRUE(refusal);
        EXPECT_EQ(mainErrors.tags(), QStringList{"KXSQL: SELECT"});
        // Back to plain recording before the checks run their own queries.
        mainErrors.attachTo(*mainSql);
        mainErrors.clear();
        EXPECT_NE(statementOf(1), "0");
        const QStringList marks = transferMarks();
        ASSERT_EQ(marks.size(), 1);
        // Nothing after the equals sign: the statement is settled but not marked as transferred.
        EXPECT_TRUE(marks.first().endsWith(u'=')) << marks.first().toStdString();
        EXPECT_FALSE(QFile::exists(projectFile()));
        EXPECT_THAT(wizardRuns, IsEmpty());
        EXPECT_THAT(dialogs.requests(), IsEmpty());
    }
}

// The TEST_P bodies above run only through this instantiation, once for each database engine.
BRELVO_INSTANTIATE_ENGINE_TESTS(OwnerStatementPrintTest);

} // namespace
