/*
 * Sets up two bookings for the report form's search tests and lets a test drive the form by widget
 * names and read back what it shows. SetUp writes the rows and installs the clock and the dialog
 * recorder but makes no form, so a test calls open before click, results or the helpers built on
 * them. A click then fills the result tabs, which shownList, marks and inFront inspect, while
 * invoiceOf looks in the database instead. The form is handed the fixture's database, printer and
 * counters, so it has to go before they do.
 */
#pragma once

#include "billing/BillingDatabaseTest.h"

#include "app/AppSortGroups.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "reports/ResultListView.h"
#include "reports/SearchResults.h"
#include "reports/SucheNew.h"
#include "support/DatabaseOutage.h"
#include "support/MiniTables.h"
#include "support/ProgramFolder.h"
#include "support/RecordingDocumentService.h"
#include "support/TestCompanies.h"

#include <QDateTimeEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

// The report form on bookings 10 and 20 arriving in March 2025, in a rental object with an invoice
// template; every message recorded, the documents by the given service.
class SearchWindowTest : public BillingDatabaseTest {
protected:
    void SetUp() override
    {
        BillingDatabaseTest::SetUp();
        // A skip or fatal failure in the base returns only from the base's SetUp, so it is asked
        // for here before the database is used.
        if (IsSkipped() || HasFailure())
            return;
        clock.setCivilSeconds(civilSecondsOf(QDate(2025, 3, 1)));
        Clock::setInstance(&clock);
        DialogService::setInstance(&dialogs);
        for (DBTable table : {DBTables::OW, DBTables::CU})
            createTable(table);
        groups.AddGroup(QStringLiteral("Alle"));
        insertRow(DBTables::RO, {{"N:ID", "1"},
                                 {"NAME", "Ahorn"},
                                 {"DOCUMENTS", miniTable({"NAME", "TYPE", "PFAD", "KOPIEN"},
                                                         {{"Rg", "Rechnung", "/t/ahorn.odt", "1"}})}});
        for (const int booking : {10, 20}) {
            // Booking 10 arrives on 5 March and leaves on the 8th, booking 20 stays from the 10th
            // to the 13th; both lie inside the period that open sets.
            const QDate arrival(2025, 3, booking / 2);
            insertRow(DBTables::AS, {{"N:ID", QString::number(booking)},
                                     {"N:RENTOBJECT", "1"},
                                     {"N:INVOICE_ID", "0"},
                                     {"TYPE", "1"},
                                     {"COMPANY_ID", "1"},
                                     {"N:START_DATE", QString::number(civilSecondsOf(arrival))},
                                     {"N:END_DATE", QString::number(civilSecondsOf(arrival.addDays(3)))},
                                     {"GUEST_DATA", QStringLiteral("Gast %1").arg(booking)},
                                     {"OWNER_DATA", QStringLiteral("Eigentümer %1").arg(booking)},
                                     {"RENTOBJECT_DATA", "Ahorn"},
                                     {"GROSS_TOTAL", workedBreakdown()}});
        }
    }

    void TearDown() override
    {
        // First, while the database, the clock and the dialog recorder are still in place for the
        // form's destructor.
        form.reset();
        DialogService::setInstance(nullptr);
        Clock::setInstance(nullptr);
        BillingDatabaseTest::TearDown();
    }

    template <typename T> T *control(const char *name) const
    {
        // A function with a return value cannot use ASSERT, so a miss is recorded and null
        // returned; the name and the class must both match a widget of the form.
        T *found = form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The page with the one column checked, listing March 2025.
    void open(int page, const QString &column)
    {
        // The printer is read here, so a test that wants another one sets it before calling open.
        ReportFormServices services{*mainSql, DBAdapter::getInstance(), groups, companies, true, printer};
        services.counters = &counters;
        form = std::make_unique<TSucheNew>(nullptr, services);
        form->setPageIndex(page);
        form->resize(900, 600);
        form->show();
        control<QTabWidget>("SuchDatum")->setCurrentWidget(control<QWidget>("Frei"));
        control<QDateTimeEdit>("Startdate")->setDateTime({QDate(2025, 3, 1), QTime(9, 0)});
        control<QDateTimeEdit>("Enddate")->setDateTime({QDate(2025, 3, 31), QTime(9, 0)});
        QListWidget &columns = *control<QListWidget>("CheckListBox1");
        // The other columns are unchecked too, so no check the form starts with adds a column. A
        // caption that is not in the list leaves none checked.
        for (int row = 0; row < columns.count(); ++row)
            columns.item(row)->setCheckState(columns.item(row)->text() == column ? Qt::Checked : Qt::Unchecked);
    }

    void click(const char *button) const { control<QPushButton>(button)->click(); }

    // The search fails in an outage, told once; nothing of it is shown.
    void failSearch(const char *button)
    {
        // Counted before the outage, so that a tab added by the failed search shows in the last
        // comparison.
        const int tabs = results().count();
        DatabaseOutage outage(*db, *mainSql);
        const QString told = outage.toldDuring([&] { click(button); });
        EXPECT_TRUE(outage.tells(told)) << told.toStdString();
        EXPECT_EQ(results().count(), tabs);
    }

    TSearchResults &results() const { return *control<TSearchResults>("SearchResults"); }
    TResultListView *shownList() const
    {
        // Null when the current tab holds no view or one of another class.
        return qobject_cast<TResultListView *>(results().tabView(results().currentIndex()));
    }

    // The list the user sees in the result area: the one under its middle.
    bool inFront(const TResultListView &view) const
    {
        // childAt gives the innermost widget at that point, often a part inside the list, hence
        // the ancestor test. It gives null where no child lies.
        QWidget *under = results().childAt(results().clientRect().center());
        return under && (under == &view || view.isAncestorOf(under));
    }

    // The marks of the shown list's bookings, in list order.
    QList<bool> marks() const
    {
        QList<bool> marked;
        const TResultListView *view = shownList();
        // Trailing rows are no bookings and are left out; without a list the result is empty.
        for (int row = 0; view && row < view->topLevelItemCount() - view->trailingRowCount(); ++row)
            marked << (view->topLevelItem(row)->checkState(0) == Qt::Checked);
        return marked;
    }

    QString invoiceOf(int booking)
    {
        return value(QStringLiteral("SELECT invoice_id FROM a WHERE assignment_id = %1").arg(booking));
    }

    ScopedProgramFolder folder;
    ManualClock clock;
    ScriptedCounters counters;
    CompanyRecords companies = companiesWithIds({"1"});
    RecordingDialogService dialogs;
    RecordingDocumentService defaultPrinter;
    IDocumentService *printer = &defaultPrinter;
    TAppSortGroups groups;
    // Declared last, so it is destroyed before the members it was given pointers to, even where
    // TearDown did not reset it.
    std::unique_ptr<TSucheNew> form;
};
