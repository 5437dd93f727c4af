#pragma once

#include "db/SearchIndexes.h"
#include "db/SessionRefresh.h"

#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>

class DBAdapter;
class IChartView;
class IndexBuildBeside;
class KxSQL;
class QLabel;
class QStatusBar;
class QWidget;
class UpgradeWaitWindow;

// The start's index step on a large agency, beside the user's work: SQLite builds an index by
// reading the whole table, about a second each at a million bookings, and a server many seconds
// under load, so building every missing one before the chart would keep the first start after an
// upgrade waiting long. On SQLite the start waits, under the upgrades' wait window, only for the
// indexes its chart's load cannot do without, on a server for none: there the chart's first read
// runs alone and the build starts after it, as both pass over the whole bookings table of an
// older agency and side by side each takes longer. The chart reads its bookings' payments and the
// checks of the bookings run once their indexes are built; the others are built while the user
// works, the status bar telling which.
// What the database refused is told once all have ended.
class IndexStepBeside : public QObject {
public:
    // Runs a step of the program's own, which ends a failure in it without a box before the user.
    using OwnStepRunner = std::function<void(const std::function<void()> &step)>;

    // Builds the missing indexes in the order the start needs them: at once where the chart waits
    // for its own, else from startOnceChartDrawn. What waits for them
    // (the reads relying on them, the chart's payments, the checks, the end) runs through
    // runOwnStep: the user did not ask for it, and a server gone meanwhile is no command's failure.
    IndexStepBeside(KxSQL &sql, const DBAdapter &dictionary, const QList<SearchIndexes::Index> &missing,
                    QStatusBar &statusBar, QWidget *owner, OwnStepRunner runOwnStep);
    ~IndexStepBeside() override;
    IndexStepBeside(const IndexStepBeside &) = delete;
    IndexStepBeside &operator=(const IndexStepBeside &) = delete;

    // About 50,000 bookings: below, every index together takes about a second, which the start
    // waits for under its wait window as it always did.
    static constexpr qint64 DefaultLargeFrom = qint64(64) << 20;

    // Whether the connection's index step is built beside: a large database of an engine that
    // builds indexes beside the user's work.
    static bool suits(KxSQL &sql);
    // From which database size on (bytes) the step is built beside; the program keeps the default.
    static void setLargeFrom(qint64 bytes);

    // Before the chart loads: waits for the indexes of its load, the wait window telling which.
    void waitForChartIndexes();
    // The chart, once made, reads its bookings' payments from when their indexes are built.
    void readChartsPaymentsOnceIndexed(IChartView &chart);
    // Where the chart did not wait for its indexes, the build starts once it has drawn itself, or
    // after a few seconds where the window does not draw it (started minimised).
    void startOnceChartDrawn(IChartView &chart);
    // Runs the start's checks of the bookings once the indexes they read through are built.
    void whenCheckIndexesBuilt(std::function<void()> checks);
    // Whether indexes are still being built.
    bool building() const { return !m_finished; }
    // While the build holds every write of the database, the session rows' included, hands it the
    // workstation's session refresh to write with each index, and is true: the keep-alive's own
    // write would only wait for the index in hand. Else false: the keep-alive writes it itself.
    bool keepSession(const SessionRefresh &refresh);

    // How long a build waits for a chart that does not draw itself.
    static constexpr std::chrono::milliseconds UndrawnChartWait{5000};

private:
    void startBuild();
    // Runs the step, as a step of the program's own, once the first indexes have ended.
    void whenEnded(int indexes, std::function<void()> step);
    void tellBuilding(int number, int count);
    void finish(QList<SearchIndexes::Failure> failures);

    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
    QWidget *m_owner;
    OwnStepRunner m_runOwnStep;
    int m_readByChart;
    int m_readByChartsPayments;
    int m_readByChecks;
    int m_building = 0;
    bool m_started = false;
    bool m_finished = false;
    QPointer<QLabel> m_progress;
    std::unique_ptr<UpgradeWaitWindow> m_wait;
    std::unique_ptr<IndexBuildBeside> m_build;
};
