/*
 * Paints the chart's name column and its month, week and day headers into an image, and fills
 * weekend and holiday cells. The drawing methods share one painter and a remembered brush with a
 * solid flag: textRect fills its box only while the flag is set, fillCellReduced clears it so that
 * a colour already painted survives the text, and outline sets it again. The order fill, text,
 * outline therefore matters in each box, and the brush left by one method is what the next header
 * starts with.
 */
#include "chart/ChartHeaders.h"

#include "chart/CAppartements.h"
#include "chart/CDates.h"
#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"

#include <QFontMetrics>

namespace {

const QColor Gray(128, 128, 128);

// Where a name starts in the name column, and the room kept free before its outline.
constexpr int RowNameIndent = 10;
constexpr int RowNameEndMargin = 4;

// The column must lie within the loaded dates, as the item is dereferenced unchecked.
QDate dayOf(const CDates &dates, int column)
{
    return civilDate(*dates.getItem(column));
}

// The year is part of the text, so January of two different years counts as a change of month.
QString monthText(const QDate &day)
{
    return FormatSettings::current().shortMonthName(day.month()) + QLatin1Char(' ') +
           QString::number(day.year()).rightJustified(4, QLatin1Char('0'));
}

} // namespace

ChartHeaders::ChartHeaders(QImage &bitmap, const QFont &font, const ChartColors &colors, int cellSize)
    : m_painter(&bitmap), m_colors(colors), m_cell(cellSize)
{
    m_painter.setFont(font);
    m_painter.setPen(Qt::black);
}

// The brush fills the rectangle first while it is solid; the text stands at (x, y), clipped.
void ChartHeaders::textRect(int left, int top, int right, int bottom, int x, int y, const QString &text)
{
    const QRect rect(left, top, right - left, bottom - top);
    if (m_brushSolid)
        m_painter.fillRect(rect, m_brush);
    m_painter.save();
    m_painter.setClipRect(rect);
    m_painter.setPen(Qt::black);
    // drawText expects the baseline, so the ascent is added to make y the top of the text.
    m_painter.drawText(QPoint(x, y + m_painter.fontMetrics().ascent()), text);
    m_painter.restore();
}

// A grey outline; the brush turns solid again afterwards.
void ChartHeaders::outline(int left, int top, int right, int bottom)
{
    m_painter.setPen(Gray);
    m_painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size; taking one off
    // keeps the outline inside right and bottom, which are exclusive.
    m_painter.drawRect(left, top, right - left - 1, bottom - top - 1);
    m_brushSolid = true;
}

// Filled one pixel short at the top and at the right, so the grid lines stay; the brush is left
// white and clear.
void ChartHeaders::fillCellReduced(int left, int top, int right, int bottom, const QColor &colour)
{
    // A box from (0, 0) to (20, 20) is filled from x 0 to 18 and y 1 to 19.
    m_painter.fillRect(QRect(left, top + 1, right - left - 1, bottom - top - 1), colour);
    m_brush = Qt::white;
    m_brushSolid = false;
}

QString ChartHeaders::shownRowName(const QFontMetrics &metrics, const QString &name, int columnWidth)
{
    // A column 150 pixels wide leaves 136 for the name (150 - 10 - 4); a longer one ends in an
    // ellipsis.
    return metrics.elidedText(name, Qt::ElideRight, columnWidth - RowNameIndent - RowNameEndMargin);
}

void ChartHeaders::drawAppartementList(const CAppartements &rows, int left, int top, int right, int bottom)
{
    m_painter.fillRect(QRect(left, top, right - left, bottom - top), vclColor(clBtnFace));
    for (int i = 0; i < rows.getCount(); ++i) {
        const int o = i * m_cell;
        m_brush = vclColor(i % 2 == 0 ? m_colors.colorStripe1 : m_colors.colorStripe2);
        m_brushSolid = true;
        const QString name = shownRowName(m_painter.fontMetrics(), *rows.getItem(i), right - left);
        // Each box starts one pixel above its row, on the last pixel line of the box before, so
        // neighbours share a single grid line.
        textRect(left, top + o - 1, right, top + o + m_cell, left + RowNameIndent, top + o + 4, name);
        outline(left, top + o - 1, right, top + o + m_cell);
    }
}

// Each band is outlined once, where it starts: outlined again for each of its days, it would
// only set the same pixels again.
int ChartHeaders::drawMonthYearHeader(const CDates &dates, int left, int top, int bottom)
{
    const int n = dates.getCount();
    if (m_brushSolid)
        m_painter.fillRect(QRect(left - 1, top, n * m_cell + 1, bottom - top), m_brush);
    // Returned as 0 when there are no dates, otherwise as the month of the first column.
    int firstMonth = 0;
    QString previous;
    QRect band;
    for (int i = 0; i < n; ++i) {
        const int o = i * m_cell;
        const QDate day = dayOf(dates, i);
        const QString text = monthText(day);
        if (i == 0 || text != previous) {
            firstMonth = dayOf(dates, 0).month();
            m_brush = vclColor(day.month() % 2 == 1 ? m_colors.colorStripe2 : m_colors.colorStripe1);
            // Each band runs to the end of the header and the next one paints over its tail. With
            // 30 January, 31 January and 1 February the first band covers all three columns, the
            // second then the last.
            band = QRect(QPoint(left - 1 + o, top), QPoint(left + n * m_cell - 1, bottom - 1));
            textRect(band.left(), band.top(), band.right() + 1, band.bottom() + 1, left + o + 4, top, text);
            outline(band.left(), band.top(), band.right() + 1, band.bottom() + 1);
            previous = text;
        }
    }
    return firstMonth;
}

void ChartHeaders::drawWeekHeader(const CDates &dates, int left, int top, int bottom)
{
    const int n = dates.getCount();
    if (m_brushSolid)
        m_painter.fillRect(QRect(left - 1, top, n * m_cell + 1, bottom - top), m_brush);
    QString previous;
    QRect band;
    for (int i = 0; i < n; ++i) {
        const int o = i * m_cell;
        const int week = dayOf(dates, i).weekNumber();
        const QString text = QString::number(week);
        if (i == 0 || text != previous) {
            // Neighbouring weeks alternate by even and odd number, except that week 53 and the
            // following week 1 are both odd and share a colour.
            m_brush = vclColor(week % 2 == 0 ? m_colors.colorSaturday : m_colors.colorSunday);
            band = QRect(QPoint(left - 1 + o, top - 1), QPoint(left + n * m_cell - 1, bottom - 1));
            textRect(band.left(), band.top(), band.right() + 1, band.bottom() + 1, left + o + 4, top - 1, text);
            outline(band.left(), band.top(), band.right() + 1, band.bottom() + 1);
            previous = text;
        }
    }
}

void ChartHeaders::drawDayHeader(const CDates &dates, const DayMarks &marks, int left, int top, int bottom)
{
    const int n = dates.getCount();
    const int h = m_painter.fontMetrics().height();
    if (m_brushSolid)
        m_painter.fillRect(QRect(left, top, n * m_cell, bottom - top), m_brush);
    const FormatSettings &format = FormatSettings::current();
    const QColor stripe1 = vclColor(m_colors.colorStripe1);
    for (int i = 0; i < n; ++i) {
        const int o = i * m_cell;
        const QDate day = dayOf(dates, i);
        const QString holiday = marks.holidayName ? marks.holidayName(i) : QString();
        // Alternates by looking at the colour used last, not at the column. A holiday or searched
        // day leaves the brush white, so the day after it starts again with the first stripe.
        m_brush = m_brush == stripe1 ? vclColor(m_colors.colorStripe2) : stripe1;
        m_brushSolid = true;

        const int upperLeft = left + o - 1;
        const int upperRight = left + o + m_cell;
        // Must precede the text: it paints the colour and clears the brush, so textRect does not
        // cover it with the stripe.
        drawHolidays(QRect(QPoint(upperLeft, top - 1), QPoint(upperRight - 1, bottom - 16)), holiday);
        const int from = std::min(marks.searchStartColumn, marks.searchEndColumn);
        const int to = std::max(marks.searchStartColumn, marks.searchEndColumn);
        // The range may be dragged either way, so 7 to 3 marks columns 3 to 7, while equal ends
        // mark nothing. Painted after the holiday colour, the search colour replaces it in the day
        // number's box.
        if (marks.searching && marks.searchStartColumn != marks.searchEndColumn && i >= from && i <= to) {
            m_painter.setPen(Gray);
            m_painter.setBrush(vclColor(m_colors.colorSearch));
            m_painter.drawRect(upperLeft, top - 1, upperRight - upperLeft - 1, bottom - 15 - top);
            m_brush = Qt::white;
            m_brushSolid = false;
        }
        textRect(upperLeft, top - 1, upperRight, bottom - 15, left + o + 2, top,
                 QString::number(day.day()).rightJustified(2, QLatin1Char('0')));
        outline(upperLeft, top - 1, upperRight, bottom - 15);

        // The weekday box needs its own holiday fill, because the outline above made the brush
        // solid again. Its place depends on the font height: at 13 pixels it ends exactly at
        // bottom.
        drawHolidays(QRect(QPoint(upperLeft, top + h + 1), QPoint(upperRight - 1, bottom + h - 14)), holiday);
        textRect(upperLeft, top + h + 1, upperRight, bottom + h - 13, left + o + 2, top + h + 3,
                 format.shortDayName(day.dayOfWeek()));
        outline(upperLeft, top + h + 1, upperRight, bottom + h - 13);
    }
}

// Counts days from Sunday as 1 to Saturday as 7, unlike QDate, where Monday is 1 and Sunday 7; the
// caller has to pass the number in this form.
void ChartHeaders::drawWeekendGrid(const QRect &cell, int dayOfWeek)
{
    if (dayOfWeek == 7)
        fillCellReduced(cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1, vclColor(m_colors.colorSaturday));
    else if (dayOfWeek == 1)
        fillCellReduced(cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1, vclColor(m_colors.colorSunday));
}

void ChartHeaders::drawHolidays(const QRect &cell, const QString &holidayName)
{
    // An empty name means no holiday and leaves the brush as it was, so the stripe is still
    // painted.
    if (!holidayName.isEmpty())
        fillCellReduced(cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1, vclColor(m_colors.colorHoliday));
}
