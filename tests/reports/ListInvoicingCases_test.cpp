// Invoicing the marked bookings of a list: each booking on its own, with its template.

#include "reports/ListInvoicingFixture.h"

#include "app/InvoicingMessages.h"
#include "support/DatabaseOutage.h"
#include "support/OutageBetweenWrites.h"
#include "support/QueryFailure.h"
#include "support/RefusalStop.h"

#include <QRegularExpression>

namespace {

// Messages are compared as whole texts, so the blank before the line break belongs to the
// expectation. These are the singular forms; the plural ones are spelled out in the case that
// needs them.
const QString IncompleteMessage = QStringLiteral(
    "Die Buchung 60 erhielt keine Rechnung, es konnten keine \nEigentümer-/Vermietobjekt-/Gastdaten gefunden werden.");
const QString NeverCalculatedMessage =
    QStringLiteral("Die Buchung 61 erhielt keine Rechnung, weil ihre Beträge nie berechnet und gespeichert wurden.");
const QString FailedMessage = QStringLiteral("Rechnung konnte nicht erstellt werden!");
const QString NoTemplateMessage =
    QStringLiteral("Für das Vermietobjekt wurde kein Dokument des Typs \"Rechnung\" gefunden!");
// Names booking 55, so it fits only the case that books that number.
const QString NotRecalculatedMessage =
    QStringLiteral("Rechnung konnte nicht erstellt werden, die Buchung 55 konnte nicht neu berechnet werden.");

struct InvoicingCase {
    const char *name;
    std::function<void(ListInvoicingTest &)> arrange;
    // In the order the run gets them, which decides who is served before a stop and who is named
    // after it.
    QList<int> bookings;
    bool print;
    // Print attempts, not successes: an invoice whose printing fails is listed here too.
    QList<Printed> printed;
    QStringList messages;
    // Recalculations and creations in the order they are attempted. A booking refused beforehand
    // leaves no entry, a creation that fails does.
    QStringList calls;
    QList<int> invoiced;   // bookings that have an invoice afterwards
    const char *note = ""; // what the run said when an invoice was not printed
};

// Makes fixture members public, because the arrange functions are plain lambdas outside the class.
// They receive the base type and cast down, which holds since the test passing itself in derives
// from this class.
class ListInvoicingCases : public ListInvoicingTest {
public:
    using ListInvoicingTest::addGlobalTemplate;
    using ListInvoicingTest::book;
    using ListInvoicingTest::counters;
    using ListInvoicingTest::invoiceBefore;
    using ListInvoicingTest::printer;
    using ListInvoicingTest::unsaved;
};

// The second argument of book decides the template: 1 leads to /t/ahorn.odt with 2 copies, 3 to
// /t/zweite.odt with 5 and 4 to /t/vier.odt with an empty number of copies. 2 has no template of
// its own and prints only where addGlobalTemplate has supplied /t/global.odt.
const InvoicingCase InvoicingCases[] = {
    {"OwnTemplateThenTheGlobalOne",
     [](ListInvoicingTest &test) {
         // With the global template present, booking 10 still prints with its own and only booking
         // 20 falls back.
         auto &t = static_cast<ListInvoicingCases &>(test);
         t.addGlobalTemplate();
         t.book(10, 1);
         t.book(20, 2);
     },
     {10, 20},
     true,
     {invoicePrint("/t/ahorn.odt", 10, 2), invoicePrint("/t/global.odt", 20, 1)},
     {},
     {"create 10", "create 20"},
     {10, 20}},
    {"TheLaterOfTwoInvoiceEntries",
     [](ListInvoicingTest &test) { static_cast<ListInvoicingCases &>(test).book(30, 3); },
     {30},
     true,
     {invoicePrint("/t/zweite.odt", 30, 5)},
     {},
     {"create 30"},
     {30}},
    {"EmptyCopiesGiveNoneAfterABookingWithCopies",
     [](ListInvoicingTest &test) {
         // Booking 10 comes first with its 2 copies, so a count carried over to booking 40 would
         // show up as 2 instead of 0.
         auto &t = static_cast<ListInvoicingCases &>(test);
         t.book(10, 1);
         t.book(40, 4);
     },
     {10, 40},
     true,
     {invoicePrint("/t/ahorn.odt", 10, 2), invoicePrint("/t/vier.odt", 40, 0)},
     {},
     {"create 10", "create 40"},
     {10, 40}},
    {"NoTemplateGivesNoNumber",
     [](ListInvoicingTest &test) { static_cast<ListInvoicingCases &>(test).book(20, 2, "OLDBOOKING"); },
     {20},
     true,
     {},
     {NoTemplateMessage},
     {},
     {}},
    {"NoTemplateNeededWithoutPrinting",
     [](ListInvoicingTest &test) { static_cast<ListInvoicingCases &>(test).book(20, 2); },
     {20},
     false,
     {},
     {},
     {"create 20"},
     {20}},
    {"PrintingOffLooksUpNothing",
     [](ListInvoicingTest &test) {
         // The same bookings and templates as in the first case, but without printing: both
         // invoices are made and the printer is not called.
         auto &t = static_cast<ListInvoicingCases &>(test);
         t.addGlobalTemplate();
         t.book(10, 1);
         t.book(20, 2);
     },
     {10, 20},
     false,
     {},
     {},
     {"create 10", "create 20"},
     {10, 20}},
    {"AnOldBookingIsRecalculatedFirst",
     [](ListInvoicingTest &test) { static_cast<ListInvoicingCases &>(test).book(50, 1, "x OLDBOOKING y"); },
     {50},
     true,
     {invoicePrint("/t/ahorn.odt", 50, 2)},
     {},
     {"recalc 50", "create 50"},
     {50}},
    {"AnOldBookingWhoseAmountsWereNotStoredGetsNoInvoiceAndTheNextGoesOn",
     [](ListInvoicingTest &test) {
         // Booking 55 is recalculated but its amounts count as not stored, so no "create 55"
         // follows, and booking 10 is invoiced as usual.
         auto &t = static_cast<ListInvoicingCases &>(test);
         t.book(55, 1, "OLDBOOKING");
         t.book(10, 1);
         t.unsaved << QStringLiteral("55");
     },
     {55, 10},
     true,
     {invoicePrint("/t/ahorn.odt", 10, 2)},
     {NotRecalculatedMessage},
     {"recalc 55", "create 10"},
     {10}},
    {"AnIncompleteBookingIsRefusedAndTheNextGoesOn",
     [](ListInvoicingTest &test) {
         // The false marks booking 60 as incomplete. It is refused before a creation is attempted,
         // so the calls hold booking 10 alone.
         auto &t = static_cast<ListInvoicingCases &>(test);
         t.book(60, 1, QString(), false);
         t.book(10, 1);
     },
     {60, 10},
     true,
     {invoicePrint("/t/ahorn.odt", 10, 2)},
     {IncompleteMessage},
     {"create 10"},
     {10}},
    {"ABookingNeverCalculatedIsRefusedAndTheNextGoesOn",
     [](ListInvoicingTest &test) {
         // The last false marks booking 61 as never calculated; it is complete otherwise, so this
         // reason is the one reported.
         auto &t = static_cast<ListInvoicingCases &>(test);
         t.book(61, 1, QString(), true, false);
         t.book(10, 1);
     },
     {61, 10},
     true,
     {invoicePrint("/t/ahorn.odt", 10, 2)},
     {NeverCalculatedMessage},
     {"create 10"},
     {10}},
    {"AnInvoiceNotPrintedEndsTheRun",
     [](ListInvoicingTest &test) {
         // One print succeeds and the second fails. Booking 30 keeps the invoice made before its
         // print attempt, the run ends there, and booking 40 is not even created, which is what
         // the note tells.
         auto &t = static_cast<ListInvoicingCases &>(test);
         t.book(10, 1);
         t.book(30, 3);
         t.book(40, 4);
         t.printer.printable = 1;
     },
     {10, 30, 40},
     true,
     {invoicePrint("/t/ahorn.odt", 10, 2), invoicePrint("/t/zweite.odt", 30, 5)},
     {},
     {"create 10", "create 30"},
     {10, 30},
     "Davor wurde 1 Rechnung gedruckt. Die folgenden Buchungen erhielten keine Rechnung: 40."},
    {"TheLastInvoiceNotPrintedNamesNoBookingAfterIt",
     [](ListInvoicingTest &test) {
         // Nothing follows the failed print, so the note ends after the count instead of adding an
         // empty list.
         auto &t = static_cast<ListInvoicingCases &>(test);
         t.book(10, 1);
         t.book(30, 3);
         t.printer.printable = 1;
     },
     {10, 30},
     true,
     {invoicePrint("/t/ahorn.odt", 10, 2), invoicePrint("/t/zweite.odt", 30, 5)},
     {},
     {"create 10", "create 30"},
     {10, 30},
     "Davor wurde 1 Rechnung gedruckt."},
    // Three bookings, the first never calculated, the second not printed: both named, the third
    // left alone.
    {"ABookingLeftOutAndAnInvoiceNotPrintedAreNamed",
     [](ListInvoicingTest &test) {
         // The note lists only bookings after the stop, here 30. Booking 61 was passed over before
         // it and is told in its own message, which still appears although the run ended early.
         auto &t = static_cast<ListInvoicingCases &>(test);
         t.book(61, 1, QString(), true, false);
         t.book(10, 1);
         t.book(30, 3);
         t.printer.printable = 0;
     },
     {61, 10, 30},
     true,
     {invoicePrint("/t/ahorn.odt", 10, 2)},
     {NeverCalculatedMessage},
     {"create 10"},
     {10},
     "Davor wurde keine Rechnung gedruckt. Die folgenden Buchungen erhielten keine Rechnung: 30."},
    {"SeveralBookingsLeftOutAreNamedInOneMessagePerReason",
     [](ListInvoicingTest &test) {
         // Booking 63 lacks both its data and its amounts and is named only as incomplete, so that
         // reason takes precedence. The incomplete bookings are also told first, although booking
         // 61 leads the list.
         auto &t = static_cast<ListInvoicingCases &>(test);
         t.book(61, 1, QString(), true, false);
         t.book(60, 1, QString(), false);
         t.book(62, 1, QString(), true, false);
         t.book(63, 1, QString(), false, false);
     },
     {61, 60, 62, 63},
     true,
     {},
     {"Die Buchungen 60, 63 erhielten keine Rechnung, es konnten keine \nEigentümer-/Vermietobjekt-/Gastdaten "
      "gefunden werden.",
      "Die Buchungen 61, 62 erhielten keine Rechnung, weil ihre Beträge nie berechnet und gespeichert wurden."},
     {},
     {}},
    {"AnInvoicedBookingIsPrintedAgainAndSaidSo",
     [](ListInvoicingTest &test) {
         // Booking 10 already has its invoice, so there is no "create 10"; it is printed again
         // with its template, and the message keeps that apart from the new invoice of booking 20.
         auto &t = static_cast<ListInvoicingCases &>(test);
         t.addGlobalTemplate();
         t.book(10, 1);
         t.invoiceBefore(10);
         t.book(20, 2);
     },
     {10, 20},
     true,
     {invoicePrint("/t/ahorn.odt", 10, 2), invoicePrint("/t/global.odt", 20, 1)},
     {"Die vorhandene Rechnung der Buchung 10 wurde erneut gedruckt."},
     {"create 20"},
     {10, 20}},
    {"WithoutPrintingInvoicedBookingsKeepTheirInvoicesAndSaySo",
     [](ListInvoicingTest &test) {
         // The run gets 10, 20, 11, so the two invoiced bookings are not neighbours and still have
         // to end up in one message.
         auto &t = static_cast<ListInvoicingCases &>(test);
         for (const int booking : {10, 11}) {
             t.book(booking, 1);
             t.invoiceBefore(booking);
         }
         t.book(20, 2);
     },
     {10, 20, 11},
     false,
     {},
     {"Die Buchungen 10, 11 hatten bereits eine Rechnung; sie blieben unverändert."},
     {"create 20"},
     {10, 11, 20}},
    // Invoiced and uninvoiced bookings after the stop, each named by what it holds.
    {"AStopNamesTheBookingsAfterItByWhatTheyHold",
     [](ListInvoicingTest &test) {
         // Printing works for 10 and fails for 20, which keeps its new invoice. Of the bookings
         // left, 40 and 50 have none while 30 and 31 had theirs before, so the note needs two
         // separate lists.
         auto &t = static_cast<ListInvoicingCases &>(test);
         t.addGlobalTemplate();
         for (const int booking : {10, 20, 30, 31, 40, 50})
             t.book(booking, booking == 10 ? 1 : 2);
         t.invoiceBefore(30);
         t.invoiceBefore(31);
         t.printer.printable = 1;
     },
     {10, 20, 30, 31, 40, 50},
     true,
     {invoicePrint("/t/ahorn.odt", 10, 2), invoicePrint("/t/global.odt", 20, 1)},
     {},
     {"create 10", "create 20"},
     {10, 20, 30, 31},
     "Davor wurde 1 Rechnung gedruckt. Die folgenden Buchungen erhielten keine Rechnung: 40, 50. Die vorhandenen "
     "Rechnungen der folgenden Buchungen wurden nicht erneut gedruckt: 30, 31."},
    {"AnInvoicePrintedAgainThatFailsStopsTheRun",
     [](ListInvoicingTest &test) {
         // The failing print is a repeated one, so no creation is attempted at all. Booking 11 is
         // named as not printed again and booking 20 as left without an invoice, and no message
         // claims that 10 was printed again.
         auto &t = static_cast<ListInvoicingCases &>(test);
         t.book(10, 1);
         t.invoiceBefore(10);
         t.book(11, 1);
         t.invoiceBefore(11);
         t.book(20, 1);
         t.printer.printable = 0;
     },
     {10, 11, 20},
     true,
     {invoicePrint("/t/ahorn.odt", 10, 2)},
     {},
     {},
     {10, 11},
     "Davor wurde keine Rechnung gedruckt. Die folgenden Buchungen erhielten keine Rechnung: 20. Die vorhandenen "
     "Rechnungen der folgenden Buchungen wurden nicht erneut gedruckt: 11."},
    {"AFailedCounterPrintsNothingAndTheNextGoesOn",
     [](ListInvoicingTest &test) {
         // The attempt is noted before the number fails, so the calls hold "create 70" although no
         // invoice comes of it.
         auto &t = static_cast<ListInvoicingCases &>(test);
         t.book(70, 1);
         t.book(10, 1);
         t.counters.failing << QStringLiteral("AI");
     },
     {70},
     true,
     {},
     {FailedMessage},
     {"create 70"},
     {}},
};

// The bookings the texts name by the pattern's list of numbers.
QList<int> namedBookings(const QStringList &texts, const QString &pattern)
{
    // A pattern has to capture the number list as its first group: "60, 63" is split at the comma
    // and blank into 60 and 63. Each text may hold several matches, and texts without one add
    // nothing, so the checks on the result then have nothing to compare.
    QList<int> named;
    const QRegularExpression expression(pattern);
    for (const QString &text : texts) {
        for (auto found = expression.globalMatch(text); found.hasNext();) {
            for (const QString &id : found.next().captured(1).split(QStringLiteral(", ")))
                named << id.toInt();
        }
    }
    return named;
}

// All cases run in one test on one database. The expectations do not stop the loop, so a failing
// case is reported under its name and the next ones still run.
TEST_P(ListInvoicingCases, EachBookingIsInvoicedAndPrintedOnItsOwn)
{
    for (const InvoicingCase &c : InvoicingCases) {
        SCOPED_TRACE(c.name);
        for (const char *table : {"a", "ai", "dc"})
            ASSERT_TRUE(mainSql->Execute(QStringLiteral("DELETE FROM ") + QLatin1String(table)));
        // The arrange functions add to these lists and change the printer, so leftovers would leak
        // into the next case. Assigning a new printer also takes back its print limit and its last
        // note.
        counters.failing.clear();
        unsaved.clear();
        calls.clear();
        printer = RecordingDocumentService();
        dialogs.clear();
        c.arrange(*this);
        ListInvoicing(services()).invoiceBookings(c.bookings, c.print);
        EXPECT_EQ(printer.printed, c.printed);
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(calls, c.calls);
        // A case without a note expects an empty one here, so a note left by a run that should
        // have none is caught.
        EXPECT_EQ(printer.noteWhenNotPrinted, QString::fromUtf8(c.note));
        // invoiceOf gives "0" for a booking without an invoice. The comparison works both ways:
        // bookings listed as invoiced must have one, and the others of the run must not.
        for (const int booking : c.bookings)
            EXPECT_EQ(invoiceOf(booking) != "0", c.invoiced.contains(booking)) << booking;
        // Every booking the run names is as it says.
        const QStringList told = messages() << printer.noteWhenNotPrinted;
        // Checks the wording against the database, independently of the expected texts. The first
        // pattern takes the list after the colon in the stop note, the second the refusals in
        // singular and plural: "Die Buchung 60 erhielt" as well as "Die Buchungen 60, 63
        // erhielten".
        for (const QString &without : {QStringLiteral("erhielten keine Rechnung: ([0-9, ]+)\\."),
                                       QStringLiteral("Die Buchungen? ([0-9, ]+) erhielte?n? keine Rechnung")}) {
            for (const int booking : namedBookings(told, without))
                EXPECT_EQ(invoiceOf(booking), "0") << booking;
        }
        // The opposite group: bookings said to be not printed again, printed again or already
        // invoiced must all hold an invoice.
        for (const QString &with : {QStringLiteral("nicht erneut gedruckt: ([0-9, ]+)\\."),
                                    QStringLiteral("der Buchungen? ([0-9, ]+) wurden? erneut gedruckt"),
                                    QStringLiteral("Die Buchungen? ([0-9, ]+) hatten? bereits eine Rechnung")}) {
            for (const int booking : namedBookings(told, with))
                EXPECT_NE(invoiceOf(booking), "0") << booking;
        }
    }
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// Without printing, a database that does not answer is told, and no booking of the list gets an
// invoice; once it answers, the same run invoices them all.
TEST_P(ListInvoicingCases, ADatabaseThatDoesNotAnswerIsToldAndInvoicesNothing)
{
    book(10, 1);
    book(20, 2);
    DatabaseOutage outage(*db, *mainSql);
    const QString told = outage.toldDuring([&] { ListInvoicing(services()).invoiceBookings({10, 20}, false); });
    EXPECT_TRUE(outage.tells(told)) << told.toStdString();
    // No creation was attempted, so the run gave up before the first booking's invoice. The list
    // being empty here, the exact comparison after the second run needs no clearing.
    EXPECT_EQ(calls, QStringList());
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(invoiceOf(10), "0");
    EXPECT_EQ(invoiceOf(20), "0");

    ListInvoicing(services()).invoiceBookings({10, 20}, false);
    EXPECT_EQ(calls, QStringList({"create 10", "create 20"}));
    EXPECT_NE(invoiceOf(10), "0");
    EXPECT_NE(invoiceOf(20), "0");
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// The database stops answering between two writes of the first booking's invoice, after its
// claim and its row: the run stops there with the outage told and nothing besides, no booking of
// the list has an invoice, and the same run once it answers invoices them all.
TEST_P(ListInvoicingCases, AnOutageInsideAnInvoiceStopsTheRunWithoutSayingItWasNotMade)
{
    book(10, 1);
    book(20, 2);
    {
        // The block ends the outage before the checks below read the database through the same
        // connection.
        OutageBetweenWrites outage(*db, *mainSql, QString(), 2);
        const QString told = toldByOutage([&] { ListInvoicing(services()).invoiceBookings({10, 20}, false); });
        // Without this the test could pass on a run that the outage never reached.
        EXPECT_TRUE(outage.begun());
        EXPECT_TRUE(outage.tells(told)) << told.toStdString();
    }
    // The creation of the first invoice had begun when the database went away, and booking 20 was
    // not tried.
    EXPECT_EQ(calls, QStringList{"create 10"});
    EXPECT_EQ(messages(), QStringList());
    // The row written before the outage is gone as well, so nothing of the broken invoice remains.
    EXPECT_EQ(count("ai"), 0);
    EXPECT_EQ(invoiceOf(10), "0");
    EXPECT_EQ(invoiceOf(20), "0");

    // The interrupted attempt is still noted, and it would stand in front of the calls of the
    // second run.
    calls.clear();
    ListInvoicing(services()).invoiceBookings({10, 20}, false);
    EXPECT_EQ(calls, QStringList({"create 10", "create 20"}));
    EXPECT_EQ(messages(), QStringList());
    // Exactly two rows, the lower number belonging to booking 10: the interrupted attempt left no
    // third one behind.
    EXPECT_EQ(column("SELECT invoice_id FROM ai ORDER BY invoice_id"), QStringList({invoiceOf(10), invoiceOf(20)}));
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// A readiness read the database refuses is told once and ends the run: no verdict message, no
// invoice, and the later bookings are not tried against the same refusal.
TEST_P(ListInvoicingCases, ARefusedReadinessReadEndsTheRunWithoutAVerdict)
{
    book(10, 1);
    book(20, 2);
    {
        // Lives only in this block, so the invoice lookups below are answered again.
        const QueryFailure refused(*mainSql, QStringLiteral("CASE WHEN"));
        ListInvoicing(services()).invoiceBookings({10, 20}, false);
    }
    // A single entry shows that booking 20 was not tried, as its read would have been refused and
    // noted too.
    EXPECT_EQ(mainErrors.tags(), QStringList{"KXSQL: QUERY"});
    EXPECT_EQ(calls, QStringList());
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(invoiceOf(10), "0");
    EXPECT_EQ(invoiceOf(20), "0");
}

// A refused read of the invoice just made stops the run: the invoice stays, nothing is printed,
// no message says it was not made, and the later bookings are not invoiced.
TEST_P(ListInvoicingCases, ARefusedReadOfTheNewInvoiceStopsTheRunWithoutSayingItWasNotMade)
{
    book(10, 1);
    book(20, 1);
    // From here a refused statement stops the run instead of only being noted, and
    // stoppedByRefusal hands that refusal back.
    mainErrors.attachStoppingTo(*mainSql);

    const std::optional<KxSqlRefusal> refusal = stoppedByRefusal([&] {
        // The run first asks of each booking whether it has an invoice; the read after the first
        // one's making fails.
        const SelectFailure refused(*mainSql, QStringLiteral("SELECT invoice_id FROM"), 2);
        ListInvoicing(services()).invoiceBookings({10, 20}, true);
    });

    ASSERT_TRUE(refusal);
    EXPECT_EQ(mainErrors.tags(), QStringList{"KXSQL: SELECT"});
    // Back to plain recording before invoiceOf reads the database.
    mainErrors.attachTo(*mainSql);
    EXPECT_EQ(calls, QStringList{"create 10"});
    EXPECT_EQ(messages(), QStringList());
    EXPECT_TRUE(printer.printed.isEmpty());
    EXPECT_NE(invoiceOf(10), "0");
    EXPECT_EQ(invoiceOf(20), "0");
}

// The case table compares only message texts; this test fixes the rest of the dialog. Booking 20
// has no template of its own and no global one is added, so the run ends up at this message.
TEST_P(ListInvoicingCases, TheNoTemplateMessageIsTheProgramsDialog)
{
    book(20, 2);
    ListInvoicing(services()).invoiceBookings({20}, true);
    ASSERT_EQ(dialogs.requests().size(), 1);
    const DialogRequest &request = dialogs.requests()[0];
    EXPECT_EQ(request.type, DialogRequest::Type::ShowDiag);
    EXPECT_EQ(request.title, "Brelvo Vurizizara");
    EXPECT_EQ(request.header, "Druck nicht möglich...");
    EXPECT_EQ(request.comment, "...kein Dokument verfügbar!");
    EXPECT_EQ(request.icon, 3);
    EXPECT_EQ(request.buttons, 4);
}

// Both bookings are old ones and recalculated, and both lack a rate, yet the message comes once
// for the whole run. It is a notice and not a refusal: both invoices are still printed, through
// the global template.
TEST_P(ListInvoicingCases, ImportedBookingsWithoutAVatRateAreToldOncePerList)
{
    addGlobalTemplate();
    for (const int id : {50, 51})
        book(id, 2, "OLDBOOKING");
    withoutVat << "50"
               << "51";
    ListInvoicing(services()).invoiceBookings({50, 51}, true);
    EXPECT_EQ(messages(), QStringList{"Für den Anreisetag ist kein Mehrwertsteuersatz hinterlegt. Die Buchung wurde "
                                      "ohne Mehrwertsteuer berechnet."});
    EXPECT_EQ(printer.printed.size(), 2);
}

// The print attempt is recorded and fails in the office. The invoice made before it stays, and its
// number and the note about the rest of the list come in one message, separated by a line break.
TEST_P(ListInvoicingCases, AnOfficeFailureKeepsTheInvoiceNamesItsNumberAndEndsTheRun)
{
    book(10, 1);
    printer.officeFails = true;
    book(20, 1);
    ListInvoicing(services()).invoiceBookings({10, 20}, true);
    // The number is not known beforehand, so it is read back after the run and used to build the
    // expected message.
    const QString invoice = invoiceOf(10);
    ASSERT_NE(invoice, "0");
    EXPECT_EQ(printer.printed, QList<Printed>{invoicePrint("/t/ahorn.odt", 10, 2)});
    EXPECT_EQ(messages(), QStringList{InvoicingMessages::notPrinted(invoice) +
                                      "\nDavor wurde keine Rechnung gedruckt. Die folgenden Buchungen erhielten keine "
                                      "Rechnung: 20."});
    EXPECT_EQ(invoiceOf(20), "0");
    // value(0) gives an empty text when there is no message, so a silent run fails here instead of
    // reading past the end.
    EXPECT_TRUE(messages().value(0).contains(invoice));
}

BRELVO_INSTANTIATE_ENGINE_TESTS(ListInvoicingCases);

} // namespace
