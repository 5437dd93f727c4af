// Invoicing the marked bookings of a list: each booking on its own, with its template.

#include "billing/BillingDatabaseTest.h"

#include "../widgets/WidgetPictures.h"
#include "app/AppGlobals.h"
#include "app/AppSortGroups.h"
#include "app/InvoicingMessages.h"
#include "app/TransferData.h"
#include "billing/Invoice.h"
#include "documents/DocManager.h"
#include "documents/RecordingOffice.h"
#include "documents/VarManager.h"
#include "platform/CivilTime.h"
#include "platform/DialogService.h"
#include "reports/ListInvoicing.h"
#include "reports/ListInvoicingMessages.h"
#include "reports/ResultListView.h"
#include "reports/SearchResults.h"
#include "reports/SucheNew.h"
#include "support/DatabaseOutage.h"
#include "support/MessageMoments.h"
#include "support/OutageBetweenWrites.h"
#include "support/ProgramFolder.h"
#include "support/QueryFailure.h"
#include "support/RecordingDocumentService.h"
#include "support/RefusalStop.h"
#include "support/WindowsOnScreen.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <algorithm>
#include <memory>

namespace {

using Printed = RecordingDocumentService::Printed;

// The expected messages name fixed bookings: 60 is the incomplete one, 61 the one never calculated
// and 55 the one not recalculated. A case that expects one of these texts has to book under that
// number. The line break inside the text is compared too.
const QString IncompleteMessage = QStringLiteral(
    "Die Buchung 60 erhielt keine Rechnung, es konnten keine \nEigentümer-/Vermietobjekt-/Gastdaten gefunden werden.");
const QString NeverCalculatedMessage =
    QStringLiteral("Die Buchung 61 erhielt keine Rechnung, weil ihre Beträge nie berechnet und gespeichert wurden.");
// This text and the next name no booking, so they fit a case with a booking of another number.
const QString FailedMessage = QStringLiteral("Rechnung konnte nicht erstellt werden!");
const QString NoTemplateMessage =
    QStringLiteral("Für das Vermietobjekt wurde kein Dokument des Typs \"Rechnung\" gefunden!");
const QString NotRecalculatedMessage =
    QStringLiteral("Rechnung konnte nicht erstellt werden, die Buchung 55 konnte nicht neu berechnet werden.");

// Each record gives its four fields in the order of the headings. {"Rg", "Rechnung",
// "/t/ahorn.odt", "2"} is thus an invoice template at that path, to be printed in 2 copies. The
// result is stored as the DOCUMENTS text of a rental object.
QString documents(const QList<QStringList> &records)
{
    return miniTable({"NAME", "TYPE", "PFAD", "KOPIEN"}, records);
}

// Rental objects: 1 with its own invoice template (2 copies), 2 without a list, 3 with two invoice
// entries, 4 with one of empty copies; a global invoice template of 1 copy.
class ListInvoicingTest : public BillingDatabaseTest {
protected:
    void SetUp() override
    {
        BillingDatabaseTest::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function alone.
        // Without this check the rental objects would be inserted even when the base has not got
        // its database ready.
        if (IsSkipped() || HasFailure())
            return;
        // Each Invoice made by this fixture is handed this clock, so its results do not depend on
        // the day the tests run.
        clock.setCivilSeconds(civilSecondsOf(QDate(2025, 3, 1)));
        DialogService::setInstance(&dialogs);
        // The tenancy contract comes last and has other copies, so a run that took the list's last
        // entry without looking at its type would show up as /t/v.odt with 7 copies instead of
        // /t/ahorn.odt with 2.
        addRentObject(1, documents({{"Rg", "Rechnung", "/t/ahorn.odt", "2"}, {"V", "Mietvertrag", "/t/v.odt", "7"}}));
        addRentObject(2, QString());
        // Path and copies differ in both entries, so the recorded print tells which one was used
        // and that both values came from the same entry.
        addRentObject(3, documents({{"A", "Rechnung", "/t/erste.odt", "3"}, {"B", "Rechnung", "/t/zweite.odt", "5"}}));
        addRentObject(4, documents({{"Rg", "Rechnung", "/t/vier.odt", ""}}));
    }

    void TearDown() override
    {
        // The global pointer has to be taken back before the fixture, and with it the member
        // dialogs, is destroyed; otherwise a later test could reach a dead object.
        DialogService::setInstance(nullptr);
        BillingDatabaseTest::TearDown();
    }

    void addRentObject(int id, const QString &documentList)
    {
        Columns columns = {{"N:ID", QString::number(id)}, {"NAME", QStringLiteral("Objekt %1").arg(id)}};
        // An empty list leaves the column out of the insert altogether, so object 2 has no
        // DOCUMENTS value from here.
        if (!documentList.isEmpty())
            columns.append({QStringLiteral("DOCUMENTS"), documentList});
        insertRow(DBTables::RO, columns);
    }

    // Not part of SetUp, because some cases need object 2 to find no template anywhere. The table
    // names its columns PATH and COPYS, while the list stored in a rental object uses PFAD and
    // KOPIEN.
    void addGlobalTemplate()
    {
        insertRow(DBTables::DC,
                  {{"N:ID", "1"}, {"NAME", "Rg"}, {"TYPE", "Rechnung"}, {"PATH", "/t/global.odt"}, {"COPYS", "1"}});
    }

    // A booking of company 1 with all three snapshots unless incomplete, and its calculation stored
    // unless told otherwise.
    void book(int id, int rentObject, const QString &user = QString(), bool complete = true, bool calculated = true)
    {
        // The invoice number starts at 0, which the tests read as "no invoice". The user text
        // decides whether a booking counts as imported: OLDBOOKING anywhere in it, as in "x
        // OLDBOOKING y", makes the run recalculate the booking first.
        Columns columns = {{"N:ID", QString::number(id)},
                           {"N:RENTOBJECT", QString::number(rentObject)},
                           {"N:INVOICE_ID", "0"},
                           {"COMPANY_ID", "1"},
                           {"USER", user},
                           {"GUEST_DATA", QStringLiteral("Gast %1").arg(id)},
                           {"OWNER_DATA", QStringLiteral("Eigentümer %1").arg(id)},
                           {"CURE_CHARGE_VAL", "12,50"}};
        // Leaving out GROSS_TOTAL is what makes a booking "never calculated" for the run.
        if (calculated)
            columns.append({QStringLiteral("GROSS_TOTAL"), workedBreakdown()});
        // Guest and owner data are present even in an incomplete booking; the missing rental
        // object data alone is enough for the run to refuse it.
        if (complete)
            columns.append({QStringLiteral("RENTOBJECT_DATA"), QStringLiteral("Objekt %1").arg(rentObject)});
        insertRow(DBTables::AS, columns);
    }

    ListInvoicingServices services()
    {
        // The callbacks hold the fixture itself and read its lists when they are called, so what a
        // test puts into unsaved or withoutVat counts up to that moment. The making is real and
        // writes to the database, while the recalculation is scripted.
        return {*mainSql, DBAdapter::getInstance(), printer,
                [this](const QString &id) {
                    // Logged before the attempt, so a making that fails or is cut short still
                    // appears in calls. The cases rely on this to tell "tried and failed" from
                    // "not tried".
                    calls << QStringLiteral("create ") + id;
                    Invoice(*mainSql, counters, companies, clock).createInvoice(id);
                },
                [this](const QString &id) {
                    calls << QStringLiteral("recalc ") + id;
                    // The booking's row is not touched here. An imported booking can be invoiced
                    // afterwards because book() has already stored its amounts. An id in unsaved
                    // answers ChangedElsewhere, which the run must take as a reason to make no
                    // invoice.
                    return BookingRecalculation{unsaved.contains(id) ? BookingSaveResult::ChangedElsewhere
                                                                     : BookingSaveResult::Saved,
                                                withoutVat.contains(id)};
                }};
    }

    // The booking invoiced before the run, as another window would have.
    void invoiceBefore(int bookingId)
    {
        // Goes past services(), so this making leaves no entry in calls and the log shows the
        // run's own work alone. The booking must already have been inserted by book().
        Invoice(*mainSql, counters, companies, clock).createInvoice(QString::number(bookingId));
        // A failure here returns from this helper but not from the caller. It keeps a reprint case
        // from quietly becoming a case of a first invoice.
        ASSERT_NE(invoiceOf(bookingId), "0");
    }

    // The number comes back as text, which is why the tests compare it with "0" and not with 0.
    QString invoiceOf(int bookingId)
    {
        return value(QStringLiteral("SELECT invoice_id FROM a WHERE assignment_id = %1").arg(bookingId));
    }

    QStringList messages() const { return dialogs.texts(); }

    ManualClock clock;
    // Names put into failing make that counter refuse; drawn lists the counters asked for a
    // number.
    ScriptedCounters counters;
    // Company 1 is the one book() writes into each booking.
    CompanyRecords companies = companiesWithIds({"1"});
    RecordingDialogService dialogs;
    // printable sets how many prints succeed before one is refused. A refused print is still
    // recorded in printed, so with printable = 1 and two attempts the list holds two entries.
    RecordingDocumentService printer;
    // One entry per callback call, such as "recalc 50" followed by "create 50", in the order the
    // run made them.
    QStringList calls;
    QStringList unsaved;    // imported bookings whose recalculation is not stored
    QStringList withoutVat; // imported bookings calculated at 0 % for want of a rate
};

// One row of the table: arrange fills the database, bookings and print are the arguments of the
// run, and the remaining fields are what must be found afterwards.
struct InvoicingCase {
    const char *name;
    // Takes the base class because ListInvoicingCases is declared further down; the lambdas cast
    // to it to reach the helpers.
    std::function<void(ListInvoicingTest &)> arrange;
    // The order matters: it is the order in which the run is expected to make and print, and to
    // name bookings in its messages.
    QList<int> bookings;
    bool print;
    // Includes the attempt that was refused, as the last entry of a run that stopped there.
    QList<Printed> printed;
    QStringList messages;
    QStringList calls;
    // Bookings invoiced before the run belong here as well. A booking of the run missing from this
    // list must still have the number 0.
    QList<int> invoiced;   // bookings that have an invoice afterwards
    // Handed to the printer by the run rather than shown as a message of its own, so it is
    // compared apart from messages. It stays empty when no print was refused.
    const char *note = ""; // what the run said when an invoice was not printed
};

// The lambdas of the table are not members of the fixture, so the protected names they use are
// made public here. A case that needs another member of the fixture needs another line in this
// list.
class ListInvoicingCases : public ListInvoicingTest {
public:
    using ListInvoicingTest::addGlobalTemplate;
    using ListInvoicingTest::book;
    using ListInvoicingTest::counters;
    using ListInvoicingTest::invoiceBefore;
    using ListInvoicingTest::printer;
    using ListInvoicingTest::unsaved;
};

// Builds the record expected of one print request. The booking number is kept as text there, and
// the last field stays empty for invoices.
Printed invoicePrint(const char *path, int bookingId, int copies)
{
    return {QStringLiteral("printInvoice"), QString::fromUtf8(path), QString::number(bookingId), copies, {}};
}

// The rows copy the message constants while the table is initialised. Within one source file that
// happens in the order of definition, so the constants have to stay above it.
const InvoicingCase InvoicingCases[] = {
    {"OwnTemplateThenTheGlobalOne",
     [](ListInvoicingTest &test) {
         // The cast holds because the table is run from a TEST_P on ListInvoicingCases, whose test
         // object derives from that class.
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
         // Booking 10 goes first with 2 copies, so a count carried over from one booking to the
         // next would show as 2 for booking 40. Its own empty entry has to give 0.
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
         // Templates exist for both bookings here, so the empty list of prints comes from the
         // argument print and not from a missing template.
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
         // The scripted ChangedElsewhere for 55 leaves "recalc 55" in the log without a "create
         // 55" after it. Booking 10 is there to show that this refusal does not end the run.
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
         // Booking 60 lacks its rental object data. It is refused before the create callback is
         // reached, so calls holds booking 10 alone and no counter is spent on 60.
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
         // Booking 61 has all three snapshots, so the missing amounts are the one reason left for
         // refusing it.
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
         // The first print uses up printable, so the one for 30 is refused. Its invoice stays and
         // its attempt is recorded, but 40 is not even tried: a run that went on would make
         // invoices which cannot be printed.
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
         // The refused print belongs to the last booking, so the note ends after the number of
         // invoices printed and has no sentence about later bookings.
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
         // Booking 61 is refused before any print and must not be counted as printed or listed
         // among the bookings after the stop. It has its own message, while the note names 30
         // alone.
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
         // Booking 63 lacks both its data and its amounts and is named under the missing data
         // alone. That message comes first although 61 leads the list; within each message the
         // numbers keep the order of the run.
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
         // The booking has to be inserted before invoiceBefore can give it a number. The run then
         // prints 10 from its own template without a "create 10", and makes a new invoice for 20
         // alone.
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
         // The run gets 10, 20, 11, so the two invoiced bookings are apart and must still be
         // gathered into one message. Object 2 has no template here, which does not matter without
         // printing.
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
         // Booking 10 prints from object 1. Booking 20 falls back to the global template and is
         // refused. Of the four after it, 40 and 50 have no invoice, while 30 and 31 have one that
         // was not printed again, so the note needs both sentences.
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
         // The refused print is a reprint, so nothing is made in the whole run and calls stays
         // empty. The stop works as for a new invoice: 20 is named as left without one, 11 as not
         // printed again.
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
         auto &t = static_cast<ListInvoicingCases &>(test);
         t.book(70, 1);
         t.book(10, 1);
         // With the counter AI refusing, "create 70" is logged but the booking keeps the number 0.
         // A template exists on object 1, so the empty list of prints is due to the missing
         // invoice.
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
    // The pattern's first group must catch the numbers as the messages write them, parted by a
    // comma and a space. From "Die Buchungen 60, 63 erhielten keine Rechnung" it catches "60, 63",
    // which gives 60 and 63. A text that does not match adds nothing.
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

// Runs the whole table on one database and one fixture, so each round first clears what the round
// before left. The outcome is then checked twice: against the row's expectations, and by holding
// the bookings named in the messages against the database.
TEST_P(ListInvoicingCases, EachBookingIsInvoicedAndPrintedOnItsOwn)
{
    for (const InvoicingCase &c : InvoicingCases) {
        // The cases share a single test, so this name is what tells a failing row apart in the
        // output.
        SCOPED_TRACE(c.name);
        // The cases reuse booking numbers such as 10 and the global template's number 1, so the
        // old rows must go first. The rental objects stay, since SetUp inserts them once and no
        // case changes them.
        for (const char *table : {"a", "ai", "dc"})
            ASSERT_TRUE(mainSql->Execute(QStringLiteral("DELETE FROM ") + QLatin1String(table)));
        // The clearing has to come before arrange, which fills failing, unsaved and printable for
        // its own case.
        counters.failing.clear();
        unsaved.clear();
        calls.clear();
        // A fresh value drops the recorded prints, the limit in printable and the note together.
        // The object itself stays the same one, which services() passes on.
        printer = RecordingDocumentService();
        dialogs.clear();
        c.arrange(*this);
        ListInvoicing(services()).invoiceBookings(c.bookings, c.print);
        EXPECT_EQ(printer.printed, c.printed);
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(printer.noteWhenNotPrinted, QString::fromUtf8(c.note));
        // Both directions are checked: a booking in invoiced must have a number, and one missing
        // from it must have none.
        for (const int booking : c.bookings)
            EXPECT_EQ(invoiceOf(booking) != "0", c.invoiced.contains(booking)) << booking;
        // Every booking the run names is as it says.
        const QStringList told = messages() << printer.noteWhenNotPrinted;
        // The first pattern reads the list in the note of a stopped run, the second the messages
        // on refused bookings. The optional letters cover singular and plural, so "Die Buchung 60
        // erhielt" and "Die Buchungen 61, 62 erhielten" are both read.
        for (const QString &without : {QStringLiteral("erhielten keine Rechnung: ([0-9, ]+)\\."),
                                       QStringLiteral("Die Buchungen? ([0-9, ]+) erhielte?n? keine Rechnung")}) {
            for (const int booking : namedBookings(told, without))
                EXPECT_EQ(invoiceOf(booking), "0") << booking;
        }
        // The opposite claim: a booking said to be printed again, not printed again or already
        // invoiced must have a number. From "nicht erneut gedruckt: 30, 31." both 30 and 31 are
        // looked up.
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
    // Object 2 has no template here, which is no obstacle because both runs below go without
    // printing.
    book(20, 2);
    DatabaseOutage outage(*db, *mainSql);
    // The run happens inside toldDuring, which gives back what the user was told meanwhile. The
    // checks below read the database again, so they need the outage to be over by then.
    const QString told = outage.toldDuring([&] { ListInvoicing(services()).invoiceBookings({10, 20}, false); });
    EXPECT_TRUE(outage.tells(told)) << told.toStdString();
    // An empty log shows that the run ended before its first making, not that a making was tried
    // and failed.
    EXPECT_EQ(calls, QStringList());
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(invoiceOf(10), "0");
    EXPECT_EQ(invoiceOf(20), "0");

    // Nothing is booked anew: the failed run must have left both bookings as they were. The log
    // was empty, so it holds this second run alone.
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
        // The block limits the outage to this run, since the counts and numbers below have to be
        // read from a database that answers.
        OutageBetweenWrites outage(*db, *mainSql, QString(), 2);
        const QString told = toldByOutage([&] { ListInvoicing(services()).invoiceBookings({10, 20}, false); });
        EXPECT_TRUE(outage.begun());
        EXPECT_TRUE(outage.tells(told)) << told.toStdString();
    }
    // The making of 10 was under way when the database went, which its entry shows; an entry for
    // 20 would mean that the run went on.
    EXPECT_EQ(calls, QStringList{"create 10"});
    EXPECT_EQ(messages(), QStringList());
    // The claim on the booking and the invoice's row had been written before the outage. Both must
    // be gone together, or the booking would point to a missing invoice or an invoice would stand
    // without its booking.
    EXPECT_EQ(count("ai"), 0);
    EXPECT_EQ(invoiceOf(10), "0");
    EXPECT_EQ(invoiceOf(20), "0");

    // Cleared so that the comparison covers the second run alone and not the broken attempt on 10.
    calls.clear();
    ListInvoicing(services()).invoiceBookings({10, 20}, false);
    EXPECT_EQ(calls, QStringList({"create 10", "create 20"}));
    EXPECT_EQ(messages(), QStringList());
    // Ties the two tables together: the invoices found are exactly those the bookings point to,
    // with no row left over from the broken attempt. The order holds because 10 is invoiced before
    // 20.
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
        // The refused statement is picked by this piece of its text, so the test depends on the
        // readiness query containing CASE WHEN. The block ends the refusal before the bookings are
        // read below.
        const QueryFailure refused(*mainSql, QStringLiteral("CASE WHEN"));
        ListInvoicing(services()).invoiceBookings({10, 20}, false);
    }
    // A single entry is the point: had booking 20 been tried as well, the same refusal would have
    // been recorded twice.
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
    // Both bookings use object 1 because this run prints. A booking without a template would be
    // turned away before its invoice is made, and the read under test would not be reached.
    book(20, 1);
    // From here a refused statement has to stop the work that issued it, which is what
    // stoppedByRefusal waits for below.
    mainErrors.attachStoppingTo(*mainSql);

    const std::optional<KxSqlRefusal> refusal = stoppedByRefusal([&] {
        // The run first asks of each booking whether it has an invoice; the read after the first
        // one's making fails.
        const SelectFailure refused(*mainSql, QStringLiteral("SELECT invoice_id FROM"), 2);
        ListInvoicing(services()).invoiceBookings({10, 20}, true);
    });

    // An empty result would mean that the run came to its normal end and the refusal never stopped
    // it.
    ASSERT_TRUE(refusal);
    EXPECT_EQ(mainErrors.tags(), QStringList{"KXSQL: SELECT"});
    // Back to plain recording before the helpers below read the database.
    mainErrors.attachTo(*mainSql);
    EXPECT_EQ(calls, QStringList{"create 10"});
    EXPECT_EQ(messages(), QStringList());
    EXPECT_TRUE(printer.printed.isEmpty());
    // The invoice was complete before the read that failed, so it has to stay. Booking 20 keeps
    // its 0 because the run was stopped and did not go on to it.
    EXPECT_NE(invoiceOf(10), "0");
    EXPECT_EQ(invoiceOf(20), "0");
}

// Object 2 has no list of documents and no global template is added, so a printing run finds
// nothing for booking 20. The table compares the text of this message; here the rest of the dialog
// is held to fixed values.
TEST_P(ListInvoicingCases, TheNoTemplateMessageIsTheProgramsDialog)
{
    book(20, 2);
    ListInvoicing(services()).invoiceBookings({20}, true);
    // Has to end the test on failure, because the next line takes the first request from the list.
    ASSERT_EQ(dialogs.requests().size(), 1);
    const DialogRequest &request = dialogs.requests()[0];
    EXPECT_EQ(request.type, DialogRequest::Type::ShowDiag);
    EXPECT_EQ(request.title, "Brelvo Vurizizara");
    EXPECT_EQ(request.header, "Druck nicht möglich...");
    EXPECT_EQ(request.comment, "...kein Dokument verfügbar!");
    EXPECT_EQ(request.icon, 3);
    EXPECT_EQ(request.buttons, 4);
}

// Both imported bookings come back from the scripted recalculation as calculated without a VAT
// rate. The warning must appear once for the run and not once per booking, and it must not keep
// either invoice from being printed.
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

// The office fails on the first print, after the invoice was made. The invoice has to stay with
// its number, the user gets one message, and booking 20 must not receive an invoice that could not
// be printed either.
TEST_P(ListInvoicingCases, AnOfficeFailureKeepsTheInvoiceNamesItsNumberAndEndsTheRun)
{
    book(10, 1);
    printer.officeFails = true;
    book(20, 1);
    ListInvoicing(services()).invoiceBookings({10, 20}, true);
    const QString invoice = invoiceOf(10);
    ASSERT_NE(invoice, "0");
    EXPECT_EQ(printer.printed, QList<Printed>{invoicePrint("/t/ahorn.odt", 10, 2)});
    // The failure text and the run's note arrive as one message, joined by a line break. A second
    // message box for the note would make this comparison fail.
    EXPECT_EQ(messages(), QStringList{InvoicingMessages::notPrinted(invoice) +
                                      "\nDavor wurde keine Rechnung gedruckt. Die folgenden Buchungen erhielten keine "
                                      "Rechnung: 20."});
    EXPECT_EQ(invoiceOf(20), "0");
    // The expected text above is built by the same function as the message, so this separate check
    // is what proves that the number really appears in it.
    EXPECT_TRUE(messages().value(0).contains(invoice));
}

// TEST_P alone only defines the tests; this line gives them the engines to run on. It has to name
// the fixture class the tests are written on.
BRELVO_INSTANTIATE_ENGINE_TESTS(ListInvoicingCases);

// "Rg. erstellen" on a booking list of the form: only the marked bookings, with the real invoice.
class ListInvoicingForm : public ListInvoicingTest {
protected:
    void SetUp() override
    {
        // The base also returns normally after a skip or a fatal failure, so the check is repeated
        // before the form is built.
        ListInvoicingTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        // The form's services are given no clock, so the fixture's clock is made the global one
        // before any form exists.
        Clock::setInstance(&clock);
        createTable(DBTables::OW);
        groups.AddGroup(QStringLiteral("Alle"));
        addGlobalTemplate();
        // Dividing by ten spreads the bookings over the objects: 10 goes to object 1 with its own
        // template, 20 to object 2 with the global one, and 30 to object 3 with two entries.
        for (const int booking : {10, 20, 30})
            book(booking, booking / 10);
        // Comes last, when the groups, the global template and the bookings are in place.
        makeForm(printer);
    }

    // The new form is built before the old one is destroyed, so for a moment both exist.
    void makeForm(IDocumentService &documents) { form = newForm(documents); }

    // The caller owns the form. It is given the address of documents, so that service has to live
    // longer than the form; tests with a local document manager therefore reset the form
    // themselves.
    std::unique_ptr<TSucheNew> newForm(IDocumentService &documents)
    {
        ReportFormServices formServices{*mainSql, DBAdapter::getInstance(), groups, companies, true, &documents};
        // The numbers come from the fixture's counters, so a test can read in drawn what the
        // form's run has used up.
        formServices.counters = &counters;
        auto made = std::make_unique<TSucheNew>(nullptr, formServices);
        made->setPageIndex(1);
        made->show();
        return made;
    }

    void TearDown() override
    {
        // The form goes first, while the clock, the dialogs and the database it was given are
        // still there. After a skipped SetUp the pointer is empty and this does nothing.
        form.reset();
        Clock::setInstance(nullptr);
        ListInvoicingTest::TearDown();
    }

    template <typename T> T *control(const char *name) const { return control<T>(*form, name); }

    template <typename T> static T *control(const TSucheNew &shown, const char *name)
    {
        T *found = shown.findChild<T *>(QString::fromLatin1(name));
        // ASSERT cannot be used in a function that returns a value. The name in the output says
        // which control the form lacks.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Lists the bookings with the given columns and returns the view of the current result tab.
    // The result is null when that tab holds another kind of view, which the callers check before
    // using it.
    TResultListView *searchBookings(const QStringList &captions)
    {
        QListWidget &list = *control<QListWidget>("CheckListBox1");
        // Columns not asked for are unchecked, so that with "Buchungsnummer" the number stands in
        // column 0, where the tests look for it.
        for (int row = 0; row < list.count(); ++row)
            list.item(row)->setCheckState(captions.contains(list.item(row)->text()) ? Qt::Checked : Qt::Unchecked);
        form->setJoinMask(0);
        // The search is started directly with its condition, which takes in each booking with a
        // number above 0, instead of going through the form's own filter fields.
        form->doListSearch(QStringLiteral("WHERE a.assignment_id > 0"), DBTables::AS, getColumnTable(2),
                           control<QPushButton>("Button4"), 2);
        const TSearchResults &results = *control<TSearchResults>("SearchResults");
        return qobject_cast<TResultListView *>(results.tabView(results.currentIndex()));
    }

    // The bookings "Ungedruckte Rechnungen" lists for March 2025, by number, in a form of its own.
    QStringList unprintedBookings()
    {
        // A separate form leaves the fixture's form with its list and marks alone, so this can be
        // called even while that form is in the middle of a run. It is destroyed on return.
        const std::unique_ptr<TSucheNew> listing = newForm(printer);
        listing->setPageIndex(10);
        control<QTabWidget>(*listing, "SuchDatum")->setCurrentWidget(control<QWidget>(*listing, "Frei"));
        // The range covers March 2025, and with it the stay of 10 to 17 March that the tests give
        // to their bookings.
        control<QDateTimeEdit>(*listing, "Startdate")->setDateTime({QDate(2025, 3, 1), QTime(9, 0)});
        control<QDateTimeEdit>(*listing, "Enddate")->setDateTime({QDate(2025, 3, 31), QTime(9, 0)});
        QListWidget &list = *control<QListWidget>(*listing, "CheckListBox1");
        for (int row = 0; row < list.count(); ++row)
            list.item(row)->setCheckState(list.item(row)->text() == "Buchungsnummer" ? Qt::Checked : Qt::Unchecked);
        control<QPushButton>(*listing, "Button7")->click();
        const TSearchResults &results = *control<TSearchResults>(*listing, "SearchResults");
        const auto *view = qobject_cast<const TResultListView *>(results.tabView(results.currentIndex()));
        QStringList bookings;
        // A missing view gives an empty list. Rows whose first column is not a number are passed
        // over, so that only booking numbers are collected.
        for (int row = 0; view && row < view->topLevelItemCount(); ++row) {
            bool number = false;
            view->topLevelItem(row)->text(0).toInt(&number);
            if (number)
                bookings << view->topLevelItem(row)->text(0);
        }
        // Makes the result independent of the order of the list. The texts are sorted as text,
        // which suits numbers of equal length such as 10, 20 and 30.
        std::sort(bookings.begin(), bookings.end());
        return bookings;
    }

    // "Rg. erstellen" on booking alone, through the documents, printing as asked.
    void invoiceThroughTheForm(IDocumentService &documents, const QString &booking, bool print)
    {
        makeForm(documents);
        TResultListView *view = searchBookings({"Buchungsnummer"});
        ASSERT_NE(view, nullptr);
        // Sets each row explicitly, because the rows of a fresh search come marked: without the
        // unchecking the other bookings would be invoiced too.
        for (int row = 0; row < view->topLevelItemCount(); ++row)
            view->topLevelItem(row)->setCheckState(0, view->topLevelItem(row)->text(0) == booking ? Qt::Checked
                                                                                                  : Qt::Unchecked);
        control<QCheckBox>("cbInvoicePrint")->setChecked(print);
        control<QPushButton>("RgDrucken")->click();
        // The form holds the address of documents, which may be a local object of the calling
        // test.
        form.reset();
    }

    ScopedProgramFolder folder;
    TAppSortGroups groups;
    // Declared last, so it is destroyed before the groups it was given.
    std::unique_ptr<TSucheNew> form;
};

// The second round adds the column "Mietwert", which brings two more top-level rows after the
// three bookings. They are left as they come, and the run must not take them for bookings.
TEST_P(ListInvoicingForm, OnlyMarkedBookingsAreInvoicedAndPrinted)
{
    for (const QStringList &captions : {QStringList{"Buchungsnummer"}, QStringList{"Buchungsnummer", "Mietwert"}}) {
        SCOPED_TRACE(captions.join(u',').toStdString());
        // Gives the bookings of the first round their 0 back; otherwise the second round would
        // print existing invoices again and report it.
        ASSERT_TRUE(mainSql->Execute("UPDATE a SET invoice_id = 0"));
        printer.printed.clear();
        TResultListView *view = searchBookings(captions);
        ASSERT_NE(view, nullptr);
        // Three bookings alone, or three bookings and two further rows when the amount column is
        // shown.
        ASSERT_EQ(view->topLevelItemCount(), captions.size() == 1 ? 3 : 5);
        // The list as the database returned it: the row of booking 20 is unmarked.
        for (int row = 0; row < 3; ++row) {
            if (view->topLevelItem(row)->text(0) == "20")
                view->topLevelItem(row)->setCheckState(0, Qt::Unchecked);
        }
        control<QCheckBox>("cbInvoicePrint")->setChecked(true);
        control<QPushButton>("RgDrucken")->click();
        EXPECT_NE(invoiceOf(10), "0");
        EXPECT_EQ(invoiceOf(20), "0");
        EXPECT_NE(invoiceOf(30), "0");
        // Booking 20 could have been printed from the global template, so its absence is due to
        // the missing mark alone.
        EXPECT_EQ(printer.printed,
                  (QList<Printed>{invoicePrint("/t/ahorn.odt", 10, 2), invoicePrint("/t/zweite.odt", 30, 5)}));
    }
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// The program's document manager on an office without a printer: the first invoice is made and
// shown unprinted, the user is told once, and the bookings after it get no number.
TEST_P(ListInvoicingForm, WithoutAPrinterTheFirstInvoiceIsShownAndTheLaterBookingsAreLeftAlone)
{
    // The real document manager is used here in place of the recording one, and it works on tables
    // that SetUp does not create.
    for (DBTable table : {DBTables::CU, DBTables::OI, DBTables::SV, DBTables::GL})
        createTable(table);
    TAppGlobals globals;
    globals.initSQL(*mainSql);
    VarManager vars;
    RecordingOffice office;
    office.leaveOnlyTheStandInPrinter();
    // The callback refers to office, which is declared earlier and so outlives the manager.
    DocManager documents(*mainSql, globals, vars, [&office] { return office.link(); });
    makeForm(documents);
    TResultListView *view = searchBookings({"Buchungsnummer"});
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->topLevelItemCount(), 3);
    control<QCheckBox>("cbInvoicePrint")->setChecked(true);
    control<QPushButton>("RgDrucken")->click();
    // documents is destroyed when the test body ends, before TearDown runs, so the form that
    // points to it has to go now.
    form.reset();

    const QString first = invoiceOf(10);
    ASSERT_NE(first, "0");
    EXPECT_EQ(invoiceOf(20), "0");
    EXPECT_EQ(invoiceOf(30), "0");
    EXPECT_EQ(count("ai"), 1);
    // One invoice draws these two counters once. Further entries would mean that a number was used
    // up for 20 or 30.
    EXPECT_EQ(counters.drawn, QStringList({"AI", "AI_1"}));
    EXPECT_EQ(office.loaded().size(), 1);
    EXPECT_TRUE(office.shown());
    // The document is neither printed nor closed, so the user keeps it in front of them.
    EXPECT_EQ(office.documentCalls({"print", "close"}), QStringList());
    ASSERT_EQ(messages().size(), 1) << messages().join('\n').toStdString();
    EXPECT_TRUE(
        messages()[0].contains(QStringLiteral("Die Rechnung %1 wurde erstellt, aber nicht gedruckt").arg(first)));
    EXPECT_TRUE(messages()[0].endsWith(
        "\nDavor wurde keine Rechnung gedruckt. Die folgenden Buchungen erhielten keine Rechnung: 20, 30."))
        << messages()[0].toStdString();
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// An invoice whose print was refused is listed by "Ungedruckte Rechnungen" beside the bookings
// without an invoice, until it is printed again.
TEST_P(ListInvoicingForm, AnInvoiceNotPrintedIsListedAsUnprintedUntilItIsPrinted)
{
    for (DBTable table : {DBTables::CU, DBTables::OI, DBTables::SV, DBTables::GL})
        createTable(table);
    ASSERT_TRUE(mainSql->Execute(QStringLiteral("UPDATE a SET type_val = '1', start_date = %1, end_date = %2")
                                     .arg(civilSecondsOf(QDate(2025, 3, 10)))
                                     .arg(civilSecondsOf(QDate(2025, 3, 17)))));
    // The starting point: without an invoice all three are listed, so a booking missing later has
    // really been taken off the list.
    EXPECT_EQ(unprintedBookings(), QStringList({"10", "20", "30"}));
    TAppGlobals globals;
    globals.initSQL(*mainSql);
    VarManager vars;
    RecordingOffice office;
    office.leaveOnlyTheStandInPrinter();
    {
        DocManager documents(*mainSql, globals, vars, [&office] { return office.link(); });
        makeForm(documents);
        TResultListView *view = searchBookings({"Buchungsnummer"});
        ASSERT_NE(view, nullptr);
        for (int row = 0; row < view->topLevelItemCount(); ++row)
            view->topLevelItem(row)->setCheckState(0, view->topLevelItem(row)->text(0) == "10" ? Qt::Checked
                                                                                               : Qt::Unchecked);
        control<QCheckBox>("cbInvoicePrint")->setChecked(true);
        control<QPushButton>("RgDrucken")->click();
        // Has to come before the end of the block, where the document manager the form points to
        // is destroyed.
        form.reset();
    }
    ASSERT_NE(invoiceOf(10), "0");
    // Booking 10 is still listed, now because its invoice is unprinted and no longer because it
    // has none.
    EXPECT_EQ(unprintedBookings(), QStringList({"10", "20", "30"}));

    // Printed again, now with a printer.
    RecordingOffice withPrinter;
    // A second manager with its own office prints without the form. The listing reads the same
    // database, so booking 10 must drop out whichever manager did the printing.
    DocManager again(*mainSql, globals, vars, [&withPrinter] { return withPrinter.link(); });
    EXPECT_EQ(again.printInvoice("/t/global.odt", 10, 1), DocumentOutcome::Done);
    EXPECT_EQ(unprintedBookings(), QStringList({"20", "30"}));
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// An invoice is listed by "Ungedruckte Rechnungen" from its making until a print of it is
// confirmed: made without printing, printed without a printer, or printed by a program that ends
// before the print returns (what the database holds while the office prints).
TEST_P(ListInvoicingForm, InvoicesAreUnprintedFromTheirMakingUntilAPrintIsConfirmed)
{
    for (DBTable table : {DBTables::CU, DBTables::OI, DBTables::SV, DBTables::GL})
        createTable(table);
    ASSERT_TRUE(mainSql->Execute(QStringLiteral("UPDATE a SET type_val = '1', start_date = %1, end_date = %2")
                                     .arg(civilSecondsOf(QDate(2025, 3, 10)))
                                     .arg(civilSecondsOf(QDate(2025, 3, 17)))));
    TAppGlobals globals;
    globals.initSQL(*mainSql);
    VarManager vars;

    invoiceThroughTheForm(printer, "10", false);
    // Proves that the invoice exists, so that the listing below is about the missing print and not
    // about a missing invoice.
    ASSERT_NE(invoiceOf(10), "0");
    EXPECT_TRUE(printer.printed.isEmpty());
    EXPECT_EQ(unprintedBookings(), QStringList({"10", "20", "30"})) << "made with printing unchecked";

    RecordingOffice noPrinter;
    noPrinter.leaveOnlyTheStandInPrinter();
    // Kept until the end of the test, because it is used once more for the failing copy at the
    // end.
    DocManager failing(*mainSql, globals, vars, [&noPrinter] { return noPrinter.link(); });
    invoiceThroughTheForm(failing, "20", true);
    ASSERT_NE(invoiceOf(20), "0");
    EXPECT_EQ(unprintedBookings(), QStringList({"10", "20", "30"})) << "its print failed";

    RecordingOffice ending;
    QStringList whilePrinting;
    // Runs in the middle of the print, when the invoice is made but the office has not answered.
    // The listing taken here shows what would remain in the database if the program ended at this
    // point.
    ending.document->answerWith("print", [&](const RecordingDispatch::Invocation &) {
        whilePrinting = unprintedBookings();
        ending.tellJob();
        return RecordingOffice::gives({});
    });
    DocManager printing(*mainSql, globals, vars, [&ending] { return ending.link(); });
    invoiceThroughTheForm(printing, "30", true);
    ASSERT_NE(invoiceOf(30), "0");
    // Booking 30 has to be in the list taken during the print and gone from the one taken after
    // it: the mark as printed may be set only once the print has returned.
    EXPECT_EQ(whilePrinting, QStringList({"10", "20", "30"})) << "its print has not returned";
    EXPECT_EQ(unprintedBookings(), QStringList({"10", "20"})) << "its print returned";

    RecordingOffice withPrinter;
    DocManager working(*mainSql, globals, vars, [&withPrinter] { return withPrinter.link(); });
    EXPECT_EQ(working.printInvoice("/t/ahorn.odt", 10, 1), DocumentOutcome::Done);
    EXPECT_EQ(working.printInvoice("/t/global.odt", 20, 1), DocumentOutcome::Done);
    EXPECT_EQ(unprintedBookings(), QStringList());

    // A later copy that fails leaves the invoice printed.
    dialogs.clear();
    // The print is refused, yet booking 10 stays off the list: a failed copy must not take back an
    // earlier confirmed print.
    EXPECT_EQ(failing.printInvoice("/t/ahorn.odt", 10, 1), DocumentOutcome::NotPrinted);
    EXPECT_EQ(unprintedBookings(), QStringList());
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// While the invoices are made, the wait window stands whole on the screen: the run lets no events
// through to paint it later. With no booking marked there is nothing to make: no wait window, but
// the reason.
TEST_P(ListInvoicingForm, TheWaitWindowStandsWholeWhileInvoicingAndNoneComesWithoutAMarkedBooking)
{
    TResultListView *view = searchBookings({"Buchungsnummer"});
    ASSERT_NE(view, nullptr);
    // The rows of a new search come marked, so the empty selection has to be made by hand.
    for (int row = 0; row < view->topLevelItemCount(); ++row)
        view->topLevelItem(row)->setCheckState(0, Qt::Unchecked);
    control<QCheckBox>("cbInvoicePrint")->setChecked(true);
    {
        // The block limits the watching to this one click. The windows are noted as they are
        // shown, so a wait window that had already closed again would be found too.
        ShownWindows shown;
        control<QPushButton>("RgDrucken")->click();
        EXPECT_FALSE(shown.classes.contains("TTransferData")) << shown.classes.join(u',').toStdString();
    }
    EXPECT_EQ(messages(), QStringList{"Bitte markieren Sie mindestens eine Buchung in der Liste."});
    EXPECT_EQ(invoiceOf(10), "0");

    dialogs.clear();
    // A single marked booking means one call of the hook below, and so one entry in whole.
    view->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QList<bool> whole;
    // Called by the recording printer while the run is under way, which is the moment at which the
    // wait window must be visible. Hidden windows of that class are not counted.
    printer.whileMaking = [&whole] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *wait = qobject_cast<TTransferData *>(window); wait && wait->isVisible()) {
                keepPicture(onScreen(*wait), QStringLiteral("Datentransfer_Rechnungen"));
                whole << shownWhole(*wait);
            }
        }
    };
    control<QPushButton>("RgDrucken")->click();
    // The hook refers to the local list whole, so it is removed once the run is over.
    printer.whileMaking = nullptr;
    // An empty list would mean that no wait window was visible during the run, and false that it
    // was not fully painted.
    EXPECT_EQ(whole, QList<bool>{true});
    EXPECT_EQ(printer.printed.size(), 1);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// The run's result box stands in front of the list: the wait window is gone when it is asked for.
TEST_P(ListInvoicingForm, TheResultOfTheRunIsShownWithTheWaitWindowGone)
{
    form->resize(900, 520);
    TResultListView *view = searchBookings({"Buchungsnummer"});
    ASSERT_NE(view, nullptr);
    for (int row = 0; row < view->topLevelItemCount(); ++row)
        view->topLevelItem(row)->setCheckState(0,
                                               view->topLevelItem(row)->text(0) == "10" ? Qt::Checked : Qt::Unchecked);
    control<QCheckBox>("cbInvoicePrint")->setChecked(true);
    control<QPushButton>("RgDrucken")->click();
    ASSERT_NE(invoiceOf(10), "0");
    // The first run has to be silent, so the message recorded below belongs to the reprint.
    ASSERT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();

    // Printed again, the invoice is told as reprinted once the run is through.
    MessageMoments moments;
    // Takes the place of the recording dialogs for the second run, because it also notes which
    // windows are on the screen when a message is asked for.
    DialogService::setInstance(&moments);
    control<QPushButton>("RgDrucken")->click();
    // moments is local to this test, so the global pointer goes back to the fixture's service
    // before it is destroyed.
    DialogService::setInstance(&dialogs);
    ASSERT_EQ(moments.moments.size(), 1) << moments.texts().join('\n').toStdString();
    const MessageMoments::Moment &result = moments.moments.front();
    keepPicture(result.screen, QStringLiteral("Rechnungen_Ergebnis"));
    EXPECT_EQ(result.text, ListInvoicingMessages::reprinted({10}));
    // The form must be visible and the wait window gone at the moment of the message, not merely
    // at the end of the run.
    EXPECT_TRUE(result.shownWindows.contains("TSucheNew")) << result.shownWindows.join(u',').toStdString();
    EXPECT_FALSE(result.shownWindows.contains("TTransferData")) << result.shownWindows.join(u',').toStdString();
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// Each suite needs its own line to get its engines; the one above covers the cases without the
// form.
BRELVO_INSTANTIATE_ENGINE_TESTS(ListInvoicingForm);

} // namespace
