// The full redraw of the occupancy chart with 200 rental objects over 90 days (2058 x 4080
// pixels, 20-pixel cells), on the same days and after a scroll by one day (back and forth, so that
// the grid and the headers are drawn anew each time), against drawing the chart's picture onto
// another of its size with QPainter, each in turns with it; prints the chart's costs as multiples
// of the plain one.
#include "BenchRatio.h"
#include "OneGroupApps.h"
#include "PlainDrawImage.h"
#include "app/WorkstationSettings.h"
#include "chart/BelegungsPlanModel.h"
#include "chart/BelegungsPlanRenderer.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

const char *const PlainName = "DrawImage";
const char *const ChartName = "ChartFullRedraw";
const char *const ScrolledName = "ChartRedrawAfterDayScroll";
constexpr int Width = 2058;
constexpr int Height = 4080;

// One group of 200 rental objects.
QStringList benchObjects()
{
    QStringList names;
    for (int i = 1; i <= 200; ++i)
        names << QStringLiteral("Objekt %1").arg(i);
    return names;
}

// Full redraws of the chart, each after scrolling by the days step gives (none, or one day back
// and forth), against one chart-sized drawImage.
void measureRedraw(benchmark::State &state, const char *name, int step)
{
    OneGroupApps apps(benchObjects());
    WorkstationSettings settings;
    ManualClock clock;
    clock.setCivilSeconds(civilSecondsOf(QDate(2026, 3, 27), QTime(12, 0)));
    BelegungsPlanModel model(settings, apps, nullptr, clock);
    BelegungsPlanRenderer renderer;
    renderer.rePaint(model, Width, Height, 0, 0);
    PlainDrawImage plain(renderer.memBitmap(), renderer.memBitmap().rect());
    int days = step;
    measurePaired(state, {PlainName, [&] { plain.draw(); }},
                  {name, [&] {
                       if (days != 0)
                           model.ScrollX(days);
                       days = -days;
                       model.setRedrawFull(true);
                       renderer.rePaint(model, Width, Height, 0, 0);
                       benchmark::DoNotOptimize(renderer.memBitmap().constBits());
                   }});
    if (model.columnCount() != 90 || model.rowCount() != 200)
        state.SkipWithError("the chart does not have 90 columns and 200 rows");
}

void chartFullRedraw(benchmark::State &state)
{
    measureRedraw(state, ChartName, 0);
}

void chartRedrawAfterDayScroll(benchmark::State &state)
{
    measureRedraw(state, ScrolledName, 1);
}

} // namespace

BENCHMARK(chartFullRedraw)->Name(ChartName)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(chartRedrawAfterDayScroll)->Name(ScrolledName)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char **argv)
{
    return runBenchmarksWithRatios<QApplication>(argc, argv,
                                                 {{PlainName, ChartName, 10}, {PlainName, ScrolledName, 7}});
}
