#include "main/IndexStepBeside.h"

#include "app/IChartView.h"
#include "db/DatabaseSize.h"
#include "db/IndexBuildBeside.h"
#include "db/Kxsql.h"
#include "db/SearchIndexFailures.h"
#include "db/SqlDialect.h"
#include "main/UpgradeWaitWindow.h"
#include "platform/DialogService.h"

#include <QLabel>
#include <QStatusBar>
#include <QTimer>

namespace {

qint64 largeFrom = IndexStepBeside::DefaultLargeFrom;

QString buildingText(int number, int count)
{
    return QStringLiteral("Suchindizes werden in der DB angelegt (%1 von %2)").arg(number).arg(count);
}

} // namespace

IndexStepBeside::IndexStepBeside(KxSQL &sql, const DBAdapter &dictionary, const QList<SearchIndexes::Index> &missing,
                                 QStatusBar &statusBar, QWidget *owner, OwnStepRunner runOwnStep)
    : QObject(owner), m_sql(sql), m_dictionary(dictionary), m_owner(owner), m_runOwnStep(std::move(runOwnStep))
{
    const QList<SearchIndexes::Index> indexes = SearchIndexes::inStartOrder(missing);
    m_build = IndexBuildBeside::forConnection(sql, indexes);
    // How many of the indexes, in start order, the reads of the group go through.
    const auto indexesReadUpTo = [&](SearchIndexes::ReadAtStart group) {
        return static_cast<int>(SearchIndexes::readUpTo(indexes, group));
    };
    m_readByChart = m_build->chartWaitsForItsIndexes() ? indexesReadUpTo(SearchIndexes::ReadAtStart::ByChart) : 0;
    // Waited for on every engine, by the payments alone: the chart shows them without.
    m_readByChartsPayments = indexesReadUpTo(SearchIndexes::ReadAtStart::ByChartsPayments);
    m_readByChecks = indexesReadUpTo(SearchIndexes::ReadAtStart::ByChecks);
    m_progress = new QLabel(&statusBar);
    m_progress->setObjectName(QStringLiteral("IndexBuildProgress"));
    statusBar.addPermanentWidget(m_progress);
    m_progress->setText(buildingText(1, m_build->count()));
    if (m_build->chartWaitsForItsIndexes())
        startBuild();
    // The chart reads through the indexes it did not wait for from when they are built, not only
    // once every index is; those it waits for, its wait reads itself.
    const int readByChartOnceBuilt = indexesReadUpTo(SearchIndexes::ReadAtStart::ByChartOnceBuilt);
    if (readByChartOnceBuilt > m_readByChart)
        whenEnded(readByChartOnceBuilt, [this] { SearchIndexes::readWholeAdditions(m_sql, m_dictionary); });
}

// The build ends first: nothing it tells reaches a window already gone.
IndexStepBeside::~IndexStepBeside()
{
    m_build.reset();
    delete m_progress;
}

bool IndexStepBeside::suits(KxSQL &sql)
{
    return sql.dialect().buildsIndexesBeside() && DatabaseSize::bytes(sql) >= largeFrom;
}

void IndexStepBeside::setLargeFrom(qint64 bytes)
{
    largeFrom = bytes;
}

bool IndexStepBeside::keepSession(const SessionRefresh &refresh)
{
    if (!building() || !m_build->holdsSessionWrites())
        return false;
    m_build->keepSession(refresh);
    return true;
}

void IndexStepBeside::waitForChartIndexes()
{
    // Where the chart waits for none, the reads keep what the step found missing.
    if (m_readByChart == 0)
        return;
    if (m_build->ended() < m_readByChart) {
        m_wait = std::make_unique<UpgradeWaitWindow>(m_owner);
        tellBuilding(std::max(m_building, m_build->ended() + 1), m_build->count());
        m_build->waitForFirst(m_readByChart);
        m_wait.reset();
    }
    // The chart's reads rely on what was built for them.
    SearchIndexes::readWholeAdditions(m_sql, m_dictionary);
}

void IndexStepBeside::readChartsPaymentsOnceIndexed(IChartView &chart)
{
    // Read before their indexes are built, the payments of a booking's invoice would be read from
    // every payment once per booking: seconds for each load of the chart. On a server that read
    // also holds the tables an index of the step waits for at its end, which then gives up.
    if (m_build->ended() >= m_readByChartsPayments)
        return;
    chart.setPaymentsReadable(false);
    whenEnded(m_readByChartsPayments, [&chart] { chart.setPaymentsReadable(true); });
}

void IndexStepBeside::startOnceChartDrawn(IChartView &chart)
{
    if (m_started)
        return;
    // The chart may outlive the step (both are the window's).
    chart.whenDrawn([step = QPointer<IndexStepBeside>(this)] {
        if (step)
            step->startBuild();
    });
    QTimer::singleShot(UndrawnChartWait, this, [this] { startBuild(); });
}

void IndexStepBeside::startBuild()
{
    if (m_started)
        return;
    m_started = true;
    m_build->start([this](int number, int count) { tellBuilding(number, count); },
                   [this](const QList<SearchIndexes::Failure> &failures) {
                       m_runOwnStep([this, &failures] { finish(failures); });
                   });
}

void IndexStepBeside::whenCheckIndexesBuilt(std::function<void()> checks)
{
    // The checks read through what was built for them: read the whole table instead, they would
    // hold the window for seconds on a large agency.
    whenEnded(m_readByChecks, [this, checks = std::move(checks)] {
        SearchIndexes::readWholeAdditions(m_sql, m_dictionary);
        checks();
    });
}

void IndexStepBeside::whenEnded(int indexes, std::function<void()> step)
{
    m_build->whenEnded(indexes, [this, step = std::move(step)] { m_runOwnStep(step); });
}

void IndexStepBeside::tellBuilding(int number, int count)
{
    m_building = number;
    if (m_progress)
        m_progress->setText(buildingText(number, count));
    if (m_wait)
        m_wait->showText(buildingText(number, count) + QStringLiteral(", NICHT ABBRECHEN!"));
}

void IndexStepBeside::finish(QList<SearchIndexes::Failure> failures)
{
    m_finished = true;
    delete m_progress;
    // The reads from now on may rely on what was built.
    SearchIndexes::readWholeAdditions(m_sql, m_dictionary);
    // Built while the user works: only what someone must act on is told.
    failures.removeIf([](const SearchIndexes::Failure &failure) { return failure.passes(); });
    if (!failures.isEmpty())
        DialogService::instance().messageBox(MessageKind::Warning, SearchIndexFailures::message(failures, m_dictionary),
                                             buttonBit(MessageButton::Ok));
}
