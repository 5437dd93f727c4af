#include "chart/BelegungsPlanRenderer.h"

#include "chart/BelegungsPlanModel.h"
#include "chart/ChartHeaders.h"
#include "platform/CivilTime.h"

#include <QPainter>
#include <cstring>

namespace {

const QColor Silver(192, 192, 192);

// Copies the pixels into the picture, in its own memory when it has the same size and format: a
// new picture of the chart's size costs far more than copying into one.
void copyPixels(const QImage &from, QImage &to)
{
    if (to.size() != from.size() || to.format() != from.format())
        to = QImage(from.size(), from.format());
    std::memcpy(to.bits(), from.constBits(), static_cast<std::size_t>(from.sizeInBytes()));
}

} // namespace

void BelegungsPlanRenderer::rePaint(BelegungsPlanModel &model, int clientWidth, int clientHeight, int forceYear,
                                    int gridArg)
{
    model.checkYear(forceYear);
    m_namesDrawn = false;
    if (model.redrawFull()) {
        const bool freshPicture = initBelegungsPlan(model, clientWidth, clientHeight) == 1;
        model.initBelegungsPlanGrid(gridArg);
        drawFixedParts(model, freshPicture);
        // Leaves the picture equal to the base picture it takes.
        updateBelegungsPlan(model);
    } else if (!m_gridBitmap.isNull()) {
        QPainter painter(&m_memBitmap);
        painter.drawImage(0, 0, m_gridBitmap);
    }
    if (!model.state().borderRects.empty())
        drawActiveRect(model);
    drawMouseOverDay(model);
    drawMouseOverApp(model);
    if (model.dates().getCount() > 0)
        drawLockRect(model);
    model.flushed();
}

int BelegungsPlanRenderer::initBelegungsPlan(BelegungsPlanModel &model, int clientWidth, int clientHeight)
{
    if (!m_memBitmap.isNull() && !model.needsNewBitmap(clientWidth, clientHeight))
        return 0;
    // A zero-sized widget still gets a picture of one pixel, so every later paint has one.
    const QSize size(std::max(1, clientWidth), std::max(1, clientHeight));
    // A picture of the same size is emptied rather than made again: the same fresh start
    // without the cost of new memory for every full redraw.
    if (m_memBitmap.size() != size)
        m_memBitmap = QImage(size, QImage::Format_RGB32);
    m_memBitmap.fill(vclColor(clBtnFace));
    model.bitmapMade(clientWidth, clientHeight);
    return 1;
}

BelegungsPlanRenderer::FixedPartsKey BelegungsPlanRenderer::fixedPartsKey(const BelegungsPlanModel &model) const
{
    FixedPartsKey key;
    key.size = m_memBitmap.size();
    key.cell = model.cellRect().width();
    key.columns = model.columnCount();
    key.rows = model.rowCount();
    for (int i = 0; i < model.dates().getCount(); ++i)
        key.dates.push_back(*model.dates().getItem(i));
    for (int i = 0; i < model.appartements().getCount(); ++i)
        key.names << *model.appartements().getItem(i);
    for (int c = 0; c < key.columns; ++c)
        key.holidays << model.holidayName(c);
    const ChartInteractionState &state = model.state();
    key.searching = state.searching;
    key.searchStart = state.searchStartColumn;
    key.searchEnd = state.searchEndColumn;
    key.font = m_font;
    return key;
}

void BelegungsPlanRenderer::drawFixedParts(BelegungsPlanModel &model, bool freshPicture)
{
    // Only the whole set drawn onto an emptied picture can be kept and reused.
    if (!freshPicture || !model.gridRebuilt() || !(model.repaintPending() & 1)) {
        m_fixedParts = QImage();
        if (model.gridRebuilt())
            drawGrid(model);
        proceedBelegungsPlan(model);
        return;
    }
    FixedPartsKey key = fixedPartsKey(model);
    if (!m_fixedParts.isNull() && key == m_fixedPartsKey) {
        copyPixels(m_fixedParts, m_memBitmap);
        if (m_fixedPartsFirstMonth > 0)
            model.setFirstMonth(m_fixedPartsFirstMonth);
        m_namesDrawn = true;
        return;
    }
    drawGrid(model);
    const int firstMonth = proceedBelegungsPlan(model);
    // Kept only when the last full redraw drew the same parts: every scroll draws other ones, and
    // a copy of them would be thrown away by the next.
    if (key == m_lastDrawnKey) {
        copyPixels(m_memBitmap, m_fixedParts);
        m_fixedPartsKey = key;
        m_fixedPartsFirstMonth = firstMonth;
    }
    m_lastDrawnKey = std::move(key);
}

// White cells with silver lines; the lines sit one pixel left of and above the cells.
void BelegungsPlanRenderer::drawGrid(const BelegungsPlanModel &model)
{
    const ChartGeometry layout = model.geometry();
    const int size = model.cellRect().width();
    const int x0 = layout.getAppNameWidth() - 1;
    const int y0 = layout.getFullHeaderHeight();
    const int columns = model.columnCount();
    const int rows = model.rowCount();
    if (columns <= 0 || rows <= 0)
        return;
    QPainter painter(&m_memBitmap);
    painter.fillRect(x0, y0, columns * size, rows * size, Qt::white);
    painter.setPen(Silver);
    for (int c = 0; c < columns; ++c)
        painter.drawLine(x0 + c * size, y0, x0 + c * size, y0 + rows * size - 1);
    for (int r = 0; r < rows; ++r)
        painter.drawLine(x0, y0 + r * size, x0 + columns * size - 1, y0 + r * size);
    painter.end();
    ChartHeaders fills(m_memBitmap, m_font, m_colors, size);
    for (int c = 0; c < columns; ++c) {
        const int day = model.resolveDay(c);
        const QString holiday = model.holidayName(c);
        for (int r = 0; r < rows; ++r) {
            const TRect &cell = model.grid()[static_cast<size_t>(c)][static_cast<size_t>(r)].rect;
            const QRect rect(cell.Left, cell.Top, cell.width(), cell.height());
            fills.drawWeekendGrid(rect, day);
            fills.drawHolidays(rect, holiday);
        }
    }
}

int BelegungsPlanRenderer::proceedBelegungsPlan(BelegungsPlanModel &model)
{
    if (!(model.repaintPending() & 1))
        return 0;
    const ChartGeometry layout = model.geometry();
    const int names = layout.getAppNameWidth();
    const int month = layout.getMonthYearHeaderHeight();
    const int week = layout.getWeekHeaderHeight();
    ChartHeaders headers(m_memBitmap, m_font, m_colors, model.cellRect().width());
    headers.drawAppartementList(model.appartements(), 0, layout.getFullHeaderHeight() + 1, names - 1,
                                m_memBitmap.height());
    m_namesDrawn = true;
    const int first = headers.drawMonthYearHeader(model.dates(), names, 0, month);
    if (first > 0)
        model.setFirstMonth(first);
    headers.drawWeekHeader(model.dates(), names, month, month + week);
    const ChartInteractionState &state = model.state();
    const DayMarks marks{[&model](int column) { return model.holidayName(column); }, state.searching,
                         state.searchStartColumn, state.searchEndColumn};
    headers.drawDayHeader(model.dates(), marks, names, month + week, layout.getFullHeaderHeight());
    return first;
}

void BelegungsPlanRenderer::updateBelegungsPlan(BelegungsPlanModel &model)
{
    {
        QPainter painter(&m_memBitmap);
        model.updateBelegungsPlan([this, &painter](const Grid_t &cell) { m_images.drawBookingBitmap(painter, cell); });
    }
    copyPixels(m_memBitmap, m_gridBitmap);
}

void BelegungsPlanRenderer::drawMouseOverDay(const BelegungsPlanModel &model)
{
    const int column = model.state().mouseOverColumn;
    if (column < 0 || column >= model.columnCount() || model.rowCount() <= 0)
        return;
    const ChartGeometry layout = model.geometry();
    const int left = layout.cellLeft(column);
    const int bottom = layout.cellTop(0);
    drawHoverFrame(left, bottom - layout.getDayHeaderHeight(), left + model.cellRect().width(), bottom);
}

void BelegungsPlanRenderer::drawMouseOverApp(const BelegungsPlanModel &model)
{
    const int row = model.state().mouseOverRow;
    if (row < 0 || row >= model.rowCount())
        return;
    const ChartGeometry layout = model.geometry();
    const int top = layout.cellTop(row);
    drawHoverFrame(0, top + 1, layout.getAppNameWidth() - 1, top + 1 + model.cellRect().height());
}

// A frame two pixels wide inside (left, top, right, bottom), as the hover marks are drawn.
void BelegungsPlanRenderer::drawHoverFrame(int left, int top, int right, int bottom)
{
    QPainter painter(&m_memBitmap);
    QPen pen(vclColor(m_colors.colorMouseOver));
    pen.setWidth(2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(left + 1, top + 1, right - left - 2, bottom - top - 2));
}

void BelegungsPlanRenderer::drawActiveRect(BelegungsPlanModel &model)
{
    model.completeActiveRects();
    QPainter painter(&m_memBitmap);
    painter.setBrush(Qt::NoBrush);
    for (const sBorderRect_t &record : model.state().borderRects) {
        if (!model.outlineShown(record))
            continue;
        drawOutline(painter, {record.points[0], record.points[1], record.points[2], record.points[3]},
                    record.markOnly ? m_colors.colorMarkedRect : m_colors.colorDragRect);
    }
}

void BelegungsPlanRenderer::drawLockRect(const BelegungsPlanModel &model)
{
    const std::vector<OutlinePolygon> outlines = model.lockOutlines();
    if (outlines.empty())
        return;
    QPainter painter(&m_memBitmap);
    painter.setBrush(Qt::NoBrush);
    for (const OutlinePolygon &outline : outlines)
        drawOutline(painter, outline, m_colors.colorLockRect);
}

void BelegungsPlanRenderer::drawOutline(QPainter &painter, const OutlinePolygon &points, TColor color)
{
    QPen pen(vclColor(color));
    pen.setWidth(3);
    painter.setPen(pen);
    painter.drawPolygon(points.data(), static_cast<int>(points.size()));
}
