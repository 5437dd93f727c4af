// The full redraw of the occupancy chart with 200 rental objects over 90 days (2058 x 4080
// pixels, 20-pixel cells), against drawing one picture of that size onto another with QPainter,
// the two in turns; prints the chart's cost as a multiple of the plain one.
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

void chartFullRedraw(benchmark::State &state)
{
    OneGroupApps apps(benchObjects());
    WorkstationSettings settings;
    ManualClock clock;
    clock.setCivilSeconds(civilSecondsOf(QDate(2026, 3, 27), QTime(12, 0)));
    BelegungsPlanModel model(settings, apps, nullptr, clock);
    BelegungsPlanRenderer renderer;
    PlainDrawImage plain(Width, Height);
    measurePaired(state, {PlainName, [&] { plain.draw(); }},
                  {ChartName, [&] {
                       model.setRedrawFull(true);
                       renderer.rePaint(model, Width, Height, 0, 0);
                       benchmark::DoNotOptimize(renderer.memBitmap().constBits());
                   }});
    if (model.columnCount() != 90 || model.rowCount() != 200)
        state.SkipWithError("the chart does not have 90 columns and 200 rows");
}

} // namespace

BENCHMARK(chartFullRedraw)->Name(ChartName)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char **argv)
{
    return runBenchmarksWithRatio<QApplication>(argc, argv, PlainName, ChartName, 10);
}
