#include "ChartFakes.h"

#include <QRegion>
#include <gtest/gtest.h>

namespace {

// A marked outline over the days of a row, as a click on a booking leaves it.
void markDays(ChartBench &bench, int row, int firstColumn, int lastColumn)
{
    const TRect &first = bench.model.grid()[static_cast<size_t>(firstColumn)][static_cast<size_t>(row)].rect;
    const TRect &last = bench.model.grid()[static_cast<size_t>(lastColumn)][static_cast<size_t>(row)].rect;
    sBorderRect_t record;
    record.rect = {first.Left, first.Top, last.Right, first.Bottom};
    record.markOnly = 1;
    bench.model.state().borderRects = {record};
    bench.model.state().activeRectIndex = 0;
}

// Where each overlay the model shows now may be drawn: the hover frames over the day's header and
// the row's name, the outlines' polygons; each with the width of its pen around it.
std::vector<QRect> overlaysShown(const BelegungsPlanModel &model)
{
    const ChartGeometry layout = model.geometry();
    const int cell = model.cellRect().width();
    const ChartInteractionState &state = model.state();
    std::vector<QRect> shown;
    if (state.mouseOverColumn >= 0) {
        const int left = layout.cellLeft(state.mouseOverColumn);
        shown.emplace_back(left, layout.cellTop(0) - layout.getDayHeaderHeight(), cell, layout.getDayHeaderHeight());
    }
    if (state.mouseOverRow >= 0)
        shown.emplace_back(0, layout.cellTop(state.mouseOverRow), layout.getAppNameWidth(), cell + 2);
    for (const sBorderRect_t &record : state.borderRects)
        shown.push_back(QPolygon(QList<QPoint>(record.points.begin(), record.points.begin() + 4)).boundingRect());
    for (QRect &rect : shown)
        rect.adjust(-3, -3, 3, 3);
    return shown;
}

// The picture the screen receives is the base picture with the overlays the model shows now and
// nothing else: an outline or hover mark that moved on or went leaves no trace where it was, over
// a base picture kept or drawn anew.
TEST(ChartOverlays, EachCycleShowsOnlyItsOwnOverlaysOnTheBasePicture)
{
    struct Change {
        const char *what;
        std::function<void(ChartBench &)> apply;
        QSize size{770, 160};
        bool fullRedraw = false;
    };
    ChartBench bench(FakeApps({{"Haus A", "Haus B", "Haus C", "Haus D"}}), 1, civilAt(2026, 12, 20, 12));
    bench.model.setRedrawFull(true);
    bench.paint(770, 160);
    const std::vector<Change> changes{
        {"a day hovered", [](ChartBench &b) { b.model.state().mouseOverColumn = 3; }},
        {"another day and a name hovered",
         [](ChartBench &b) {
             b.model.state().mouseOverColumn = 6;
             b.model.state().mouseOverRow = 1;
         }},
        {"a booking marked", [](ChartBench &b) { markDays(b, 0, 2, 4); }},
        {"the mark moved a row down and on", [](ChartBench &b) { markDays(b, 1, 5, 9); }},
        {"nothing hovered or marked",
         [](ChartBench &b) {
             b.model.state().mouseOverColumn = -1;
             b.model.state().mouseOverRow = -1;
             b.model.state().borderRects.clear();
         }},
        {"a name hovered again", [](ChartBench &b) { b.model.state().mouseOverRow = 2; }},
        {"a booking marked over the hover", [](ChartBench &b) { markDays(b, 3, 1, 2); }},
        {"the same again, its strokes kept", [](ChartBench &) {}},
        {"the hover kept, the mark moved on", [](ChartBench &b) { markDays(b, 0, 6, 9); }},
        {"the mark kept, the hover gone", [](ChartBench &b) { b.model.state().mouseOverRow = -1; }},
        {"a day later, drawn anew",
         [](ChartBench &b) { b.model.setWorkDate(civilAt(2026, 12, 21)); },
         {770, 160},
         true},
        {"a booking marked on the new base", [](ChartBench &b) { markDays(b, 2, 7, 8); }},
        {"a wider window, drawn anew", [](ChartBench &) {}, {910, 200}, true},
        {"a day hovered on the wider base", [](ChartBench &b) { b.model.state().mouseOverColumn = 30; }, {910, 200}},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.what);
        change.apply(bench);
        bench.model.setRedrawFull(change.fullRedraw);
        bench.paint(change.size.width(), change.size.height());
        const QImage &shown = bench.renderer.memBitmap();
        const QImage &base = bench.renderer.gridBitmap();
        ASSERT_EQ(shown.size(), change.size);
        const std::vector<QRect> overlays = overlaysShown(bench.model);
        QRegion allowed;
        for (const QRect &overlay : overlays)
            allowed += overlay;
        std::vector<bool> drawn(overlays.size(), false);
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) == base.pixel(x, y))
                    continue;
                ASSERT_TRUE(allowed.contains(QPoint(x, y))) << "a trace at " << x << "," << y;
                for (size_t i = 0; i < overlays.size(); ++i)
                    drawn[i] = drawn[i] || overlays[i].contains(x, y);
            }
        }
        for (size_t i = 0; i < overlays.size(); ++i)
            EXPECT_TRUE(drawn[i]) << "overlay " << i << " is not drawn";
    }
}

} // namespace
