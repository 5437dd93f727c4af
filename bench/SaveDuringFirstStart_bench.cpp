// Another workstation's booking save while a workstation makes the first start after an upgrade,
// on the start-up benchmark's agency (500 rental objects, about 100,000 and about 1,000,000
// bookings in booking-date order) taken back to the earlier version: the program's start as a
// process of its own (StartUpToChart: the version step, the chart, the index step built beside the
// user's work, as the start-up benchmark runs it); meanwhile this process, a second workstation
// with a session of its own in the coordination, saves one booking every 200 ms as the program's
// save writes it (the row read and locked, its guest side written, in one write transaction,
// through KxSQL with the program's waits and notices) until the start has ended its build.
// Counters: the longest and the median save, the saves, those that failed, those told with a
// notice (printed with the notices' texts), and when the build ended, from the program's start.
// On MariaDB the 1M agency's start is also made from bookings narrowed to the earlier version's
// 32-bit integer columns, which it widens (SaveDuringWideningFirstStart). Each start prints the
// machine's load before and after it. Wall-clock time: the user waits for the save.
#include "AgencyVariants.h"
#include "ProgramStart.h"
#include "booking/BookingColumns.h"
#include "db/DatabaseWait.h"
#include "db/KxSqlTransaction.h"
#include "db/SharedLongWork.h"
#include "net/NetControl.h"
#include "platform/Clock.h"

#include <QApplication>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;

// As often as a busy workstation saves, so that every hold of the bookings meets a save.
constexpr std::chrono::milliseconds SaveEvery = 200ms;

const char *const SaveName = "SaveDuringFirstStart";
const char *const WideningSaveName = "SaveDuringWideningFirstStart";

AgencyVariants<StartUpBench> theBenches;

std::string machineLoad()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    if (!load.open(QIODevice::ReadOnly))
        return "unknown";
    return load.readAll().trimmed().toStdString();
}

double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The second workstation: its connection, on which it saves, and its coordination, through which
// its waits learn of the starting workstation's long work, as the program installs them.
class SavingWorkstation {
public:
    explicit SavingWorkstation(const StartUpBench &bench)
        : m_sql(bench.connect()),
          m_net(std::make_unique<NetControl>(
              bench.connect(), Clock::instance(), [](int milliseconds) { QThread::msleep(milliseconds); },
              SessionIdentity::ofThisProcess(Clock::instance().utcSeconds())))
    {
        m_sql->setUseAddSlashes(true);
        m_errors.attachTo(*m_sql);
        SharedLongWork::install([](bool) {}, [this] { return m_net->anotherLongWork(); });
        SharedLongWork::setMarksQuery(m_net->anotherLongWorkQuery());
        DatabaseWait::setNotice([this](const QString &awaited) { ++m_notices[awaited]; });
        const DBAdapter &dictionary = DBAdapter::getInstance();
        const QString table = dictionary.getTableName(DBTables::AS);
        const QString id = dictionary.getFieldName(DBTables::AS, QStringLiteral("ID"));
        qint64 booking = 0;
        if (m_sql->Query(QStringLiteral("SELECT MAX(%1) FROM %2").arg(id, table)))
            booking = m_sql->getDataSet().field(0).asLargeInt() / 2;
        if (m_sql->Query(QStringLiteral("SELECT MIN(%1) FROM %2 WHERE %1 >= %3").arg(id, table).arg(booking)))
            booking = m_sql->getDataSet().field(0).asLargeInt();
        m_where = QStringLiteral("WHERE %1 = %2").arg(id).arg(booking);
    }
    ~SavingWorkstation()
    {
        SharedLongWork::install({}, {});
        SharedLongWork::setMarksQuery(QString());
        DatabaseWait::setNotice(nullptr);
    }
    SavingWorkstation(const SavingWorkstation &) = delete;
    SavingWorkstation &operator=(const SavingWorkstation &) = delete;

    // One save, timed.
    void save()
    {
        const int noticesBefore = noticeCount();
        QElapsedTimer timer;
        timer.start();
        const bool saved = saveOnce();
        m_saves.push_back(static_cast<double>(timer.nsecsElapsed()) * 1e-6);
        m_failed += saved ? 0 : 1;
        m_told += noticeCount() > noticesBefore ? 1 : 0;
    }

    const std::vector<double> &saves() const { return m_saves; }
    int failed() const { return m_failed; }
    int told() const { return m_told; }
    const std::map<QString, int> &notices() const { return m_notices; }
    std::string errors() const { return m_errors.told(); }

private:
    // As the program's save writes a booking: the row read and locked, its guest side written
    // back, in one write transaction.
    bool saveOnce()
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        const QString table = dictionary.getTableName(DBTables::AS);
        const QStringList keys = BookingColumns::guestSide();
        QStringList columns;
        for (const QString &key : keys)
            columns << dictionary.getFieldName(DBTables::AS, key);
        KxSqlTransaction scope(*m_sql, TransactionMode::Write);
        if (!scope.isActive() ||
            !m_sql->Select(table, columns.join(u','), m_where + m_sql->dialect().rowLockClause()) ||
            !m_sql->isDataAvailable())
            return false;
        KxDataSet &row = m_sql->getDataSet();
        row.first();
        const int update = m_sql->CreateUpdateQuery();
        for (qsizetype index = 0; index < columns.size(); ++index)
            m_sql->AddToUpdateQuery(update, columns[index], row.field(int(index)).asString());
        const bool written = m_sql->ExecuteUpdateQuery(update, table, m_where);
        m_sql->FreeQuery(update);
        return written && scope.commit();
    }

    int noticeCount() const
    {
        int count = 0;
        for (const auto &[text, times] : m_notices)
            count += times;
        return count;
    }

    std::unique_ptr<KxSQL> m_sql;
    std::unique_ptr<NetControl> m_net;
    ErrorRecorder m_errors;
    QString m_where;
    std::vector<double> m_saves;
    int m_failed = 0;
    int m_told = 0;
    std::map<QString, int> m_notices;
};

void printSaves(const std::string &name, const SavingWorkstation &saving, const ProcessStart &start,
                const std::string &loadBefore)
{
    const std::vector<double> &saves = saving.saves();
    std::cout << name << " on " << BenchEngine::chosen().toStdString() << ": " << saves.size() << " saves, longest "
              << (saves.empty() ? 0 : *std::max_element(saves.begin(), saves.end())) << " ms, median "
              << medianOf(saves) << " ms, failed " << saving.failed() << ", told with a notice " << saving.told()
              << "; the build ended " << start.builtInProcess
              << " ms after the program's start; load before: " << loadBefore << ", after: " << machineLoad() << "\n";
    for (const auto &[text, times] : saving.notices())
        std::cout << "  notice (" << times << "x): " << text.simplified().toStdString() << "\n";
    if (saving.failed() > 0)
        std::cout << "  the saves' errors:\n" << saving.errors();
}

// Saves during one start per iteration, each on the agency as the preparation left it.
void measureSaves(benchmark::State &state, const std::string &name, StartUpBench &bench,
                  const std::function<QString()> &prepare)
{
    std::vector<double> saves;
    double builtAfter = 0;
    int failed = 0;
    int told = 0;
    for (auto _ : state) {
        if (const QString failure = prepare(); !failure.isEmpty()) {
            state.SkipWithError(failure.toStdString().c_str());
            break;
        }
        const std::string loadBefore = machineLoad();
        SavingWorkstation saving(bench);
        const ProcessStart start = bench.start({SaveEvery, [&saving] { saving.save(); }});
        if (!start.messages.isEmpty())
            std::cout << "the start wrote: " << start.messages.toStdString() << "\n";
        printSaves(name, saving, start, loadBefore);
        if (!start.built) {
            const QString why = start.failure.isEmpty() ? QStringLiteral("the start ended early") : start.failure;
            state.SkipWithError(why.toStdString().c_str());
            break;
        }
        state.SetIterationTime(start.builtInProcess * 1e-3);
        saves.insert(saves.end(), saving.saves().begin(), saving.saves().end());
        builtAfter = std::max(builtAfter, start.builtInProcess);
        failed += saving.failed();
        told += saving.told();
    }
    state.counters["LongestSave_ms"] = saves.empty() ? 0 : *std::max_element(saves.begin(), saves.end());
    state.counters["MedianSave_ms"] = medianOf(saves);
    state.counters["Saves"] = static_cast<double>(saves.size());
    state.counters["FailedSaves"] = failed;
    state.counters["ToldSaves"] = told;
    state.counters["BuiltAfter_ms"] = builtAfter;
}

void saveDuringFirstStart(benchmark::State &state, const AgencyVariant &variant)
{
    StartUpBench &bench = theBenches.of(variant);
    measureSaves(state, variantName(SaveName, variant), bench, [&bench] { return bench.prepareFirstStart(); });
}

// On MariaDB the earlier version's bookings also had 32-bit integer columns, which the first start
// widens, copying the table: the start as the start-up benchmark's widening start makes it, after
// the first start's preparation.
void saveDuringWideningFirstStart(benchmark::State &state, const AgencyVariant &variant)
{
    StartUpBench &bench = theBenches.of(variant);
    measureSaves(state, variantName(WideningSaveName, variant), bench, [&bench] {
        const QString failure = bench.prepareFirstStart();
        if (failure.isEmpty())
            bench.narrowBookingIntegers();
        return failure;
    });
}

} // namespace

int main(int argc, char **argv)
{
    // Each start takes the kept agency back to the earlier version and builds its indexes again.
    const bool widening = BenchEngine::chosen() == TestDatabase::MySQL;
    for (const AgencyVariant &variant : bookingDateVariants()) {
        benchmark::RegisterBenchmark(variantName(SaveName, variant).c_str(), saveDuringFirstStart, variant)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        // Narrowing and widening a million bookings takes minutes.
        if (widening && variant.size == AgencyVariant::Million)
            benchmark::RegisterBenchmark(variantName(WideningSaveName, variant).c_str(), saveDuringWideningFirstStart,
                                         variant)
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    }
    return runOnVariants<StartUpBench, QApplication>(argc, argv, theBenches, [](const RatioReporter &) {});
}
