#include "db/SqlSession.h"

#include "db/DatabaseWait.h"
#include "db/KxDataSet.h"
#include "db/KxSqlError.h"
#include "db/MariaDbRows.h"
#include "db/RowLockWait.h"
#include "db/SecretRedaction.h"
#include "db/ServerAnswerLimit.h"
#include "db/ServerReachability.h"
#include "db/ServerSockets.h"
#include "db/SqlDialect.h"
#include "db/SqlTrace.h"
#include "db/SqliteRowTexts.h"
#include "db/SqliteRows.h"

#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <atomic>

namespace {

// "host:port" when everything behind the last colon is a number.
std::pair<QString, int> hostAndPort(const QString &hostName)
{
    const qsizetype colon = hostName.lastIndexOf(u':');
    bool isNumber = false;
    const int port = colon > 0 ? hostName.mid(colon + 1).toInt(&isNumber) : 0;
    if (!isNumber)
        return {hostName, -1};
    return {hostName.left(colon), port};
}

std::chrono::milliseconds millisecondsSince(std::chrono::steady_clock::time_point began)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
}

std::optional<QSqlError> failureOfRead(const QSqlError &error)
{
    if (!error.isValid())
        return std::nullopt;
    return error;
}

// The bytes of a bound value on the way to the server, as far as a text or a blob counts.
qsizetype bytesOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray().size();
    if (value.typeId() == QMetaType::QString)
        return value.toString().toUtf8().size();
    return sizeof(qint64);
}

std::optional<QSqlError> failureOfRun(bool ran, const QSqlQuery &query)
{
    if (ran)
        return std::nullopt;
    return query.lastError();
}

// How often one of the program's connections was lost and then made again: the database came
// back after an outage.
std::atomic<unsigned> databaseReturns{0};

} // namespace

SqlSession::SqlSession(QString connectionName, SqlTrace &trace)
    : m_connectionName(std::move(connectionName)), m_trace(trace), m_dialect(&SqlDialect::forConnectionType(QString()))
{
}

SqlSession::~SqlSession()
{
    close();
    release();
}

void SqlSession::configure(const SqlDialect &dialect, const SessionParameters &parameters)
{
    close();
    // A connection of another server or database is none of these settings' business.
    if (&dialect != m_dialect || parameters.hostName != m_parameters.hostName ||
        parameters.database != m_parameters.database)
        m_unendedCut.reset();
    m_dialect = &dialect;
    m_parameters = parameters;
    m_openedBefore = false;
    m_connectionLost = false;
}

void SqlSession::open()
{
    giveUpConnectionTheServerClosed();
    if (isOpen())
        return;
    connect();
    endCutStatementFirst();
    startSession();
    m_openedBefore = true;
}

void SqlSession::close()
{
    {
        // Nothing is kept of a connection given up: a server that does not answer its close soon is
        // left to end it, so that no end of the program waits for a silent server.
        const AnswerWatchdog::Wait answer(m_watchdog, CloseAnswerLimit);
        if (m_inTransaction) {
            // Closing gives up the work of the open transaction; a failure to say so changes nothing.
            m_trace.record(QStringLiteral("transaction"), QStringLiteral("rollback"));
            m_trace.flush();
            m_inTransaction = false;
            m_database.rollback();
        }
        m_transactionEndedBy.reset();
        m_statement = QSqlQuery();
        m_database.close();
    }
    m_serverSocket = -1;
    m_serverSessionId.clear();
    m_packetLimit = 0;
    m_watchdog.watch(-1, {});
    m_rowLockWatch.watch({});
}

void SqlSession::giveUpConnectionTheServerClosed()
{
    const auto now = std::chrono::steady_clock::now();
    const bool idleAsLongAsKept = m_idleLimit && now - std::exchange(m_lastStatement, now) >= *m_idleLimit;
    if (!isOpen() || m_inTransaction)
        return;
    const unsigned returns = databaseReturns;
    const bool databaseCameBack = std::exchange(m_returnsSeen, returns) != returns;
    if (!(databaseCameBack || idleAsLongAsKept))
        return;
    // A server may end a connection and keep its socket open (a Firebird attachment deleted): the
    // dialect's probe asks once the database is back.
    if (!ServerSockets::closedByPeer(m_serverSocket) && !(databaseCameBack && endedWithoutClosing()))
        return;
    m_trace.record(QStringLiteral("connect"), QStringLiteral("the server has closed the connection; connecting anew"));
    close();
}

bool SqlSession::endedWithoutClosing()
{
    const QString probe = m_dialect->endedConnectionProbe();
    if (probe.isEmpty())
        return false;
    const AnswerWatchdog::Wait answer(m_watchdog);
    QSqlQuery asked(m_database);
    return !asked.exec(probe);
}

int SqlSession::execute(const QString &statement)
{
    m_trace.record(QStringLiteral("execute"), statement);
    refuseInEndedTransaction();
    open();
    const bool callersTransaction = m_inTransaction;
    const int rows =
        committedWrite(m_dialect->mayReplaceCharacters(statement, {}), [&] { return runStatement(statement); });
    if (callersTransaction && m_dialect->commitsSchemaChangesAtOnce() && SqlDialect::isSchemaChange(statement)) {
        commitTransaction();
        beginTransaction();
    }
    return rows;
}

int SqlSession::executePrepared(const QString &statement, const QList<QVariantList> &rows)
{
    m_trace.record(QStringLiteral("execute"), statement);
    refuseInEndedTransaction();
    open();
    return committedWrite(m_dialect->mayReplaceCharacters(statement, rows),
                          [&] { return runPrepared(statement, rows); });
}

int SqlSession::committedWrite(bool checksTexts, const std::function<int()> &write)
{
    if (m_inTransaction || (!m_dialect->losesFailedAutocommits() && !checksTexts))
        return write();
    // Begun before the statement is prepared: a statement prepared outside it would run in the
    // driver's transaction of its own again.
    beginTransaction();
    int rows = 0;
    try {
        rows = write();
    } catch (...) {
        endOwnTransactionAfterFailure();
        throw;
    }
    // After the statement's watch for another connection's row has ended: a cancel meant for the
    // statement cannot reach its commit.
    commitTransaction();
    return rows;
}

void SqlSession::endOwnTransactionAfterFailure()
{
    try {
        if (m_transactionEndedBy)
            rollbackTransaction();
        else
            commitTransaction();
    } catch (const KxSqlError &) {
        // The write's failure is the one told; a transaction that could not be ended went with
        // its connection.
    }
}

int SqlSession::runStatement(const QString &statement)
{
    const AnswerWatchdog::Wait answer(m_watchdog);
    // A statement kept prepared holds its tables on Firebird: another workstation's change of
    // their schema (the start's index building) would wait for it without end. Elsewhere the
    // statement is kept, as a new one costs a part of each of many small writes.
    const auto release = qScopeGuard([this] {
        if (m_dialect->keptStatementHoldsTables())
            m_statement.clear();
    });
    refuseOverPacketLimit(statement);
    const QString sent = m_waitsInPieces ? m_dialect->waitingInPieces(statement) : statement;
    runWaitingForRows(statement, true, [&] { return failureOfRun(m_statement.exec(sent), m_statement); });
    const int rows = SqlDialect::isSchemaChange(statement) ? 0 : m_statement.numRowsAffected();
    m_statement.finish();
    refuseReplacedCharacters(statement);
    return rows;
}

int SqlSession::runPrepared(const QString &statement, const QList<QVariantList> &rows)
{
    const AnswerWatchdog::Wait answer(m_watchdog);
    QSqlQuery query(m_database);
    if (!query.prepare(m_waitsInPieces ? m_dialect->waitingInPieces(statement) : statement))
        fail(query.lastError(), statement);
    int written = 0;
    for (const QVariantList &row : rows) {
        qsizetype valueBytes = 0;
        for (qsizetype i = 0; i < row.size(); ++i) {
            query.bindValue(static_cast<int>(i), row[i]);
            valueBytes += bytesOf(row[i]);
        }
        refuseOverPacketLimit(statement, valueBytes);
        runWaitingForRows(statement, true, [&] { return failureOfRun(query.exec(), query); });
        written += query.numRowsAffected();
        refuseReplacedCharacters(statement);
    }
    return written;
}

void SqlSession::refuseOverPacketLimit(const QString &statement, qsizetype valueBytes)
{
    // No server takes less than a kilobyte; a statement below it is not measured.
    constexpr qsizetype LeastLimit = 1024;
    constexpr qsizetype MostBytesPerCharacter = 3;
    if (m_packetLimit <= 0 || std::max(statement.size() * MostBytesPerCharacter, valueBytes) < LeastLimit)
        return;
    // A prepared statement's values go to the server in a packet of their own.
    const qsizetype bytes = std::max(statement.toUtf8().size(), valueBytes);
    // The server's packet holds the statement after a byte that names the command.
    if (bytes < LeastLimit || bytes < m_packetLimit)
        return;
    const QString message = QStringLiteral("The statement of %1 bytes is larger than the server's max_allowed_packet "
                                           "of %2 bytes")
                                .arg(bytes)
                                .arg(m_packetLimit);
    fail(QSqlError(message, QString(), QSqlError::StatementError), statement, SqlFailureKind::TooLarge);
}

void SqlSession::refuseReplacedCharacters(const QString &statement)
{
    // Checked only in a transaction, the session's own where the caller has none: nothing of the
    // write stays.
    if (!m_inTransaction)
        return;
    if (const std::optional<QString> replaced = m_dialect->replacedCharacters(m_database))
        fail(QSqlError(*replaced, QString(), QSqlError::StatementError), statement, SqlFailureKind::TextNotHeld);
}

void SqlSession::select(const QString &statement, KxDataSet &into)
{
    m_trace.record(QStringLiteral("select"), statement);
    refuseInEndedTransaction();
    auto [values, texts] = into.takeMemory();
    open();
    const AnswerWatchdog::Wait answer(m_watchdog);
    QStringList names;
    refuseOverPacketLimit(statement);
    const QString lockClause = m_dialect->rowLockClause();
    const bool locks = !lockClause.isEmpty() && statement.contains(lockClause);
    const QString sent = locks && m_waitsInPieces ? m_dialect->waitingInPieces(statement) : statement;
    // A read that locks its rows waits for another connection's, as a write does.
    runWaitingForRows(statement, locks, [&, &values = values, &texts = texts] {
        names.clear();
        values.clear();
        texts.clear();
        return failureOfRead(readRows(sent, names, values, texts));
    });
    into.open(std::move(names), std::move(values), std::move(texts));
}

QSqlError SqlSession::readRows(const QString &statement, QStringList &names, QVariantList &values,
                               SqliteRowTexts &texts)
{
    if (SqliteRows::canRead(m_database))
        return SqliteRows::read(m_database, statement, names, values, texts);
    if (MariaDbRows::canRead(m_database)) {
        if (std::optional<QSqlError> error = MariaDbRows::read(m_database, statement, names, values, texts))
            return *error;
        names.clear();
        values.clear();
        texts.clear();
    }
    return readThroughDriver(statement, names, values);
}

QSqlError SqlSession::readThroughDriver(const QString &statement, QStringList &names, QVariantList &values)
{
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    if (!query.exec(statement))
        return query.lastError();
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    while (query.next()) {
        for (int i = 0; i < names.size(); ++i)
            values << query.value(i);
    }
    // A row that fails to be fetched (a locked read's conflict, say) ends the loop like the end.
    return query.lastError();
}

bool SqlSession::transactionsSupported() const
{
    return isOpen() && m_database.driver()->hasFeature(QSqlDriver::Transactions);
}

void SqlSession::beginTransaction(TransactionMode mode)
{
    open();
    const AnswerWatchdog::Wait answer(m_watchdog);
    const QString writeBegin = mode == TransactionMode::Write ? m_dialect->writeTransactionBegin() : QString();
    if (writeBegin.isEmpty()) {
        m_trace.record(QStringLiteral("transaction"), QStringLiteral("begin"));
        if (!m_database.transaction())
            fail(m_database.lastError());
    } else {
        // The driver ends it with its own commit or rollback, which it does not track.
        m_trace.record(QStringLiteral("transaction"), writeBegin);
        if (!m_statement.exec(writeBegin))
            fail(m_statement.lastError());
        m_statement.finish();
    }
    m_inTransaction = true;
}

void SqlSession::commitTransaction()
{
    if (const std::optional<KxSqlError> endedBy = std::exchange(m_transactionEndedBy, std::nullopt)) {
        // Nothing of a transaction that ended is kept, whatever the driver still holds of it.
        rollbackTransaction();
        throw *endedBy;
    }
    m_trace.record(QStringLiteral("transaction"), QStringLiteral("commit"));
    m_trace.flush();
    m_inTransaction = false;
    const AnswerWatchdog::Wait answer(m_watchdog);
    if (!m_database.commit()) {
        const QSqlError error = m_database.lastError();
        m_database.rollback();
        failEndingTransaction(error);
    }
}

void SqlSession::rollbackTransaction()
{
    m_trace.record(QStringLiteral("transaction"), QStringLiteral("rollback"));
    m_trace.flush();
    m_inTransaction = false;
    const std::optional<KxSqlError> endedBy = std::exchange(m_transactionEndedBy, std::nullopt);
    // A lost connection took the transaction with it; a connection opened since knows none.
    if (!isOpen() || (endedBy && endedBy->kind() == SqlFailureKind::ConnectionLost))
        return;
    const AnswerWatchdog::Wait answer(m_watchdog);
    if (!m_database.rollback())
        failEndingTransaction(m_database.lastError());
}

void SqlSession::failEndingTransaction(const QSqlError &error)
{
    // Told as the end's own failure, read while the connection is still open.
    const auto endOnServer = qScopeGuard([this] {
        if (m_dialect->dropConnectionOfUnendedTransaction(m_database))
            close();
    });
    fail(error);
}

void SqlSession::runWaitingForRows(const QString &statement, bool writes,
                                   const std::function<std::optional<QSqlError>()> &run)
{
    // Each of a long row of small writes would pay for a watch that has nothing to watch.
    if (!m_dialect->locksRows()) {
        if (const std::optional<QSqlError> error = run())
            fail(*error, statement);
        return;
    }
    RowLockWait rowLock(*m_dialect, m_rowLockWatch, writes, SqlDialect::isSchemaChange(statement),
                        m_inTransaction && m_rowLockWaitPieceEndsTransaction);
    std::optional<QSqlError> error = run();
    bool longWorkAwaited = false;
    while (error && rowLock.again(*error)) {
        // The answer is the long work's, however long that lasts.
        if (rowLock.awaitsLongWork() && !std::exchange(longWorkAwaited, true))
            m_watchdog.awaitLongWork();
        error = run();
    }
    if (error)
        fail(*error, statement, rowLock.failureKind());
}

void SqlSession::fail(const QSqlError &error, const QString &statement, std::optional<SqlFailureKind> kind)
{
    const KxSqlError failure = failureOf(error, statement, kind);
    const bool endsOpenTransaction = m_inTransaction && endsTransaction(failure);
    if (failure.kind() == SqlFailureKind::ConnectionLost) {
        m_connectionLost = true;
        stopCutStatement();
        close();
    } else if (failure.kind() == SqlFailureKind::TooLarge) {
        // The server closed the connection after its refusal.
        close();
    }
    if (endsOpenTransaction) {
        // It stays the open transaction, ended, until its owner rolls it back.
        m_inTransaction = true;
        m_transactionEndedBy = failure;
    }
    throw failure;
}

void SqlSession::stopCutStatement()
{
    // Only a connection the program cut is still the server's: after a restart the id may name
    // another workstation's connection.
    if (m_serverSessionId.isEmpty() || !m_watchdog.cutAnAnswer())
        return;
    m_trace.record(QStringLiteral("connect"), QStringLiteral("stopping the statement on the server"));
    m_trace.flush();
    const CutStatementStop::Cut cut{m_serverSessionId, m_connectedAt};
    if (CutStatementStop::stop(m_database, *m_dialect, cut))
        return;
    m_trace.record(QStringLiteral("connect"), QStringLiteral("the server has not confirmed the statement's end"));
    m_unendedCut = cut;
}

void SqlSession::endCutStatementFirst()
{
    if (!m_unendedCut)
        return;
    m_trace.record(QStringLiteral("connect"),
                   QStringLiteral("ending the statement cut on connection ") + m_unendedCut->serverSessionId);
    {
        const AnswerWatchdog::Wait answer(m_watchdog);
        if (CutStatementStop::stopOn(m_database, *m_dialect, *m_unendedCut)) {
            m_unendedCut.reset();
            return;
        }
    }
    failUnreached(QStringLiteral("Der Datenbankserver hat eine Anweisung, auf die dieser Arbeitsplatz keine Antwort "
                                 "erhielt, noch nicht beendet (Verbindung %1).")
                      .arg(m_unendedCut->serverSessionId));
}

void SqlSession::failEndingSession(const QSqlError &error)
{
    const KxSqlError failure = failureOf(error, QString());
    close();
    throw failure;
}

bool SqlSession::endsTransaction(const KxSqlError &failure) const
{
    return failure.kind() != SqlFailureKind::Refused || m_dialect->isPassingConflict(failure.message());
}

void SqlSession::refuseInEndedTransaction() const
{
    if (!m_transactionEndedBy)
        return;
    m_trace.record(QStringLiteral("error"),
                   QStringLiteral("the transaction has ended: ") + m_transactionEndedBy->message());
    throw *m_transactionEndedBy;
}

KxSqlError SqlSession::failureOf(const QSqlError &error, const QString &statement,
                                 std::optional<SqlFailureKind> kind) const
{
    // A server quotes the statement in its message, passwords included.
    const QString message = withoutSecrets(m_dialect->errorMessage(error), statement);
    m_trace.record(QStringLiteral("error"), message);
    m_trace.flush();
    const SqlFailureKind read = kind.value_or(m_dialect->failureKind(error));
    // Settings a first connect fails with are refused as a whole; a database that was reached with
    // them before and cannot be reached again is away, as when an open connection is lost. A server
    // that takes no connection as every one it allows is taken says so.
    if (!isOpen() && read != SqlFailureKind::ServerFull)
        return KxSqlError(message, m_openedBefore ? SqlFailureKind::ConnectionLost : SqlFailureKind::Refused);
    return KxSqlError(message, read);
}

void SqlSession::connect()
{
    release();
    if (m_dialect->qtDriver().isEmpty())
        throw KxSqlError(
            QStringLiteral("Kein Datenbanktreiber: die Verbindungsdatei nennt keinen bekannten DriverName"));
    m_database = QSqlDatabase::addDatabase(m_dialect->qtDriver(), m_connectionName);
    const auto [host, port] = hostAndPort(m_parameters.hostName);
    m_database.setHostName(host);
    m_database.setPort(port);
    m_database.setUserName(m_parameters.user);
    m_database.setPassword(m_parameters.password);
    m_database.setDatabaseName(m_dialect->driverDatabaseName(m_parameters.database, m_workingFolder));
    m_dialect->prepare(m_database);
    ConnectTarget target;
    const int unlimitedPort = m_dialect->unlimitedAnswersPort(m_database);
    target.unlimited = unlimitedPort > 0;
    target.port = target.unlimited ? unlimitedPort : port;
    target.socketsBefore = target.port > 0 ? ServerSockets::connectedTo(target.port) : QList<int>();
    target.server = m_dialect->tcpServer(m_database);
    switch (openWithinLimit(target)) {
    case Opening::Opened:
        break;
    case Opening::Failed:
        fail(m_database.lastError());
    case Opening::ServerSilent:
        failSilentServer(*target.server);
    }
    m_dialect->prepareOpened(m_database);
    const int namedSocket = m_dialect->connectionSocket(m_database);
    m_serverSocket = namedSocket >= 0  ? namedSocket
                     : target.port > 0 ? ServerSockets::newOne(target.port, target.socketsBefore)
                                       : -1;
    m_serverSessionId = m_dialect->serverSessionId(m_database);
    m_connectedAt = std::chrono::steady_clock::now();
    if (std::exchange(m_connectionLost, false))
        ++databaseReturns;
    m_returnsSeen = databaseReturns;
    if (target.unlimited || m_dialect->limitsOnlyLongAnswers())
        m_watchdog.watch(m_serverSocket, ServerAnswerLimit::current());
    m_rowLockWatch.watch(m_dialect->statementCancel(m_database));
    m_statement = QSqlQuery(m_database);
}

SqlSession::Opening SqlSession::openWithinLimit(const ConnectTarget &target)
{
    const std::chrono::milliseconds limit = ServerAnswerLimit::current();
    if (!m_openedBefore)
        return openLimitedTo(limit, target);
    // A connect again, after an outage, gives the window's thread back after a piece to tell its
    // wait, and then waits on within the limit; a server that refuses at once is not tried again.
    const auto began = std::chrono::steady_clock::now();
    const Opening first = openLimitedTo(ReconnectPiece, target);
    if (first == Opening::Opened)
        return first;
    const std::chrono::milliseconds waited = millisecondsSince(began);
    if (waited < ReconnectPiece / 2)
        return first;
    DatabaseWait::tell(DatabaseWait::reconnectText());
    return openLimitedTo(std::max(limit - waited, ReconnectPiece), target);
}

SqlSession::Opening SqlSession::openLimitedTo(std::chrono::milliseconds limit, const ConnectTarget &target)
{
    // A host that drops every packet would hold some client libraries' connect far beyond the
    // limit; it is asked first, and the library only once it answers.
    const auto began = std::chrono::steady_clock::now();
    if (target.server && !ServerReachability::answersWithin(*target.server, limit))
        return Opening::ServerSilent;
    limit = std::max(limit - millisecondsSince(began), std::chrono::milliseconds(1));
    m_dialect->limitConnect(m_database, limit);
    if (target.port <= 0)
        return m_database.open() ? Opening::Opened : Opening::Failed;
    // A server that takes the connection and never answers it (a machine that hangs, a port
    // forwarded to nowhere) would hold the open without end. A library that limits its connect
    // itself keeps its limit, and its own account of it; the watchdog then only cuts the open on
    // request (cutConnection: the work beside the window ends with the program) or well after.
    const std::chrono::milliseconds cutAt = target.unlimited ? limit : limit + LibraryConnectLimitMargin;
    const AnswerWatchdog::Connecting connecting(m_watchdog, cutAt, [port = target.port, before = target.socketsBefore] {
        return ServerSockets::newOne(port, before);
    });
    return m_database.open() ? Opening::Opened : Opening::Failed;
}

void SqlSession::failSilentServer(const ServerAddress &server)
{
    // Not reached at all, also on a first connect: the settings may well be right.
    failUnreached(QStringLiteral("Der Datenbankserver %1 (Port %2) hat innerhalb von %3 Sekunden nicht auf den "
                                 "Verbindungsaufbau geantwortet.")
                      .arg(server.host)
                      .arg(server.port)
                      .arg(ServerAnswerLimit::current().count()));
}

void SqlSession::failUnreached(const QString &message)
{
    const KxSqlError failure(message, SqlFailureKind::ConnectionLost);
    m_trace.record(QStringLiteral("error"), failure.message());
    m_trace.flush();
    m_connectionLost = true;
    close();
    throw failure;
}

void SqlSession::startSession()
{
    for (const QString &statement : m_dialect->sessionStatements()) {
        QSqlQuery query(m_database);
        if (!query.exec(statement)) {
            const QSqlError error = query.lastError();
            query = QSqlQuery();
            // A session half set up is not used: the next statement connects anew.
            failEndingSession(error);
        }
    }
    readServerTerms();
    m_lastStatement = std::chrono::steady_clock::now();
}

void SqlSession::readServerTerms()
{
    m_rowLockWaitPieceEndsTransaction = false;
    m_waitsInPieces = false;
    m_idleLimit.reset();
    const QString statement = m_dialect->serverTermsQuery();
    if (statement.isEmpty())
        return;
    QSqlQuery query(m_database);
    if (!query.exec(statement) || !query.next()) {
        const QSqlError error = query.lastError();
        query = QSqlQuery();
        failEndingSession(error);
    }
    m_rowLockWaitPieceEndsTransaction = query.value(0).toBool();
    m_idleLimit = std::chrono::seconds(query.value(1).toLongLong());
    // The statement form that waits in pieces is MariaDB's own; a MySQL server waits as it does.
    m_waitsInPieces = query.value(2).toString().contains(QStringLiteral("MariaDB"), Qt::CaseInsensitive);
    m_packetLimit = query.value(3).toLongLong();
}

void SqlSession::release()
{
    m_rowLockWatch.watch({});
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    m_statement = QSqlQuery();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}
