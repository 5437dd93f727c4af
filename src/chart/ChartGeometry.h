#pragma once

// The fixed layout of the chart's picture of width W and height Hb with square cells of size s:
// a name column on the left, three header rows (month and year, week, day) on top, and day
// cells from (N, F) on.
class ChartGeometry {
public:
    // Screen zones by resolveCoordBlockType.
    enum Zone { Outside = 0, Corner = 1, Names = 2, MonthYear = 3, Week = 4, Day = 5, Cells = 6 };

    // 15, 20 or 25 pixels for BPLANHEIGHT 0, 1 or 2; 20 for any other value.
    static int cellSizeFor(int bplanHeight);

    ChartGeometry(int cellSize, int width, int height) : m_cell(cellSize), m_width(width), m_height(height) {}

    int cellSize() const { return m_cell; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    int getMonthYearHeaderHeight() const { return m_cell; }
    int getWeekHeaderHeight() const { return m_cell; }
    int getDayHeaderHeight() const { return 2 * m_cell; }
    int getFullHeaderHeight() const { return 4 * m_cell; }
    // An eighth of the width, at least 150 pixels.
    int getAppNameWidth() const;
    int getAppNameHeight() const { return m_height - getFullHeaderHeight(); }

    // Whole cells that fit right of the names and below the headers; 0 when none does.
    int columnsThatFit() const;
    int rowsThatFit() const;

    int cellLeft(int column) const { return getAppNameWidth() + column * m_cell; }
    int cellTop(int row) const { return getFullHeaderHeight() + row * m_cell; }

    Zone resolveCoordBlockType(int x, int y) const;

private:
    int m_cell;
    int m_width;
    int m_height;
};
