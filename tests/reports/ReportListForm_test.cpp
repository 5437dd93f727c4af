/*
 * Drives the report form through its widgets over a SQLite database and checks the lists, their
 * order, the printed variables and the messages. A test inserts bookings, checks columns, chooses
 * the sorting and calls searchBookings, which uses the form's own search methods and returns the
 * view in the current tab. The buttons for marking, sorting and printing then act on that list,
 * and the recording services show what was printed or said.
 */
#include "../widgets/WidgetPictures.h"
#include "app/AppSortGroups.h"
#include "app/CompanyRecords.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "reports/ReportFormOnDatabase.h"
#include "reports/ReportListFixture.h"
#include "reports/ResultListView.h"
#include "reports/SearchResults.h"
#include "reports/SucheNew.h"
#include "support/ProgramFolder.h"
#include "support/RecordingDocumentService.h"

#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {

// The title the form is expected to give the booking list. It is also the key under which the
// document service records the list's variables.
const QString Group = QStringLiteral("Buchungsliste (0)");

// The report form on a database of one engine, printing into a recording document service.
class ReportListForm : public WithReportForm<ReportListTest> {
protected:
    void SetUp() override
    {
        WithReportForm::SetUp();
        // A skipped setup has no tables to open a form on. TearDown still runs then and resets an
        // empty form, which does nothing.
        if (IsSkipped() || HasFailure())
            return;
        groups.AddGroup(QStringLiteral("Alle"));
        groups.AddGroup(QStringLiteral("Strand"));
        // The last service sends printing to the recorder, so a test can read the job and its
        // variables.
        form = std::make_unique<TSucheNew>(
            nullptr, ReportFormServices{*mainSql, DBAdapter::getInstance(), groups, companies, true, &documents});
        form->setPageIndex(1);
        form->show();
    }

    // Sets checks and clears none: columns that are checked already stay in the list.
    void checkColumns(const QStringList &captions) const
    {
        for (const QString &caption : captions) {
            const QList<QListWidgetItem *> items =
                control<QListWidget>("CheckListBox1")->findItems(caption, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1) << caption.toStdString();
            items.first()->setCheckState(Qt::Checked);
        }
    }

    // A text the combo does not hold gives index -1, which clears the choice without failing the
    // test. The choice takes effect with the next search or a click on reSortList.
    void sortBy(const QString &first, const QString &second, const QString &direction) const
    {
        for (const auto &[name, text] :
             {std::pair{"cbOrderBy1", first}, std::pair{"cbOrderBy2", second}, std::pair{"cbASCDESC", direction}}) {
            QComboBox *combo = control<QComboBox>(name);
            combo->setCurrentIndex(combo->findText(text));
        }
    }

    // What the booking list's search does: the header variables, then the list.
    TResultListView *searchBookings()
    {
        const QPushButton *sender = control<QPushButton>("Button4");
        QString title;
        form->getResultTitle(sender, title);
        // The group is emptied before the header variables are set, so that values of an earlier
        // search under the same title do not mix with the new ones.
        documents.clearGroup(title);
        form->setSearchVariables(title, QStringLiteral("Buchungsliste"), QStringLiteral("S:Buchungsliste"));
        // The condition below brings no join of its own, so no table is announced as joined
        // already.
        form->setJoinMask(0);
        // The column table and the last argument both name list type 2 and have to change
        // together.
        form->doListSearch(QStringLiteral("WHERE a.type_val = '1'"), DBTables::AS, getColumnTable(2), sender, 2);
        return activeView();
    }

    // Null when the current tab holds something other than a result list; callers check it before
    // they dereference.
    TResultListView *activeView() const
    {
        const TSearchResults &results = *control<TSearchResults>("SearchResults");
        return qobject_cast<TResultListView *>(results.tabView(results.currentIndex()));
    }

    // Reads the rows from top to bottom as the view shows them, trailing sum rows included.
    static QStringList column(const TResultListView &view, int index)
    {
        QStringList cells;
        for (int row = 0; row < view.topLevelItemCount(); ++row)
            cells << view.topLevelItem(row)->text(index);
        return cells;
    }

    // TYPE repeats the key that searchBookings passes to setSearchVariables. The number of copies
    // is stored as text and may be empty.
    void addTemplate(const QString &name, const QString &path, const QString &copies)
    {
        insertRow(DBTables::DC, {{"NAME", name}, {"TYPE", "S:Buchungsliste"}, {"PATH", path}, {"COPYS", copies}});
    }

    // A name that was not set gives an empty list, unlike a variable set to one empty text, which
    // gives a list of one.
    QStringList variable(const QString &name) { return documents.groups[Group][name]; }

    ScopedProgramFolder folder;
    TAppSortGroups groups;
    CompanyRecords companies;
};

TEST_P(ReportListForm, SortsANewListByTheChosenCaptions)
{
    insertBooking(1, {{"TYPE", "1"}, {"N:START_DATE", seconds(2025, 7, 1)}});
    insertBooking(2, {{"TYPE", "1"}, {"N:START_DATE", seconds(2025, 7, 3)}});
    insertBooking(3, {{"TYPE", "1"}, {"N:START_DATE", seconds(2025, 6, 30)}});
    checkColumns({"Buchungsnummer", "Anreise"});
    sortBy("Anreise", "Buchungsnummer", "absteigend");
    TResultListView *view = searchBookings();
    ASSERT_NE(view, nullptr);
    // Latest arrival first: 3 July, 1 July, 30 June.
    EXPECT_EQ(column(*view, 0), (QStringList{"2", "1", "3"}));
    EXPECT_EQ(view->table().rows[0].subItemImages, QList<int>{3});

    // Without a summed column there are no trailing rows: every row is a booking to mark.
    control<QPushButton>("marNone")->click();
    // The marks were cleared just before, so the loop sees what this click sets and not the marks
    // a new list starts with.
    control<QPushButton>("markAll")->click();
    for (const ResultRow &row : view->table().rows)
        EXPECT_TRUE(row.checked) << row.caption.toStdString();

    // A click on a column sorts by it ascending, the next click reverses.
    form->MainListViewColumnClick(view, 0);
    EXPECT_EQ(column(*view, 0), (QStringList{"1", "2", "3"}));
    // The direction turns although this click is on another column: arrivals now run downwards, 3
    // July, 1 July, 30 June.
    form->MainListViewColumnClick(view, 1);
    EXPECT_EQ(column(*view, 0), (QStringList{"2", "1", "3"}));
    sortBy("Anreise", "", "aufsteigend");
    // Sorts by the combos again, whatever the header clicks left: 30 June (3), 1 July (1), 3 July
    // (2).
    control<QPushButton>("reSortList")->click();
    EXPECT_EQ(column(*view, 0), (QStringList{"3", "1", "2"}));
}

TEST_P(ReportListForm, PrintsTheRowsAsShownWithTheirSums)
{
    const QString persons = miniTable({"NAME", "VALUE"}, {{"Erwachsene", "2"}});
    insertBooking(1, {{"TYPE", "1"}, {"OW_RENTVAL", "100,00"}, {"PERSONS", persons}});
    insertBooking(2, {{"TYPE", "1"}, {"OW_RENTVAL", "300,00"}, {"PERSONS", persons}});
    insertBooking(3, {{"TYPE", "1"}, {"OW_RENTVAL", "200,00"}, {"PERSONS", persons}});
    addTemplate("Liste", "/vorlagen/liste.odt", "2");
    checkColumns({"Buchungsnummer", "Mietwert", "Personenanzahl"});
    sortBy("Mietwert", "", "absteigend");
    // With the owner chosen, the header carries SEARCH.OWNER from cbOwnerGroup, while the
    // apartment group stays empty; both are checked below.
    control<QRadioButton>("rbOwner")->click();
    TResultListView *view = searchBookings();
    ASSERT_NE(view, nullptr);
    // Rental values fall from 300,00 to 100,00, and the two trailing rows stay at the end whatever
    // the sorting.
    EXPECT_EQ(column(*view, 0), (QStringList{"2", "3", "1", "Summe:", "Durchschnitt:"}));

    control<QPushButton>("btnPrint")->click();
    ASSERT_EQ(documents.printed.size(), 1);
    // The copies text "2" reaches the job as the number 2.
    EXPECT_EQ(documents.printed[0],
              (RecordingDocumentService::Printed{"printList", "/vorlagen/liste.odt", Group, 2, {}}));
    // The row variables hold one entry for each booking in the order shown; the trailing rows go
    // into the SUM_ and DUR_ variables instead.
    EXPECT_EQ(variable("SBOOK.ID"), (QStringList{"2", "3", "1"}));
    EXPECT_EQ(variable("SBOOK.RENTVAL"), (QStringList{"300,00", "200,00", "100,00"}));
    // 300,00 + 200,00 + 100,00 = 600,00, and divided by three bookings 200,00.
    EXPECT_EQ(variable("SBOOK.SUM_RENTVAL"), QStringList{"600,00"});
    EXPECT_EQ(variable("SBOOK.DUR_RENTVAL"), QStringList{"200,00"});
    // The first column is not summed, so its cell in the trailing rows holds the row's label.
    EXPECT_EQ(variable("SBOOK.SUM_ID"), QStringList{"Summe:"});
    EXPECT_EQ(variable("SBOOK.DUR_ID"), QStringList{"Durchschnitt:"});
    // Persons are summed like amounts, with two decimals: 3 x 2 = 6,00, on average 2,00. The sum
    // is there under two names.
    EXPECT_EQ(variable("SBOOK.SUM_PERSONS"), QStringList{"6,00"});
    EXPECT_EQ(variable("SBOOK.DUR_PERSONS"), QStringList{"2,00"});
    EXPECT_EQ(variable("SBOOK.SUM_PERSON_COUNT"), QStringList{"6,00"});
    EXPECT_EQ(variable("SEARCH.TITLE"), QStringList{"Buchungsliste"});
    EXPECT_EQ(variable("SEARCH.TYPE"), QStringList{"S:Buchungsliste"});
    // The day at which the fixture's clock stands.
    EXPECT_EQ(variable("SEARCH.FROM"), QStringList{"15.01.2025"});
    EXPECT_EQ(variable("SEARCH.OWNER"), QStringList{control<QComboBox>("cbOwnerGroup")->currentText()});
    // The apartment group was not chosen: it is there all the same, empty.
    EXPECT_EQ(variable("SEARCH.RENTOBJECT_GROUP"), QStringList{""});

    // The sum rows stay unmarked; printing twice gives the same variables.
    EXPECT_FALSE(view->table().rows[3].checked);
    // A copy, because the second print writes into the same group. If it appended instead of
    // replacing, SBOOK.ID would grow from three entries to six.
    const auto first = documents.groups[Group];
    control<QPushButton>("btnPrint")->click();
    EXPECT_EQ(documents.groups[Group], first);
}

TEST_P(ReportListForm, ReportsAMissingTemplateAndOpensAPrintWithoutCopies)
{
    insertBooking(1, {{"TYPE", "1"}});
    checkColumns({"Buchungsnummer"});
    searchBookings();
    // No template is stored yet, so the click gives one error message and no job.
    control<QPushButton>("btnPrint")->click();
    EXPECT_TRUE(documents.printed.isEmpty());
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].kind, MessageKind::Error);
    EXPECT_EQ(dialogs.requests()[0].text, "Druck nicht möglich, es wurde kein passendes Dokument \ngefunden.");

    // Stored after the search: the template is looked up when printing, so the open list can be
    // printed without a new search. The empty copies text arrives as 0.
    addTemplate("Liste", "/vorlagen/liste.odt", "");
    control<QPushButton>("btnPrint")->click();
    ASSERT_EQ(documents.printed.size(), 1);
    EXPECT_EQ(documents.printed[0].copies, 0);
}

// "Suchen" without a checked column would list nothing: on every page whose columns the user
// chooses it says what is needed instead, and adds no tab.
TEST_P(ReportListForm, EverySearchWithoutAColumnAsksForOne)
{
    auto &pages = *control<QTabWidget>("PageControl1");
    const TSearchResults &results = *control<TSearchResults>("SearchResults");
    for (int page = 0; page < pages.count(); ++page) {
        pages.setCurrentIndex(page);
        SCOPED_TRACE(pages.tabText(page).toStdString());
        // Read after the page change, as it depends on the page whether columns can be chosen.
        QListWidget &columns = *control<QListWidget>("CheckListBox1");
        if (!columns.isEnabled())
            continue; // the persons per day list all their columns
        for (int row = 0; row < columns.count(); ++row)
            columns.item(row)->setCheckState(Qt::Unchecked);
        QList<QPushButton *> search;
        // Searches the current page alone, since other pages have a "Suchen" button of their own.
        for (QPushButton *button : pages.currentWidget()->findChildren<QPushButton *>()) {
            if (button->text() == u"Suchen")
                search << button;
        }
        ASSERT_EQ(search.size(), 1);
        // Forgets the message of the page before, so that the count of one below belongs to this
        // page.
        dialogs.clear();
        const int tabs = results.count();
        search.front()->click();
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_EQ(dialogs.requests().at(0).kind, MessageKind::Information);
        EXPECT_EQ(dialogs.requests().at(0).text, "Bitte wählen Sie mindestens eine Spalte aus.");
        EXPECT_EQ(results.count(), tabs);
        if (page == 1)
            keepPicture(pictureOf(*form), QStringLiteral("Suche_ohne_Spalten"));
    }
}

// These tests run on SQLite alone.
BRELVO_INSTANTIATE_ENGINE_TEST_FOR(ReportListForm, TestDatabase::SQLite);

} // namespace
