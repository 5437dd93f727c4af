#include "ChartFakes.h"

#include <gtest/gtest.h>

namespace {

// What a renderer that never drew before draws of the model's present state.
QImage drawnAfresh(BelegungsPlanModel &model, int width, int height)
{
    BelegungsPlanRenderer fresh;
    model.setRedrawFull(true);
    fresh.rePaint(model, width, height, 0, 0);
    return fresh.memBitmap();
}

struct Change {
    const char *what;
    std::function<void(ChartBench &)> apply;
    int width;
    int height;
};

// The grid, headers and names a full redraw takes from a kept picture are those it would draw
// anew, whatever changed in between: the days, a scroll back and forth, the size, the rows, the
// search marks.
TEST(ChartFixedParts, AFullRedrawShowsWhatAFreshDrawingShowsAfterEveryChange)
{
    ChartBench bench(FakeApps({{"Haus A", "Haus B", "Haus C", "Haus D"}, {"Chalet", "Hütte"}}), 1,
                     civilAt(2026, 12, 20, 12));
    bench.settings.showHolidays = true;
    const std::vector<Change> changes{
        {"the first redraw", [](ChartBench &) {}, 770, 160},
        {"the same again", [](ChartBench &) {}, 770, 160},
        {"the same a third time", [](ChartBench &) {}, 770, 160},
        {"a day later, into the new year", [](ChartBench &b) { b.model.setWorkDate(civilAt(2026, 12, 28)); }, 770, 160},
        {"scrolled a day back", [](ChartBench &b) { b.model.ScrollX(-1); }, 770, 160},
        {"scrolled a day on", [](ChartBench &b) { b.model.ScrollX(1); }, 770, 160},
        {"the same after the scroll", [](ChartBench &) {}, 770, 160},
        {"the same once more", [](ChartBench &) {}, 770, 160},
        {"a wider window", [](ChartBench &) {}, 910, 160},
        {"a taller window", [](ChartBench &) {}, 910, 220},
        {"the other group", [](ChartBench &b) { b.model.OnComboChange(1); }, 910, 220},
        {"a search range",
         [](ChartBench &b) {
             b.model.state().searching = true;
             b.model.state().searchStartColumn = 2;
             b.model.state().searchEndColumn = 5;
         },
         910, 220},
        {"back to the first group", [](ChartBench &b) { b.model.OnComboChange(0); }, 910, 220},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.what);
        change.apply(bench);
        bench.model.setRedrawFull(true);
        bench.paint(change.width, change.height);
        const QImage kept = bench.renderer.memBitmap();
        const QImage fresh = drawnAfresh(bench.model, change.width, change.height);
        EXPECT_EQ(kept, fresh);
        EXPECT_TRUE(bench.renderer.namesDrawn());
    }
}

} // namespace
