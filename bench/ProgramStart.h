#pragma once

// The program started as a process of its own on the start-up benchmarks' agency, as the user
// starts it: its folder with a connection entry on the agency, and the lines the start writes,
// each timed as it arrives.
#include "StartUpAgency.h"
#include "main/StartUpEnvironment.h"
#include "main/StartUpHarness.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <memory>

// A Firebird agency of 1M builds its indexes before its chart for minutes.
constexpr int WaitLimitMs = 600000;

// The program's folder with its connection entry on the agency.
class AgencyProgramFolder {
public:
    explicit AgencyProgramFolder(const TestDatabase &database)
    {
        m_harness.programChart = true;
        m_harness.programServices = true;
        registerProgramCommands(m_harness.registry);
        const QString entry = QStringLiteral("Agentur");
        m_harness.chooseConnection(entry);
        m_harness.writeConnectionEntry(entry, database);
    }

    // The first start on the empty database, which makes the program's schema, here in the
    // benchmark's process; true when it started with no other dialog than the notices of missing
    // basic data. The window is closed again.
    bool createSchema()
    {
        const bool made =
            m_harness.start().startUpOk() == 1 && m_harness.shownDialogs() == StartUpHarness::basicDataNotices();
        m_harness.mainForm.reset();
        m_harness.net.reset();
        return made;
    }

    QString path() const { return m_harness.folder.path(); }

private:
    StartUpHarness m_harness;
};

// One start of the program as a process in the folder: the milliseconds from its exec until its
// chart took a click and until its build beside ended, the longest time its window could not have
// taken input in between, and what it wrote besides. The end of the build is also told as the
// process timed it, from its own start: a line read late, after work of the benchmark's own in
// between, is not.
struct ProcessStart {
    bool clicked = false;
    bool built = false;
    double toClick = 0;
    double toBuilt = 0;
    double builtInProcess = 0;
    double longestWait = 0;
    QString failure;
    QString messages;
    StartUpFloors::InputRead input;
};

// Work of the benchmark's own while the start runs (another workstation's, say): run at each
// period until the start has ended its build or failed.
struct Meanwhile {
    std::chrono::milliseconds every{0};
    std::function<void()> step;
};

// Reads the process's lines as they come, each timed from the exec, until it has ended its build
// or failed; between them runs the work meanwhile, if any.
inline ProcessStart startProcess(const QString &folder, const Meanwhile &meanwhile = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BRELVO_HOME"), folder);
    environment.insert(QString::fromLatin1(StartUpFloors::ChartStatementsVariable),
                       StartUpFloors::chartStatementsFile(folder));
    process.setProcessEnvironment(environment);
    process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/StartUpToChart"));
    ProcessStart start;
    QElapsedTimer timer;
    timer.start();
    process.start();
    const QRegularExpression longestWait(QStringLiteral("longest wait meanwhile: ([0-9]+) ms"));
    const QRegularExpression builtAfter(QStringLiteral("built after ([0-9]+) ms"));
    QElapsedTimer silence;
    silence.start();
    QElapsedTimer sinceStep;
    // Every line, for what the start read: its lines may come with the last one waited for.
    QString output;
    while (!start.built && start.failure.isEmpty()) {
        if (!process.canReadLine()) {
            int wait = WaitLimitMs;
            if (meanwhile.step) {
                if (!sinceStep.isValid() || sinceStep.hasExpired(meanwhile.every.count())) {
                    sinceStep.start();
                    meanwhile.step();
                }
                wait = static_cast<int>(std::max<qint64>(0, meanwhile.every.count() - sinceStep.elapsed()));
            }
            if (!process.waitForReadyRead(wait)) {
                if (process.state() == QProcess::NotRunning)
                    break;
                if (silence.hasExpired(WaitLimitMs)) {
                    start.failure = QStringLiteral("no answer within %1 s").arg(WaitLimitMs / 1000);
                    break;
                }
                continue;
            }
        }
        silence.restart();
        const double now = static_cast<double>(timer.nsecsElapsed()) * 1e-6;
        while (process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine()).trimmed();
            output += line + u'\n';
            if (line == QLatin1String("clicked")) {
                start.clicked = true;
                start.toClick = now;
            } else if (line.startsWith(QLatin1String("built"))) {
                start.built = true;
                start.toBuilt = now;
                start.builtInProcess = builtAfter.match(line).captured(1).toDouble();
                start.longestWait = longestWait.match(line).captured(1).toDouble();
            } else if (line.startsWith(QLatin1String("failed"))) {
                start.failure = line;
            }
        }
    }
    if (!process.waitForFinished(WaitLimitMs)) {
        process.kill();
        process.waitForFinished();
    }
    start.messages = QString::fromUtf8(process.readAllStandardError()).trimmed();
    start.input = StartUpFloors::inputReadOf(output + QString::fromUtf8(process.readAllStandardOutput()));
    return start;
}

// An agency of one size, its folder and the program started on it.
class StartUpBench {
public:
    explicit StartUpBench(AgencyVariant variant) : m_agency(variant), m_folder(m_agency.database())
    {
        if (BenchEngine::onServer()) {
            m_agency.completeOnServer();
            return;
        }
        if (m_agency.restore())
            return;
        if (!m_folder.createSchema())
            std::cout << "the program did not make its schema as on a new database\n";
        m_agency.fill();
    }

    // The kept agency again, as the earlier version left it; why it is not, where it is not.
    QString prepareFirstStart()
    {
        if (BenchEngine::onServer())
            return m_agency.takeBackToLastVersionOnServer();
        m_agency.restoreLastVersion();
        return {};
    }
    // The agency as its first start after the upgrade left it, where the start's checks that run
    // once found bookings to show the user and so kept their flags unset.
    void prepareLaterStarts()
    {
        if (BenchEngine::onServer())
            m_agency.markOnceChecksRunOnServer();
    }
    void narrowBookingIntegers() { m_agency.narrowBookingIntegers(); }

    ProcessStart start(const Meanwhile &meanwhile = {}) const { return startProcess(m_folder.path(), meanwhile); }
    // A connection of another workstation's to the agency.
    std::unique_ptr<KxSQL> connect() const { return m_agency.connect(); }

    // On SQLite, the floors of the starts on the same file. The first start's: the chart's indexes
    // built alone on the database as the earlier version left it, then a later start of the
    // program on the database as the later starts find it: as the first one of the run, before
    // its floor, left it, after a start that is not timed, as before the timed later starts; kept
    // for the run from then on.
    StartUpFloors::FloorRun firstStartFloor()
    {
        StartUpFloors::FloorRun run;
        if (!m_agency.holdsUpgraded()) {
            if (const ProcessStart untimed = start(); !untimed.built) {
                run.failure = QStringLiteral("the start after the first one: ") + untimed.failure;
                return run;
            }
            m_agency.keepUpgraded();
        }
        prepareFirstStart();
        if (!m_chartIndexesRead) {
            m_chartIndexes = m_agency.chartIndexStatements();
            m_chartIndexesRead = true;
        }
        run = StartUpFloors::buildIndexes(m_agency.database().databaseName(), m_folder.path(), m_chartIndexes);
        if (!run.failure.isEmpty())
            return run;
        m_agency.restoreUpgraded();
        const ProcessStart later = start();
        if (!later.clicked || !later.built) {
            run.failure = QStringLiteral("the later start of the floor: ") +
                          (later.failure.isEmpty() ? QStringLiteral("it ended early") : later.failure);
            return run;
        }
        run.parts = {{StartUpFloors::FirstStartFloorIndexesName, run.toRead},
                     {StartUpFloors::FirstStartFloorLaterStartName, later.toClick}};
        run.toRead += later.toClick;
        return run;
    }
    StartUpFloors::FloorRun laterStartFloor() const
    {
        return StartUpFloors::readChartRows(m_agency.database().databaseName(), m_folder.path());
    }
    StartUpFloors::FloorRun laterStartWindowFloor() const
    {
        return StartUpFloors::readChartRowsInWindow(m_agency.database().databaseName(), m_folder.path());
    }

private:
    StartUpAgency m_agency;
    AgencyProgramFolder m_folder;
    QStringList m_chartIndexes;
    bool m_chartIndexesRead = false;
};
