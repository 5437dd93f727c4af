// "Rg. erstellen" on the report form's booking list: the marked bookings invoiced through the
// form, and what it shows while and after it invoices.

#include "reports/ListInvoicingFixture.h"

#include "../widgets/WidgetPictures.h"
#include "app/AppGlobals.h"
#include "app/AppSortGroups.h"
#include "app/TransferData.h"
#include "db/RecordDeletedMessage.h"
#include "documents/DocManager.h"
#include "documents/RecordingOffice.h"
#include "documents/VarManager.h"
#include "reports/ListInvoicingMessages.h"
#include "reports/ResultListView.h"
#include "reports/SearchResults.h"
#include "reports/SucheNew.h"
#include "support/MessageMoments.h"
#include "support/ProgramFolder.h"
#include "support/WindowsOnScreen.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <memory>

namespace {

// "Rg. erstellen" on a booking list of the form: only the marked bookings, with the real invoice.
class ListInvoicingForm : public ListInvoicingTest {
protected:
    void SetUp() override
    {
        ListInvoicingTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        Clock::setInstance(&clock);
        createTable(DBTables::OW);
        groups.AddGroup(QStringLiteral("Alle"));
        addGlobalTemplate();
        for (const int booking : {10, 20, 30})
            book(booking, booking / 10);
        makeForm(printer);
    }

    void makeForm(IDocumentService &documents) { form = newForm(documents); }

    std::unique_ptr<TSucheNew> newForm(IDocumentService &documents)
    {
        ReportFormServices formServices{*mainSql, DBAdapter::getInstance(), groups, companies, true, &documents};
        formServices.counters = &counters;
        auto made = std::make_unique<TSucheNew>(nullptr, formServices);
        made->setPageIndex(1);
        made->show();
        return made;
    }

    void TearDown() override
    {
        form.reset();
        Clock::setInstance(nullptr);
        ListInvoicingTest::TearDown();
    }

    template <typename T> T *control(const char *name) const { return control<T>(*form, name); }

    template <typename T> static T *control(const TSucheNew &shown, const char *name)
    {
        T *found = shown.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    TResultListView *searchBookings(const QStringList &captions)
    {
        QListWidget &list = *control<QListWidget>("CheckListBox1");
        for (int row = 0; row < list.count(); ++row)
            list.item(row)->setCheckState(captions.contains(list.item(row)->text()) ? Qt::Checked : Qt::Unchecked);
        form->setJoinMask(0);
        form->doListSearch(QStringLiteral("WHERE a.assignment_id > 0"), DBTables::AS, getColumnTable(2),
                           control<QPushButton>("Button4"), 2);
        const TSearchResults &results = *control<TSearchResults>("SearchResults");
        return qobject_cast<TResultListView *>(results.tabView(results.currentIndex()));
    }

    // The tables an invoice's making and printing write.
    void createInvoiceTables()
    {
        for (DBTable table : {DBTables::CU, DBTables::OI, DBTables::SV, DBTables::GL})
            createTable(table);
    }

    // Every booking a stay of 10 to 17 March 2025, which "Ungedruckte Rechnungen" lists for March.
    void bookForMarch()
    {
        ASSERT_TRUE(mainSql->Execute(QStringLiteral("UPDATE a SET type_val = '1', start_date = %1, end_date = %2")
                                         .arg(civilSecondsOf(QDate(2025, 3, 10)))
                                         .arg(civilSecondsOf(QDate(2025, 3, 17)))));
    }

    // The bookings "Ungedruckte Rechnungen" lists for March 2025, by number, in a form of its own.
    QStringList unprintedBookings()
    {
        const std::unique_ptr<TSucheNew> listing = newForm(printer);
        listing->setPageIndex(10);
        control<QTabWidget>(*listing, "SuchDatum")->setCurrentWidget(control<QWidget>(*listing, "Frei"));
        control<QDateTimeEdit>(*listing, "Startdate")->setDateTime({QDate(2025, 3, 1), QTime(9, 0)});
        control<QDateTimeEdit>(*listing, "Enddate")->setDateTime({QDate(2025, 3, 31), QTime(9, 0)});
        QListWidget &list = *control<QListWidget>(*listing, "CheckListBox1");
        for (int row = 0; row < list.count(); ++row)
            list.item(row)->setCheckState(list.item(row)->text() == "Buchungsnummer" ? Qt::Checked : Qt::Unchecked);
        control<QPushButton>(*listing, "Button7")->click();
        const TSearchResults &results = *control<TSearchResults>(*listing, "SearchResults");
        const auto *view = qobject_cast<const TResultListView *>(results.tabView(results.currentIndex()));
        QStringList bookings;
        for (int row = 0; view && row < view->topLevelItemCount(); ++row) {
            bool number = false;
            view->topLevelItem(row)->text(0).toInt(&number);
            if (number)
                bookings << view->topLevelItem(row)->text(0);
        }
        std::sort(bookings.begin(), bookings.end());
        return bookings;
    }

    // "Rg. erstellen" on booking alone, through the documents, printing as asked.
    void invoiceThroughTheForm(IDocumentService &documents, const QString &booking, bool print)
    {
        makeForm(documents);
        TResultListView *view = searchBookings({"Buchungsnummer"});
        ASSERT_NE(view, nullptr);
        for (int row = 0; row < view->topLevelItemCount(); ++row)
            view->topLevelItem(row)->setCheckState(0, view->topLevelItem(row)->text(0) == booking ? Qt::Checked
                                                                                                  : Qt::Unchecked);
        control<QCheckBox>("cbInvoicePrint")->setChecked(print);
        control<QPushButton>("RgDrucken")->click();
        form.reset();
    }

    ScopedProgramFolder folder;
    TAppSortGroups groups;
    std::unique_ptr<TSucheNew> form;
};

TEST_P(ListInvoicingForm, OnlyMarkedBookingsAreInvoicedAndPrinted)
{
    for (const QStringList &captions : {QStringList{"Buchungsnummer"}, QStringList{"Buchungsnummer", "Mietwert"}}) {
        SCOPED_TRACE(captions.join(u',').toStdString());
        ASSERT_TRUE(mainSql->Execute("UPDATE a SET invoice_id = 0"));
        printer.printed.clear();
        TResultListView *view = searchBookings(captions);
        ASSERT_NE(view, nullptr);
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
        EXPECT_EQ(printer.printed,
                  (QList<Printed>{invoicePrint("/t/ahorn.odt", 10, 2), invoicePrint("/t/zweite.odt", 30, 5)}));
    }
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// Another workstation deletes booking 20, or invoices it first, after its invoice read it and before
// it claims it: the deleted booking is told once as deleted and gets no invoice; the one invoiced
// elsewhere keeps that invoice, printed, untold; the run invoices the others.
TEST_P(ListInvoicingForm, ABookingDeletedOrInvoicedElsewhereBeforeItsClaimIsToldApart)
{
    struct Case {
        const char *name;
        QString elsewhere;
        QStringList told;
        QList<Printed> printed;
        int invoices;
    };
    const Case cases[] = {
        {"deleted",
         QStringLiteral("DELETE FROM a WHERE assignment_id = 20"),
         QStringList{recordDeletedText(DBTables::AS)},
         {invoicePrint("/t/ahorn.odt", 10, 2), invoicePrint("/t/zweite.odt", 30, 5)},
         2},
        {"invoiced",
         QStringLiteral("UPDATE a SET invoice_id = 99 WHERE assignment_id = 20"),
         QStringList(),
         {invoicePrint("/t/ahorn.odt", 10, 2), invoicePrint("/t/global.odt", 20, 1),
          invoicePrint("/t/zweite.odt", 30, 5)},
         2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(mainSql->Execute(QStringLiteral("DELETE FROM a")));
        ASSERT_TRUE(mainSql->Execute(QStringLiteral("DELETE FROM ai")));
        for (const int booking : {10, 20, 30})
            book(booking, booking / 10);
        dialogs.clear();
        printer.printed.clear();
        TResultListView *view = searchBookings({"Buchungsnummer"});
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->topLevelItemCount(), 3);
        bool done = false;
        mainSql->OnSelectComplete = [&](KxSQL *, const QString &statement) {
            if (done || !statement.contains(QLatin1String("OLDBOOKING")) || !statement.contains(QLatin1String("=20)")))
                return;
            done = true;
            ErrorRecorder otherErrors;
            std::unique_ptr<KxSQL> other = connect(otherErrors);
            EXPECT_TRUE(other->Execute(c.elsewhere)) << otherErrors.told();
        };
        control<QCheckBox>("cbInvoicePrint")->setChecked(true);
        control<QPushButton>("RgDrucken")->click();
        mainSql->OnSelectComplete = nullptr;
        EXPECT_TRUE(done);
        EXPECT_EQ(messages(), c.told);
        EXPECT_EQ(printer.printed, c.printed);
        EXPECT_NE(invoiceOf(10), "0");
        EXPECT_NE(invoiceOf(30), "0");
        EXPECT_EQ(count("ai"), c.invoices);
    }
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// Another workstation deletes booking 20 while the list shows it: the run tells it once as
// deleted, as a deletion found at its claim, and invoices the others.
TEST_P(ListInvoicingForm, ABookingDeletedElsewhereWhileTheListShowsItIsToldAsDeleted)
{
    TResultListView *view = searchBookings({"Buchungsnummer"});
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->topLevelItemCount(), 3);
    ErrorRecorder otherErrors;
    std::unique_ptr<KxSQL> other = connect(otherErrors);
    ASSERT_TRUE(other->Execute(QStringLiteral("DELETE FROM a WHERE assignment_id = 20"))) << otherErrors.told();
    control<QCheckBox>("cbInvoicePrint")->setChecked(true);
    control<QPushButton>("RgDrucken")->click();
    EXPECT_EQ(messages(), QStringList{recordDeletedText(DBTables::AS)});
    EXPECT_EQ(printer.printed,
              (QList<Printed>{invoicePrint("/t/ahorn.odt", 10, 2), invoicePrint("/t/zweite.odt", 30, 5)}));
    EXPECT_EQ(count("ai"), 2);
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// The program's document manager on an office without a printer: the first invoice is made and
// shown unprinted, the user is told once, and the bookings after it get no number.
TEST_P(ListInvoicingForm, WithoutAPrinterTheFirstInvoiceIsShownAndTheLaterBookingsAreLeftAlone)
{
    createInvoiceTables();
    TAppGlobals globals;
    globals.initSQL(*mainSql);
    VarManager vars;
    RecordingOffice office;
    office.leaveOnlyTheStandInPrinter();
    DocManager documents(*mainSql, globals, vars, [&office] { return office.link(); });
    makeForm(documents);
    TResultListView *view = searchBookings({"Buchungsnummer"});
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->topLevelItemCount(), 3);
    control<QCheckBox>("cbInvoicePrint")->setChecked(true);
    control<QPushButton>("RgDrucken")->click();
    form.reset();

    const QString first = invoiceOf(10);
    ASSERT_NE(first, "0");
    EXPECT_EQ(invoiceOf(20), "0");
    EXPECT_EQ(invoiceOf(30), "0");
    EXPECT_EQ(count("ai"), 1);
    EXPECT_EQ(counters.drawn, QStringList({"AI", "AI_1"}));
    EXPECT_EQ(office.loaded().size(), 1);
    EXPECT_TRUE(office.shown());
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
    createInvoiceTables();
    ASSERT_NO_FATAL_FAILURE(bookForMarch());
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
        form.reset();
    }
    ASSERT_NE(invoiceOf(10), "0");
    EXPECT_EQ(unprintedBookings(), QStringList({"10", "20", "30"}));

    // Printed again, now with a printer.
    RecordingOffice withPrinter;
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
    createInvoiceTables();
    ASSERT_NO_FATAL_FAILURE(bookForMarch());
    TAppGlobals globals;
    globals.initSQL(*mainSql);
    VarManager vars;

    invoiceThroughTheForm(printer, "10", false);
    ASSERT_NE(invoiceOf(10), "0");
    EXPECT_TRUE(printer.printed.isEmpty());
    EXPECT_EQ(unprintedBookings(), QStringList({"10", "20", "30"})) << "made with printing unchecked";

    RecordingOffice noPrinter;
    noPrinter.leaveOnlyTheStandInPrinter();
    DocManager failing(*mainSql, globals, vars, [&noPrinter] { return noPrinter.link(); });
    invoiceThroughTheForm(failing, "20", true);
    ASSERT_NE(invoiceOf(20), "0");
    EXPECT_EQ(unprintedBookings(), QStringList({"10", "20", "30"})) << "its print failed";

    RecordingOffice ending;
    QStringList whilePrinting;
    ending.document->answerWith("print", [&](const RecordingDispatch::Invocation &) {
        whilePrinting = unprintedBookings();
        ending.tellJob();
        return RecordingOffice::gives({});
    });
    DocManager printing(*mainSql, globals, vars, [&ending] { return ending.link(); });
    invoiceThroughTheForm(printing, "30", true);
    ASSERT_NE(invoiceOf(30), "0");
    EXPECT_EQ(whilePrinting, QStringList({"10", "20", "30"})) << "its print has not returned";
    EXPECT_EQ(unprintedBookings(), QStringList({"10", "20"})) << "its print returned";

    RecordingOffice withPrinter;
    DocManager working(*mainSql, globals, vars, [&withPrinter] { return withPrinter.link(); });
    EXPECT_EQ(working.printInvoice("/t/ahorn.odt", 10, 1), DocumentOutcome::Done);
    EXPECT_EQ(working.printInvoice("/t/global.odt", 20, 1), DocumentOutcome::Done);
    EXPECT_EQ(unprintedBookings(), QStringList());

    // A later copy that fails leaves the invoice printed.
    dialogs.clear();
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
    for (int row = 0; row < view->topLevelItemCount(); ++row)
        view->topLevelItem(row)->setCheckState(0, Qt::Unchecked);
    control<QCheckBox>("cbInvoicePrint")->setChecked(true);
    {
        ShownWindows shown;
        control<QPushButton>("RgDrucken")->click();
        EXPECT_FALSE(shown.classes.contains("TTransferData")) << shown.classes.join(u',').toStdString();
    }
    EXPECT_EQ(messages(), QStringList{"Bitte markieren Sie mindestens eine Buchung in der Liste."});
    EXPECT_EQ(invoiceOf(10), "0");

    dialogs.clear();
    view->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QList<bool> whole;
    printer.whileMaking = [&whole] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *wait = qobject_cast<TTransferData *>(window); wait && wait->isVisible()) {
                keepPicture(onScreen(*wait), QStringLiteral("Datentransfer_Rechnungen"));
                whole << shownWhole(*wait);
            }
        }
    };
    control<QPushButton>("RgDrucken")->click();
    printer.whileMaking = nullptr;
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
    ASSERT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();

    // Printed again, the invoice is told as reprinted once the run is through.
    MessageMoments moments;
    DialogService::setInstance(&moments);
    control<QPushButton>("RgDrucken")->click();
    DialogService::setInstance(&dialogs);
    ASSERT_EQ(moments.moments.size(), 1) << moments.texts().join('\n').toStdString();
    const MessageMoments::Moment &result = moments.moments.front();
    keepPicture(result.screen, QStringLiteral("Rechnungen_Ergebnis"));
    EXPECT_EQ(result.text, ListInvoicingMessages::reprinted({10}));
    EXPECT_TRUE(result.shownWindows.contains("TSucheNew")) << result.shownWindows.join(u',').toStdString();
    EXPECT_FALSE(result.shownWindows.contains("TTransferData")) << result.shownWindows.join(u',').toStdString();
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

BRELVO_INSTANTIATE_ENGINE_TESTS(ListInvoicingForm);

} // namespace
