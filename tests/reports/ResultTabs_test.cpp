/*
 * Checks the tabs above the search results, first the plain rules for titles and rectangles, then
 * the live form under mouse clicks. addResult() puts a list view and its tab into the form with
 * the title of a page's search button. A press selects a tab; the release closes it or brings its
 * list view and page to the front. Tab texts, selected index, front view and page index can
 * therefore differ for a moment, and the tests check them one by one.
 */
#include "ReportFormFixture.h"

#include "reports/ResultListView.h"
#include "reports/ResultTabRules.h"
#include "reports/SearchResults.h"
#include "widgets/WidgetPictures.h"

#include <QPushButton>
#include <QTest>

namespace {

struct NameCase {
    const char *title;
    const char *name;
};

TEST(ResultTabRules, ListViewNamesKeepTheFilteredCaptionAndTheNumber)
{
    // Blanks, slashes, brackets and umlauts drop out of the name, so "Zeiträume" becomes
    // "Zeitrume". The number stays between underscores.
    const NameCase cases[] = {
        {"Buchungsliste (0)   [X]", "Buchungsliste_0_ListView"},
        {"An / Abreise (2)", "AnAbreise_2_ListView"},
        {"Freie Zeiträume (3)", "FreieZeitrume_3_ListView"},
    };
    for (const NameCase &c : cases)
        EXPECT_EQ(TSucheNew::getListViewName(QString::fromUtf8(c.title)), QString::fromLatin1(c.name)) << c.title;
}

TEST(ResultTabRules, TheMarkIsDrawnAndHitWhereTheTextEnds)
{
    using namespace ResultTabRules;
    // The tab starts at x 100 and the text is 50 wide. The mark of an unselected tab begins 10
    // past the text, at 160, and that of the selected tab 12 past it, at 162. A QRect made from
    // two points includes both, so 160 to 171 is 12 pixels.
    const QRect tab(100, 0, 120, 22);
    EXPECT_EQ(selectedMarkRect(tab, 50), QRect(QPoint(162, 3), QPoint(175, 16)));
    EXPECT_EQ(otherMarkRect(tab, 50), QRect(QPoint(160, 3), QPoint(171, 14)));
    const QRect hit = closeMarkHitRect(tab, 50);
    EXPECT_TRUE(hit.contains(QPoint(160, 3)));
    EXPECT_TRUE(hit.contains(QPoint(171, 14)));
    // Right and bottom edges lie outside; the drawn mark of the selected tab reaches past them.
    EXPECT_FALSE(hit.contains(QPoint(172, 10)));
    EXPECT_FALSE(hit.contains(QPoint(165, 15)));
    EXPECT_EQ(selectedTextOrigin(tab), QPoint(108, 4));
    EXPECT_EQ(otherTextOrigin(tab), QPoint(104, 2));
    // A title without the mark is shown as it is, whereas stripCloseMark() returns an empty text
    // for it.
    EXPECT_EQ(shownText(QStringLiteral("Buchungsliste (0)   [X]")), QStringLiteral("Buchungsliste (0)"));
    EXPECT_EQ(shownText(QStringLiteral("Ohne Marke")), QStringLiteral("Ohne Marke"));
}

TEST(ResultTabRules, TheTitleNamesThePageOfItsResult)
{
    // The words decide the page, not the number in brackets: "Anreise (5)" belongs to page 0.
    // Titles with and without the mark are recognised, and an unknown title falls back to page 0.
    const std::pair<const char *, int> cases[] = {
        {"Anreise (5)   [X]", 0},
        {"Abreise (6)   [X]", 0},
        {"An / Abreise (0)   [X]", 0},
        {"Buchungsliste (1)   [X]", 1},
        {"Rechnungsliste (2)", 2},
        {"Zahlungsliste (3)   [X]", 3},
        {"Freie Zeiträume (4)   [X]", 4},
        {"Personen pro Tag (5)   [X]", 5},
        {"Beherbergungsstatistik (6)   [X]", 6},
        {"Gastaufenthalte (7)   [X]", 7},
        {"Leistungsliste (8)   [X]", 8},
        {"Appartmentauslastung (9)   [X]", 9},
        {"Ungedruckte Rechnungen (10)   [X]", 10},
        {"Sonstiges (11)   [X]", 0},
    };
    for (const auto &[title, page] : cases)
        EXPECT_EQ(ResultTabRules::pageOfTab(QString::fromUtf8(title)), page) << title;
}

class ResultTabs : public ReportFormTest {
protected:
    TSearchResults &results() const { return *control<TSearchResults>("SearchResults"); }

    // A result of the page's search, as the builders add it.
    TResultListView *addResult(int page)
    {
        // The index is the page number, so the order of the names must follow the pages: page 1 is
        // searched by Button4 and page 7 by Button6.
        const char *buttons[] = {"Button1",  "Button4", "Button2", "Button3",  "Button5", "Button8",
                                 "Button11", "Button6", "Button9", "Button10", "Button7"};
        const QPushButton *sender = control<QPushButton>(buttons[page]);
        QString title;
        // Asked for before the tab is added, the title already has the number the tab will get.
        // Object name and tab text therefore agree, as in Buchungsliste_0_ListView and
        // "Buchungsliste (0)".
        form->getResultTitle(sender, title);
        TResultListView *view = form->createResultListView();
        view->setObjectName(TSucheNew::getListViewName(title));
        ResultTable table;
        table.checkBoxes = true;
        // A booking list whose last two rows are the sum and average rows.
        table.sumRows = true;
        // Results of every page get these booking columns of list type 2. With sumRows set, four
        // of the six rows are data and two are trailing rows.
        table.columns = {{QStringLiteral("Buchungsnummer"), 120, 2, 1},
                         {QStringLiteral("Vermietobjekt"), 160, 2, 0},
                         {QStringLiteral("Anreise"), 90, 2, 2}};
        for (int row = 0; row < 6; ++row)
            table.rows << ResultRow{QString::number(100 + row + 10 * page),
                                    {QStringLiteral("Haus %1").arg(row), QStringLiteral("0%1.03.2025").arg(row + 1)},
                                    row % 10,
                                    100 + row,
                                    false,
                                    {},
                                    {}};
        view->showTable(table);
        form->addPageResultTab(sender, view);
        return view;
    }

    QStringList tabTexts() const
    {
        QStringList texts;
        for (int index = 0; index < results().count(); ++index)
            texts << results().tabText(index);
        return texts;
    }

    QPoint markCentre(int index) const
    {
        // Worked out from the current tab layout at each call. Tabs can move when another one
        // closes, so take the point just before the click.
        return ResultTabRules::closeMarkHitRect(results().tabRect(index), results().shownTextWidth(index)).center();
    }

    // Six pixels from the left edge lies before the mark, which starts 10 past the end of the
    // text. A click here selects the tab without closing it.
    QPoint textPoint(int index) const { return results().tabRect(index).topLeft() + QPoint(6, 10); }

    // Press and release are separate so that a test can look at the state between them or let go
    // at another place.
    void press(const QPoint &point) const { QTest::mousePress(&results(), Qt::LeftButton, {}, point); }
    void release(const QPoint &point) const { QTest::mouseRelease(&results(), Qt::LeftButton, {}, point); }
    void click(const QPoint &point) const
    {
        press(point);
        release(point);
    }

    // The list view in front: the last one raised.
    QWidget *front() const
    {
        // raise() moves a widget to the end of its parent's children, so the last item view in the
        // list is the one in front. Without a result this gives null.
        QWidget *top = nullptr;
        for (QObject *child : results().children()) {
            if (auto *view = qobject_cast<QAbstractItemView *>(child))
                top = view;
        }
        return top;
    }
};

TEST_F(ResultTabs, ResultsAreTitledNamedAndNumberedByTheCounter)
{
    open(1);
    TResultListView *first = addResult(1);
    addResult(7);
    EXPECT_EQ(tabTexts(),
              QStringList({QStringLiteral("Buchungsliste (0)   [X]"), QStringLiteral("Gastaufenthalte (1)   [X]")}));
    EXPECT_EQ(first->objectName(), QStringLiteral("Buchungsliste_0_ListView"));
    EXPECT_EQ(results().currentIndex(), 1);
    EXPECT_EQ(form->resultCount(), 2);
    EXPECT_EQ(form->getActiveResultListView()->objectName(), QStringLiteral("Gastaufenthalte_1_ListView"));
    QString title;
    // The form itself is not a search button, so the title stays empty.
    form->getResultTitle(form.get(), title);
    EXPECT_TRUE(title.isEmpty());
    // A numbered title uses the current counter value, 2 after two results, and comes without the
    // close mark.
    form->getNumberedTitle(QStringLiteral("Anreise"), title);
    EXPECT_EQ(title, QStringLiteral("Anreise (2)"));
}

TEST_F(ResultTabs, ClosingTheOnlyTabLeavesNoneSelectedAndTheCounterAsItWas)
{
    open(1);
    addResult(1);
    click(markCentre(0));
    EXPECT_EQ(results().count(), 0);
    EXPECT_EQ(results().currentIndex(), -1);
    EXPECT_EQ(form->pageIndex(), 1);
    EXPECT_EQ(form->resultCount(), 1);
    EXPECT_EQ(form->getActiveResultListView(), nullptr);
    // Closing a tab also removes its list view from the tab control, not just from sight.
    EXPECT_EQ(results().findChildren<TResultListView *>().size(), 0);
    // The counter never goes down: the next result gets a new number.
    addResult(1);
    EXPECT_EQ(tabTexts(), QStringList{QStringLiteral("Buchungsliste (1)   [X]")});
}

TEST_F(ResultTabs, ClosingTheLastOfThreeSelectsTheSecondAndItsPage)
{
    open(1);
    addResult(1);
    QWidget *second = addResult(7);
    addResult(1);
    // The tabs belong to pages 1, 7 and 1. Closing the last one selects the tab before it, and the
    // form follows to page 7.
    click(markCentre(2));
    EXPECT_EQ(results().count(), 2);
    EXPECT_EQ(results().currentIndex(), 1);
    EXPECT_EQ(form->pageIndex(), 7);
    EXPECT_EQ(control<QTabWidget>("PageControl1")->currentIndex(), 7);
    EXPECT_EQ(front(), second);
}

TEST_F(ResultTabs, ClosingTheFirstOfSeveralLeavesNoneSelectedAndThePageShown)
{
    open(1);
    addResult(7);
    addResult(1);
    // The result added last is the selected one, so the first tab has to be selected before it is
    // closed.
    click(textPoint(0));
    ASSERT_EQ(results().currentIndex(), 0);
    EXPECT_EQ(form->pageIndex(), 7);
    // After a close the tab before the closed one is selected: closing index 2 gives 1, and
    // closing index 1 gives 0. Index 0 has none before it, so the selection becomes -1 although a
    // tab remains, and page 7 of the closed result stays on show.
    click(markCentre(0));
    EXPECT_EQ(tabTexts(), QStringList{QStringLiteral("Buchungsliste (1)   [X]")});
    EXPECT_EQ(results().currentIndex(), -1);
    EXPECT_EQ(form->pageIndex(), 7);
    EXPECT_EQ(control<QTabWidget>("PageControl1")->currentIndex(), 7);
}

TEST_F(ResultTabs, OneClickOnTheMarkOfAnotherTabClosesThatTab)
{
    open(1);
    addResult(1);
    addResult(1);
    addResult(1);
    // The third tab is selected at this point, so the click lands on the mark of an unselected
    // tab. The remaining tabs keep the numbers 0 and 2.
    click(markCentre(1));
    EXPECT_EQ(tabTexts(),
              QStringList({QStringLiteral("Buchungsliste (0)   [X]"), QStringLiteral("Buchungsliste (2)   [X]")}));
    EXPECT_EQ(results().currentIndex(), 0);
    EXPECT_EQ(front(), results().tabView(0));
}

TEST_F(ResultTabs, APressOnTheMarkReleasedOutsideClosesNothingAndSelectsTheTabUnderThePointer)
{
    open(1);
    addResult(1);
    addResult(1);
    // Closing needs press and release on the mark of the same tab. Let go over another tab, the
    // click counts as selecting that one.
    press(markCentre(1));
    release(textPoint(0));
    EXPECT_EQ(results().count(), 2);
    EXPECT_EQ(results().currentIndex(), 0);
    EXPECT_EQ(front(), results().tabView(0));
    // A press beside all tabs never closes at its release.
    press(QPoint(results().width() - 5, 5));
    release(markCentre(0));
    EXPECT_EQ(results().count(), 2);
    EXPECT_EQ(results().currentIndex(), 0);
}

TEST_F(ResultTabs, AResultOfAnotherPageSwitchesThePageAndItsSectionsAtTheRelease)
{
    // Section of page 7, with the captions as keys and 1 for a checked entry. It has to be in
    // place before the release that switches to the page and loads it.
    folder.writeFile(QStringLiteral("data/suche.ini"), "[GASTAUFENTHALTE]\nMitreisende=1\n");
    open(1);
    QWidget *guests = addResult(7);
    QWidget *bookings = addResult(1);
    check("CheckListBox1", QStringLiteral("Anreise"), true);
    press(textPoint(0));
    // The press selects the tab; the list view in front and the page change only at the release.
    EXPECT_EQ(results().currentIndex(), 0);
    EXPECT_EQ(front(), bookings);
    EXPECT_EQ(form->pageIndex(), 1);
    // The checks of page 1 are stored under BUCHUNGSLISTE, and those of page 7 take their place.
    // "Anreise" is then in the file but no longer checked on the form.
    release(textPoint(0));
    EXPECT_EQ(front(), guests);
    EXPECT_EQ(form->pageIndex(), 7);
    EXPECT_EQ(settings().readString(QStringLiteral("BUCHUNGSLISTE"), QStringLiteral("Anreise"), {}),
              QStringLiteral("1"));
    EXPECT_EQ(checkedCaptions(), QStringList{QStringLiteral("Mitreisende")});
    // A tab of the page shown saves and loads nothing.
    check("CheckListBox1", QStringLiteral("Abreise"), true);
    click(textPoint(0));
    // A fresh load would have cleared "Abreise", and a save would have written it to the file. It
    // is still checked and the file lacks it, so neither took place.
    EXPECT_EQ(checkedCaptions(), QStringList({QStringLiteral("Abreise"), QStringLiteral("Mitreisende")}));
    EXPECT_FALSE(settings().valueExists(QStringLiteral("GASTAUFENTHALTE"), QStringLiteral("Abreise")));
}

TEST_F(ResultTabs, ATabWithoutMarkCannotBeClosed)
{
    open(1);
    form->addResultTab(nullptr, form->createResultListView(), QStringLiteral("Anreise (0)"));
    // addResultTab() appends the mark to the title by itself, so a tab without one has to be added
    // directly. It has no list view either.
    results().addTab(QStringLiteral("Ohne Marke"), nullptr);
    results().setCurrentIndex(1);
    // Aims at the place where the mark would be if the title had one.
    const QRect tab = results().tabRect(1);
    click(ResultTabRules::closeMarkHitRect(tab, results().shownTextWidth(1)).center());
    EXPECT_EQ(results().count(), 2);
    EXPECT_EQ(results().tabText(0), QStringLiteral("Anreise (0)   [X]"));
}

TEST_F(ResultTabs, MarkingAndWidthWorkOnTheSelectedListAndLeaveTheTrailingRows)
{
    open(1);
    TResultListView *view = addResult(1);
    control<QPushButton>("markAll")->click();
    const ResultTable marked = view->table();
    QList<bool> checks;
    for (const ResultRow &row : marked.rows)
        checks << row.checked;
    // Four data rows are marked; the sum and average rows at the end stay unmarked.
    EXPECT_EQ(checks, QList<bool>({true, true, true, true, false, false}));
    control<QPushButton>("marNone")->click();
    EXPECT_FALSE(view->table().rows.first().checked);
    control<QPushButton>("Button12")->click();
    // The column starts 160 wide and shrinks towards its short texts. The exact width depends on
    // the font, so the test only asks for less.
    EXPECT_LT(view->columnWidth(1), 160);
    // The tag of a column is the list type it was given in the table.
    EXPECT_EQ(view->columnTag(0), 2);
}

TEST_F(ResultTabs, PicturesOfEveryPageAndOfThreeResults)
{
    open(0);
    // A fixed size makes the pictures of different runs comparable.
    form->resize(1130, 650);
    auto *pages = control<QTabWidget>("PageControl1");
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        // The page number is padded to two digits, as in "page07", so the file names sort in page
        // order up to 10.
        keepPicture(pictureOf(*form), QStringLiteral("SucheNew_page%1").arg(page, 2, 10, QLatin1Char('0')));
    }
    pages->setCurrentIndex(1);
    addResult(1);
    addResult(7);
    addResult(3);
    // Selects the middle tab, so that the picture shows a selected tab with an unselected one on
    // either side.
    click(textPoint(1));
    keepPicture(pictureOf(*form), QStringLiteral("SucheNew_results"));
    EXPECT_EQ(results().currentIndex(), 1);
}

} // namespace
