/*
 * Drives the report form like a user would: it stores guests and three stays, sets the period,
 * ticks boxes, presses search buttons and reads back the tab that became active. Each successful
 * search adds a tab whose number continues from the one before, so the order of the searches is
 * part of the expected titles. What a search hands to the documents is read from the recording
 * service, under the tab title without its closing mark. The stays cross both ends of the period,
 * which is what makes the expected counts differ between the statistics.
 */
#include "app/CompanyRecords.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "reports/CountedListFixture.h"
#include "reports/ReportFormOnDatabase.h"
#include "reports/ResultListView.h"
#include "reports/SearchResults.h"
#include "reports/SucheNew.h"
#include "support/ProgramFolder.h"
#include "support/RecordingDocumentService.h"
#include "widgets/WidgetPictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

namespace {

// Positions of the pages in the form's tab control, counted from zero. Moving or inserting a page
// there shifts them.
constexpr int PersonsPerDayPage = 5;
constexpr int LodgingPage = 6;
constexpr int ServicesPage = 8;

// The statistics pages of the report form on an SQLite database, over March 2025.
class CountedListsForm : public WithReportForm<CountedListTest> {
protected:
    void SetUp() override
    {
        WithReportForm::SetUp();
        // A skip or failure in the base set-up ends just that function, so it has to be asked for
        // here before the database is used.
        if (IsSkipped() || HasFailure())
            return;
        // A fixed time inside the period keeps the form independent of the day the tests run.
        clock.setCivilSeconds(civilSecondsOf(QDate(2025, 3, 15), QTime(10, 0)));
        sortGroups.AddGroup(QStringLiteral("Alle"));
        insertRow(DBTables::CU, {{"N:ID", "1"}, {"COUNTRY", "Deutschland"}});
        insertRow(DBTables::CU, {{"N:ID", "2"}, {"COUNTRY", "Niederlande"}});
        // Bookings 1 and 2 carry the same services, so the services list shows by its counts
        // whether one or both were taken: 2 or 4 of the first article.
        const QString services =
            miniTable({"COUNT", "DESCRIPTION", "DATE", "CHUNKS", "MWST", "SINGLE_PRICE", "FULL_PRICE"},
                      {{"2", "Brötchen", "", "Stück", "7", "0,50", "1,00"},
                       {"1", "Endreinigung", "", "Pauschal", "19", "45,00", "45,00"}});
        // Arrives before the period and leaves on the day the next booking of the same object
        // arrives.
        stay(1, {2, 28}, {3, 3}, {{"Erwachsene", "2"}}, "1", "400,00", services);
        stay(2, {3, 3}, {3, 8}, {{"Erwachsene", "1"}, {"Kinder", "1"}}, "1", "250,50", services);
        // Arrives inside the period and leaves after it, for the second guest and without
        // services.
        stay(3, {3, 29}, {4, 4}, {{"Erwachsene", "3"}}, "2", "600,00", QString(), "2");
        form = std::make_unique<TSucheNew>(
            nullptr, ReportFormServices{*mainSql, DBAdapter::getInstance(), sortGroups, companies, true, &documents});
        form->setPageIndex(PersonsPerDayPage);
        form->show();
        // Both dates are set at midnight, so the period ends at the start of 31 March.
        control<QDateTimeEdit>("Startdate")->setDateTime(QDateTime(QDate(2025, 3, 1), QTime(0, 0)));
        control<QDateTimeEdit>("Enddate")->setDateTime(QDateTime(QDate(2025, 3, 31), QTime(0, 0)));
    }

    // Start and end are pairs of month and day in 2025, in that order: {2, 28} is 28 February.
    void stay(int id, std::pair<int, int> start, std::pair<int, int> end, const QList<QStringList> &types,
              const QString &object, const QString &ownerAmount, const QString &services,
              const QString &guest = QStringLiteral("1"))
    {
        insertBooking(id, {{"TYPE", "1"},
                           {"N:START_DATE", dayStart(2025, start.first, start.second)},
                           {"N:END_DATE", dayStart(2025, end.first, end.second)},
                           {"N:RENTOBJECT", object},
                           {"N:CUSTOMER", guest},
                           {"OW_AMOUNT", ownerAmount},
                           {"PERSONS", personsText(types)},
                           {"SERVICES", services}});
    }

    // The page is changed first and the rows are counted afterwards, so the check marks go to the
    // columns listed for the new page.
    void showPage(int page, bool checkAll)
    {
        control<QTabWidget>("PageControl1")->setCurrentIndex(page);
        QListWidget &columns = *control<QListWidget>("CheckListBox1");
        for (int row = 0; row < columns.count(); ++row)
            columns.item(row)->setCheckState(checkAll ? Qt::Checked : Qt::Unchecked);
    }

    TSearchResults &results() const { return *control<TSearchResults>("SearchResults"); }

    // The active result's rows, each as its cells joined by " | ".
    QStringList activeLines() const
    {
        // A tab holding another kind of view gives an empty list, so the comparison fails instead
        // of a null pointer being read.
        const auto *view = qobject_cast<TResultListView *>(results().tabView(results().currentIndex()));
        return view ? linesOf(view->table()) : QStringList{};
    }

    QString activeTitle() const { return results().tabText(results().currentIndex()); }

    ScopedProgramFolder folder;
    TAppSortGroups sortGroups;
    CompanyRecords companies;
};

TEST_P(CountedListsForm, CountsPersonsServicesAndLodgingsAsNewResultTabs)
{
    form->resize(1130, 650);
    control<QCheckBox>("cbPersonenprotagBuchungen")->setChecked(true);
    control<QCheckBox>("cbPersonenprotagAnreisen")->setChecked(true);
    // The page is already open from the set-up, so the columns keep the check marks the form gave
    // them.
    control<QPushButton>("Button8")->click();
    EXPECT_EQ(activeTitle(), "Personen pro Tag (0)   [X]");
    // Arrival and departure days both count. On 3 March booking 1 leaves with 2 adults and booking
    // 2 arrives with 1 adult and 1 child, which gives 3, 1 and 4. The 8th, booking 2's day of
    // departure, still has its line.
    EXPECT_EQ(activeLines(), (QStringList{"01.03.2025 | 2 | 0 | 2", "02.03.2025 | 2 | 0 | 2", "03.03.2025 | 3 | 1 | 4",
                                          "04.03.2025 | 1 | 1 | 2", "05.03.2025 | 1 | 1 | 2", "06.03.2025 | 1 | 1 | 2",
                                          "07.03.2025 | 1 | 1 | 2", "08.03.2025 | 1 | 1 | 2"}));
    keepPicture(pictureOf(*form), QStringLiteral("SucheNew_personsPerDay"));
    auto &persons = documents.groups["Personen pro Tag (0)"];
    EXPECT_EQ(persons["SEARCH.TITLE"], QStringList{"Personen pro Tag"});
    EXPECT_EQ(persons["SEARCH.TYPE"], QStringList{"S:Personen pro Tag"});
    EXPECT_EQ(persons["SEARCH.FROM"], QStringList{"01.03.2025"});
    EXPECT_EQ(persons["SEARCH.TO"], QStringList{"31.03.2025"});

    showPage(ServicesPage, true);
    control<QCheckBox>("cbLeistungslisteAdd")->setChecked(true);
    // Without a selected date basis the list goes by arrival: the first booking arrived in February.
    control<QComboBox>("cbLeistungslisteBezogenAuf")->setCurrentIndex(-1);
    control<QPushButton>("Button9")->click();
    EXPECT_EQ(activeTitle(), "Leistungsliste (1)   [X]");
    // Booking 2 alone supplies these rows, hence 2 and 1 rather than 4 and 2. Booking 3 arrives in
    // the period too but has no services.
    EXPECT_EQ(activeLines(),
              (QStringList{"Brötchen | Stück | 0,50 | 2 | 1,00", "Endreinigung | Pauschal | 45,00 | 1 | 45,00"}));
    keepPicture(pictureOf(*form), QStringLiteral("SucheNew_servicesList"));
    EXPECT_EQ(documents.groups["Leistungsliste (1)"]["SEARCH.TYPE"], QStringList{"S:Leistungsliste"});

    showPage(LodgingPage, true);
    control<QPushButton>("Button11")->click();
    EXPECT_EQ(activeTitle(), "Beherbergungsstatistik (2)   [X]");
    // The view keeps the rows as the statistic built them: the sum row alone has the rooms' cell.
    EXPECT_EQ(activeLines(), (QStringList{"Deutschland | 2 | 16 | 650,50", "Niederlande | 3 | 6 | 600,00", "", "",
                                          "Summe: | 5 | 22 | 1250,50 | Belegte Zimmertage: 11"}));
    keepPicture(pictureOf(*form), QStringLiteral("SucheNew_lodgingStatistics"));
    const QString group = QStringLiteral("Beherbergungsstatistik (2)");
    EXPECT_EQ(documents.groups[group]["SEARCH.TYPE"], QStringList{"S:Beherbergungsstatistik"});

    // The TYPE equals the SEARCH.TYPE of the active result, which ties this document to the
    // lodging statistics when printing.
    insertRow(
        DBTables::DC,
        {{"NAME", "Statistik"}, {"TYPE", "S:Beherbergungsstatistik"}, {"PATH", "/vorlagen/bhs.odt"}, {"COPYS", "1"}});
    control<QPushButton>("btnPrint")->click();
    ASSERT_EQ(documents.printed.size(), 1);
    EXPECT_EQ(documents.printed[0].subject, group);
    EXPECT_EQ(documents.groups[group]["SLODG.FULL_ARRIVAL"], QStringList{"5"});
    EXPECT_EQ(documents.groups[group]["SLODG.FULL_STAYS"], QStringList{"22"});
    EXPECT_EQ(documents.groups[group]["SLODG.FULL_EGT_AMOUNT"], QStringList{"1250,50"});
    EXPECT_EQ(documents.groups[group]["SLODG.FULL_ROOMS"], QStringList{"11"});
    EXPECT_EQ(documents.groups[group]["SLODG.SUM_COUNTRY"], QStringList{"Summe:"});

    // One tab for each of the three searches; printing added none.
    EXPECT_EQ(results().count(), 3);
}

// With no column checked, a search must neither open a tab nor leave values for a document.
TEST_P(CountedListsForm, SearchesNothingWithoutACheckedColumn)
{
    showPage(ServicesPage, false);
    control<QPushButton>("Button9")->click();
    showPage(LodgingPage, false);
    control<QPushButton>("Button11")->click();
    EXPECT_EQ(results().count(), 0);
    EXPECT_TRUE(documents.groups.empty());
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(CountedListsForm, TestDatabase::SQLite);

} // namespace
