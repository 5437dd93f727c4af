#include "chart/BelegungsPlanRenderer.h"

#include "chart/BelegungsPlanModel.h"
#include "chart/ChartHeaders.h"
#include "platform/CivilTime.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>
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

// Every pixel a stroke of the pen width along the rectangle's edges can touch.
QRect strokeBounds(const QRect &rect, int penWidth)
{
    return rect.normalized().adjusted(-penWidth, -penWidth, penWidth, penWidth);
}

// The pixels an aliased pen of the width covers along the edges x = left, right and y = top,
// bottom, as QPainter strokes them: a band of the width from half of it before each edge.
QRect penBand(int left, int top, int right, int bottom, int penWidth)
{
    const int before = penWidth / 2;
    return {QPoint(left - before, top - before), QPoint(right - before + penWidth - 1, bottom - before + penWidth - 1)};
}

// Where the grid's cells and lines lie: from the line left of the first column and the top of the
// first row over all cells; empty without cells.
QRect gridArea(const BelegungsPlanModel &model)
{
    const ChartGeometry layout = model.geometry();
    const int size = model.cellRect().width();
    if (model.columnCount() <= 0 || model.rowCount() <= 0)
        return {};
    return {layout.getAppNameWidth() - 1, layout.getFullHeaderHeight(), model.columnCount() * size,
            model.rowCount() * size};
}

} // namespace

void BelegungsPlanRenderer::rePaint(BelegungsPlanModel &model, int clientWidth, int clientHeight, int forceYear,
                                    int gridArg)
{
    model.checkYear(forceYear);
    m_namesDrawn = false;
    m_strokesOnBase = m_overlaid && m_overlaysOnBase;
    m_overlaid = false;
    if (model.redrawFull()) {
        m_overlaysOnBase = false;
        const bool freshPicture = initBelegungsPlan(model, clientWidth, clientHeight) == 1;
        model.initBelegungsPlanGrid(gridArg);
        drawFixedParts(model, freshPicture);
        updateBelegungsPlan(model);
    }
    drawOverlays(model);
    model.flushed();
}

void BelegungsPlanRenderer::drawOverlays(BelegungsPlanModel &model)
{
    if (!model.state().borderRects.empty())
        drawActiveRect(model);
    drawMouseOverDay(model);
    drawMouseOverApp(model);
    if (model.dates().getCount() > 0)
        drawLockRect(model);
    m_strokes.endPaint();
}

QRegion BelegungsPlanRenderer::strokeArea() const
{
    QRegion area;
    for (const OverlayStroke &stroke : m_overlays) {
        const int pen = stroke.penWidth;
        area += QRegion(stroke.band) - QRegion(stroke.band.adjusted(pen, pen, -pen, -pen));
    }
    return area & m_memBitmap.rect();
}

QImage &BelegungsPlanRenderer::overlaidPicture(const OverlayStroke &stroke)
{
    if (!m_overlaid) {
        // A drag step moves an outline over a picture of millions of pixels: only where the last
        // overlays lay is the base picture put back, while the base is the one they were drawn on.
        // Under the strokes the last cycle drew and this one does not draw again the base goes
        // back pixel by pixel, a quarter of their rectangles; where a cycle without overlays came
        // between, over the rectangles.
        const bool onBase = m_overlaysOnBase && m_memBitmap.size() == m_gridBitmap.size();
        if (onBase && m_strokesOnBase)
            m_strokes.restore(m_memBitmap, m_gridBitmap);
        else if (onBase)
            restoreBase();
        else
            copyPixels(m_gridBitmap, m_memBitmap);
        m_overlays.clear();
        m_overlaysOnBase = true;
        m_overlaid = true;
    }
    // Kept as drawn: joining them into a region at each overlay costs more than the whole paint.
    if (const QRect inside = stroke.bounds & m_memBitmap.rect(); !inside.isEmpty())
        m_overlays.push_back({inside, stroke.band, stroke.penWidth});
    return m_memBitmap;
}

void BelegungsPlanRenderer::restoreBase()
{
    const qsizetype stride = m_gridBitmap.bytesPerLine();
    const uchar *from = m_gridBitmap.constBits();
    uchar *to = m_memBitmap.bits();
    // Each pixel once: the outlines of neighbouring rows overlap.
    std::vector<int> edges;
    edges.reserve(2 * m_overlays.size());
    for (const OverlayStroke &overlay : m_overlays) {
        edges.push_back(overlay.bounds.top());
        edges.push_back(overlay.bounds.bottom() + 1);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<std::pair<int, int>> spans;
    for (size_t band = 0; band + 1 < edges.size(); ++band) {
        const int top = edges[band];
        spans.clear();
        for (const OverlayStroke &overlay : m_overlays) {
            const QRect &rect = overlay.bounds;
            if (rect.top() <= top && rect.bottom() >= top)
                spans.emplace_back(rect.left(), rect.right() + 1);
        }
        if (spans.empty())
            continue;
        std::sort(spans.begin(), spans.end());
        size_t joined = 0;
        for (size_t i = 1; i < spans.size(); ++i) {
            if (spans[i].first <= spans[joined].second)
                spans[joined].second = std::max(spans[joined].second, spans[i].second);
            else
                spans[++joined] = spans[i];
        }
        spans.resize(joined + 1);
        for (int line = top; line < edges[band + 1]; ++line) {
            for (const auto &[left, end] : spans) {
                const qsizetype offset = line * stride + left * static_cast<qsizetype>(sizeof(QRgb));
                std::memcpy(to + offset, from + offset, static_cast<std::size_t>(end - left) * sizeof(QRgb));
            }
        }
    }
}

int BelegungsPlanRenderer::initBelegungsPlan(BelegungsPlanModel &model, int clientWidth, int clientHeight)
{
    if (!m_gridBitmap.isNull() && !model.needsNewBitmap(clientWidth, clientHeight))
        return 0;
    // A zero-sized widget still gets a picture of one pixel, so every later paint has one.
    const QSize size(std::max(1, clientWidth), std::max(1, clientHeight));
    // A picture of the same size is painted over rather than made again: new memory for every
    // full redraw costs far more.
    if (m_gridBitmap.size() != size)
        m_gridBitmap = QImage(size, QImage::Format_RGB32);
    m_overlaid = false;
    model.bitmapMade(clientWidth, clientHeight);
    return 1;
}

BelegungsPlanRenderer::FixedPartsKey BelegungsPlanRenderer::fixedPartsKey(const BelegungsPlanModel &model) const
{
    FixedPartsKey key;
    key.size = m_gridBitmap.size();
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
        if (freshPicture)
            fillBackground(model);
        if (model.gridRebuilt())
            drawGrid(model);
        proceedBelegungsPlan(model);
        return;
    }
    FixedPartsKey key = fixedPartsKey(model);
    if (!m_fixedParts.isNull() && key == m_fixedPartsKey) {
        copyPixels(m_fixedParts, m_gridBitmap);
        if (m_fixedPartsFirstMonth > 0)
            model.setFirstMonth(m_fixedPartsFirstMonth);
        m_namesDrawn = true;
        return;
    }
    fillBackground(model);
    drawGrid(model);
    const int firstMonth = proceedBelegungsPlan(model);
    // Kept only when the last full redraw drew the same parts: every scroll draws other ones, and
    // a copy of them would be thrown away by the next.
    if (key == m_lastDrawnKey) {
        copyPixels(m_gridBitmap, m_fixedParts);
        m_fixedPartsKey = key;
        m_fixedPartsFirstMonth = firstMonth;
    }
    m_lastDrawnKey = std::move(key);
}

void BelegungsPlanRenderer::fillBackground(const BelegungsPlanModel &model)
{
    const QRegion grid = model.gridRebuilt() ? QRegion(gridArea(model)) : QRegion();
    QPainter painter(&m_gridBitmap);
    for (const QRect &rect : QRegion(m_gridBitmap.rect()) - grid)
        painter.fillRect(rect, vclColor(clBtnFace));
}

void BelegungsPlanRenderer::drawGrid(const BelegungsPlanModel &model)
{
    const QRect area = gridArea(model) & m_gridBitmap.rect();
    if (area.isEmpty())
        return;
    drawFirstGridRow(model, area);
    repeatFirstGridRow(area, model.cellRect().width());
}

// The lines sit one pixel left of and above the cells.
void BelegungsPlanRenderer::drawFirstGridRow(const BelegungsPlanModel &model, const QRect &area)
{
    const int size = model.cellRect().width();
    const int x0 = area.left();
    const int y0 = area.top();
    const int columns = model.columnCount();
    QPainter painter(&m_gridBitmap);
    painter.fillRect(x0, y0, columns * size, size, Qt::white);
    painter.setPen(Silver);
    for (int c = 0; c < columns; ++c)
        painter.drawLine(x0 + c * size, y0, x0 + c * size, y0 + size - 1);
    painter.drawLine(x0, y0, x0 + columns * size - 1, y0);
    painter.end();
    ChartHeaders fills(m_gridBitmap, m_font, m_colors, size);
    for (int c = 0; c < columns; ++c) {
        const TRect &cell = model.grid()[static_cast<size_t>(c)].front().rect;
        const QRect rect(cell.Left, cell.Top, cell.width(), cell.height());
        fills.drawWeekendGrid(rect, model.resolveDay(c));
        fills.drawHolidays(rect, model.holidayName(c));
    }
}

void BelegungsPlanRenderer::repeatFirstGridRow(const QRect &area, int cellSize)
{
    const qsizetype stride = m_gridBitmap.bytesPerLine();
    const std::size_t bytes = static_cast<std::size_t>(area.width()) * sizeof(QRgb);
    uchar *first = m_gridBitmap.bits() + area.top() * stride + area.left() * static_cast<qsizetype>(sizeof(QRgb));
    for (int line = cellSize; line < area.height(); ++line)
        std::memcpy(first + line * stride, first + (line % cellSize) * stride, bytes);
}

int BelegungsPlanRenderer::proceedBelegungsPlan(BelegungsPlanModel &model)
{
    if (!(model.repaintPending() & 1))
        return 0;
    const ChartGeometry layout = model.geometry();
    const int names = layout.getAppNameWidth();
    const int month = layout.getMonthYearHeaderHeight();
    const int week = layout.getWeekHeaderHeight();
    ChartHeaders headers(m_gridBitmap, m_font, m_colors, model.cellRect().width());
    headers.drawAppartementList(model.appartements(), 0, layout.getFullHeaderHeight() + 1, names - 1,
                                m_gridBitmap.height());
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
    m_overlaysOnBase = false;
    QPainter painter(&m_gridBitmap);
    model.updateBelegungsPlan([this, &painter](const Grid_t &cell) { m_images.drawBookingBitmap(painter, cell); });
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
    constexpr int PenWidth = 2;
    const QRect frame(left + 1, top + 1, right - left - 2, bottom - top - 2);
    const StrokePen pen{PenWidth, Qt::MiterJoin, vclColor(m_colors.colorMouseOver).rgb()};
    const OverlayStroke stroke{
        strokeBounds(frame, PenWidth),
        penBand(frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height(), PenWidth),
        PenWidth};
    m_strokes.drawRect(overlaidPicture(stroke), frame, pen);
}

void BelegungsPlanRenderer::drawActiveRect(BelegungsPlanModel &model)
{
    model.completeActiveRects();
    for (const sBorderRect_t &record : model.state().borderRects) {
        if (model.outlineShown(record))
            drawOutline({record.points[0], record.points[1], record.points[2], record.points[3]},
                        record.markOnly ? m_colors.colorMarkedRect : m_colors.colorDragRect);
    }
}

void BelegungsPlanRenderer::drawLockRect(const BelegungsPlanModel &model)
{
    for (const OutlinePolygon &outline : model.lockOutlines())
        drawOutline(outline, m_colors.colorLockRect);
}

void BelegungsPlanRenderer::drawOutline(const OutlinePolygon &points, TColor color)
{
    constexpr int PenWidth = 3;
    const auto [left, right] = std::minmax({points[0].x(), points[1].x(), points[2].x(), points[3].x()});
    const auto [top, bottom] = std::minmax({points[0].y(), points[1].y(), points[2].y(), points[3].y()});
    const StrokePen pen{PenWidth, Qt::BevelJoin, vclColor(color).rgb()};
    const OverlayStroke stroke{strokeBounds(QRect(QPoint(left, top), QPoint(right, bottom)), PenWidth),
                               penBand(left, top, right, bottom, PenWidth), PenWidth};
    m_strokes.drawPolygon(overlaidPicture(stroke), points, pen);
}
