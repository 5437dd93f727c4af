/*
 * Tests the list of arrivals and departures at two levels: the SQL conditions as plain text, and
 * the search form itself, filled in and run on a small set of bookings. The fixture opens the
 * form, sets its controls and clicks the search button, then reads the resulting tabs back as
 * texts. Tabs pile up over the searches of one form, and their running number is part of the
 * captions and of the document group names the tests look up. The last suite repeats the searches
 * with the indexes in place and inspects the query plans of the recorded statements.
 */
#include "reports/ReportFormOnDatabase.h"

#include "app/AppSortGroups.h"
#include "app/CompanyRecords.h"
#include "db/SearchIndexes.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "reports/ArrivalDepartureConditions.h"
#include "reports/ReportListFixture.h"
#include "reports/ResultListView.h"
#include "reports/SearchResults.h"
#include "reports/SucheNew.h"
#include "support/ProgramFolder.h"
#include "support/QueryPlans.h"
#include "support/RecordingDocumentService.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QListWidget>
#include <QPushButton>
#include <memory>

namespace {

// The fixture's check function matches these by text, so their order has no effect on a search.
const QStringList BookingTypes{"Buchungen", "Reservierungen", "Kontingente", "Stornierungen", "Sperrungen"};

TEST(ArrivalDepartureConditions, TheCheckedTypesAreTakenTheOthersExcludedInListOrder)
{
    // The order is that of the list's rows, not of the numbers: the fourth row stands for type 5
    // and the fifth for type 4.
    const QString all = " AND (a.type_val = '1' OR a.type_val = '2' OR a.type_val = '3' OR a.type_val = '5' OR "
                        "a.type_val = '4')";
    // Joined with AND, since a booking must differ from each unchecked type; with OR, any booking
    // would differ from at least one of them and pass.
    const QString none = " AND (a.type_val != '1' AND a.type_val != '2' AND a.type_val != '3' AND a.type_val != '5' "
                         "AND a.type_val != '4')";
    const struct {
        const char *name;
        QList<bool> checked;
        QString inclusion;
        QString exclusion;
    } cases[] = {
        {"all", {true, true, true, true, true}, all, ""},
        {"none", {false, false, false, false, false}, "", none},
        {"only bookings",
         {true, false, false, false, false},
         " AND (a.type_val = '1')",
         " AND (a.type_val != '2' AND a.type_val != '3' AND a.type_val != '5' AND a.type_val != '4')"},
        {"cancellations and blocks",
         {false, false, false, true, true},
         " AND (a.type_val = '5' OR a.type_val = '4')",
         " AND (a.type_val != '1' AND a.type_val != '2' AND a.type_val != '3')"},
    };
    // When all types are checked the exclusion is empty, and when none is the inclusion is, with
    // no empty brackets left over to break the statement.
    for (const auto &c : cases) {
        const ArrivalDepartureConditions::TypeTexts texts =
            ArrivalDepartureConditions::typeTexts("a.type_val", c.checked);
        EXPECT_EQ(texts.inclusion, c.inclusion) << c.name;
        EXPECT_EQ(texts.exclusion, c.exclusion) << c.name;
    }
    // Both limits belong to the period. The brackets hold the OR together, so that an AND
    // condition put behind it applies to arrivals and departures alike.
    EXPECT_EQ(ArrivalDepartureConditions::arrivingOrDeparting("a.start_date", "a.end_date", "10", "20"),
              " WHERE (a.start_date >= 10 AND a.start_date <= 20 OR a.end_date >= 10 AND a.end_date <= 20)");
    EXPECT_EQ(ArrivalDepartureConditions::within("a.end_date", "10", "20"),
              " WHERE (a.end_date >= 10 AND a.end_date <= 20)");
}

// The page "An / Abreise" on a database of one engine, in March 2025: booking 1 spans the month,
// 2 arrives and departs in it, 3 (a reservation) arrives in it, 4 departs in it.
class ArrivalDepartureList : public WithReportForm<ReportListTest> {
protected:
    void SetUp() override
    {
        WithReportForm::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::OW);
        // No booking starts or ends on this day, so the expected rows depend on the period that
        // open enters, not on today.
        clock.setCivilSeconds(civilSecondsOf(QDate(2025, 4, 15), QTime(10, 0)));
        groups.AddGroup(QStringLiteral("Alle"));
        groups.AddGroup(QStringLiteral("Strand"));
        // Id 3 is the object of bookings 1, 2 and 4. Booking 3 is on object 5, so it drops out
        // once the group Strand is chosen.
        auto beach = std::make_unique<TAppItem>();
        beach->id = QStringLiteral("3");
        groups.AddItem(QStringLiteral("Strand"), QStringLiteral("Düne"), std::move(beach));
        companies.add({});
        // Neither end lies in March, so no list may show this booking although it occupies the
        // whole month.
        booking(1, "1", {2, 25}, {4, 5}, 3);
        booking(2, "1", {3, 10}, {3, 17}, 3);
        booking(3, "2", {3, 28}, {4, 4}, 5);
        booking(4, "1", {2, 27}, {3, 3}, 3);
    }

    // Month first: {2, 25} is 25 February. The year 2025 is added by the booking function.
    struct Day {
        int month;
        int day;
    };

    void booking(int id, const char *type, Day start, Day end, int object)
    {
        insertBooking(id, {{"TYPE", type},
                           {"N:START_DATE", seconds(2025, start.month, start.day)},
                           {"N:END_DATE", seconds(2025, end.month, end.day)},
                           {"N:RENTOBJECT", QString::number(object)}});
    }

    // Makes a new form on each call, with the period set to March 2025, so a test can go through
    // plain and extended in a loop.
    void open(bool extended)
    {
        form = std::make_unique<TSucheNew>(
            nullptr, ReportFormServices{*mainSql, DBAdapter::getInstance(), groups, companies, extended, &documents});
        form->setPageIndex(0);
        form->show();
        control<QDateTimeEdit>("Startdate")->setDate(QDate(2025, 3, 1));
        control<QDateTimeEdit>("Enddate")->setDate(QDate(2025, 3, 31));
        // With this as the one checked column, the first text of each result row is the booking
        // number, which bookingsOfTab relies on. Sorting by it as well makes the expected order
        // fixed.
        check("CheckListBox1", {"Buchungsnummer"});
        QComboBox *order = control<QComboBox>("cbOrderBy1");
        order->setCurrentIndex(order->findText("Buchungsnummer"));
    }

    // Sets each row either way, so whatever was checked before and is not named becomes unchecked;
    // an empty list clears the box. A text that matches no row is ignored.
    void check(const char *name, const QStringList &texts) const
    {
        QListWidget *list = control<QListWidget>(name);
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setCheckState(texts.contains(list->item(row)->text()) ? Qt::Checked : Qt::Unchecked);
    }

    void chooseView(int index) const { control<QComboBox>("cbAnsicht")->setCurrentIndex(index); }

    TSearchResults &results() const { return *control<TSearchResults>("SearchResults"); }

    QStringList tabTexts() const
    {
        QStringList texts;
        for (int tab = 0; tab < results().count(); ++tab)
            texts << results().tabText(tab);
        return texts;
    }

    QStringList bookingsOfTab(int tab) const
    {
        QStringList ids;
        const auto *view = qobject_cast<const TResultListView *>(results().tabView(tab));
        // A tab without a result list gives a text that equals no booking number, so the
        // comparison fails readably instead of a null view being used.
        if (!view)
            return {"no list"};
        for (int row = 0; row < view->topLevelItemCount(); ++row)
            ids << view->topLevelItem(row)->text(0);
        return ids;
    }

    void search() const { control<QPushButton>("Button1")->click(); }

    TAppSortGroups groups;
    CompanyRecords companies;
    ScopedProgramFolder folder;
};

TEST_P(ArrivalDepartureList, TheMixedViewListsEachArrivalOrDepartureOnce)
{
    open(false);
    // The last case checks no type at all: the search still adds a tab, but one without rows.
    const struct {
        QStringList types;
        QStringList bookings;
    } cases[] = {
        {{"Buchungen"}, {"2", "4"}},
        {BookingTypes, {"2", "3", "4"}},
        {{"Reservierungen"}, {"3"}},
        {{}, {}},
    };
    // The cases share one form, so this is both the index of the newest tab and the number in its
    // caption.
    int tab = 0;
    for (const auto &c : cases) {
        check("CheckListBox2", c.types);
        search();
        ASSERT_EQ(results().count(), tab + 1) << c.types.join(u',').toStdString();
        EXPECT_EQ(results().tabText(tab), QStringLiteral("An / Abreise (%1)   [X]").arg(tab));
        EXPECT_EQ(bookingsOfTab(tab), c.bookings) << c.types.join(u',').toStdString();
        ++tab;
    }
    // With an apartment group the filter stands twice in the statement; the rows are those of the group.
    check("CheckListBox2", BookingTypes);
    QComboBox *group = control<QComboBox>("cbAppartmentGroup");
    group->setCurrentIndex(group->findText("Strand"));
    search();
    ASSERT_EQ(results().count(), tab + 1);
    EXPECT_EQ(bookingsOfTab(tab), (QStringList{"2", "4"}));

    // The group is named like the tab, number included, but without the [X] at the end of the
    // caption.
    auto &variables = documents.groups["An / Abreise (0)"];
    EXPECT_EQ(variables["SEARCH.TITLE"], QStringList{"An- und Abreise"});
    EXPECT_EQ(variables["SEARCH.TYPE"], QStringList{"S:An-/Abreise"});
    expectNoErrors();
}

TEST_P(ArrivalDepartureList, TheSplitViewListsArrivalsThenDepartures)
{
    open(false);
    chooseView(1);
    check("CheckListBox2", {"Buchungen", "Reservierungen"});
    search();
    // One search adds both tabs, and they take successive numbers from the same count.
    EXPECT_EQ(tabTexts(), (QStringList{"Anreise (0)   [X]", "Abreise (1)   [X]"}));
    // Booking 2 stands in both lists, as it arrives on 10 March and departs on 17 March. Booking 3
    // departs on 4 April and booking 4 arrived on 27 February, so each of them stands in one list
    // only.
    EXPECT_EQ(bookingsOfTab(0), (QStringList{"2", "3"}));
    EXPECT_EQ(bookingsOfTab(1), (QStringList{"2", "4"}));
    EXPECT_EQ(documents.groups["Anreise (0)"]["SEARCH.TITLE"], QStringList{"Anreise"});
    EXPECT_EQ(documents.groups["Anreise (0)"]["SEARCH.TYPE"], QStringList{"S:Anreise"});
    EXPECT_EQ(documents.groups["Abreise (1)"]["SEARCH.TITLE"], QStringList{"Abreise"});
    EXPECT_EQ(documents.groups["Abreise (1)"]["SEARCH.TYPE"], QStringList{"S:Abreise"});
    expectNoErrors();
}

TEST_P(ArrivalDepartureList, TheExtendedListIsBuiltOnceMixedAndTwiceSplit)
{
    open(true);
    check("CheckListBox2", BookingTypes);
    search();
    EXPECT_EQ(tabTexts(), QStringList{"An / Abreise (0)   [X]"});
    EXPECT_EQ(documents.groups["An / Abreise (0)"]["SEARCH.TYPE"], QStringList{"S:An-/Abreise"});
    chooseView(1);
    search();
    // The mixed tab of the first search stays open, so the split pair is numbered 1 and 2.
    EXPECT_EQ(tabTexts(), (QStringList{"An / Abreise (0)   [X]", "Anreise (1)   [X]", "Abreise (2)   [X]"}));
    EXPECT_EQ(documents.groups["Anreise (1)"]["SEARCH.TYPE"], QStringList{"S:Anreise"});
    EXPECT_EQ(documents.groups["Abreise (2)"]["SEARCH.TYPE"], QStringList{"S:Abreise"});
    expectNoErrors();
}

TEST_P(ArrivalDepartureList, WithoutACheckedColumnNoListIsMadeAndAColumnIsAskedFor)
{
    for (const bool extended : {false, true}) {
        open(extended);
        // The recorder outlives the form, so without this the second round would still count the
        // request of the first.
        dialogs.clear();
        // Takes back the column that open checked.
        check("CheckListBox1", {});
        check("CheckListBox2", BookingTypes);
        search();
        EXPECT_EQ(results().count(), 0) << extended;
        ASSERT_EQ(dialogs.requests().size(), 1) << extended;
        EXPECT_EQ(dialogs.requests().at(0).text, "Bitte wählen Sie mindestens eine Spalte aus.");
    }
    expectNoErrors();
}

BRELVO_INSTANTIATE_ENGINE_TESTS(ArrivalDepartureList);

// With the program's indexes, which SQLite plans by alone: the lists read the bookings arriving or
// departing in the period from around it instead of the whole table, on both roads and views.
class ArrivalDeparturePlans : public ArrivalDepartureList {};

// The derived class takes over the fixture only; GoogleTest registers the base's cases under the
// base's suite, so they do not run again here.
TEST_P(ArrivalDeparturePlans, TheListsSearchTheBookingsThroughAnIndex)
{
    // Has to come before the searches, or their plans would be made without these indexes.
    SearchIndexes::createMissing(*mainSql, DBAdapter::getInstance());
    // The objects, so that the extended list also looks for their next arrivals.
    for (const char *id : {"3", "5"})
        insertRow(DBTables::RO, {{"N:ID", id}, {"NAME", QStringLiteral("Haus ") + id}});
    const QString bookings = DBAdapter::getInstance().getTableName(DBTables::AS);
    for (const bool extended : {false, true}) {
        // View 0 is the mixed list and view 1 the split one, which makes four rounds with plain
        // and extended.
        for (const int view : {0, 1}) {
            SCOPED_TRACE(extended ? "extended" : "plain");
            SCOPED_TRACE(view);
            open(extended);
            check("CheckListBox2", BookingTypes);
            chooseView(view);
            QStringList statements;
            const auto record = [&statements](KxSQL *, const QString &text) { statements << text; };
            // The same recorder serves both hooks, so that statements reported by either one are
            // collected.
            mainSql->OnSelectComplete = record;
            mainSql->OnQueryComplete = record;
            search();
            // The recorder refers to the local list of this round, so it must be taken off before
            // that list goes out of scope.
            mainSql->OnSelectComplete = nullptr;
            mainSql->OnQueryComplete = nullptr;
            // Without this a search that ran no statement would pass, as the loop below would have
            // nothing to look at.
            ASSERT_FALSE(statements.isEmpty());
            for (const QString &statement : std::as_const(statements))
                EXPECT_EQ(planScans(*mainSql, statement, bookings), QStringList()) << statement.toStdString();
        }
    }
    expectNoErrors();
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(ArrivalDeparturePlans, TestDatabase::SQLite);

} // namespace
