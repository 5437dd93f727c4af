/*
 * Turns the names of menu items, buttons, lists and grids into closures that a test runs later
 * against the live window. Openers act on the main form, actions on a dialog; they look their
 * controls up when they run, so they can be built before the window exists. A failed ASSERT inside
 * a closure marks the test as failed but leaves only that closure, and its caller goes on.
 * menuWindows pairs such openers with the facts a measuring test needs about each window.
 */
#include "main/WaysToWindows.h"

#include "app/MenuRegistry.h"
#include "chart/BelegungsPlan.h"
#include "main/HostedRows.h"
#include "main/ListTextFit.h"
#include "main/MainForm.h"
#include "main/ReportMenuItems.h"
#include "main/WindowTextFit.h"
#include "widgets/StringGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The menu items that open the dialogs the program registers besides its hosted frames and the
// report form: the booking search in each mode, the released reservations, the person types and
// the document bar.
const char *const DialogItems[] = {"GehezuBuchungber1",      "GehezuBuchungber2",          "GehezuBuchungber3",
                                   "GehezuBuchungberGast1",  "FreigegebeneResevierungen1", "Belegung1",
                                   "DokumentManagerTaskbar1"};

// The centre of a day cell of the chart's first row inside the booking's stay, or of a free day
// for -1.
std::optional<QPoint> dayCell(TBelegungsPlan &chart, int bookingId)
{
    QList<TRect> cells;
    for (const std::vector<Grid_t> &column : chart.model().grid()) {
        const Grid_t &day = column.front();
        const bool free = day.firstImage == CellImage::NoImage && day.secondImage == CellImage::NoImage;
        // A booking's day counts only while its second image is empty, which leaves out cells that
        // show something else in their second half.
        if (bookingId == -1 ? free : day.firstBookingId == bookingId && day.secondImage == CellImage::NoImage)
            cells << day.rect;
    }
    if (cells.isEmpty())
        return std::nullopt;
    // Takes the middle one of the matching days: of five cells the one at index 2, of a single
    // cell the one at index 0.
    const TRect &cell = cells.at(cells.size() / 2);
    return QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
}

// The menu's entry a path of texts leads to: "Zuweisen>Eigentümer..." is the submenu's entry.
QAction *menuEntry(const QMenu &menu, const QString &path)
{
    const QString first = path.section(u'>', 0, 0);
    const QString rest = path.section(u'>', 1);
    for (QAction *action : menu.actions()) {
        if (action->text() != first)
            continue;
        if (rest.isEmpty())
            return action;
        // The first entry with the right text decides: for "Zuweisen>Eigentümer..." the search
        // goes on with "Eigentümer..." in the submenu of "Zuweisen", and an entry without a
        // submenu ends it with null.
        return action->menu() ? menuEntry(*action->menu(), rest) : nullptr;
    }
    return nullptr;
}

// Shows the tab page that holds the control, and the pages holding that page.
void showPageOf(QWidget &control, const QWidget &window)
{
    // QTabWidget keeps its pages in an inner stacked widget, so the tab widget is the grandparent
    // of a page, not its parent. The climb goes on after a hit, which also turns outer tab widgets
    // to the right page.
    for (QWidget *page = &control; page && page != &window; page = page->parentWidget()) {
        QWidget *stack = page->parentWidget();
        if (auto *tabs = qobject_cast<QTabWidget *>(stack ? stack->parentWidget() : nullptr))
            tabs->setCurrentWidget(page);
    }
}

} // namespace

void waitForFirstLoads(const QWidget &window)
{
    const QList<QTimer *> timers = window.findChildren<QTimer *>(QStringLiteral("T1"));
    const auto loaded = [&timers] {
        // A stopped timer stands for a finished load. A window without such timers passes at once;
        // otherwise qWaitFor keeps the event loop running so that the timers can fire.
        return std::none_of(timers.begin(), timers.end(), [](const QTimer *timer) { return timer->isActive(); });
    };
    EXPECT_TRUE(QTest::qWaitFor(loaded)) << "a list of the window did not load";
}

Opener menuItem(const QString &item)
{
    return [item](TMainForm &mainForm) {
        auto *action = mainForm.findChild<QAction *>(item);
        ASSERT_NE(action, nullptr) << item.toStdString();
        // trigger() has no effect on a disabled action, so without this check the failure would
        // only show later, as a window that never opened.
        ASSERT_TRUE(action->isEnabled()) << item.toStdString();
        action->trigger();
    };
}

// The result is dereferenced unchecked: the main form must already hold its chart.
TBelegungsPlan &chartOf(const TMainForm &mainForm)
{
    return *mainForm.findChild<TBelegungsPlan *>();
}

Opener chartPopup(const QString &entry, int bookingId)
{
    return [entry, bookingId](TMainForm &mainForm) {
        TBelegungsPlan &chart = chartOf(mainForm);
        const std::optional<QPoint> cell = dayCell(chart, bookingId);
        ASSERT_TRUE(cell) << "no day of booking " << bookingId;
        // The click has to reach the chart before the entry is triggered, so that the popup
        // belongs to the chosen day.
        QTest::mouseClick(&chart, Qt::RightButton, {}, *cell);
        auto *menu = mainForm.findChild<QMenu *>(QStringLiteral("bPlanPopup"));
        ASSERT_NE(menu, nullptr);
        QAction *found = menuEntry(*menu, entry);
        ASSERT_NE(found, nullptr) << entry.toStdString();
        // Triggering an action from code does not close its menu, and an open popup keeps the
        // mouse and keyboard from the window the entry opens.
        menu->hide();
        found->trigger();
    };
}

Action click(const QString &button)
{
    return [button](QDialog &dialog) {
        auto *found = byPath<QAbstractButton>(dialog, button);
        ASSERT_NE(found, nullptr) << button.toStdString();
        showPageOf(*found, dialog);
        found->click();
    };
}

Action firstRowThen(const QString &list, const QString &button)
{
    return [list, button](QDialog &dialog) {
        auto *rows = byPath<QTreeWidget>(dialog, list);
        ASSERT_TRUE(rows && rows->topLevelItemCount() > 0) << list.toStdString();
        // The row is made current before the click, so that the button's handler finds a chosen
        // row.
        rows->setCurrentItem(rows->topLevelItem(0));
        click(button)(dialog);
    };
}

Action inTurn(const QList<Action> &actions)
{
    return [actions](QDialog &dialog) {
        // A failed assertion in one action does not stop the ones after it; they still run on the
        // same dialog.
        for (const Action &action : actions)
            action(dialog);
    };
}

Action clickFirstRowCell(const QString &grid, int column)
{
    return [grid, column](QDialog &dialog) {
        waitForFirstLoads(dialog);
        auto *cells = byPath<StringGrid>(dialog, grid);
        ASSERT_NE(cells, nullptr) << grid.toStdString();
        showPageOf(*cells, dialog);
        // cellRect takes the column first; the first row meant here has index 1, not 0. The click
        // goes to the viewport, whose coordinates the cell's rectangle is in, after the grid's
        // page has been brought to the front.
        QTest::mouseClick(cells->viewport(), Qt::LeftButton, {}, cells->cellRect(column, 1).center());
    };
}

Action listWithAllColumns(const QString &button)
{
    return [button](QDialog &dialog) {
        for (const char *choices : {"CheckListBox1", "CheckListBox2"}) {
            auto *offered = byPath<QListWidget>(dialog, QString::fromLatin1(choices));
            // Leaves the closure before the button is clicked, so no list is made from a partial
            // choice.
            ASSERT_NE(offered, nullptr) << choices;
            for (int row = 0; row < offered->count(); ++row)
                offered->item(row)->setCheckState(Qt::Checked);
        }
        click(button)(dialog);
    };
}

Action listWithColumn(const QString &caption, const QString &button)
{
    return [caption, button](QDialog &dialog) {
        auto *kinds = byPath<QListWidget>(dialog, QStringLiteral("CheckListBox2"));
        ASSERT_NE(kinds, nullptr);
        for (int row = 0; row < kinds->count(); ++row)
            kinds->item(row)->setCheckState(Qt::Checked);
        auto *offered = byPath<QListWidget>(dialog, QStringLiteral("CheckListBox1"));
        ASSERT_NE(offered, nullptr);
        const QList<QListWidgetItem *> found = offered->findItems(caption, Qt::MatchExactly);
        // The caption must match one column exactly; with none or several the closure ends before
        // the list is made. Columns that are already checked stay so.
        ASSERT_EQ(found.size(), 1) << caption.toStdString();
        found.front()->setCheckState(Qt::Checked);
        click(button)(dialog);
    };
}

QList<Window> menuWindows(const MenuRegistry &registry)
{
    QList<Window> windows;
    const auto add = [&windows](const char *item, bool screenSized) {
        // Filled by position: name, opener, an empty way and no class name, then the screen-sized
        // mark. Members after that keep their defaults until set through windows.back().
        windows.append({QString::fromLatin1(item), menuItem(QString::fromLatin1(item)), {}, {}, screenSized});
    };
    for (const HostedRow &row : hostedRows()) {
        // A hosted row whose frame is not in the registry gets no window, so the length of the
        // list depends on what was registered.
        if (!registry.frame(row.row))
            continue;
        add(row.menuItem, row.sizeable);
        // The template catalogue lists paths longer than it is wide.
        if (qstrcmp(row.menuItem, "Dokumente1") == 0)
            windows.back().cutWithoutTheMend = listsTooNarrowForTheirTexts;
    }
    for (const char *item : ReportPageItems) {
        add(item, false);
        // back() is the window add has just appended, so this must directly follow the call.
        windows.back().cutWithoutTheMend = barsThatCannotShowAllTabs;
    }
    for (const char *item : DialogItems)
        add(item, false);
    return windows;
}
