/*
 * Drives the document manager against a fake office that records what it is asked, so printing,
 * filling and error handling can be checked without LibreOffice or a printer. A test stores rows,
 * lets a manager print or merge a document, and then reads the filled fields, the ordered document
 * calls and the messages shown to the user. The manager reaches the office through a maker
 * function that it calls when it needs a link, so a test can swap the office or let it fail in
 * between. A table of unprintable offices is run through several tests to pin down return values
 * and message texts. The last fixture adds the real booking dialog, worked by scripted steps, and
 * compares the payments a details document lists with the sum it states as paid.
 */
#include "DocumentDatabaseTest.h"

#include "RecordingOffice.h"

#include "billing/Payment.h"
#include "booking/AmountText.h"
#include "booking/BookingCalc.h"
#include "booking/Fo_buchungbearbeiten.h"
#include "platform/ModalRunner.h"
#include "widgets/ModalResult.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>
#include <map>

namespace {

// These two constants are also told apart by address further down (cause == PrintFailed), so a
// table row has to name the constant; a repeated literal with the same text need not compare
// equal.
const char *const NoPrinter = "Kein Drucker eingerichtet";
const char *const PrintFailed = "Der Druck ist fehlgeschlagen";

// An office without a printer for the document on a print system without one, one whose print
// fails, or one whose print job ends without paper (the states it reports: 3 aborted, 4 failed,
// 5 not spooled).
struct UnprintableOffice {
    const char *name;
    // The printers the fake office itself offers, as opposed to systemPrinters, which belong to
    // the print system beneath it.
    QStringList printers;
    QString documentPrinter;
    QStringList systemPrinters;
    // Makes the print call itself fail, unlike a job that is accepted and then ends badly, which
    // jobStates describes.
    bool printFails;
    // The states the print job goes through, in order; {0, 4} ends in a failed job.
    QList<int> jobStates;
    // The words the user's message begins with; the tests append ": " and the text about the
    // record.
    const char *cause;
};

// The first three rows have no system printer and are expected to stop before print is ever
// called. The last four name a printer the system knows, so print is called and the failure shows
// up in the call or in the job. Tests rely on this split: a NoPrinter row must leave no print
// call, a PrintFailed row exactly one.
const QList<UnprintableOffice> UnprintableOffices{
    {"only the stand-in", {"Generic Printer"}, "Generic Printer", {}, false, {0, 1}, NoPrinter},
    {"an unknown printer", {"Testdrucker"}, "Alter Drucker", {}, false, {0, 1}, NoPrinter},
    {"no printer named", {"Testdrucker"}, "", {}, false, {0, 1}, NoPrinter},
    {"a print that fails", {"Testdrucker"}, "Testdrucker", {"Testdrucker"}, true, {}, PrintFailed},
    {"a job the print system refuses", {"Testdrucker"}, "Testdrucker", {"Testdrucker"}, false, {0, 4}, PrintFailed},
    {"a job that is aborted", {"Testdrucker"}, "Testdrucker", {"Testdrucker"}, false, {0, 3}, PrintFailed},
    {"a job that cannot be spooled", {"Testdrucker"}, "Testdrucker", {"Testdrucker"}, false, {0, 5}, PrintFailed},
};

void makeUnprintable(RecordingOffice &office, const UnprintableOffice &unprintable)
{
    office.printers = unprintable.printers;
    office.documentPrinter = unprintable.documentPrinter;
    office.systemPrinters = unprintable.systemPrinters;
    office.jobStates = unprintable.jobStates;
    // Only the row with a failing print replaces the answer; the other rows keep the fake's own
    // answer, so their outcome depends on printers and job states.
    if (unprintable.printFails)
        office.document->answer("print", RecordingOffice::failed());
}

// The document manager on a fake office whose documents record their user fields.
class DocManagerTest : public DocumentDatabaseTest {
protected:
    void SetUp() override
    {
        DocumentDatabaseTest::SetUp();
        // A skip or failure in the base SetUp returns only from that function, so it has to be
        // checked again here before going on with a fixture that may be half built.
        if (IsSkipped() || HasFailure())
            return;
        // The link is given a wait function that moves the test clock forward by the requested
        // milliseconds instead of sleeping. Waiting for a printer therefore takes no real time,
        // yet time limits measured on that clock still run out.
        makeOffice = [this] {
            return office.link([this](int milliseconds) { clock.setMonotonicMs(clock.monotonicMs() + milliseconds); });
        };
    }

    // Stores booking 5 with its guest 7, fellow traveller 8, rental object 3, owner 4 and two
    // payments. Call addCompanies first if the booking is to belong to the second company;
    // otherwise companyId is still empty and so is the booking's company.
    void insertBooking()
    {
        insertRow(DBTables::CU, {{"N:ID", "7"}, {"NAME", "Jürgen Größe"}, {"FIRSTNAME", "Ölaf"}});
        insertRow(DBTables::CU, {{"N:ID", "8"}, {"NAME", "Beifahrer"}});
        insertRow(DBTables::RO, {{"N:ID", "3"}, {"NAME", "Haus am Meer"}});
        insertRow(DBTables::OW, {{"N:ID", "4"}, {"NAME", "Eigner"}});
        // The dates are seconds since 1970: 1170288000 is 1 February 2007, midnight UTC, and the
        // end lies 7 * 86400 seconds later. The document is expected to show them as "01.02.2007"
        // and 7 days.
        insertRow(DBTables::AS, {{"N:ID", "5"},
                                 {"N:CUSTOMER", "7"},
                                 {"N:RENTOBJECT", "3"},
                                 {"N:OWNER", "4"},
                                 {"PASSENGERS", "8"},
                                 {"COMPANY_ID", companyId},
                                 {"N:START_DATE", "1170288000"},
                                 {"N:END_DATE", QString::number(1170288000 + 7 * 86400)}});
        insertRow(DBTables::PA, {{"N:ID", "1"}, {"N:ASSIGNMENT_ID", "5"}, {"AMOUNT", "100,00"}});
        insertRow(DBTables::PA, {{"N:ID", "2"}, {"N:ASSIGNMENT_ID", "5"}, {"AMOUNT", "50,00"}});
    }

    // The first company gets number 1 and serves as the default one; the number of the second is
    // kept in companyId, so tests can tell a record's own company from the default.
    void addCompanies()
    {
        globals.addCompany({{"COMPANY", "Erste GmbH"}, {"HBRNR", "HRB 1"}});
        companyId = globals.addCompany({{"COMPANY", "Zweite KG"}, {"HBRNR", "HRB 2"}});
    }

    // Runs the steps once on each unprintable office, with a manager of its own and no dialog yet.
    void onEachUnprintableOffice(
        const std::function<void(const UnprintableOffice &, RecordingOffice &, DocManager &)> &steps)
    {
        for (const UnprintableOffice &unprintable : UnprintableOffices) {
            SCOPED_TRACE(unprintable.name);
            // The dialog service is shared by the whole fixture, so messages of the previous
            // office would otherwise be counted for this one.
            dialogs.clear();
            RecordingOffice unprinting;
            makeUnprintable(unprinting, unprintable);
            // The manager is declared after the office its maker refers to, so it is destroyed
            // first and never outlives that office. A new manager per row also means no link is
            // carried over from the row before.
            DocManager documents(*mainSql, globals, vars, [&] { return unprinting.link(); });
            steps(unprintable, unprinting, documents);
        }
    }

    // Empty until addCompanies has run.
    QString companyId;
    RecordingOffice office;
};

// An empty number falls back to the default company, an unknown one yields empty values, and a
// known one yields its own. The calls share one group, and values() returns the whole list, so a
// single entry after each call proves that old values are replaced and not appended to. The
// default company's number stays 1 whatever number is asked for.
TEST_P(DocManagerTest, CompanyVariablesForEmptyUnknownAndKnownIds)
{
    addCompanies();
    manager->addCompanyVariables("G", "");
    EXPECT_EQ(vars.getValue("G", "DEFAULT.USER.COMPANY_ID"), "1");
    EXPECT_EQ(vars.getValue("G", "DEFAULT.USER.DEFAULT_COMPANY_ID"), "1");
    EXPECT_EQ(vars.getValue("G", "DEFAULT.USER.COMPANY"), "Erste GmbH");

    manager->addCompanyVariables("G", "99");
    EXPECT_EQ(values("G", "DEFAULT.USER.COMPANY_ID"), QStringList{""});
    EXPECT_EQ(values("G", "DEFAULT.USER.COMPANY"), QStringList{""});
    EXPECT_EQ(values("G", "DEFAULT.USER.DEFAULT_COMPANY_ID"), QStringList{"1"});

    manager->addCompanyVariables("G", companyId);
    // The one stored field HBRNR is offered to templates under two names, HBR and HRB; both must
    // carry it.
    EXPECT_EQ(values("G", "DEFAULT.USER.HBR"), QStringList{"HRB 2"});
    EXPECT_EQ(values("G", "DEFAULT.USER.HRB"), QStringList{"HRB 2"});
}

TEST_P(DocManagerTest, DefaultVariablesTwiceLeaveOneValueEachAndTouchNothingElse)
{
    addCompanies();
    vars.addValue("G", "OTHER", "a");
    vars.addValue("G", "OTHER", "b");
    manager->addDefaultVariables("G");
    // The second call is the point of the test: if values were appended, each list would hold two
    // entries and a document field would show its value twice.
    manager->addDefaultVariables("G");
    int variables = 0;
    vars.forEachVariable("G", [&](const QString &name, const QStringList &list) {
        if (name == "OTHER")
            return;
        ++variables;
        EXPECT_EQ(list.size(), 1) << name.toStdString();
    });
    // Counts each variable of the group except OTHER, so adding or removing a default variable
    // means changing this number.
    EXPECT_EQ(variables, 27);
    EXPECT_EQ(values("G", "OTHER"), QStringList({"a", "b"}));
    EXPECT_EQ(vars.getValue("G", "DEFAULT.VAR.DATE"), "23.12.2006");
    EXPECT_EQ(vars.getValue("G", "DEFAULT.VAR.TIME"), "10:30:00");
    EXPECT_EQ(vars.getValue("G", "FORMAT.TEXT.CR"), "\n");
    EXPECT_EQ(vars.getValue("G", "DEFAULT.USER.COMPANY"), "Erste GmbH");
}

TEST_P(DocManagerTest, TheInvoiceGroupTakesTheCompanyOfItsInvoice)
{
    addCompanies();
    // All three groups carry the same AI.COMPANY_ID, the second company. Only the group named
    // "Invoice" acts on it; the other two keep the default company, so the group's name decides
    // and not the presence of the variable.
    for (const QString group : {"Invoice", "Booking", "Customer"}) {
        vars.addValue(group, "AI.COMPANY_ID", companyId);
        manager->addDefaultVariables(group);
    }
    EXPECT_EQ(vars.getValue("Invoice", "DEFAULT.USER.COMPANY"), "Zweite KG");
    EXPECT_EQ(vars.getValue("Booking", "DEFAULT.USER.COMPANY"), "Erste GmbH");
    EXPECT_EQ(vars.getValue("Customer", "DEFAULT.USER.COMPANY"), "Erste GmbH");
}

TEST_P(DocManagerTest, PrintingABookingLoadsHiddenFillsPrintsWaitsAndCloses)
{
    addCompanies();
    insertBooking();
    manager->printBooking("C:\\Vorlagen\\vertrag.sxw", 5, 3);

    // With copies to print the template is loaded hidden; the test with 0 copies expects
    // AsTemplate alone.
    EXPECT_EQ(office.loadProperties(), QStringList({"AsTemplate", "Hidden"}));
    // A boolean: the office takes no number for it and would open the template itself.
    EXPECT_EQ(RecordingOffice::putValue(office.structures.first(), "Value"), QVariant(true));
    const auto filled = office.fields();
    EXPECT_EQ(filled.at("AS.START_DATE"), "01.02.2007");
    EXPECT_EQ(filled.at("AS.CALC.DAYS"), "7");
    EXPECT_EQ(filled.at("CU.NAME"), "Jürgen Größe");
    EXPECT_EQ(filled.at("AS.PASSENGERS.NAME"), "Beifahrer");
    EXPECT_EQ(filled.at("RO.NAME"), "Haus am Meer");
    EXPECT_EQ(filled.at("OW.NAME"), "Eigner");
    // Several rows for one field are joined by line breaks: the payments 100,00 and 50,00 become
    // two lines of the same field.
    EXPECT_EQ(filled.at("PA.AMOUNT"), "100,00\n50,00");
    EXPECT_EQ(filled.at("DEFAULT.USER.COMPANY"), "Zweite KG");
    // Booking 5 has no invoice, so no invoice field may be filled at all, not even with an empty
    // text.
    EXPECT_EQ(filled.count("AI.ID"), 0u);
    ASSERT_EQ(office.printArguments().size(), 2);
    // The first print argument carries the number of copies, the 3 passed to printBooking.
    EXPECT_EQ(
        RecordingOffice::putValue(
            std::static_pointer_cast<RecordingDispatch>(office.printArguments().at(0).value<DispatchObject>()), "Value")
            .toInt(),
        3);
    // The printer is asked for before the print, and waited for before the close.
    EXPECT_EQ(office.documentCalls({"print", "getPrinter", "close"}),
              QStringList({"getPrinter", "print", "getPrinter", "close"}));
    EXPECT_FALSE(office.shown());
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

// Zero copies means the user wants to see the document: it is filled as usual, but neither printed
// nor closed, so it stays open for editing.
TEST_P(DocManagerTest, ABookingWithoutCopiesIsShownAndLeftOpen)
{
    insertBooking();
    manager->printBooking("/vorlagen/vertrag.sxw", 5, 0);
    EXPECT_EQ(office.loadProperties(), QStringList{"AsTemplate"});
    EXPECT_EQ(office.fields().at("CU.NAME"), "Jürgen Größe");
    EXPECT_EQ(office.documentCalls({"print", "close"}), QStringList());
}

TEST_P(DocManagerTest, AGuestListGivesOneLinePerGuestAndKeepsTheCallersValues)
{
    insertRow(DBTables::CU, {{"N:ID", "1"}, {"NAME", "A"}});
    insertRow(DBTables::CU, {{"N:ID", "2"}, {"NAME", "B"}});
    insertRow(DBTables::CU, {{"N:ID", "3"}, {"NAME", "C"}});
    // Starts from an empty group, so what the document shows comes from the two values set here
    // and from the list itself.
    vars.clearGroup("Customer");
    vars.addValue("Customer", "CU.NAME", "von früher");
    vars.addValue("Customer", "SEARCH.FROM", "01.12.2006");
    // The lines follow the order of the numbers passed in, not that of the table: 2, 1, 3 gives B,
    // A, C. The old CU.NAME is replaced rather than kept as an extra first line, while
    // SEARCH.FROM, which the list does not fill, reaches the document unchanged.
    manager->printCustomerList("/vorlagen/liste.sxw", {"2", "1", "3"}, 1);
    EXPECT_EQ(office.fields().at("CU.NAME"), "B\nA\nC");
    EXPECT_EQ(office.fields().at("SEARCH.FROM"), "01.12.2006");
}

// The user ended the office, it crashed or was killed: the manager notices at the next document
// and makes a new link, which starts a new office, instead of failing on the dead one.
TEST_P(DocManagerTest, AnOfficeThatHasGoneIsStartedAnewAtTheNextDocument)
{
    int links = 0;
    // The manager was made in SetUp but looks at makeOffice again when it links, so replacing it
    // here takes effect. Setting running back to true plays the part of the newly started office.
    makeOffice = [this, &links] {
        ++links;
        office.running = true;
        return office.link();
    };
    ASSERT_TRUE(manager->openDocument("/vorlagen/brief.sxw"));
    office.running = false;

    // The first document made link 1. With the office gone this call has to make link 2 without
    // telling the user; the third call finds the office running and must not link again.
    EXPECT_TRUE(manager->openDocument("/vorlagen/brief.sxw"));
    EXPECT_EQ(links, 2);
    EXPECT_TRUE(dialogs.requests().isEmpty());

    EXPECT_TRUE(manager->openDocument("/vorlagen/brief.sxw"));
    EXPECT_EQ(links, 2) << "a running office is kept";
}

TEST_P(DocManagerTest, ASerialLetterPrintsEachGuestAndClosesOnceAtTheEnd)
{
    insertRow(DBTables::CU, {{"N:ID", "1"}, {"NAME", "A"}});
    insertRow(DBTables::CU, {{"N:ID", "2"}, {"NAME", "B"}});
    const DispatchObject document = manager->openDocument("/vorlagen/brief.sxw");
    ASSERT_TRUE(document);
    for (int guest : {1, 2}) {
        manager->mergeCustomer(document, guest, 1);
        manager->waitForPrinting(document);
    }
    manager->closeDocument(document);
    // For each guest the printer is asked for before the print and again after it, and closing
    // asks once more before the close. Two guests thus give the group of three calls twice,
    // followed by one getPrinter and one close.
    EXPECT_EQ(
        office.documentCalls({"print", "getPrinter", "close"}),
        QStringList({"getPrinter", "print", "getPrinter", "getPrinter", "print", "getPrinter", "getPrinter", "close"}));
    // The second guest's values replace those of the first; had they been added, the field would
    // read "A" and "B" on two lines.
    EXPECT_EQ(office.fields().at("CU.NAME"), "B");
}

TEST_P(DocManagerTest, ASerialLetterThatCannotBePrintedIsShownAndToldOnce)
{
    insertRow(DBTables::CU, {{"N:ID", "1"}, {"NAME", "A"}});
    onEachUnprintableOffice(
        [this](const UnprintableOffice &unprintable, RecordingOffice &unprinting, DocManager &documents) {
            const DispatchObject document = documents.openDocument("/vorlagen/brief.sxw");
            ASSERT_TRUE(document);
            // A false result tells the caller of a serial run to stop. The letter stays open,
            // visible and filled, so the user can still print it by hand, and there is exactly one
            // message about it.
            EXPECT_FALSE(documents.mergeCustomer(document, 1, 1));
            EXPECT_EQ(unprinting.documentCalls({"close"}), QStringList());
            EXPECT_TRUE(unprinting.shown());
            EXPECT_EQ(unprinting.fields().at("CU.NAME"), "A");
            ASSERT_EQ(dialogs.requests().size(), 1);
            EXPECT_EQ(dialogs.requests().at(0).text,
                      QString::fromUtf8(unprintable.cause) + ": Das Dokument wurde nicht gedruckt.");
        });
    // The counterpart on an office that can print. With 0 copies nothing is printed, yet the
    // result is true: false means that a requested print did not happen, not merely that there is
    // no paper.
    const DispatchObject document = manager->openDocument("/vorlagen/brief.sxw");
    EXPECT_TRUE(manager->mergeCustomer(document, 1, 1));
    EXPECT_TRUE(manager->mergeCustomer(document, 1, 0));
}

// The office went away after the letter was opened and none can be started again: the letter is
// not printed, and the run hears so.
TEST_P(DocManagerTest, ASerialLetterWithoutAnOfficeIsNotPrinted)
{
    insertRow(DBTables::CU, {{"N:ID", "1"}, {"NAME", "A"}});
    const DispatchObject document = manager->openDocument("/vorlagen/brief.sxw");
    ASSERT_TRUE(document);
    // Both settings are needed: the stopped office forces the manager to look for a new link, and
    // the failing resolver keeps it from getting one. The document handle is still non-empty, so
    // the handle alone does not show that the office is gone.
    office.running = false;
    office.resolver->answer("resolve", RecordingOffice::failed());

    EXPECT_FALSE(manager->mergeCustomer(document, 1, 1));

    EXPECT_EQ(office.documentCalls({"print"}), QStringList());
    EXPECT_EQ(dialogs.texts(), QStringList{"LibreOffice konnte nicht gestartet werden."});
}

QStringList messagesOf(const RecordingDialogService &dialogs)
{
    return dialogs.texts();
}

// A run of records says under the message how far it got; after the run nothing is added.
TEST_P(DocManagerTest, ARunsNoteFollowsTheMessageAboutTheDocumentNotPrinted)
{
    insertRow(DBTables::CU, {{"N:ID", "1"}, {"NAME", "A"}});
    office.leaveOnlyTheStandInPrinter();
    const DispatchObject document = manager->openDocument("/vorlagen/brief.sxw");
    manager->setNotPrintedNote("Davor wurde 1 Brief gedruckt.");
    EXPECT_FALSE(manager->mergeCustomer(document, 1, 1));
    // An empty note ends the run. The second message must then equal the first without its last
    // line, which the comparison below checks.
    manager->setNotPrintedNote(QString());
    EXPECT_FALSE(manager->mergeCustomer(document, 1, 1));
    const QStringList told = messagesOf(dialogs);
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told[0], told[1] + "\nDavor wurde 1 Brief gedruckt.");
    EXPECT_TRUE(told[1].startsWith("Kein Drucker eingerichtet: ")) << told[1].toStdString();
    EXPECT_FALSE(told[1].contains(u'\n'));
}

TEST_P(DocManagerTest, FailuresAreReported)
{
    office.desktop->answer("loadComponentFromURL", RecordingOffice::failed());
    manager->printCustomer("/fehlt.sxw", 1, 1);
    office.resolver->answer("resolve", RecordingOffice::failed());
    // A new manager is needed to see the start fail, because the existing one already holds a
    // running office and would not resolve again. The two messages therefore come from different
    // steps: loading the template and starting the office.
    DocManager fresh(*mainSql, globals, vars, makeOffice);
    fresh.printCustomer("/vorlage.sxw", 1, 1);
    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_EQ(dialogs.requests().at(0).text, "Die Vorlage /fehlt.sxw konnte nicht geladen werden.");
    EXPECT_EQ(dialogs.requests().at(1).text, "LibreOffice konnte nicht gestartet werden.");
}

TEST_P(DocManagerTest, TheProgramsManagerLivesUntilItIsFreed)
{
    DocManager::setMainConnection(mainSql.get());
    DocManager *first = &DocManager::getInstance();
    EXPECT_EQ(&DocManager::getInstance(), first);
    // Freeing twice in a row must do no harm, and asking for the instance afterwards has to build
    // a new, usable one.
    DocManager::freeInstance();
    DocManager::freeInstance();
    DocManager::getInstance().clearGroup("G");
    DocManager::freeInstance();
    // The connection belongs to this test while the static pointer outlives it, so it is cleared,
    // and only after the manager using it has been freed.
    DocManager::setMainConnection(nullptr);
}

TEST_P(DocManagerTest, TheProgramsManagerConnectsThroughTheOfficeItIsGivenWhenItFirstNeedsOne)
{
    insertBooking();
    DocManager::setMainConnection(mainSql.get());
    // Made before the office is given: the link is made only for the first document.
    DocManager &program = DocManager::getInstance();
    DocManager::setOfficeMaker(makeOffice);
    program.printBooking("/vorlagen/vertrag.sxw", 5, 1);
    // The maker captures this fixture and is held statically, so it has to be taken back before
    // the fixture goes away. The recording office is a member of the fixture, which is why its
    // calls can still be checked after the manager is freed.
    DocManager::setOfficeMaker({});
    DocManager::freeInstance();
    DocManager::setMainConnection(nullptr);
    EXPECT_EQ(office.fields().at("CU.NAME"), "Jürgen Größe");
    EXPECT_EQ(office.documentCalls({"print", "close"}), QStringList({"print", "close"}));
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

// Number 0 stands for no guest. Although guest 1 is stored, no CU. variable may appear, but the
// general ones such as FORMAT.END.COMMA are filled in and the letter is printed.
TEST_P(DocManagerTest, MergingGuestZeroAddsOnlyTheGeneralVariablesAndPrints)
{
    insertRow(DBTables::CU, {{"N:ID", "1"}, {"NAME", "A"}});
    const DispatchObject document = manager->openDocument("/vorlagen/brief.sxw");
    manager->mergeCustomer(document, 0, 1);
    EXPECT_TRUE(names("Customer").filter("CU.").isEmpty());
    EXPECT_EQ(vars.getValue("Customer", "FORMAT.END.COMMA"), ",");
    EXPECT_EQ(office.documentCalls({"print"}), QStringList{"print"});
}

TEST_P(DocManagerTest, AnOwnerStatementHasOneBookingAndRentalObjectPerRow)
{
    insertRow(DBTables::OW, {{"N:ID", "4"}, {"NAME", "Eigner"}});
    insertRow(DBTables::OI, {{"N:ID", "9"}, {"OWNER_DATA", miniTable({"ID", "NAME"}, {{"4", "Eigner"}})}});
    insertRow(DBTables::RO, {{"N:ID", "1"}, {"NAME", "Haus"}});
    insertRow(DBTables::RO, {{"N:ID", "2"}, {"NAME", "Hof"}});
    insertRow(DBTables::AS, {{"N:ID", "11"}, {"N:OWNER_INVOICE_ID", "9"}, {"N:RENTOBJECT", "2"}});
    insertRow(DBTables::AS, {{"N:ID", "12"}, {"N:OWNER_INVOICE_ID", "9"}, {"N:RENTOBJECT", "1"}});
    // Belongs to another statement, 8, and must not show up in statement 9.
    insertRow(DBTables::AS, {{"N:ID", "13"}, {"N:OWNER_INVOICE_ID", "8"}, {"N:RENTOBJECT", "1"}});
    manager->printOwnerInvoice({{"SEARCH.FROM", "01.01.2007"}}, "/vorlagen/abrechnung.sxw", 9, 1);
    const auto filled = office.fields();
    EXPECT_EQ(filled.at("OI.ID"), "9");
    // The two lists run in parallel: line one of both belongs to booking 11 on object 2 ("Hof"),
    // line two to booking 12 on object 1 ("Haus"). Sorting the objects by their own number would
    // break that match.
    EXPECT_EQ(filled.at("AS.ID"), "11\n12");
    EXPECT_EQ(filled.at("RO.NAME"), "Hof\nHaus");
    EXPECT_EQ(filled.at("OW.NAME"), "Eigner");
    EXPECT_EQ(filled.at("SEARCH.FROM"), "01.01.2007");
}

TEST_P(DocManagerTest, AnInvoiceCancellationHasTheInvoiceAndItsBooking)
{
    addCompanies();
    insertBooking();
    insertRow(DBTables::AI, {{"N:ID", "17"}, {"COMPANY_ID", companyId}});
    // Booking 6 is the one on invoice 17; booking 5 from insertBooking has the same guest but no
    // invoice and must stay out. Booking 6 names no company, so the company expected below comes
    // from the invoice.
    insertRow(DBTables::AS, {{"N:ID", "6"}, {"N:INVOICE_ID", "17"}, {"N:CUSTOMER", "7"}});
    manager->printInvoiceCancel("/vorlagen/storno.sxw", 17, 1);
    const auto filled = office.fields();
    EXPECT_EQ(filled.at("AI.ID"), "17");
    EXPECT_EQ(filled.at("AS.ID"), "6");
    EXPECT_EQ(filled.at("CU.NAME"), "Jürgen Größe");
    EXPECT_EQ(filled.at("DEFAULT.USER.COMPANY"), "Zweite KG");
}

TEST_P(DocManagerTest, AnUnprintedInvoiceStaysShownIsToldAndCanBePrintedAgain)
{
    insertRow(DBTables::CU, {{"N:ID", "7"}, {"NAME", "Jürgen Größe"}});
    insertRow(DBTables::AI, {{"N:ID", "9"}});
    insertRow(DBTables::AS, {{"N:ID", "5"}, {"N:CUSTOMER", "7"}, {"N:INVOICE_ID", "9"}});
    onEachUnprintableOffice(
        [&](const UnprintableOffice &unprintable, RecordingOffice &unprinting, DocManager &documents) {
            // The document is asked for by booking 5, while the message names invoice 9, which is
            // looked up through the booking.
            EXPECT_EQ(documents.printInvoice("/vorlagen/rechnung.fodt", 5, 1), DocumentOutcome::NotPrinted);
            EXPECT_EQ(messagesOf(dialogs), QStringList{QString::fromUtf8(unprintable.cause) +
                                                       ": Die Rechnung 9 wurde erstellt, aber nicht gedruckt. Sie kann "
                                                       "erneut gedruckt werden."});
            EXPECT_TRUE(unprinting.shown());
            // The comparison is one of pointers. An office without a printer never gets as far as
            // print, a failing one is called once, and neither document is closed.
            EXPECT_EQ(unprinting.documentCalls({"print", "close"}),
                      unprintable.cause == PrintFailed ? QStringList{"print"} : QStringList());

            // Once the office can print, the same invoice prints and closes without a word.
            unprinting.printers = {"Testdrucker"};
            unprinting.documentPrinter = "Testdrucker";
            unprinting.jobStates = {0, 2};
            // Replaces the failing answer that one row had set. The new answer reports the job
            // states itself before it returns, so the manager finds a job that went through.
            unprinting.document->answerWith("print", [&](const RecordingOffice::Invocation &) {
                unprinting.tellJob();
                return RecordingOffice::gives({});
            });
            dialogs.clear();
            EXPECT_EQ(documents.printInvoice("/vorlagen/rechnung.fodt", 5, 1), DocumentOutcome::Done);
            EXPECT_TRUE(dialogs.requests().isEmpty());
            // The calls are counted over both attempts, so a single close shows that the first,
            // unprinted document was left open.
            EXPECT_EQ(unprinting.documentCalls({"close"}), QStringList{"close"});
            EXPECT_EQ(unprinting.fields().at("AI.ID"), "9");
        });
}

TEST_P(DocManagerTest, EveryKindOfUnprintedDocumentTellsWhatBecameOfItsRecord)
{
    insertBooking();
    insertRow(DBTables::OI, {{"N:ID", "12"}});
    insertRow(DBTables::AI, {{"N:ID", "17"}});
    // Booking 6 ties invoice 17 and owner statement 12 together. printInvoiceDetails is given the
    // booking and has to find 17 itself, whereas the two cancellations and the owner statement are
    // given the number of their own record.
    insertRow(DBTables::AS, {{"N:ID", "6"}, {"N:INVOICE_ID", "17"}, {"N:OWNER_INVOICE_ID", "12"}});
    onEachUnprintableOffice(
        [&](const UnprintableOffice &unprintable, RecordingOffice &unprinting, DocManager &documents) {
            documents.printBooking("/v/b.fodt", 5, 1);
            documents.printInvoiceDetails("/v/d.fodt", 6, 1);
            documents.printInvoiceCancel("/v/s.fodt", 17, 1);
            documents.printOwnerInvoice({}, "/v/e.fodt", 12, 1);
            documents.printOwnerInvoiceCancel("/v/es.fodt", 12, 1);
            documents.printCustomer("/v/g.fodt", 7, 1);
            const QString cause = QString::fromUtf8(unprintable.cause) + QStringLiteral(": ");
            // The order follows the six calls above. Each text tells whether the record was
            // created or cancelled despite the missing paper, so the user does not create it a
            // second time; the plain letter to a guest has no such record and gets the general
            // sentence.
            EXPECT_EQ(messagesOf(dialogs),
                      QStringList({cause + "Das Dokument \"b.fodt\" der Buchung 5 wurde nicht gedruckt.",
                                   cause + "Die Details der Rechnung 17 wurden nicht gedruckt. Sie können erneut "
                                           "gedruckt werden.",
                                   cause + "Die Rechnung 17 wurde storniert, aber die Stornierung nicht gedruckt.",
                                   cause + "Die Eigentümerabrechnung 12 wurde erstellt, aber nicht gedruckt. Sie kann "
                                           "erneut gedruckt werden.",
                                   cause + "Die Eigentümerabrechnung 12 wurde storniert, aber die Stornierung nicht "
                                           "gedruckt.",
                                   cause + "Das Dokument wurde nicht gedruckt."}));
            EXPECT_FALSE(unprinting.documentCalls({"close"}).contains("close"));
        });
}

// Each document is named in the message as what its template is catalogued as, by the rental
// object or globally; the agency's other files by their name.
TEST_P(DocManagerTest, TheUnprintedMessageNamesTheDocumentsOwnKind)
{
    insertRow(DBTables::CU, {{"N:ID", "7"}, {"NAME", "Jürgen Größe"}});
    insertRow(DBTables::AI, {{"N:ID", "9"}});
    // Three templates are catalogued with the rental object, in a table stored inside its
    // DOCUMENTS field, and five in the global table below. Both sources have to be searched by
    // path to find a document's type.
    insertRow(DBTables::RO,
              {{"N:ID", "3"},
               {"NAME", "Haus am Meer"},
               {"DOCUMENTS", miniTable({"Name", "Type", "Pfad", "Kopien"},
                                       {{"Reservierung", "Reservierungsbestätigung", "/v/reservierung.fodt", "1"},
                                        {"Karte", "Kurkarte", "/v/kurkarte.fodt", "1"},
                                        {"Hausordnung", "Sonstige", "/v/Hausordnung.odt", "1"}})}});
    insertRow(DBTables::AS, {{"N:ID", "5"}, {"N:CUSTOMER", "7"}, {"N:RENTOBJECT", "3"}, {"N:INVOICE_ID", "9"}});
    for (const auto &[type, path] : std::map<QString, QString>{{"Buchungsbestätigung", "/v/bestaetigung.fodt"},
                                                               {"Mietvertrag", "/v/mietvertrag.fodt"},
                                                               {"Kurtaxen-Meldeschein", "/v/meldeschein.fodt"},
                                                               {"KV Meldeschein", "/v/kv.fodt"},
                                                               {"Rechnung", "/v/rechnung.fodt"}})
        insertRow(DBTables::DC, {{"NAME", type}, {"TYPE", type}, {"PATH", path}, {"COPYS", "1"}});

    struct Case {
        const char *kind;
        QString path;
        // The message after the cause, with the article that fits the German noun (die, der, das).
        QString told;
    };
    // The path handed to printBooking is what links a document to its catalogue entry. A type
    // without a sentence of its own ("Sonstige") and a path in no catalogue both fall back to the
    // bare file name, which has to be cut out of Windows paths too: "C:\\Agentur\\Anfahrt.odt"
    // becomes "Anfahrt.odt".
    const QList<Case> cases{
        {"booking confirmation", "/v/bestaetigung.fodt", "Die Buchungsbestätigung der Buchung 5 wurde nicht gedruckt."},
        {"reservation confirmation", "/v/reservierung.fodt",
         "Die Reservierungsbestätigung der Buchung 5 wurde nicht gedruckt."},
        {"rental contract", "/v/mietvertrag.fodt", "Der Mietvertrag der Buchung 5 wurde nicht gedruckt."},
        {"spa card", "/v/kurkarte.fodt", "Die Kurkarte der Buchung 5 wurde nicht gedruckt."},
        {"tourist-tax form", "/v/meldeschein.fodt", "Der Kurtaxen-Meldeschein der Buchung 5 wurde nicht gedruckt."},
        {"registration form", "/v/kv.fodt", "Der KV Meldeschein der Buchung 5 wurde nicht gedruckt."},
        {"the agency's catalogued file", "/v/Hausordnung.odt",
         "Das Dokument \"Hausordnung.odt\" der Buchung 5 wurde nicht gedruckt."},
        {"a file the user picked", "C:\\Agentur\\Anfahrt.odt",
         "Das Dokument \"Anfahrt.odt\" der Buchung 5 wurde nicht gedruckt."},
    };
    office.leaveOnlyTheStandInPrinter();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        dialogs.clear();
        manager->printBooking(c.path, 5, 1);
        EXPECT_EQ(messagesOf(dialogs), QStringList{"Kein Drucker eingerichtet: " + c.told});
    }
    dialogs.clear();
    // An invoice keeps its own message with the invoice number, although its template is
    // catalogued as well.
    manager->printInvoice("/v/rechnung.fodt", 5, 1);
    EXPECT_EQ(messagesOf(dialogs), QStringList{"Kein Drucker eingerichtet: Die Rechnung 9 wurde erstellt, aber nicht "
                                               "gedruckt. Sie kann erneut gedruckt werden."});
}

using DetailsDocumentPayments = DocManagerTest;

// The document lists every payment of the booking once, those it still holds and those on its
// invoice, and what it lists adds up to what it states as paid.
TEST_P(DetailsDocumentPayments, ListEveryPaymentOfTheBookingOnceAndAddUpToWhatWasPaid)
{
    const QString invoiceId = invoicePaidBeforeAndAfter();
    ASSERT_FALSE(invoiceId.isEmpty());
    // Left on the booking and put on its invoice as well, as an older version could.
    insertPayment(4, "25,00", 5, invoiceId.toInt(), QDate(2007, 1, 15));
    // Payment 4 was inserted behind the invoice's back, so the invoice's sum is brought up to date
    // before the document reads it.
    sumInvoicePayments(invoiceId);

    manager->printInvoiceDetails("/vorlagen/details.fodt", 5, 1);
    const auto filled = office.fields();
    // Payment 4 hangs on the booking and on the invoice, yet is listed once, in its place by date
    // between 1 and 3. Listed twice, its 25,00 would bring the total to 200,00 instead of the
    // 175,00 stated.
    EXPECT_EQ(filled.at("PA.ID"), "1\n4\n3");
    EXPECT_EQ(filled.at("PA.DATE"), "10.01.2007\n15.01.2007\n20.01.2007");
    EXPECT_EQ(filled.at("AI.PAYMENTS_VAL"), "175,00");
    double listed = 0;
    for (const QString &amount : filled.at("PA.AMOUNT").split(u'\n'))
        listed += AmountText::read(amount);
    // The sum is written back in the document's own format and compared as text, so a rounding
    // rest in the double does not matter.
    EXPECT_EQ(AmountText::write(listed), filled.at("AI.PAYMENTS_VAL"));

    // A booking not invoiced yet lists what it holds.
    manager->printBooking("/vorlagen/vertrag.fodt", 6, 1);
    EXPECT_EQ(office.fields().at("PA.ID"), "2");
}

// The booking dialog's payment windows on an invoiced booking, with the program's payment dialog:
// whether a payment goes onto the booking, onto the invoice, or onto the booking and on to the
// invoice, the details document lists exactly what it states as paid, and the rest is the
// invoice's amount less that.
class PaymentWindowsOnAnInvoicedBooking : public DocManagerTest {
protected:
    void SetUp() override
    {
        DocManagerTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        // From here on each modal dialog is answered by a queued step instead of waiting for a
        // user, and new payments take their numbers from the fixture's counter.
        ModalRunner::setInstance(&runner);
        DBAdapter::getInstance().setIdSource(&paymentNumbers);
        billing = std::make_unique<Invoice>(*mainSql, paymentNumbers, companies, clock);
    }
    void TearDown() override
    {
        // The order matters: calc works on the form and the billing, so it goes first. The two
        // global settings point at members of this fixture and are withdrawn before it ends. This
        // also runs when SetUp returned early, where resetting empty pointers does nothing.
        calc.reset();
        form.reset();
        billing.reset();
        DBAdapter::getInstance().setIdSource(nullptr);
        ModalRunner::setInstance(nullptr);
        DocManagerTest::TearDown();
    }

    // The edit-booking dialog on booking 5 as it is stored now.
    void open()
    {
        // The old calc has to go before the form is replaced, because the assignment destroys the
        // form it still works on.
        calc.reset();
        form = std::make_unique<TBuchungBearbeitenForm>(nullptr, *mainSql, globals);
        calc = std::make_unique<BookingCalc>(*mainSql, globals, *billing, QStringLiteral("5"), form.get());
    }
    // "Zahlung hinzufügen" with the amount typed and OK; the payment's number.
    QString pay(const QString &amount)
    {
        // The step is queued before the click, since the click opens the dialog and comes back
        // only once it is closed. The cast throws if some dialog other than the payment dialog
        // appears.
        runner.addStep([amount](QDialog &shown) {
            auto &dialog = dynamic_cast<TPayment &>(shown);
            dialog.AMOUNT()->setText(amount);
            dialog.DATE()->setDate(QDate(2007, 2, 1));
            return ModalResult::Ok;
        });
        click("PAYMENT_ADD");
        // The number given out last is the one of the payment just entered; tick finds the row by
        // it.
        return QString::number(paymentNumbers.last);
    }
    void click(const char *button) { form->findChild<QPushButton *>(QString::fromUtf8(button))->click(); }
    // Looks the payment up by its number in the first column. A failed ASSERT here ends only this
    // helper, not the calling test.
    void tick(const char *list, const QString &paymentId)
    {
        auto *view = form->findChild<QTreeWidget *>(QString::fromUtf8(list));
        const QList<QTreeWidgetItem *> found = view->findItems(paymentId, Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1) << list << " " << paymentId.toStdString();
        found.constFirst()->setCheckState(0, Qt::Checked);
    }

    class PaymentNumbers : public IdSource {
    public:
        int getNextId(const QString &) override { return last = last + 1; }
        // The first number given out is 11, clear of the low numbers of the payments stored
        // beforehand.
        int last = 10;
    };

    ScriptedModalRunner runner;
    PaymentNumbers paymentNumbers;
    CompanyRecords companies = CompanyRecords::fromStoredText(miniTable({"ID", "COMPANY"}, {{"1", "Agentur"}}));
    std::unique_ptr<Invoice> billing;
    std::unique_ptr<TBuchungBearbeitenForm> form;
    std::unique_ptr<BookingCalc> calc;
};

TEST_P(PaymentWindowsOnAnInvoicedBooking, TheDetailsListWhatTheyStateAsPaid)
{
    const QString invoiceId = invoicePaidBeforeAndAfter();
    ASSERT_FALSE(invoiceId.isEmpty());
    open();
    // Onto the invoiced booking itself.
    tick("PAYMENTS", pay("40,00"));
    click("PAYMENT_ASSIGN_BOOKING");
    // Straight onto the invoice.
    tick("PAYMENTS", pay("30,00"));
    click("PAYMENT_ASSIGN");
    // Onto the booking, then moved on to the invoice.
    const QString moved = pay("20,00");
    tick("PAYMENTS", moved);
    click("PAYMENT_ASSIGN_BOOKING");
    // Once assigned to the booking the payment is listed in the second view, so it has to be
    // ticked again there before it can move on.
    tick("PAYMENTS_ASSIGNED_BOOKING", moved);
    click("PAYMENT_ASSIGN_INVOICE");
    calc.reset();
    form.reset();

    manager->printInvoiceDetails("/vorlagen/details.fodt", 5, 1);
    const auto filled = office.fields();
    // The two stored payments come first, then the three entered here, whichever way each one
    // took: 100 + 50 + 40 + 30 + 20 = 240.
    EXPECT_EQ(filled.at("PA.AMOUNT"), "100,00\n50,00\n40,00\n30,00\n20,00");
    double listed = 0;
    for (const QString &amount : filled.at("PA.AMOUNT").split(u'\n'))
        listed += AmountText::read(amount);
    EXPECT_EQ(filled.at("AI.PAYMENTS_VAL"), "240,00");
    EXPECT_EQ(AmountText::write(listed), filled.at("AI.PAYMENTS_VAL"));
    EXPECT_EQ(AmountText::write(AmountText::read(filled.at("AI.AMOUNT")) - listed), filled.at("AI.REM_AMOUNT"));
    EXPECT_TRUE(dialogs.requests().isEmpty()) << dialogs.texts().join('\n').toStdString();
}

} // namespace

// The general suite is tied to SQLite, while the two payment suites use the macro that names no
// single database. DetailsDocumentPayments is a second name for the same fixture, which is what
// allows it to be instantiated separately.
BRELVO_INSTANTIATE_ENGINE_TEST_FOR(DocManagerTest, TestDatabase::SQLite);
BRELVO_INSTANTIATE_ENGINE_TESTS(DetailsDocumentPayments);
BRELVO_INSTANTIATE_ENGINE_TESTS(PaymentWindowsOnAnInvoicedBooking);
