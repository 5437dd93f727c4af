/*
 * Manages the result tabs: creates the list views, names and numbers the results, adds tabs, marks
 * rows and closes tabs by mouse. The number in a title comes from m_resultCount, which rises only
 * when a tab is added, so a title worked out earlier in the same search stays valid until then.
 * Closing takes both a press and a release on the close mark of the tab that was already selected.
 * The release also brings the form to the search page that belongs to the selected result.
 */
#include "platform/CommandConnect.h"
#include "reports/SucheNew.h"

#include "reports/ResultListView.h"
#include "reports/ResultTabRules.h"
#include "reports/SearchResults.h"
#include "ui_SucheNew.h"

#include <QHeaderView>

// The view stays hidden until its tab is added: a search that fails on the way leaves the results
// as they were, and its view goes with the next search's.
TResultListView *TSucheNew::createResultListView()
{
    delete m_viewWithoutTab;
    auto *view = new TResultListView(m_ui->SearchResults);
    m_ui->SearchResults->placeView(view);
    connectCommand(view->header(), &QHeaderView::sectionClicked, this,
            [this, view](int column) { MainListViewColumnClick(view, column); });
    m_viewWithoutTab = view;
    return view;
}

void TSucheNew::getResultTitle(const QObject *sender, QString &title) const
{
    title.clear();
    const auto *button = qobject_cast<const QAbstractButton *>(sender);
    // The button must sit directly on a tab page, as its parent is looked up among the pages;
    // otherwise the title stays empty.
    const int page = button ? m_ui->PageControl1->indexOf(button->parentWidget()) : -1;
    if (page >= 0)
        getNumberedTitle(m_ui->PageControl1->tabText(page), title);
}

void TSucheNew::getNumberedTitle(const QString &text, QString &title) const
{
    title = ResultTabRules::numberedTitle(text, m_resultCount);
}

QString TSucheNew::getListViewName(const QString &title)
{
    return ResultTabRules::listViewName(title);
}

void TSucheNew::addResultTab(const QObject *, QWidget *listView, const QString &title)
{
    TSearchResults &results = *m_ui->SearchResults;
    results.addTab(title + ResultTabRules::CloseMarkSuffix, listView);
    // The tab counts the rows it shows; its text keeps the result's number, which names it.
    if (const auto *view = qobject_cast<const TResultListView *>(listView)) {
        // Trailing rows are not counted: 14 rows with 2 trailing ones give 12.
        const int shown = view->topLevelItemCount() - view->trailingRowCount();
        results.setTabCaption(results.count() - 1, ResultTabRules::countedTitle(title, shown));
    }
    results.setCurrentIndex(results.count() - 1);
    ++m_resultCount;
    // The view now belongs to a tab. Forgetting it here keeps the next createResultListView from
    // deleting it.
    if (listView == m_viewWithoutTab)
        m_viewWithoutTab = nullptr;
    listView->show();
    listView->raise();
}

void TSucheNew::addPageResultTab(const QObject *sender, QWidget *listView)
{
    // Yields the same title that already named the view and its print variables, provided no other
    // tab was added in between.
    QString title;
    getResultTitle(sender, title);
    addResultTab(sender, listView, title);
}

// The selected tab's own view: a namesake without a tab is never the list the user sees.
TResultListView *TSucheNew::getActiveResultListView() const
{
    const TSearchResults &results = *m_ui->SearchResults;
    // The cast gives null when the tab holds no result list, so callers test for it.
    return qobject_cast<TResultListView *>(results.tabView(results.currentIndex()));
}

// The trailing rows stay unmarked: they are no bookings.
void TSucheNew::markAllClick()
{
    // The second argument is the index of the last data row: 10 rows with 2 trailing ones give 7.
    if (TResultListView *view = getActiveResultListView())
        view->setChecked(0, view->topLevelItemCount() - 1 - view->trailingRowCount(), true);
}

void TSucheNew::marNoneClick()
{
    if (TResultListView *view = getActiveResultListView())
        view->setChecked(0, view->topLevelItemCount() - 1 - view->trailingRowCount(), false);
}

void TSucheNew::Button12Click()
{
    if (TResultListView *view = getActiveResultListView())
        view->fitColumnWidths();
}

void TSucheNew::SearchResultsMouseDown(const QPoint &point)
{
    const TSearchResults &results = *m_ui->SearchResults;
    m_pressedOtherTab = false;
    m_closeMarkPressed = false;
    m_closeMarkRect = QRect();
    const int index = results.tabAt(point);
    // A tab can be closed only when it is already selected; a press on another tab or beside the
    // tabs rules out closing until the next press.
    if (index >= 0 && index == results.currentIndex()) {
        if (ResultTabRules::hasCloseMark(results.tabText(index))) {
            // The hit area is kept from the press, so that the release is tested against the same
            // rectangle.
            m_closeMarkRect = ResultTabRules::closeMarkHitRect(results.tabRect(index), results.shownTextWidth(index));
            m_closeMarkPressed = m_closeMarkRect.contains(point);
        }
    } else {
        m_pressedOtherTab = true;
    }
}

void TSucheNew::SearchResultsMouseUp(const QPoint &point)
{
    TSearchResults &results = *m_ui->SearchResults;
    bool closed = false;
    const int under = results.tabAt(point);
    if (!m_pressedOtherTab && m_closeMarkPressed && m_closeMarkRect.contains(point) && under >= 0) {
        // removeTab hands the view back, and it is deleted here. The tab to the left is selected
        // next: after closing tab 2 that is tab 1, while closing tab 0 asks for index -1.
        delete results.removeTab(under);
        results.setCurrentIndex(under - 1);
        closed = true;
    }
    m_pressedOtherTab = false;
    m_closeMarkPressed = false;
    if (!closed)
        results.setCurrentIndex(under);
    const int selected = results.currentIndex();
    if (selected < 0)
        return;
    const int page = ResultTabRules::pageOfTab(results.tabText(selected));
    // The page is switched only when it differs, so selecting another result of the same page
    // neither saves the settings nor runs the page change.
    if (page != m_pageIndex) {
        m_pageIndex = page;
        saveSettings();
        setActivePage(page);
        PageControl1Change();
    }
    if (QWidget *view = results.tabView(selected))
        view->raise();
}
