// The occupancy chart on a generated SQLite agency (200 rental objects, four years of stays),
// 90 days of the third year in a 2058 x 4080 view with 20-pixel cells:
// (a) the load of the visible bookings (statement, records, cells with their pictures, base
//     picture) against the same statement through plain QSqlQuery reading every column, the same
//     pictures drawn with QPainter::drawImage at their cells and one copy of the picture;
// (b) an ordinary paint of the loaded chart (base picture restored, hover frames) against drawing
//     one picture of that size onto another.
#include "BenchRatio.h"
#include "PlainRows.h"
#include "app/WorkstationSettings.h"
#include "chart/BPlanImageKeys.h"
#include "chart/BelegungsPlanModel.h"
#include "chart/BelegungsPlanRenderer.h"
#include "chart/IChartAppSource.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "support/AgencyGenerator.h"
#include "support/KxsqlTestConnection.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const char *const PlainLoadName = "PlainLoad";
const char *const ChartLoadName = "ChartLoad";
const char *const PlainPaintName = "PlainPaint";
const char *const ChartPaintName = "ChartPaint";
constexpr int Width = 2058;
constexpr int Height = 4080;

class AgencyApps : public IChartAppSource {
public:
    explicit AgencyApps(QStringList names) : m_names(std::move(names)) {}
    int groupCount() const override { return 1; }
    QStringList groupNames() const override { return {QStringLiteral("<MAIN-GROUP>")}; }
    int groupSize(int) const override { return static_cast<int>(m_names.size()); }
    QStringList appList(int) const override { return m_names; }

private:
    QStringList m_names;
};

// One picture at one cell, as the load draws it.
struct CellPicture {
    QRect rect;
    const QImage *image;
};

// The agency, the chart on it and what the plain baseline repeats: the statement and the pictures.
class Agency {
public:
    Agency() : m_database(TestDatabase::SQLite), m_connection(m_database), m_sql(m_connection.connect())
    {
        m_sql->setUseAddSlashes(true);
        m_apps = std::make_unique<AgencyApps>(generateAgency(*m_sql, AgencyShape{}));
        // The load also sums the payments of its bookings.
        m_sql->Execute(DBAdapter::getInstance().getCreateTableScript(DBTables::PA, m_sql->dialect()).trimmed());
        m_clock.setCivilSeconds(civilSecondsOf(QDate(2025, 6, 1), QTime(12, 0)));
        m_model = std::make_unique<BelegungsPlanModel>(m_settings, *m_apps, nullptr, m_clock);
        m_renderer.images().loadBPlanImages({{}, QString(), 0, 20, {}});
        m_model->setDatabase(m_sql.get(), &DBAdapter::getInstance());
        m_sql->OnSelectComplete = [this](KxSQL *, const QString &text) { m_statements << text; };
        m_renderer.rePaint(*m_model, Width, Height, 0, 0);
        m_sql->OnSelectComplete = nullptr;
        rebuildCells();
        m_model->updateBelegungsPlan([this](const Grid_t &cell) {
            m_pictures.push_back({QRect(cell.rect.Left, cell.rect.Top, cell.rect.width(), cell.rect.height()),
                                  m_renderer.images().find(BPlanImageKeys::keyOf(cell))});
        });
        m_plain = m_database.open(QStringLiteral("plain"));
    }
    ~Agency() { m_plain.close(); }

    bool valid() const
    {
        return m_model->columnCount() == 90 && m_model->rowCount() == 200 && m_model->bookingDates().size() > 1000 &&
               m_statements.size() == 3;
    }

    // A fresh picture and cell table, as a full redraw has them before the load.
    void rebuildCells()
    {
        m_model->setRedrawFull(true);
        m_renderer.initBelegungsPlan(*m_model, Width, Height);
        m_model->initBelegungsPlanGrid(0);
    }
    void load() { m_renderer.updateBelegungsPlan(*m_model); }
    void paint() { m_renderer.rePaint(*m_model, Width, Height, 0, 0); }

    void plainLoad(QImage &target)
    {
        // The same statements as the load: bookings, their payments, the visible rental objects.
        for (const QString &statement : m_statements) {
            QSqlQuery query(m_plain);
            query.setForwardOnly(true);
            query.exec(statement);
            benchmark::DoNotOptimize(rowTexts(query));
        }
        QPainter painter(&target);
        for (const CellPicture &picture : m_pictures) {
            if (picture.image)
                painter.drawImage(picture.rect, *picture.image);
        }
        painter.end();
        benchmark::DoNotOptimize(target.copy());
    }

    BelegungsPlanModel &model() { return *m_model; }
    const QImage &picture() const { return m_renderer.memBitmap(); }

private:
    TestDatabase m_database;
    KxsqlTestConnection m_connection;
    std::unique_ptr<KxSQL> m_sql;
    std::unique_ptr<AgencyApps> m_apps;
    WorkstationSettings m_settings;
    ManualClock m_clock;
    std::unique_ptr<BelegungsPlanModel> m_model;
    BelegungsPlanRenderer m_renderer;
    QStringList m_statements;
    std::vector<CellPicture> m_pictures;
    QSqlDatabase m_plain;
};

// Made in main once the application exists, and gone before it.
std::unique_ptr<Agency> theAgency;

Agency &agency()
{
    return *theAgency;
}

void plainLoad(benchmark::State &state)
{
    QImage target(Width, Height, QImage::Format_RGB32);
    target.fill(Qt::white);
    for (auto _ : state)
        agency().plainLoad(target);
}

void chartLoad(benchmark::State &state)
{
    Agency &chart = agency();
    if (!chart.valid())
        state.SkipWithError("the agency's chart is not 90 days by 200 objects with its bookings");
    for (auto _ : state) {
        state.PauseTiming();
        chart.rebuildCells();
        state.ResumeTiming();
        chart.load();
    }
}

void plainPaint(benchmark::State &state)
{
    QImage source(Width, Height, QImage::Format_RGB32);
    source.fill(Qt::white);
    QImage target(Width, Height, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawImage(0, 0, source);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}

void chartPaint(benchmark::State &state)
{
    Agency &chart = agency();
    chart.paint();
    chart.model().state().mouseOverColumn = 10;
    chart.model().state().mouseOverRow = 20;
    for (auto _ : state) {
        chart.paint();
        benchmark::DoNotOptimize(chart.picture().constBits());
    }
}

} // namespace

BENCHMARK(plainLoad)->Name(PlainLoadName)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(chartLoad)->Name(ChartLoadName)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(plainPaint)->Name(PlainPaintName)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(chartPaint)->Name(ChartPaintName)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    theAgency = std::make_unique<Agency>();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio(PlainLoadName, ChartLoadName, 1.5);
    reporter.printRatio(PlainPaintName, ChartPaintName, 2.0);
    benchmark::Shutdown();
    theAgency.reset();
    return 0;
}
