// The occupancy chart on a generated agency (200 rental objects, four years of stays; SQLite or
// the server BRELVO_BENCH_ENGINE chooses), 90 days of the third year in a 2058 x 4080 view with
// 20-pixel cells, the chart's connection tracing its statements as the main window's does:
// (a) the load of the visible bookings (its statements, records, cells with their pictures, base
//     picture) against the same statements through plain QSqlQuery reading every column, the same
//     pictures, scaled to their cells once before the timing, drawn at their cells and one copy of
//     the picture into memory kept from run to run, as the chart keeps its base picture; and
//     against the floor, the same statements read through the engine's own C client keeping each
//     value by its type, with the same drawing and copy; and the load on the agency with one block of 3,650
//     days more against the load without it;
// (b) an ordinary paint of the loaded chart (base picture restored, hover frames) against drawing
//     one picture of that size onto another; the same paint with ten selection outlines and 50
//     locked periods outlined, and one pointer move over a booking (hit test and its hint), against
//     that same baseline;
// (c) the free-period check of each of the 200 objects and the check for due reservations against
//     the same statements through plain QSqlQuery reading every column.
// Each runs in turns with its baseline.
#include "AgencyVariants.h"
#include "BenchEngine.h"
#include "BenchRatio.h"
#include "ChartAgency.h"
#include "EngineFloor.h"
#include "OneGroupApps.h"
#include "PlainDrawImage.h"
#include "PlainRows.h"
#include "app/WorkstationSettings.h"
#include "chart/BPlanImageKeys.h"
#include "chart/BelegungsPlanModel.h"
#include "chart/BelegungsPlanRenderer.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/SearchIndexes.h"
#include "net/NetControl.h"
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
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const char *const PlainLoadName = "PlainLoad";
const char *const ChartLoadName = "ChartLoad";
const char *const FloorLoadName = "FloorLoadSelects";
const char *const LongBlockLoadName = "ChartLoadLongBlock";
const char *const WithBlockName = "with block";
const char *const WithoutBlockName = "without block";
const char *const PlainPaintName = "PlainPaint";
const char *const ChartPaintName = "ChartPaint";
const char *const OutlinedPaintName = "ChartPaintOutlined";
const char *const PointerMoveName = "ChartPointerMove";
const char *const PlainFreeChecksName = "PlainFreeChecks";
const char *const ChartFreeChecksName = "ChartFreeChecks";
const char *const PlainDueName = "PlainDueReservations";
const char *const ChartDueName = "ChartDueReservations";
constexpr int Outlines = 10;
constexpr int Locks = 50;
constexpr int Width = 2058;
constexpr int Height = 4080;

// One picture at one cell, as the load draws it, already at the cell's size.
struct CellPicture {
    QPoint topLeft;
    const QImage *image;
};

// The agency, the chart on it and what the plain baseline repeats: the statement and the pictures.
class Agency {
public:
    explicit Agency(bool longBlock = false)
        : m_database(BenchEngine::chosen()), m_connection(m_database), m_sql(m_connection.connect())
    {
        m_sql->setUseAddSlashes(true);
        m_apps = std::make_unique<OneGroupApps>(generateAgency(*m_sql, chartAgencyShape()).first(ShownObjects));
        if (longBlock)
            addLongBlock(*m_sql, LongBlockStart, LongBlockDays);
        // The load also sums the payments of its bookings.
        m_sql->Execute(DBAdapter::getInstance().getCreateTableScript(DBTables::PA, m_sql->dialect()).trimmed());
        m_clock.setCivilSeconds(civilSecondsOf(QDate(2025, 6, 1), QTime(12, 0)));
        lockPeriods();
        SearchIndexes::createMissing(*m_sql, DBAdapter::getInstance());
        m_model = std::make_unique<BelegungsPlanModel>(m_settings, *m_apps, nullptr, m_clock);
        m_renderer.images().loadBPlanImages({{}, QString(), 0, 20, {}});
        m_model->setDatabase(m_sql.get(), &DBAdapter::getInstance());
        m_model->setNetControl(m_net.get());
        // The load's statements: bookings, their payments, the visible rental objects, and the
        // locks on the coordination's own connection.
        const auto record = [this](KxSQL *, const QString &text) { m_statements << text; };
        m_sql->OnSelectComplete = record;
        m_netSql->OnSelectComplete = record;
        m_renderer.rePaint(*m_model, Width, Height, 0, 0);
        m_sql->OnSelectComplete = nullptr;
        m_netSql->OnSelectComplete = nullptr;
        rebuildCells();
        m_model->updateBelegungsPlan([this](const Grid_t &cell) {
            if (const QImage *image = m_renderer.images().find(BPlanImageKeys::keyOf(cell)))
                m_pictures.push_back({QPoint(cell.rect.Left, cell.rect.Top),
                                      scaledOnce(*image, QSize(cell.rect.width(), cell.rect.height()))});
        });
        static int connections = 0;
        m_plain = m_database.open(QStringLiteral("plain%1").arg(++connections));
        m_floor = floorFor(m_database);
        for (const QString &statement : m_statements)
            m_floorStatements.push_back(statement.toStdString());
        QSqlQuery count(QStringLiteral("SELECT COUNT(*) FROM a"), m_plain);
        count.next();
        std::cout << "bookings in the table: " << count.value(0).toLongLong()
                  << ", loaded: " << m_model->bookingDates().size() << "\n";
        recordCheckStatements();
        // The chart's connection traces its statements into sqldebug.log, as the main window's does.
        m_sql->SetSQLMonActive(true);
    }
    ~Agency()
    {
        const QString name = m_plain.connectionName();
        m_plain.close();
        m_plain = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }

    bool valid() const
    {
        return m_model->columnCount() == 90 && m_model->rowCount() == 200 && m_model->bookingDates().size() > 1000 &&
               m_statements.size() == 4 && lockCount() == Locks;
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

    void plainLoad(QImage &target, QImage &kept)
    {
        // The same statements as the load: bookings, their payments, the visible rental objects, the
        // locks.
        for (const QString &statement : m_statements) {
            QSqlQuery query(m_plain);
            query.setForwardOnly(true);
            query.exec(statement);
            benchmark::DoNotOptimize(rowTexts(query));
        }
        drawPictures(target, kept);
    }

    void floorLoad(QImage &target, QImage &kept)
    {
        for (const std::string &statement : m_floorStatements)
            benchmark::DoNotOptimize(m_floor->rows(statement));
        drawPictures(target, kept);
    }

    BelegungsPlanModel &model() { return *m_model; }
    const QImage &picture() const { return m_renderer.memBitmap(); }
    // What the last paint drew of the picture over its kept base: the bands its overlays' strokes
    // cover.
    QRegion paintedArea() const { return m_renderer.strokeArea(); }
    WorkstationSettings &settings() { return m_settings; }
    int lockCount() const { return static_cast<int>(m_model->lockOutlines().size()); }

    // Ten outlines on rows 0, 2, ... over a week each, none of them being dragged.
    void addOutlines()
    {
        ChartInteractionState &state = m_model->state();
        state.borderRects.clear();
        const int w = m_model->cellRect().width();
        for (int i = 0; i < Outlines; ++i) {
            const TRect &cell = m_model->grid()[static_cast<size_t>(3 * i)][static_cast<size_t>(2 * i)].rect;
            sBorderRect_t record;
            record.rect = {cell.Left, cell.Top, cell.Left + 7 * w, cell.Bottom};
            record.placed = 1;
            state.borderRects.push_back(record);
        }
        state.activeRectIndex = -1;
        m_model->reCalcActiveRect();
    }

    void checkEveryObject()
    {
        for (int object = 1; object <= 200; ++object)
            benchmark::DoNotOptimize(m_model->checkDateRange(CheckStart, CheckEnd, QString::number(object)));
    }
    void plainChecks() { runPlain(m_checkStatements); }
    void dueReservations() { benchmark::DoNotOptimize(m_model->proceedAllFreeReservations()); }
    void plainDue() { runPlain({m_dueStatement}); }
    bool checksValid() const { return m_checkStatements.size() == 200 && !m_dueStatement.isEmpty(); }

private:
    static constexpr int64_t CheckStart = 1749081600; // 5 June 2025
    static constexpr int64_t CheckEnd = CheckStart + 7 * 86400;

    // The picture at the cell's size, scaled the first time it is asked for and kept: the
    // baselines draw the same pixels as the chart without scaling them at every draw.
    const QImage *scaledOnce(const QImage &image, const QSize &size)
    {
        const auto key = std::make_pair(image.cacheKey(), std::make_pair(size.width(), size.height()));
        auto found = m_scaled.find(key);
        if (found == m_scaled.end())
            found = m_scaled.emplace(key, image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)).first;
        return &found->second;
    }

    // The loaded cells' pictures drawn at their cells, and the picture kept as the chart keeps its
    // base picture.
    void drawPictures(QImage &target, QImage &kept) const
    {
        QPainter painter(&target);
        for (const CellPicture &picture : m_pictures)
            painter.drawImage(picture.topLeft, *picture.image);
        painter.end();
        std::memcpy(kept.bits(), target.constBits(), static_cast<size_t>(target.sizeInBytes()));
        benchmark::DoNotOptimize(kept.constBits());
    }

    // 50 objects locked over days the chart shows.
    void lockPeriods()
    {
        m_sql->Execute(DBAdapter::getInstance().getCreateTableScript(DBTables::NCA, m_sql->dialect()).trimmed());
        std::unique_ptr<KxSQL> netSql = m_connection.connect();
        m_netSql = netSql.get();
        m_net = std::make_unique<NetControl>(
            std::move(netSql), m_clock, [](int) {}, SessionIdentity{QStringLiteral("OTHER"), QStringLiteral("X/y")});
        for (int object = 1; object <= Locks; ++object)
            m_net->lockPeriod(CheckStart + object * 86400, CheckStart + (object + 5) * 86400, object);
    }

    void recordCheckStatements()
    {
        m_sql->OnSelectComplete = [this](KxSQL *, const QString &text) { m_checkStatements << text; };
        checkEveryObject();
        m_sql->OnSelectComplete = [this](KxSQL *, const QString &text) { m_dueStatement = text; };
        dueReservations();
        m_sql->OnSelectComplete = nullptr;
    }

    void runPlain(const QStringList &statements)
    {
        for (const QString &statement : statements) {
            QSqlQuery query(m_plain);
            query.setForwardOnly(true);
            query.exec(statement);
            benchmark::DoNotOptimize(rowTexts(query));
        }
    }

    TestDatabase m_database;
    KxsqlTestConnection m_connection;
    std::unique_ptr<KxSQL> m_sql;
    std::unique_ptr<OneGroupApps> m_apps;
    WorkstationSettings m_settings;
    ManualClock m_clock;
    std::unique_ptr<BelegungsPlanModel> m_model;
    BelegungsPlanRenderer m_renderer;
    QStringList m_statements;
    std::vector<CellPicture> m_pictures;
    std::map<std::pair<qint64, std::pair<int, int>>, QImage> m_scaled;
    QSqlDatabase m_plain;
    std::unique_ptr<FloorReader> m_floor;
    std::vector<std::string> m_floorStatements;
    KxSQL *m_netSql = nullptr;
    std::unique_ptr<NetControl> m_net;
    QStringList m_checkStatements;
    QString m_dueStatement;
};

// Made in main once the application exists, and gone before it.
std::unique_ptr<Agency> theAgency;
std::unique_ptr<Agency> theBlockedAgency;

Agency &agency()
{
    return *theAgency;
}

void chartLoad(benchmark::State &state)
{
    Agency &chart = agency();
    if (!chart.valid())
        state.SkipWithError("the agency's chart is not 90 days by 200 objects with its bookings");
    QImage target(Width, Height, QImage::Format_RGB32);
    target.fill(Qt::white);
    QImage kept(Width, Height, QImage::Format_RGB32);
    kept.fill(Qt::white);
    measureInTurns(state, {ChartLoadName, [&] { chart.load(); }, [&] { chart.rebuildCells(); }},
                   {{PlainLoadName, [&] { chart.plainLoad(target, kept); }},
                    {FloorLoadName, [&] { chart.floorLoad(target, kept); }}});
}

// The load on the agency with one block of 3,650 days more against the load without it.
void chartLoadLongBlock(benchmark::State &state)
{
    Agency &chart = agency();
    Agency &blocked = *theBlockedAgency;
    measureInTurns(state, {WithBlockName, [&] { blocked.load(); }, [&] { blocked.rebuildCells(); }},
                   {{WithoutBlockName, [&] { chart.load(); }, [&] { chart.rebuildCells(); }}});
}

// The chart's paint from its pictures, against drawing what it paints, the bands its overlays'
// strokes cover, from its finished picture, in turns.
void measurePaint(benchmark::State &state, const char *name)
{
    Agency &chart = agency();
    chart.paint();
    PlainDrawImage plain(chart.picture(), chart.paintedArea());
    if (plain.pixels() == 0)
        state.SkipWithError("the paint drew nothing over the chart's base picture");
    measurePaired(state, {PlainPaintName, [&] { plain.draw(); }},
                  {name, [&] {
                       chart.paint();
                       benchmark::DoNotOptimize(chart.picture().constBits());
                   }});
}

void chartPaint(benchmark::State &state)
{
    Agency &chart = agency();
    chart.paint();
    chart.model().state().mouseOverColumn = 10;
    chart.model().state().mouseOverRow = 20;
    measurePaint(state, ChartPaintName);
}

void chartPaintOutlined(benchmark::State &state)
{
    Agency &chart = agency();
    chart.paint();
    chart.addOutlines();
    if (chart.lockCount() != Locks)
        state.SkipWithError("the 50 locked periods are not outlined");
    measurePaint(state, OutlinedPaintName);
    chart.model().state().borderRects.clear();
}

// Back and forth between the first days of two rows' bookings, so every move builds a hint.
void chartPointerMove(benchmark::State &state)
{
    Agency &chart = agency();
    chart.paint();
    chart.settings().showInformation = true;
    for (const char *line : {"Gast", "vom / bis", "Vermietobjekt", "Eigentümer", "Preis", "Zahlung", "Restbetrag",
                             "Information", "Freigabedatum", "Firmen-ID", "gef. Anzahlung"})
        chart.settings().bookingHintItems.set(QString::fromUtf8(line), true);
    BelegungsPlanModel &model = chart.model();
    std::vector<QPoint> points;
    for (int row = 0; row < model.rowCount() && points.size() < 2; ++row) {
        const Grid_t &cell = model.grid()[0][static_cast<size_t>(row)];
        if (cell.firstBookingId >= 0 && !cell.departure)
            points.emplace_back(cell.rect.Left + 5, cell.rect.Top + 5);
    }
    if (points.size() < 2) {
        state.SkipWithError("no two rows with a booking on the first day");
        return;
    }
    size_t next = 0;
    PlainDrawImage plain(Width, Height);
    measurePaired(state, {PlainPaintName, [&] { plain.draw(); }},
                  {PointerMoveName, [&] {
                       const QPoint &p = points[next];
                       next = 1 - next;
                       benchmark::DoNotOptimize(model.resolveCoordBlockType(p.x(), p.y()));
                       benchmark::DoNotOptimize(model.resolveGridRectByRect(p.x(), p.y()));
                       model.showBookingHint(p.x(), p.y(), false);
                   }});
}

void chartFreeChecks(benchmark::State &state)
{
    Agency &chart = agency();
    if (!chart.checksValid())
        state.SkipWithError("the checks did not run one statement each");
    measurePaired(state, {PlainFreeChecksName, [&] { chart.plainChecks(); }},
                  {ChartFreeChecksName, [&] { chart.checkEveryObject(); }});
}

void chartDueReservations(benchmark::State &state)
{
    Agency &chart = agency();
    measurePaired(state, {PlainDueName, [&] { chart.plainDue(); }}, {ChartDueName, [&] { chart.dueReservations(); }});
}

} // namespace

BENCHMARK(chartLoad)->Name(ChartLoadName)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Apply(timeAsSides);
BENCHMARK(chartLoadLongBlock)->Name(LongBlockLoadName)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Apply(timeAsSides);
BENCHMARK(chartPaint)->Name(ChartPaintName)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(chartPaintOutlined)->Name(OutlinedPaintName)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(chartPointerMove)->Name(PointerMoveName)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(chartFreeChecks)->Name(ChartFreeChecksName)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Apply(timeAsSides);
BENCHMARK(chartDueReservations)->Name(ChartDueName)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Apply(timeAsSides);

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    theAgency = std::make_unique<Agency>();
    theBlockedAgency = std::make_unique<Agency>(true);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio(PlainLoadName, ChartLoadName, 1.3);
    reporter.printRatio(FloorLoadName, ChartLoadName, 1.5);
    reporter.printRatioOf(LongBlockLoadName, WithoutBlockName, WithBlockName, 1.2);
    reporter.printRatio(PlainPaintName, ChartPaintName, 1.5);
    reporter.printRatio(PlainPaintName, OutlinedPaintName, 1.5);
    reporter.printRatio(PlainPaintName, PointerMoveName, 0);
    reporter.printRatio(PlainFreeChecksName, ChartFreeChecksName, 1.5);
    reporter.printRatio(PlainDueName, ChartDueName, 1.5);
    if (const double checks = reporter.medianMilliseconds(ChartFreeChecksName, ChartFreeChecksName); checks > 0)
        std::cout << ChartFreeChecksName << ": " << checks << " ms " << sideClock()
                  << " for 200 objects (aim: at most 200 ms)\n";
    benchmark::Shutdown();
    theBlockedAgency.reset();
    theAgency.reset();
    return 0;
}
