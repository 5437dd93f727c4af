// The program's start-up on a generated SQLite agency (500 rental objects, about 100,000 bookings
// over five years; BRELVO_BENCH_YEARS=50 gives about 1,000,000), the file opened through a
// connection entry as the program's own database: from constructing the main window, which runs
// the whole start-up (configuration, connection, version check, the checks of the bookings, the
// shared caches, the chart), until the window is shown and the program's own chart has loaded the
// bookings it shows and painted them. Every start runs every check of the bookings, as the first
// start on the database does. No dialog may show: a start that shows one is reported, not timed.
// Wall-clock time, not CPU time: the start-up waits on the database file and on the window
// system, and the user waits for both.
#include "BenchRatio.h"
#include "ReportAgency.h"
#include "app/GlKeys.h"
#include "app/GlTable.h"
#include "chart/BelegungsPlan.h"
#include "main/StartUpEnvironment.h"
#include "main/StartUpHarness.h"
#include "support/MiniTables.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <iostream>
#include <memory>

namespace {

const char *const StartUpName = "StartUp";
constexpr int WaitLimitMs = 120000;

// The generated agency in a database the program made as a new one, with a VAT rate and a person
// type, so that it starts on it without a question.
class StartUpAgency : public ReportAgency {
public:
    // On the program's schema: creating the generated tables again fails and leaves them as
    // they are. Every booking is at the VAT rate of 19 %, as a booking made now stores it.
    void fill()
    {
        generate(shape());
        const DBAdapter &dictionary = DBAdapter::getInstance();
        m_sql->Execute(QStringLiteral("UPDATE %1 SET %2 = 19")
                           .arg(dictionary.getTableName(DBTables::AS),
                                dictionary.getFieldName(DBTables::AS, QStringLiteral("NET"))));
        GlTable::write(*m_sql, GlKeys::GlobalTax, miniTable({"DATE", "VALUE"}, {{"0", "19"}}));
        GlTable::write(
            *m_sql, GlKeys::TravelerGroup,
            miniTable({"Description", "IgnoreInCureCharge", "IgnoreInPriceClass"}, {{"Erwachsener", "0", "0"}}));
        std::cout << "bookings in the table: " << plainBookingCount() << "\n";
    }

    const TestDatabase &database() const { return m_database; }

    // A check that found nothing is skipped at later starts; the next start runs it again.
    void runEveryCheckAtNextStart() { GlTable::write(*m_sql, GlKeys::NoWrongNet19Check, QString()); }
};

// Ends the event loop once the widget has taken its first paint event.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget &widget) { widget.installEventFilter(this); }

    // True once painted; false when no paint came within the limit.
    bool wait()
    {
        if (!m_painted) {
            QTimer::singleShot(WaitLimitMs, &m_loop, &QEventLoop::quit);
            m_loop.exec();
        }
        return m_painted;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The loop ends once this event has been delivered, the chart's paint handler included.
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            m_loop.quit();
        }
        return false;
    }

private:
    QEventLoop m_loop;
    bool m_painted = false;
};

// The program started in its own folder on the agency, with its own chart and services.
class ProgramStart {
public:
    explicit ProgramStart(const TestDatabase &database)
    {
        m_harness.programChart = true;
        m_harness.programServices = true;
        registerProgramCommands(m_harness.registry);
        const QString entry = QStringLiteral("Agentur");
        m_harness.chooseConnection(entry);
        m_harness.writeConnectionEntry(entry, database);
    }

    // The first start on the empty database, which makes the program's schema; true when it
    // started with no other dialog than the notices of missing basic data.
    bool createSchema()
    {
        return m_harness.start().startUpOk() == 1 && m_harness.shownDialogs() == StartUpHarness::basicDataNotices();
    }

    // Milliseconds from the main window's construction to its chart's first paint; an empty
    // text when the start did not get there, else what went wrong.
    QString startToChart(double &milliseconds)
    {
        // The previous window goes first, outside the timed span.
        m_harness.mainForm.reset();
        m_harness.net.reset();
        m_harness.dialogs.clear();
        m_modalsBefore = m_harness.runner.dialogsRun().size();
        QElapsedTimer timer;
        timer.start();
        TMainForm &mainForm = m_harness.start();
        if (mainForm.startUpOk() != 1)
            return QStringLiteral("the start-up failed; ") + shownDialogs();
        auto *chart = mainForm.findChild<TBelegungsPlan *>(QStringLiteral("BelegungsPlan"));
        if (!chart)
            return QStringLiteral("no chart");
        FirstPaint paint(*chart);
        mainForm.resize(1000, 640);
        mainForm.show();
        if (!paint.wait())
            return QStringLiteral("the chart was not painted");
        milliseconds = static_cast<double>(timer.nsecsElapsed()) * 1e-6;
        if (chart->model().bookingDates().empty())
            return QStringLiteral("the chart shows no booking");
        return shownDialogs();
    }

private:
    // Empty when no dialog showed.
    QString shownDialogs() const
    {
        const QStringList dialogs = m_harness.shownDialogs() + m_harness.runner.dialogsRun().mid(m_modalsBefore);
        return dialogs.isEmpty() ? QString() : QStringLiteral("dialogs shown: ") + dialogs.join(QStringLiteral("; "));
    }

    StartUpHarness m_harness;
    qsizetype m_modalsBefore = 0;
};

// Made in main once the application exists, and gone before it.
struct StartUpBench {
    StartUpBench()
    {
        if (!program.createSchema())
            std::cout << "the program did not make its schema as on a new database\n";
        agency.fill();
    }

    StartUpAgency agency;
    ProgramStart program{agency.database()};
};
std::unique_ptr<StartUpBench> theBench;

void startUp(benchmark::State &state)
{
    double total = 0;
    for (auto _ : state) {
        theBench->agency.runEveryCheckAtNextStart();
        double milliseconds = 0;
        const QString fault = theBench->program.startToChart(milliseconds);
        if (!fault.isEmpty()) {
            const std::string message = fault.toStdString();
            state.SkipWithError(message.c_str());
            break;
        }
        state.SetIterationTime(milliseconds * 1e-3);
        total += milliseconds;
    }
    state.counters[millisecondsCounter(StartUpName)] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(startUp)->Name(StartUpName)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    theBench = std::make_unique<StartUpBench>();
    // The process's first start also makes what every later one reuses (fonts, pictures).
    theBench->agency.runEveryCheckAtNextStart();
    double first = 0;
    const QString fault = theBench->program.startToChart(first);
    std::cout << "first start in the process: " << first << " ms" << (fault.isEmpty() ? "" : ", ")
              << fault.toStdString() << "\n";
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printMilliseconds(StartUpName, StartUpName, 1000);
    benchmark::Shutdown();
    theBench.reset();
    return 0;
}
