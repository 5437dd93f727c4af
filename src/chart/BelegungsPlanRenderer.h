#pragma once

#include "chart/BPlanImages.h"
#include "chart/ChartColors.h"
#include "chart/ChartOutline.h"
#include "chart/StrokeRuns.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QStringList>
#include <vector>

class BelegungsPlanModel;

// Draws the chart into its off-screen pictures: gridBitmap, the base picture a full redraw draws
// (grid, headers, names and bookings), and memBitmap, the picture of the whole client area that
// the screen receives: the base picture itself, or a copy of it with the overlays (selection
// records, hover marks, locked periods) when there are any to draw.
class BelegungsPlanRenderer {
public:
    // One redraw cycle for a client area of that size; memBitmap holds the result.
    void rePaint(BelegungsPlanModel &model, int clientWidth, int clientHeight, int forceYear, int gridArg);
    // Sizes the base picture anew when the size changed or a full redraw is pending; 1 when it
    // did. The full redraw then paints every pixel of it.
    int initBelegungsPlan(BelegungsPlanModel &model, int clientWidth, int clientHeight);
    // Loads the bookings into the freshly built cells and draws their pictures onto the base
    // picture.
    void updateBelegungsPlan(BelegungsPlanModel &model);

    const QImage &memBitmap() const { return m_overlaid ? m_memBitmap : m_gridBitmap; }
    const QImage &gridBitmap() const { return m_gridBitmap; }
    // The bands the last cycle's overlay strokes cover on memBitmap, each its outer rectangle
    // less its inside, a pen's width in: about the pixels it painted unless it redrew the base.
    QRegion strokeArea() const;
    const ChartColors &colors() const { return m_colors; }

    // The cell pictures (loadBPlanImages, clearBPlanImages).
    BPlanImages &images() { return m_images; }
    const BPlanImages &images() const { return m_images; }
    // The font of the headers and names: the chart control's.
    void setFont(const QFont &font) { m_font = font; }
    // Whether the last cycle drew the name column (the group selector is refreshed with it).
    bool namesDrawn() const { return m_namesDrawn; }

private:
    // Everything the fixed parts of a full redraw (grid, fills, headers, names) are drawn from:
    // equal keys draw equal pictures.
    struct FixedPartsKey {
        QSize size;
        int cell = 0;
        int columns = 0;
        int rows = 0;
        std::vector<int64_t> dates;
        QStringList names;
        QStringList holidays;
        bool searching = false;
        int searchStart = -1;
        int searchEnd = -1;
        QFont font;

        bool operator==(const FixedPartsKey &) const = default;
    };
    FixedPartsKey fixedPartsKey(const BelegungsPlanModel &model) const;

    // The grid, its fills, the headers and the names onto a freshly emptied picture; taken from
    // a kept picture of them while nothing they are drawn from has changed. They are kept once
    // two full redraws in a row have drawn the same.
    void drawFixedParts(BelegungsPlanModel &model, bool freshPicture);
    // The button face wherever the grid, when it is drawn, does not cover the picture.
    void fillBackground(const BelegungsPlanModel &model);
    // White cells with silver lines and their weekend and holiday fills. The rows of cells look
    // alike: the first row is drawn and the others are copies of its pixel lines.
    void drawGrid(const BelegungsPlanModel &model);
    void drawFirstGridRow(const BelegungsPlanModel &model, const QRect &area);
    void repeatFirstGridRow(const QRect &area, int cellSize);
    // The name column and the three header rows; returns the first visible month (0 without days
    // or when nothing was drawn).
    int proceedBelegungsPlan(BelegungsPlanModel &model);
    // The selection records and the locked periods, over the base picture.
    void drawOverlays(BelegungsPlanModel &model);
    // Where an overlay's stroke lies: every pixel it can touch, and the pixels its pen covers
    // along a rectangle, the outer edge of its band of the pen's width.
    struct OverlayStroke {
        QRect bounds;
        QRect band;
        int penWidth = 0;
    };
    // The picture an overlay is drawn on: memBitmap, made the base picture again the first time a
    // cycle draws one.
    QImage &overlaidPicture(const OverlayStroke &stroke);
    // The base picture's pixels where the last overlays lay into memBitmap.
    void restoreBase();
    void drawActiveRect(BelegungsPlanModel &model);
    void drawLockRect(const BelegungsPlanModel &model);
    void drawOutline(const OutlinePolygon &points, TColor color);
    void drawMouseOverDay(const BelegungsPlanModel &model);
    void drawMouseOverApp(const BelegungsPlanModel &model);
    void drawHoverFrame(int left, int top, int right, int bottom);

    ChartColors m_colors;
    BPlanImages m_images;
    QFont m_font;
    bool m_namesDrawn = false;
    QImage m_memBitmap;
    QImage m_gridBitmap;
    // Whether memBitmap holds the base picture with this cycle's overlays.
    bool m_overlaid = false;
    // Whether memBitmap is the present base picture but for the bounds of m_overlays, where the
    // overlays of the last cycle that drew any lie.
    bool m_overlaysOnBase = false;
    std::vector<OverlayStroke> m_overlays;
    // Whether those overlays are the strokes the last cycle drew, which m_strokes still knows.
    bool m_strokesOnBase = false;
    StrokeRuns m_strokes;
    QImage m_fixedParts;
    FixedPartsKey m_fixedPartsKey;
    int m_fixedPartsFirstMonth = 0;
    // What the last full redraw that drew its fixed parts drew them from.
    FixedPartsKey m_lastDrawnKey;
};
