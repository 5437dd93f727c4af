/*
 * Drives the report form's searches for free periods and for occupancy by its widgets and checks
 * the lists, the tab captions, the printed variables and the state of the form during a run. SetUp
 * fills the database with two objects and one stay in each and makes the form, so a test starts
 * with open, checks columns, then clicks the page's search button. Each search that succeeds adds
 * a result tab; activeView reads the current one, and variable reads what went to the recording
 * document service under that tab's name.
 */
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "reports/ReportFormOnDatabase.h"
#include "reports/ReportStatisticsFixture.h"
#include "reports/ResultListView.h"
#include "reports/SearchResults.h"
#include "reports/SucheNew.h"
#include "support/ProgramFolder.h"
#include "support/RecordingDocumentService.h"
#include "widgets/WidgetPictures.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int FreePeriodsPage = 4;
constexpr int OccupancyPage = 9;

int64_t march(int dayOfMonth)
{
    return civilSecondsOf(QDate(2025, 3, dayOfMonth));
}

// The report form on a database with two objects in March 2025, printing into a recording
// document service.
class StatisticsForm : public WithReportForm<ReportStatisticsTest> {
protected:
    void SetUp() override
    {
        WithReportForm::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        groups.AddGroup(QStringLiteral("Alle"));
        addPriceClass(7, "Tag", "0");
        // The third argument is the number of persons the object holds; the expected occupancy by
        // persons is measured against it.
        addObject(1, "Düne", "4", priceClasses({{"7", "1", "1", "7"}}));
        addObject(2, "Möwennest", "2", priceClasses({{"7", "1", "1", "7"}}));
        // The second figure is the kind of entry: kind 1 counts under Buchungen, kind 2 does not,
        // but both take the object out of the free periods.
        addEntry({1, 1, march(3), march(10), persons({{"Erwachsene", "2"}})});
        addEntry({2, 2, march(5), march(20), persons({{"Erwachsene", "1"}, {"Kind", "1"}})});
        // Made last, when the rows are written; a test that calls open twice works on this same
        // form.
        form = std::make_unique<TSucheNew>(nullptr, ReportFormServices{*mainSql, DBAdapter::getInstance(), groups,
                                                                       companies, true, &documents, globals.get()});
    }

    void open(int page)
    {
        form->setPageIndex(page);
        form->resize(1100, 560);
        form->show();
        control<QDateTimeEdit>("Startdate")->setDate(QDate(2025, 3, 1));
        control<QDateTimeEdit>("Enddate")->setDate(QDate(2025, 3, 31));
    }

    void checkColumns(const QStringList &captions) const
    {
        // Adds to the checks already set and unchecks nothing. The ASSERT ends only this helper,
        // so after a wrong caption the test goes on with fewer columns.
        for (const QString &caption : captions) {
            const QList<QListWidgetItem *> items =
                control<QListWidget>("CheckListBox1")->findItems(caption, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1) << caption.toStdString();
            items.first()->setCheckState(Qt::Checked);
        }
    }

    void sortBy(const QString &first, const QString &direction) const
    {
        // findText gives -1 for an unknown text, which clears the choice instead of failing here.
        control<QComboBox>("cbOrderBy1")->setCurrentIndex(control<QComboBox>("cbOrderBy1")->findText(first));
        control<QComboBox>("cbASCDESC")->setCurrentIndex(control<QComboBox>("cbASCDESC")->findText(direction));
    }

    TResultListView *activeView() const
    {
        const TSearchResults &results = *control<TSearchResults>("SearchResults");
        return qobject_cast<TResultListView *>(results.tabView(results.currentIndex()));
    }

    int tabCount() const { return control<TSearchResults>("SearchResults")->count(); }

    static QList<QStringList> shown(const TResultListView &view)
    {
        QList<QStringList> rows;
        // Takes every top-level row and every column in the order the view has them, so a
        // comparison also covers the sorting and surplus columns.
        for (int row = 0; row < view.topLevelItemCount(); ++row) {
            QStringList texts;
            for (int column = 0; column < view.columnCount(); ++column)
                texts << view.topLevelItem(row)->text(column);
            rows << texts;
        }
        return rows;
    }

    QStringList variable(const QString &group, const QString &name) { return documents.groups[group][name]; }

    ScopedProgramFolder folder;
};

TEST_P(StatisticsForm, WithoutACheckedColumnNeitherSearchMakesAListButAsksForAColumn)
{
    open(FreePeriodsPage);
    control<QPushButton>("Button5")->click();
    EXPECT_EQ(tabCount(), 0);
    // Called directly, so that the handler for a page change has run before the second page is
    // opened.
    form->PageControl1Change();
    open(OccupancyPage);
    control<QPushButton>("Button10")->click();
    EXPECT_EQ(tabCount(), 0);
    QStringList asked;
    for (const DialogRequest &request : dialogs.requests())
        asked << request.text;
    // One message for each of the two clicks, and no variable handed to the documents.
    EXPECT_EQ(asked, QStringList(2, "Bitte wählen Sie mindestens eine Spalte aus."));
    EXPECT_TRUE(documents.groups.empty());
}

TEST_P(StatisticsForm, FreePeriodsBecomeATabOfTheirOwnInObjectOrder)
{
    open(FreePeriodsPage);
    checkColumns({"Vermietobjekt", "Anreise", "Abreise", "Tage", "Preis"});
    control<QPushButton>("Button5")->click();
    ASSERT_EQ(tabCount(), 1);
    EXPECT_EQ(control<TSearchResults>("SearchResults")->tabText(0), "Freie Zeiträume (0)   [X]");
    const TResultListView *view = activeView();
    ASSERT_NE(view, nullptr);
    const QString price = QStringLiteral("Tagespreis ->(85,00)");
    // Gaps run from the start of the period to the arrival and from the departure to its end. Düne
    // is taken from the 3rd to the 10th, which leaves 3 - 1 = 2 and 31 - 10 = 21 days.
    EXPECT_EQ(shown(*view), (QList<QStringList>{{"Düne", "01.03.2025", "03.03.2025", "2", price},
                                                {"Düne", "10.03.2025", "31.03.2025", "21", price},
                                                {"Möwennest", "01.03.2025", "05.03.2025", "4", price},
                                                {"Möwennest", "20.03.2025", "31.03.2025", "11", price}}));
    // The figure in brackets is the index of the tab, not a number of rows; four rows are shown
    // here.
    const QString group = QStringLiteral("Freie Zeiträume (0)");
    EXPECT_EQ(variable(group, "SEARCH.TITLE"), QStringList{"Freie Zeiträume suchen"});
    EXPECT_EQ(variable(group, "SEARCH.TYPE"), QStringList{"S:Freie Zeiträume"});
    EXPECT_EQ(variable(group, "SEARCH.FROM"), QStringList{"01.03.2025"});
}

// Four checked captions give six cells, because Personen takes a column for each person type and
// one for their sum. The period has 30 nights, so Düne with 4 places offers 120 and 14 of them
// make 11,67 %, while Möwennest with 2 places offers 60 and 30 of them make 50,00 %.
TEST_P(StatisticsForm, OccupancyIsSortedOnceByTheChoicesAndPrintsItsPersonTypes)
{
    open(OccupancyPage);
    checkColumns({"Vermietobjekt", "Buchungen", "Personen", "pers. Auslastung"});
    sortBy("Personen", "absteigend");
    control<QPushButton>("Button10")->click();
    const TResultListView *view = activeView();
    ASSERT_NE(view, nullptr);
    // Düne: 7 nights × 2; Möwennest: 15 nights × (1 + 1).
    EXPECT_EQ(shown(*view), (QList<QStringList>{{"Möwennest", "0", "15", "15", "30", "50,00 %"},
                                                {"Düne", "7", "14", "0", "14", "11,67 %"}}));
    sortBy("Personen", "aufsteigend");
    control<QPushButton>("reSortList")->click();
    // The same view pointer is read again: the button sorts the list in place and opens no new
    // tab.
    EXPECT_EQ(view->topLevelItem(0)->text(0), "Düne");

    // The type has to equal the SEARCH.TYPE of the list, as checked below. It is spelled
    // differently from the tab's name, so the two texts cannot be swapped.
    insertRow(DBTables::DC, {{"NAME", "Auslastung"}, {"TYPE", "S:Appartementauslastung"}, {"PATH", "/v/a.odt"}});
    control<QPushButton>("btnPrint")->click();
    ASSERT_EQ(documents.printed.size(), 1);
    const QString group = QStringLiteral("Appartmentauslastung (0)");
    EXPECT_EQ(documents.printed[0].subject, group);
    EXPECT_EQ(variable(group, "SEARCH.TYPE"), QStringList{"S:Appartementauslastung"});
    EXPECT_EQ(variable(group, "SEARCH.TITLE"), QStringList{"Appartementauslastung"});
    // The values follow the order now shown, ascending since the second sort. PERSON1 holds the
    // adults and PERSON2 the children: 15 nights with one of each give 15 and 15 for Möwennest.
    EXPECT_EQ(variable(group, "SROEF.RENTOBJECT"), (QStringList{"Düne", "Möwennest"}));
    EXPECT_EQ(variable(group, "SROEF.PERSON1"), (QStringList{"14", "15"}));
    EXPECT_EQ(variable(group, "SROEF.PERSON2"), (QStringList{"0", "15"}));
    EXPECT_EQ(variable(group, "SROEF.PERSON_COUNT"), (QStringList{"14", "30"}));
    EXPECT_EQ(variable(group, "SROEF.PERSON_EFFICIENCY"), (QStringList{"11,67 %", "50,00 %"}));
}

TEST_P(StatisticsForm, TheFormTakesNoInputWhileTheOccupancyLetsEventsThrough)
{
    open(OccupancyPage);
    checkColumns({"Vermietobjekt"});
    QList<bool> enabledDuringRun;
    // Zero delay still waits for event handling. The click below returns only when the search is
    // over, so this runs in the middle of it if the search lets events through; otherwise the list
    // stays empty and the comparison fails.
    QTimer::singleShot(0, form.get(), [this, &enabledDuringRun] {
        for (const char *name : {"Button10", "Button5", "btnClose"})
            enabledDuringRun << control<QWidget>(name)->isEnabled();
        enabledDuringRun << control<QWidget>("PageControl1")->isEnabled()
                         << control<QWidget>("SearchResults")->isEnabled();
        // The close box meanwhile does not end the form.
        form->reject();
    });
    control<QPushButton>("Button10")->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(enabledDuringRun, (QList<bool>{false, false, false, false, false}));
    // The widgets must come back once the run is over, and the tab must be there although reject
    // was called during it.
    EXPECT_TRUE(control<QPushButton>("Button10")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("btnClose")->isEnabled());
    EXPECT_TRUE(control<QWidget>("SearchResults")->isEnabled());
    EXPECT_EQ(tabCount(), 1);
}

// A search over two objects shows a row for each, and its tab says so.
TEST_P(StatisticsForm, TheOccupancyTabCountsTheObjectsItShows)
{
    open(OccupancyPage);
    checkColumns({"Vermietobjekt", "Buchungen", "zeitl. Auslastung"});
    control<QPushButton>("Button10")->click();
    control<QPushButton>("Button10")->click();
    const TSearchResults &results = *control<TSearchResults>("SearchResults");
    ASSERT_EQ(results.count(), 2);
    for (int tab = 0; tab < 2; ++tab) {
        // The caption carries the number of objects and is the same for both runs; the visible
        // text carries the tab's index instead, which tells the two tabs apart.
        EXPECT_EQ(results.tabCaption(tab), "Appartmentauslastung (2)");
        EXPECT_EQ(results.tabText(tab), QStringLiteral("Appartmentauslastung (%1)   [X]").arg(tab));
    }
}

TEST_P(StatisticsForm, PictureOfBothResults)
{
    open(FreePeriodsPage);
    checkColumns({"Vermietobjekt", "Anreise", "Abreise", "Tage", "Preis"});
    control<QPushButton>("Button5")->click();
    // The first search's choices are saved before the page changes, and FormShow then sets the
    // form up for the new page. The tab of the first search stays, hence two tabs below.
    form->saveSettings();
    form->setPageIndex(OccupancyPage);
    form->FormShow();
    checkColumns({"Vermietobjekt", "Suchzeitraum", "Buchungen", "Reservierungen", "Frei", "zeitl. Auslastung",
                  "Personen", "pers. Auslastung"});
    control<QPushButton>("Button10")->click();
    EXPECT_EQ(tabCount(), 2);
    keepPicture(pictureOf(*form), QStringLiteral("report_form_occupancy"));
    control<TSearchResults>("SearchResults")->setCurrentIndex(0);
    // Brings the first view above its siblings, so that the second picture shows the free periods
    // and not the occupancy list lying over them.
    if (QWidget *view = control<TSearchResults>("SearchResults")->tabView(0))
        view->raise();
    keepPicture(pictureOf(*form), QStringLiteral("report_form_free_periods"));
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(StatisticsForm, TestDatabase::SQLite);

} // namespace
