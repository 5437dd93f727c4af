#include "db/ServerIndexBuildBeside.h"

#include "db/DatabaseWait.h"
#include "db/KxDataSet.h"
#include "db/KxSqlError.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "db/SqlDialect.h"
#include "db/StatementInterrupter.h"

#include <QScopeGuard>
#include <algorithm>
#include <optional>

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// How often a pause looks whether the build is to end, and an end whether the statement in hand
// has stopped.
constexpr milliseconds WaitStep{10};
// How often an index that waits for other transactions' writes looks whether they have ended.
constexpr milliseconds HeldStep{100};
// How long an end waits for the server to stop the statement in hand before it leaves the
// statement to the server: a server that does not answer must not keep the program from ending.
constexpr milliseconds StopGrace{3000};

milliseconds pauseBeforeEachIndex{0};
milliseconds holdTableBeforeEachIndex{0};
// How long an index waits for other transactions on its table before it is left to the next start.
milliseconds heldLimit{2000};

// The build tells its refusals itself, and a stopped statement is no refusal.
void answerSilently(KxSQL &sql)
{
    sql.OnError = [](KxSQL *, const KxSqlError &, const QString &) {};
}

} // namespace

ServerIndexBuildBeside::ServerIndexBuildBeside(const KxSQL &sql, QList<SearchIndexes::Index> indexes, QObject *parent)
    : IndexBuildBeside(parent), m_indexes(std::move(indexes)), m_holdsWrites(sql.dialect().indexBuildHoldsWrites()),
      m_building(sql.clone()), m_interrupting(sql.clone())
{
    answerSilently(*m_building);
}

ServerIndexBuildBeside::~ServerIndexBuildBeside()
{
    stop();
}

void ServerIndexBuildBeside::setPauseBeforeEach(milliseconds pause)
{
    pauseBeforeEachIndex = pause;
}

void ServerIndexBuildBeside::setHoldTableBeforeEach(milliseconds hold)
{
    holdTableBeforeEachIndex = hold;
}

void ServerIndexBuildBeside::setHeldLimit(milliseconds limit)
{
    heldLimit = limit;
}

void ServerIndexBuildBeside::build()
{
    // A write of this workstation that waits for the index in hand is told as the program's own
    // work; the others' learn of it from the build's mark.
    std::optional<DatabaseWait::OwnWorkBeside> holdingWrites;
    if (m_holdsWrites)
        holdingWrites.emplace();
    Failures failures;
    try {
        buildAll(failures);
    } catch (const KxSqlError &error) {
        // The server stopped answering: the indexes not yet built wait for the next start.
        if (!m_stopping)
            failures << SearchIndexes::Failure{QString(), QString(), QString(), error.message(), error.kind()};
    }
    // Closed in the thread that opened it, out of reach of a cut first.
    std::unique_ptr<KxSQL> building;
    {
        const std::lock_guard lock(m_idMutex);
        building = std::move(m_building);
    }
    building.reset();
    m_threadDone = true;
    tellFinished(failures);
}

void ServerIndexBuildBeside::buildAll(Failures &failures)
{
    keepConnectionId();
    setUpSession(failures);
    QStringList heldTables;
    for (int number = 1; number <= count() && !m_stopping; ++number) {
        pauseBeforeEach();
        if (m_stopping)
            break;
        tellIndexStarting(number);
        const Failures ended = buildUnlessHeld(m_indexes[number - 1], heldTables);
        if (!m_stopping)
            failures << ended;
        tellIndexEnded();
    }
}

ServerIndexBuildBeside::Failures ServerIndexBuildBeside::buildUnlessHeld(const SearchIndexes::Index &index,
                                                                         QStringList &heldTables)
{
    Failures ended;
    if (heldTables.contains(index.table) || !otherWritesEnded(index.table)) {
        ended << SearchIndexes::Failure{index.name, index.table, QString(),
                                        QStringLiteral("Ein anderer Arbeitsplatz schreibt gerade in die Datenbank."),
                                        SqlFailureKind::Busy};
    } else {
        holdTableBeforeEach(index);
        ended = SearchIndexes::create(*m_building, {index});
    }
    if (std::any_of(ended.begin(), ended.end(),
                    [](const SearchIndexes::Failure &failure) { return failure.kind == SqlFailureKind::Busy; }))
        heldTables << index.table;
    return ended;
}

void ServerIndexBuildBeside::setUpSession(Failures &failures)
{
    std::optional<KxSqlError> refusal;
    m_building->OnError = [&refusal](KxSQL *, const KxSqlError &error, const QString &) { refusal = error; };
    const auto silent = qScopeGuard([this] { answerSilently(*m_building); });
    for (const QString &statement : m_building->dialect().indexBuildBesideStatements(std::chrono::duration_cast<std::chrono::seconds>(heldLimit))) {
        refusal.reset();
        if (!m_building->Execute(statement))
            failures << SearchIndexes::Failure{QString(), QString(), statement, refusal ? refusal->message() : QString(),
                                               refusal ? refusal->kind() : SqlFailureKind::Refused};
    }
}

void ServerIndexBuildBeside::keepConnectionId()
{
    if (!m_building->probe(m_building->dialect().connectionIdQuery()))
        return;
    const QString id = m_building->getDataSet().field(0).asString();
    const std::lock_guard lock(m_idMutex);
    m_connectionId = id;
}

void ServerIndexBuildBeside::pauseBeforeEach() const
{
    const auto until = steady_clock::now() + pauseBeforeEachIndex;
    while (!m_stopping && steady_clock::now() < until)
        std::this_thread::sleep_for(WaitStep);
}

void ServerIndexBuildBeside::holdTableBeforeEach(const SearchIndexes::Index &index)
{
    if (holdTableBeforeEachIndex <= milliseconds{0} || index.columns.isEmpty())
        return;
    const KxSqlTransaction holding(*m_building);
    const QString column = index.columns.first();
    m_building->Execute(QStringLiteral("UPDATE %1 SET %2 = %2").arg(index.table, column));
    const auto until = steady_clock::now() + holdTableBeforeEachIndex;
    while (!m_stopping && steady_clock::now() < until)
        std::this_thread::sleep_for(WaitStep);
}

bool ServerIndexBuildBeside::otherWritesEnded(const QString &table)
{
    QStringList awaited = openWrites(table);
    const auto until = steady_clock::now() + heldLimit;
    while (!awaited.isEmpty()) {
        if (m_stopping || steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(HeldStep);
        const QStringList open = openWrites(table);
        awaited.removeIf([&open](const QString &transaction) { return !open.contains(transaction); });
    }
    return true;
}

QStringList ServerIndexBuildBeside::openWrites(const QString &table)
{
    const QString query = m_building->dialect().openWritesQuery(table);
    QStringList transactions;
    if (query.isEmpty() || !m_building->probe(query))
        return transactions;
    KxDataSet &rows = m_building->getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        transactions << rows.field(0).asString();
    return transactions;
}

void ServerIndexBuildBeside::stop()
{
    if (!threadRunning())
        return;
    m_stopping = true;
    {
        // The server is asked to stop the statement in hand; one that does not do so within the
        // grace is left to end it, and the build's connection is cut, as is one it opens again
        // meanwhile: the end of the program waits for no silent server.
        const std::optional<StatementInterrupter> interrupter = interrupterOfTheBuild();
        const auto until = steady_clock::now() + StopGrace;
        while (!m_threadDone && steady_clock::now() < until)
            std::this_thread::sleep_for(WaitStep);
        while (!m_threadDone) {
            cutBuildConnection();
            std::this_thread::sleep_for(WaitStep);
        }
    }
    joinThread();
}

std::optional<StatementInterrupter> ServerIndexBuildBeside::interrupterOfTheBuild()
{
    QString id;
    {
        const std::lock_guard lock(m_idMutex);
        id = m_connectionId;
    }
    // Without an id the build has sent no index statement yet.
    if (id.isEmpty())
        return std::nullopt;
    return std::make_optional<StatementInterrupter>(m_interrupting->clone(), id);
}

void ServerIndexBuildBeside::cutBuildConnection()
{
    const std::lock_guard lock(m_idMutex);
    if (m_building)
        m_building->cutConnection();
}
