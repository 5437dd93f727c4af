/*
 * Turns the client size, the work date and the selected group into the table of cells, and tracks
 * how much must be drawn again. In a paint, checkYear comes first, bitmapMade records a new
 * picture size, initBelegungsPlanGrid rebuilds the table if needed, and flushed ends the cycle.
 * Dates, row names and cells are refilled together, so one column or row number fits all three.
 * Scrolling and group changes alter the start row or group and leave their request in m_redrawFull
 * and m_repaintPending until flushed clears them.
 */
#include "chart/BelegungsPlanModel.h"

#include "app/WorkstationSettings.h"
#include "chart/AcceptingInteraction.h"
#include "chart/IChartAppSource.h"
#include "chart/IChartHost.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"

#include <algorithm>
#include <utility>

namespace {

int yearOf(int64_t civilSeconds)
{
    return civilDate(civilSeconds).year();
}

} // namespace

// m_interaction takes its pointer from m_accepting, so m_accepting must stay declared before it:
// members are initialised in the order of their declaration.
BelegungsPlanModel::BelegungsPlanModel(WorkstationSettings &settings, const IChartAppSource &apps, IChartHost *host,
                                       const Clock &clock)
    : m_settings(settings), m_apps(apps), m_host(host), m_clock(clock), m_accepting(std::make_unique<AcceptingInteraction>()),
      m_interaction(m_accepting.get())
{
    m_cellRect = {0, 0, 20, 20};
    m_workDate = clock.civilSeconds();
    m_holidayYearDate = m_workDate;
    m_holidays.calcHolidays(yearOf(m_workDate));
    setAppStart(0);
    m_appGroup = settings.appGroup >= 0 && settings.appGroup < apps.groupCount() ? settings.appGroup : 0;
    const int size = ChartGeometry::cellSizeFor(settings.bplanHeight);
    m_cellRect = {0, 0, size, size};
    setRedrawFull(true);
}

// Defined here because the header only declares AcceptingInteraction, and the unique_ptr needs the
// complete type to delete it.
BelegungsPlanModel::~BelegungsPlanModel() = default;

void BelegungsPlanModel::setInteraction(IChartInteraction *interaction)
{
    m_interaction = interaction ? interaction : m_accepting.get();
}

void BelegungsPlanModel::checkYear(int forceYear)
{
    const int year = yearOf(m_workDate);
    // forceYear is only a switch; the year still comes from m_workDate. The constructor has
    // already calculated the first year, so its caption is set only by a forced call.
    if (year == yearOf(m_holidayYearDate) && forceYear == 0)
        return;
    m_redrawFull = true;
    m_holidays.calcHolidays(year);
    m_holidayYearDate = m_workDate;
    if (m_host)
        m_host->setYearCaption(QString::number(year).rightJustified(4, QLatin1Char('0')));
}

bool BelegungsPlanModel::needsNewBitmap(int width, int height) const
{
    return width != m_lastClientWidth || height != m_lastClientHeight || m_redrawFull;
}

void BelegungsPlanModel::bitmapMade(int width, int height)
{
    m_lastClientWidth = width;
    m_lastClientHeight = height;
    // initBelegungsPlanGrid needs this bit together with m_redrawFull to rebuild a table whose
    // counts have not changed. A full redraw flagged without a repaint request gets it here, since
    // needsNewBitmap is true for it.
    m_repaintPending |= 1;
}

ChartGeometry BelegungsPlanModel::geometry() const
{
    // The sizes are -1 until the first bitmap; the clamp makes that 0 x 0.
    return ChartGeometry(m_cellRect.width(), std::max(0, m_lastClientWidth), std::max(0, m_lastClientHeight));
}

int BelegungsPlanModel::initBelegungsPlanGrid(int)
{
    m_lastColumnCount = m_columnCount;
    m_lastRowCount = m_rowCount;
    const ChartGeometry layout = geometry();
    m_columnCount = layout.columnsThatFit();
    // A small group limits the rows: if 15 fit and the group has 9 objects, there are 9 rows.
    m_rowCount = std::min(layout.rowsThatFit(), selectedGroupSize());
    m_gridRebuilt =
        m_columnCount != m_lastColumnCount || m_rowCount != m_lastRowCount || ((m_repaintPending & 1) && m_redrawFull);
    if (!m_gridRebuilt)
        return 1;
    // The marked cell belonged to the old table and may not exist in the new one.
    m_state.mouseOverColumn = -1;
    m_state.mouseOverRow = -1;
    m_dates.clear();
    m_appartements.clear();
    // Inside the paint: the start row changes without asking for another redraw.
    if (m_appStart <= 0)
        setAppStartMeta(0, 1);
    const QStringList names = m_apps.appList(selectedGroup());
    // Keeps the last page full: with 30 names, 12 rows and a start of 25, the start goes back to
    // 18. This must precede fillAppartements, which reads m_appStart.
    if (names.size() - m_rowCount < m_appStart)
        setAppStartMeta(std::max(0, static_cast<int>(names.size()) - m_rowCount), 1);
    fillAppartements(names);
    m_dates.fill(m_columnCount, m_workDate);
    buildCells();
    return 1;
}

void BelegungsPlanModel::fillAppartements(const QStringList &names)
{
    m_appartements.fill(m_rowCount, m_appStart, names);
    const int count = static_cast<int>(names.size());
    m_scrollBar.enabled = m_rowCount < count;
    // With 30 names and 12 rows the maximum is 18 and a page moves 11 rows, so one row stays in
    // view. A disabled bar keeps its earlier maximum and page size.
    if (m_scrollBar.enabled) {
        m_scrollBar.maximum = count - m_rowCount;
        m_scrollBar.largeChange = std::max(1, m_rowCount - 1);
    }
}

void BelegungsPlanModel::buildCells()
{
    const ChartGeometry layout = geometry();
    const int size = m_cellRect.width();
    // The table is indexed by column first, then row. Replacing it drops what was entered into the
    // cells and invalidates pointers obtained from cell().
    m_grid.assign(static_cast<size_t>(m_columnCount), std::vector<Grid_t>(static_cast<size_t>(m_rowCount)));
    for (int c = 0; c < m_columnCount; ++c) {
        for (int r = 0; r < m_rowCount; ++r) {
            Grid_t &cell = m_grid[static_cast<size_t>(c)][static_cast<size_t>(r)];
            const int left = layout.cellLeft(c);
            const int top = layout.cellTop(r);
            cell.rect = {left, top, left + size, top + size};
            cell.column = c;
            cell.row = r;
        }
    }
}

void BelegungsPlanModel::flushed()
{
    m_repaintPending = 0;
    m_redrawFull = false;
}

void BelegungsPlanModel::setRedrawFull(bool full)
{
    m_repaintPending = 1;
    m_redrawFull = m_redrawFull || full;
    invalidate();
}

void BelegungsPlanModel::invalidate()
{
    // The callback is empty until setInvalidate is called, as during the constructor's own redraw
    // requests.
    if (m_invalidate)
        m_invalidate();
}

const Grid_t *BelegungsPlanModel::cell(const CellIndex &index) const
{
    if (index.column < 0 || index.column >= static_cast<int>(m_grid.size()))
        return nullptr;
    const std::vector<Grid_t> &column = m_grid[static_cast<size_t>(index.column)];
    if (index.row < 0 || index.row >= static_cast<int>(column.size()))
        return nullptr;
    return &column[static_cast<size_t>(index.row)];
}

Grid_t *BelegungsPlanModel::cell(const CellIndex &index)
{
    return const_cast<Grid_t *>(std::as_const(*this).cell(index));
}

// The fallback is stored in m_appGroup, while the settings keep their number.
int BelegungsPlanModel::selectedGroup()
{
    if (m_appGroup < 0 || m_appGroup >= m_apps.groupCount())
        m_appGroup = 0;
    return m_appGroup;
}

int BelegungsPlanModel::selectedGroupSize()
{
    const int group = selectedGroup();
    // Without any groups even group 0 is missing; the size is then 0 and the chart has no rows.
    return group < m_apps.groupCount() ? m_apps.groupSize(group) : 0;
}

void BelegungsPlanModel::setAppStartMeta(int index, int noRedraw)
{
    // In a group of 9, index 10 becomes 0, but 9 passes and is pulled back by the next grid
    // rebuild.
    m_appStart = index > selectedGroupSize() ? 0 : index;
    m_scrollBar.position = m_appStart;
    if (!noRedraw)
        setRedrawFull(true);
}

void BelegungsPlanModel::OnComboChange(int index)
{
    m_appGroup = index;
    m_settings.appGroup = index;
    // The bar goes to the top through scrollBarMoved, so ScrollY learns of the jump; setting
    // m_appStart directly would bypass it.
    if (m_scrollBar.position != 0)
        scrollBarMoved(0);
    setRedrawFull(true);
}

void BelegungsPlanModel::scrollBarMoved(int position)
{
    m_scrollBar.position = position;
    OnScrollbarChange();
}

void BelegungsPlanModel::OnScrollbarChange()
{
    const int old = m_appStart;
    m_appStart = m_scrollBar.position;
    // ScrollY gets the difference, with m_appStart already at the new row: from 5 to 8 it is
    // called with 3, from 8 to 0 with -8.
    ScrollY(m_appStart - old);
}
