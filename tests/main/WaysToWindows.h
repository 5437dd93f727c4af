#pragma once

#include <QDialog>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class MenuRegistry;
class TBelegungsPlan;
class TMainForm;

// How the user reaches each window the program opens: the menu item or chart popup entry that
// opens the first, and what the user does in each window on the way to the next.

// What the user does in a window on the way to the next one, which it opens.
using Action = std::function<void(QDialog &)>;

// Opens the first window of the way from the main window.
using Opener = std::function<void(TMainForm &)>;

// Waits until the window's lists that load a moment after they are made (their timer "T1") have
// loaded.
void waitForFirstLoads(const QWidget &window);

Opener menuItem(const QString &item);

TBelegungsPlan &chartOf(const TMainForm &mainForm);

// The control a path of names leads to: "TPreisklassenFrame/Button1" is the hosted frame's
// button, not its host's of the same name.
template <typename Control> Control *byPath(const QDialog &dialog, const QString &path)
{
    const QObject *parent = &dialog;
    const QStringList names = path.split(u'/');
    for (qsizetype n = 0; parent && n + 1 < names.size(); ++n)
        parent = parent->findChild<QWidget *>(names.at(n));
    return parent ? parent->findChild<Control *>(names.last()) : nullptr;
}

// The entry of the chart's popup menu on the first row's day of the booking (-1: a free day).
Opener chartPopup(const QString &entry, int bookingId);

// Clicks the window's button, on whichever page it lies.
Action click(const QString &button);

// Chooses the first row of the window's list, then clicks the button.
Action firstRowThen(const QString &list, const QString &button);

// Does the actions one after the other in the same window.
Action inTurn(const QList<Action> &actions);

// Clicks the cell of the grid's first row, once the window's lists have loaded.
Action clickFirstRowCell(const QString &grid, int column);

// Checks every column and kind of entry the report form offers, then clicks the button that
// makes the list.
Action listWithAllColumns(const QString &button);

// Checks every kind of entry and the report form's column of the caption besides those it offers
// checked, then clicks the button that makes the list.
Action listWithColumn(const QString &caption, const QString &button);

// A window the test measures: how it is opened, what the user does in each window on the way,
// and the class of the window reached.
struct Window {
    QString name;
    Opener open;
    QList<Action> way;
    QString shownClass;
    bool screenSized = false;
    // What the user does in the window reached before reading it (makes a list).
    Action inWindow = nullptr;
    // The window's size where the user gives it one.
    QSize size = {};
    // What the window reached must show for the test to meet the cut it guards against: the
    // controls in which the text would be cut without the mend.
    std::function<QStringList(const QWidget &)> cutWithoutTheMend = nullptr;
};

// The menu item of every hosted frame the program registers, then those of the report pages and
// the dialogs; the frames sized by the screen marked.
QList<Window> menuWindows(const MenuRegistry &registry);
