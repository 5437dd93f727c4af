// One step of a booking dragged on the occupancy chart of a generated SQLite agency (200 rental
// objects, four years of stays), 90 days of the third year in a 2058 x 4080 view with 20-pixel
// cells: the pointer event moves the outline by a day, the repaint from the off-screen pictures
// runs checkMove with its two statements (the row's rental object, the overlapping stays) and
// draws the outline. The baseline, run in turns with the step, runs the same two statements
// through plain QSqlQuery reading every value. Aim: a step's CPU time within half a frame at 60 Hz.
#include "BenchRatio.h"
#include "ChartAgency.h"
#include "OneGroupApps.h"
#include "PlainRows.h"
#include "app/WorkstationSettings.h"
#include "chart/BelegungsPlanInteraction.h"
#include "chart/BelegungsPlanModel.h"
#include "chart/BelegungsPlanRenderer.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/SearchIndexes.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "support/AgencyGenerator.h"
#include "support/KxsqlTestConnection.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <iostream>
#include <memory>

namespace {

const char *const PlainSelectsName = "PlainSelects";
const char *const DragStepName = "DragStep";
constexpr int Width = 2058;
constexpr int Height = 4080;
constexpr double FrameMilliseconds = 1000.0 / 60.0;

// The agency's chart with a booking picked up for a move, and the statements one check runs.
class DragBench {
public:
    DragBench() : m_database(TestDatabase::SQLite), m_connection(m_database), m_sql(m_connection.connect())
    {
        m_sql->setUseAddSlashes(true);
        m_apps = std::make_unique<OneGroupApps>(generateAgency(*m_sql, chartAgencyShape()).first(ShownObjects));
        m_sql->Execute(DBAdapter::getInstance().getCreateTableScript(DBTables::PA, m_sql->dialect()).trimmed());
        SearchIndexes::createMissing(*m_sql, DBAdapter::getInstance());
        m_clock.setCivilSeconds(civilSecondsOf(QDate(2025, 6, 1), QTime(12, 0)));
        m_model = std::make_unique<BelegungsPlanModel>(m_settings, *m_apps, nullptr, m_clock);
        m_drag = std::make_unique<BelegungsPlanInteraction>(*m_model, m_settings, nullptr, m_timer);
        m_drag->setDatabase(m_sql.get(), &DBAdapter::getInstance());
        m_model->setInteraction(m_drag.get());
        m_renderer.images().loadBPlanImages({{}, QString(), 0, 20, {}});
        m_model->setDatabase(m_sql.get(), &DBAdapter::getInstance());
        paint();
        pickUpBooking();
        m_sql->OnSelectComplete = [this](KxSQL *, const QString &text) { m_statements << text; };
        step();
        m_sql->OnSelectComplete = nullptr;
        m_plain = m_database.open(QStringLiteral("plain"));
    }
    ~DragBench() { m_plain.close(); }

    // The check of the step ran its two statements, and the outline moved.
    bool valid() const { return m_statements.size() == 2 && m_model->state().currentRect()->changed; }

    // The pointer goes one day right, then back, with the button held; the chart repaints.
    void step()
    {
        m_right = !m_right;
        const int x = m_pointer.x() + (m_right ? 20 : 0);
        m_drag->MouseMove(Qt::LeftButton, {}, x, m_pointer.y());
        paint();
    }

    void plainSelects()
    {
        for (const QString &statement : m_statements) {
            QSqlQuery query(m_plain);
            query.setForwardOnly(true);
            query.exec(statement);
            benchmark::DoNotOptimize(rowTexts(query));
        }
    }

private:
    void paint() { m_renderer.rePaint(*m_model, Width, Height, 0, 0); }

    // A stay in the middle of the view, pressed on its first day as the press handling does.
    void pickUpBooking()
    {
        ChartInteractionState &state = m_model->state();
        for (const auto &[id, booking] : m_model->bookingDates()) {
            const int first = m_model->resolveXIdxByUnixTime(booking.startDate);
            const int row = m_model->resolveYIdxByAppName(booking.appName);
            if (first < 20 || first > 60 || row < 0)
                continue;
            const Grid_t &cell = m_model->grid()[static_cast<size_t>(first)][static_cast<size_t>(row)];
            state.activeBookingId = id;
            sBorderRect_t record;
            record.rect = {-1, 0, -1, -1};
            state.borderRects = {record};
            state.lastDragCell = cell;
            m_pointer = QPoint(cell.rect.Left + 15, cell.rect.Top + 10);
            m_model->setRedrawFull(false);
            paint();
            return;
        }
    }

    TestDatabase m_database;
    KxsqlTestConnection m_connection;
    std::unique_ptr<KxSQL> m_sql;
    std::unique_ptr<OneGroupApps> m_apps;
    WorkstationSettings m_settings;
    ManualClock m_clock;
    QTimer m_timer;
    std::unique_ptr<BelegungsPlanModel> m_model;
    std::unique_ptr<BelegungsPlanInteraction> m_drag;
    BelegungsPlanRenderer m_renderer;
    QStringList m_statements;
    QSqlDatabase m_plain;
    QPoint m_pointer;
    bool m_right = false;
};

// Made in main once the application exists, and gone before it.
std::unique_ptr<DragBench> theBench;

void dragStep(benchmark::State &state)
{
    if (!theBench->valid())
        state.SkipWithError("the step did not run the check's two statements on a moved outline");
    measurePaired(state, {PlainSelectsName, [] { theBench->plainSelects(); }},
                  {DragStepName, [] { theBench->step(); }});
}

} // namespace

BENCHMARK(dragStep)->Name(DragStepName)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    theBench = std::make_unique<DragBench>();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio(PlainSelectsName, DragStepName, 0);
    if (const double step = reporter.medianMilliseconds(DragStepName, DragStepName); step > 0)
        std::cout << DragStepName << ": " << step << " ms CPU (aim: at most half a 60 Hz frame, "
                  << FrameMilliseconds / 2 << " ms)\n";
    benchmark::Shutdown();
    theBench.reset();
    return 0;
}
