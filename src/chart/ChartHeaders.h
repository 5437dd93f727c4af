#pragma once

#include "chart/ChartColors.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <functional>

class CAppartements;
class CDates;

// What the day header marks besides the day: holidays (by column, empty for none) and the search
// range while one is drawn.
struct DayMarks {
    std::function<QString(int column)> holidayName;
    bool searching = false;
    int searchStartColumn = -1;
    int searchEndColumn = -1;
};

// Draws the chart's fixed parts onto its off-screen picture: the name column, the month, week and
// day header rows and the weekend and holiday fills of the cells. Rectangles are given as left,
// top, right and bottom with right and bottom excluded; text is clipped to its rectangle.
class ChartHeaders {
public:
    ChartHeaders(QImage &bitmap, const QFont &font, const ChartColors &colors, int cellSize);

    // A rental object's name as the name column of that width shows it: whole where it fits
    // beside the column's margins, else shortened with an ellipsis.
    static QString shownRowName(const QFontMetrics &metrics, const QString &name, int columnWidth);

    void drawAppartementList(const CAppartements &rows, int left, int top, int right, int bottom);
    // Returns the month (1 to 12) of the first visible day; 0 without days.
    int drawMonthYearHeader(const CDates &dates, int left, int top, int bottom);
    void drawWeekHeader(const CDates &dates, int left, int top, int bottom);
    void drawDayHeader(const CDates &dates, const DayMarks &marks, int left, int top, int bottom);

    // The fill of one grid cell: Saturday, Sunday, then a holiday over either.
    void drawWeekendGrid(const QRect &cell, int dayOfWeek);
    void drawHolidays(const QRect &cell, const QString &holidayName);

private:
    void textRect(int left, int top, int right, int bottom, int x, int y, const QString &text);
    void outline(int left, int top, int right, int bottom);
    void fillCellReduced(int left, int top, int right, int bottom, const QColor &colour);

    QPainter m_painter;
    const ChartColors &m_colors;
    int m_cell;
    QColor m_brush = Qt::white;
    bool m_brushSolid = true;
};
