#pragma once

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class BelegungsPlanInteraction;
class QAction;
class QMenu;
class QWidget;
struct Grid_t;

// One entry of the chart's popup menu: a command bound by its handler's name, a separator
// (caption "-") or a submenu (children).
struct ChartMenuEntry {
    QString caption;
    QString handler;
    bool enabled = true;
    QString hint;
    std::vector<ChartMenuEntry> children;

    bool operator==(const ChartMenuEntry &) const = default;
};

// The chart's context menu: chosen per right press by the place pressed (the name column, or a
// day cell with the kind of its first booking), its entries enabled by what the database says of
// the object and the booking, and shown in the main window's menu without blocking. A handler is
// found by its name when its entry is clicked; an entry without one does nothing.
class ChartPopupMenu {
public:
    explicit ChartPopupMenu(BelegungsPlanInteraction &interaction) : m_interaction(interaction) {}

    // The main window's menu (not owned) and the widget whose client coordinates the presses have.
    void setMenu(QMenu *menu, QWidget *chart);
    QMenu *menu() const { return m_menu; }
    void bind(const QString &handlerName, std::function<void()> handler);

    // What a right press at the client point offers; nothing when no menu opens there.
    std::optional<std::vector<ChartMenuEntry>> entriesAt(int x, int y);
    // The right press: the menu is emptied, filled for the point and opened at its screen position.
    void open(int x, int y);
    // The hint of the entry clicked last (a template's name in "Sonstige").
    QString clickedHint() const { return m_clickedHint; }

    // The menus of the day cells.
    std::vector<ChartMenuEntry> nameColumnMenu(const QString &rentObject);
    static std::vector<ChartMenuEntry> newEntryMenu();
    static std::vector<ChartMenuEntry> blockMenu();
    static std::vector<ChartMenuEntry> allotmentMenu();
    std::vector<ChartMenuEntry> cancellationMenu(int bookingId);
    std::vector<ChartMenuEntry> reservationMenu(int bookingId);
    std::vector<ChartMenuEntry> bookingMenu(int bookingId, const QString &rentObject);

private:
    std::vector<ChartMenuEntry> cellMenu(const Grid_t &cell, int x);
    ChartMenuEntry editSubmenu(int bookingId);
    static ChartMenuEntry assignSubmenu();
    ChartMenuEntry miscSubmenu();
    // The enable tests.
    bool hasOwner(const QString &rentObject);
    bool hasTouristTaxGroup(int bookingId);
    bool invoiced(int bookingId) const;

    void fill(QMenu &menu, const std::vector<ChartMenuEntry> &entries);
    void clicked(const QString &handler, const QString &hint);

    BelegungsPlanInteraction &m_interaction;
    QMenu *m_menu = nullptr;
    QWidget *m_chart = nullptr;
    std::map<QString, std::function<void()>> m_handlers;
    QString m_clickedHint;
};
