/*
 * Simulates several workstations on one database without threads, on a time that moves only when
 * step() adds a second. run() calls step(), which carries out the scheduled actions and then ticks
 * the workstations that are due. A tick that has to wait calls sleep(), which calls run() again,
 * so steps nest. The fixture makes the tables and the network and takes them down before the
 * database goes.
 */
#include "CoordinationTest.h"

#include "db/DBAdapter.h"

#include <algorithm>

Workstation &SimulatedNetwork::add(const QString &sessionId, int64_t clockOffset)
{
    // The clock keeps a reference to m_time and the sleep callback one to the workstation; a deque
    // does not move its elements when it grows at the end.
    Workstation &workstation = m_workstations.emplace_back(m_time, clockOffset);
    std::unique_ptr<KxSQL> sql = m_connection.connect();
    workstation.sql = sql.get();
    workstation.errors.attachTo(*sql);
    workstation.net = std::make_unique<NetControl>(
        std::move(sql), workstation.clock, [this, &workstation](int milliseconds) { sleep(workstation, milliseconds); },
        SessionIdentity{sessionId, QStringLiteral("PC-%1/user").arg(m_workstations.size())});
    workstation.nextTick = m_time;
    return workstation;
}

bool SimulatedNetwork::run(int64_t seconds, const std::function<bool()> &stopWhen)
{
    for (int64_t second = 0; second < seconds; ++second) {
        step();
        if (stopWhen && stopWhen())
            return true;
    }
    return false;
}

Workstation *SimulatedNetwork::agreedTimeServer()
{
    Workstation *agreed = nullptr;
    for (Workstation &workstation : m_workstations) {
        if (workstation.stopped)
            continue;
        const auto server = std::find_if(m_workstations.begin(), m_workstations.end(), [&](const Workstation &other) {
            return other.id() == workstation.net->getTimeServerId();
        });
        // A stopped workstation has no say but can still be the one agreed on. With none running
        // the result is null too.
        if (server == m_workstations.end() || (agreed && agreed != &*server))
            return nullptr;
        agreed = &*server;
    }
    return agreed;
}

void SimulatedNetwork::step()
{
    ++m_time;
    for (auto action = m_scheduled.begin(); action != m_scheduled.end() && action->first <= m_time;) {
        // Taken out before it runs, as the action may schedule others or sleep, and a nested step
        // would otherwise run it again.
        const std::function<void()> run = std::move(action->second);
        action = m_scheduled.erase(action);
        run();
    }
    std::vector<Workstation *> due;
    for (Workstation &workstation : m_workstations) {
        if (!workstation.stopped && !workstation.busy && m_time >= workstation.pausedUntil &&
            m_time >= workstation.nextTick)
            due.push_back(&workstation);
    }
    // Within a second the workstations come in no fixed order.
    std::shuffle(due.begin(), due.end(), m_random);
    for (Workstation *workstation : due) {
        workstation->net->tick();
        // The upper bound is left out, so the wait is 1 or 2 seconds, counted from the time after
        // any sleep within the tick.
        workstation->nextTick = m_time + m_random.bounded(1, 3);
    }
}

void SimulatedNetwork::sleep(Workstation &sleeper, int milliseconds)
{
    sleeper.busy = true;
    // Rounds up to whole seconds: 50 ms run one second, 1001 ms run two. busy keeps the nested
    // steps from ticking the sleeper.
    run((milliseconds + 999) / 1000);
    sleeper.busy = false;
}

void CoordinationTest::SetUp()
{
    EngineTest::SetUp();
    if (IsSkipped() || HasFailure())
        return;
    connection = std::make_unique<KxsqlTestConnection>(*db);
    observer = connection->connect();
    ASSERT_TRUE(observer);
    observerErrors.attachTo(*observer);
    const DBAdapter &dictionary = DBAdapter::getInstance();
    for (DBTable table : {DBTables::NC, DBTables::NCI, DBTables::NCA, DBTables::NCE, DBTables::NCS})
        ASSERT_TRUE(observer->Execute(dictionary.getCreateTableScript(table, observer->dialect()).trimmed()));
    // The fixed seed repeats the same draws for tick order and waits in each run.
    network = std::make_unique<SimulatedNetwork>(*connection, 20250611);
}

void CoordinationTest::TearDown()
{
    if (network) {
        for (Workstation &workstation : network->workstations())
            EXPECT_EQ(workstation.errors.tags(), QStringList()) << workstation.id().toStdString();
    }
    EXPECT_EQ(observerErrors.tags(), QStringList());
    // Every connection closes before the database is dropped.
    network.reset();
    observer.reset();
    connection.reset();
    EngineTest::TearDown();
}

QStringList CoordinationTest::column(const QString &statement)
{
    QStringList values;
    if (!observer->Query(statement)) {
        ADD_FAILURE() << "refused: " << statement.toStdString();
        return values;
    }
    KxDataSet &rows = observer->getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        values << rows.field(0).asString();
    return values;
}

int CoordinationTest::count(const QString &table, const QString &where)
{
    const QStringList counted = column(QStringLiteral("SELECT COUNT(*) FROM ") + table + u' ' + where);
    // -1 marks a refused statement, so it cannot pass for a table without rows.
    return counted.isEmpty() ? -1 : counted.first().toInt();
}

void StatementLog::attachTo(KxSQL &sql)
{
    const auto record = [this](KxSQL *, const QString &statement) { m_statements << statement; };
    // The handlers capture this log, so it has to outlive the statements the component runs.
    sql.OnSelectComplete = record;
    sql.OnExecuteComplete = record;
    sql.OnInsertComplete = record;
    sql.OnUpdateComplete = record;
    sql.OnDeleteComplete = record;
}
