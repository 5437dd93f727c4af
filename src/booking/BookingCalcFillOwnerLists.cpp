// The owner's share of a guest list: which of the guest's charges or discounts the owner takes
// taxed (column 0) or untaxed (column 2).

#include "booking/BookingCalc.h"

#include "booking/ControlKind.h"
#include "booking/ListRows.h"
#include "widgets/CheckStringGrid.h"

namespace {

constexpr int TakenColumn = 0;
constexpr int NameColumn = 1;
constexpr int UntaxedColumn = 2;
// Also the row count of a grid without data rows, which is how the fill below resets the grid and
// tests it for being empty.
constexpr int FirstDataRow = 1;
const QString Ticked = QStringLiteral("1");
const QString Unticked = QStringLiteral("0");

// Ticks the column of the first data row that names the row.
void tickRowNamed(TCheckStringGrid &grid, const QString &name, int col)
{
    // The name must match exactly; a name without a row in the grid ticks nothing.
    for (int row = FirstDataRow; row < grid.rowCount(); ++row) {
        if (grid.cell(NameColumn, row) == name) {
            grid.setCell(col, row, Ticked);
            return;
        }
    }
}

} // namespace

// The owner's list decides which names it holds, the guest's list what they are worth: owner A=5
// with guest A=7 and B=3 leaves the owner A=7 and no B.
void BookingCalc::copyListValues(const QString &ownerListKey, const QString &guestListKey)
{
    TextMap &guest = m_maps.lists[guestListKey];
    for (auto &[name, text] : m_maps.lists[ownerListKey])
        text = guest[name];
}

void BookingCalc::fillCheckGridPanel(const QString &ownerListKey, const QString &guestListKey)
{
    QWidget *control = findControl(m_form, ownerListKey);
    if (!control)
        return;
    QWidget *panel = findControl(m_form, ownerListKey + QStringLiteral("_PANEL"));
    // A control of another kind under the panel's name is neither shown nor hidden.
    if (panel && vclClassName(*panel) != u"TPanel")
        panel = nullptr;
    const auto showPanel = [panel](bool shown) {
        if (panel)
            panel->setVisible(shown);
    };
    const bool checkGrid = vclClassName(*control) == u"TCheckStringGrid";
    // The cast comes before the kind is known to fit, so the pointer may be used only where
    // checkGrid holds.
    auto *grid = static_cast<TCheckStringGrid *>(control);
    // With nothing to share, the panel takes the grid's place, and the hidden grid keeps one
    // blank, unticked row.
    if (m_maps.lists[guestListKey].empty()) {
        showPanel(true);
        if (checkGrid) {
            grid->setRowCount(FirstDataRow + 1);
            grid->setRowTexts(FirstDataRow, {Unticked, QString(), Unticked});
            grid->hide();
        }
        return;
    }
    if (!checkGrid)
        return;
    // Brings the owner's stored values up to date; the grid itself shows names and ticks only.
    copyListValues(ownerListKey, guestListKey);
    grid->show();
    grid->setRowCount(FirstDataRow);
    for (const auto &[name, text] : m_maps.lists[guestListKey]) {
        if (isListRow(name))
            grid->setRowTexts(grid->addRow(), {Unticked, name, Unticked});
    }
    // The list had entries, but none of them may have been a list row; then the grid has no data
    // row and the panel is shown as well.
    showPanel(grid->rowCount() == FirstDataRow);
    // Ticks are set by searching for the name, so all rows must be in the grid before this loop.
    for (const auto &[name, text] : m_maps.lists[ownerListKey]) {
        if (isListRow(name))
            tickRowNamed(*grid, name, TakenColumn);
    }
    for (const auto &[name, text] : m_maps.lists[ownerListKey + QStringLiteral("_ADD")]) {
        if (!name.isEmpty())
            tickRowNamed(*grid, name, UntaxedColumn);
    }
}
