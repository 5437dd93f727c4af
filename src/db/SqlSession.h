#pragma once

#include "db/AnswerWatchdog.h"
#include "db/CutStatementStop.h"
#include "db/KxSqlError.h"
#include "db/RowLockWaitWatch.h"
#include "db/ServerReachability.h"
#include "db/TransactionMode.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <functional>
#include <optional>

class KxDataSet;
class SqliteRowTexts;
class QSqlError;
class SqlDialect;
class SqlTrace;

// Where a session connects: the host may carry the port ("db.example:3307").
struct SessionParameters {
    QString hostName;
    QString user;
    QString password;
    QString database;
};

// One Qt SQL connection of a back end, opened on first use the way the engine's dialect asks.
// Every failure throws KxSqlError with the dialect's message; every statement is handed to the
// back end's trace, which writes at a transaction's end and with a failure.
class SqlSession {
public:
    SqlSession(QString connectionName, SqlTrace &trace);
    ~SqlSession();
    SqlSession(const SqlSession &) = delete;
    SqlSession &operator=(const SqlSession &) = delete;

    // Closes the session: the next statement connects with these settings, as a first connect.
    void configure(const SqlDialect &dialect, const SessionParameters &parameters);
    const SqlDialect &dialect() const { return *m_dialect; }
    // The folder a relative database file lies in.
    void setWorkingFolder(const QString &folder) { m_workingFolder = folder; }

    bool isOpen() const { return m_database.isOpen(); }
    // From another thread: cuts the connection on the client's side at once, so that a statement
    // waiting for a server that does not answer fails as a lost connection, and a connect over TCP
    // in hand fails. The server is left to end what it was doing.
    void cutConnection() { m_watchdog.cutNow(); }
    // The database as the driver names it once connected: an SQLite database's file.
    QString databaseName() const { return m_database.databaseName(); }
    void open();
    // An open transaction is rolled back first.
    void close();

    // Runs a statement without result; returns the number of rows it wrote.
    int execute(const QString &statement);
    // Prepares a statement with "?" placeholders once and runs it with each row's values bound
    // in order; returns the rows written. A refused row ends the run, the rows before stay.
    int executePrepared(const QString &statement, const QList<QVariantList> &rows);
    // Runs a statement and keeps its whole result in the data set.
    void select(const QString &statement, KxDataSet &into);

    bool transactionsSupported() const;
    // Also while a transaction another connection's write or a dropped connection ended is not yet
    // rolled back: its statements fail as it ended, so that none runs outside it.
    bool inTransaction() const { return m_inTransaction; }
    // Whether the open transaction has ended so, and waits for its rollback.
    bool transactionEnded() const { return m_transactionEndedBy.has_value(); }
    void beginTransaction(TransactionMode mode = TransactionMode::Plain);
    // Throws the failure that ended the transaction, after rolling it back, when one did.
    void commitTransaction();
    void rollbackTransaction();

private:
    // The write, outside a transaction, in one of the session's own where the dialect loses the
    // driver's failed commits, or where its texts are checked (checksTexts); what ran before a
    // refused statement stays written, as it would have outside a transaction.
    int committedWrite(bool checksTexts, const std::function<int()> &write);
    // After a failed write of its own transaction: the write's failure is the one told.
    void endOwnTransactionAfterFailure();
    // One run of the statement, and one of the prepared statement for each row; the rows written.
    int runStatement(const QString &statement);
    int runPrepared(const QString &statement, const QList<QVariantList> &rows);
    // Fails the statement, before it is sent, where it is larger than the server takes: the server
    // would close the connection without a word the client reads, as in an outage. valueBytes: the
    // size of the values bound to a prepared statement.
    void refuseOverPacketLimit(const QString &statement, qsizetype valueBytes = 0);
    // Fails the write just run where the server replaced characters of a text that its column's
    // character set lacks; the transaction it ran in ends with it.
    void refuseReplacedCharacters(const QString &statement);
    // Runs the statement until it ran, else fails it: a piece of the wait for another connection's
    // row (RowLockWait) ends a run, which runs again within the whole wait.
    // A run gives its failure, none where it ran: a run that succeeds makes no error object.
    void runWaitingForRows(const QString &statement, bool writes, const std::function<std::optional<QSqlError>()> &run);
    // The message names no password of the statement that failed. A connection the failure
    // ended is closed, so that the next statement connects anew as the first one did.
    // A kind given overrides the dialect's reading of the error.
    [[noreturn]] void fail(const QSqlError &error, const QString &statement = QString(),
                           std::optional<SqlFailureKind> kind = std::nullopt);
    [[noreturn]] void failEndingSession(const QSqlError &error);
    // A commit or rollback that failed; where the driver then forgets the transaction, its
    // connection is dropped, so that the server ends it and gives back what it holds.
    [[noreturn]] void failEndingTransaction(const QSqlError &error);
    // Has the server end the statement of a connection cut at the answer limit while it ran, where
    // the server would go on with it; one whose end the server did not confirm is ended by the
    // session's next connection before anything else runs (endCutStatementFirst).
    void stopCutStatement();
    // A connection that cannot confirm the end is given up: no statement of the session runs
    // while the cut one might still make its change, which would land after the session's next
    // ones (a lock given back before the late write that takes it).
    void endCutStatementFirst();
    // Whether the failure ends the open transaction: the server may have rolled it back already
    // (a deadlock on MariaDB, a dropped connection), and what ran after it would be kept on its own.
    // So do another connection's write held past the wait and Firebird's update conflict: the
    // work they met is not kept either.
    bool endsTransaction(const KxSqlError &failure) const;
    // Throws the failure that ended the open transaction; a statement of it runs no more.
    void refuseInEndedTransaction() const;
    // The failure as thrown, with the kind the dialect reads from the driver's error.
    KxSqlError failureOf(const QSqlError &error, const QString &statement,
                         std::optional<SqlFailureKind> kind = std::nullopt) const;
    // The statement's column names and values through the engine's own reader where it has one,
    // else through Qt's driver; an invalid error on success.
    QSqlError readRows(const QString &statement, QStringList &names, QVariantList &values, SqliteRowTexts &texts);
    // The statement's column names and values through Qt's driver; an invalid error on success.
    QSqlError readThroughDriver(const QString &statement, QStringList &names, QVariantList &values);
    void connect();
    // A connection of this session that the server closed meanwhile is given up before the next
    // statement, which connects anew instead of failing on it: nothing was sent on it. Looked at
    // once the connection was left idle as long as the server keeps an idle one, and once a lost
    // connection of the program's was made again (the database is back after an outage, whose
    // restart closed it, or an administrator ended it). Not inside a transaction, which the closed
    // connection ended.
    void giveUpConnectionTheServerClosed();
    // Whether the server ended the connection while its socket stayed open, asked with the
    // dialect's probe where it has one; a probe that fails for any reason gives the connection up.
    bool endedWithoutClosing();
    enum class Opening { Opened, Failed, ServerSilent };
    // Where a connect goes: the host asked first where the library would wait on for it, the port
    // whose new socket is the connection's (none for a file or a local socket), whether the driver
    // waits for the server's answers without end, and the sockets to that port before the connect.
    struct ConnectTarget {
        std::optional<ServerAddress> server;
        int port = 0;
        bool unlimited = false;
        QList<int> socketsBefore;
    };
    // Opens the driver's connection once the server's host, where it is reached over TCP, answers
    // within the limit; the answers of a server the driver waits for without end are limited by
    // the watchdog, and a connect over TCP can be cut meanwhile.
    Opening openWithinLimit(const ConnectTarget &target);
    Opening openLimitedTo(std::chrono::milliseconds limit, const ConnectTarget &target);
    // A server whose host did not answer is away, as in an outage, also on a first connect.
    [[noreturn]] void failSilentServer(const ServerAddress &server);
    // The connection could not be had: it counts as lost, as in an outage, and is closed.
    [[noreturn]] void failUnreached(const QString &message);
    // How long a connect again waits before the window's thread tells its wait.
    static constexpr std::chrono::milliseconds ReconnectPiece{1000};
    // How long after a library's own connect limit the watchdog cuts a connect it did not end.
    static constexpr std::chrono::milliseconds LibraryConnectLimitMargin{2000};
    // How long a close waits for the server's answers (the rollback of an open transaction, the
    // end of the session).
    static constexpr std::chrono::milliseconds CloseAnswerLimit{2000};
    void startSession();
    // What the server sets for the session and the session cannot (SqlDialect::serverTermsQuery).
    void readServerTerms();
    void release();

    QString m_connectionName;
    SqlTrace &m_trace;
    const SqlDialect *m_dialect;
    SessionParameters m_parameters;
    QString m_workingFolder;
    QSqlDatabase m_database;
    QSqlQuery m_statement; // reused by every statement without result
    AnswerWatchdog m_watchdog;
    RowLockWaitWatch m_rowLockWatch;
    bool m_inTransaction = false;
    std::optional<KxSqlError> m_transactionEndedBy; // until the transaction is rolled back
    // Whether the session has been open since it was configured: then a connect that fails is an
    // outage of the database, not settings it refuses.
    bool m_openedBefore = false;
    // The connection's socket to the server; -1 where none is known.
    int m_serverSocket = -1;
    // The server's id of the connection, where a statement cut at the answer limit is stopped there.
    QString m_serverSessionId;
    // When the connection was made.
    std::chrono::steady_clock::time_point m_connectedAt;
    // A connection cut at the answer limit whose statement the server has not confirmed ended.
    std::optional<CutStatementStop::Cut> m_unendedCut;
    // The server's limit of a statement's bytes, read with its other terms at connect; 0 for none.
    qint64 m_packetLimit = 0;
    // Whether the last connection was lost, until one is made again.
    bool m_connectionLost = false;
    // The database's returns the program had seen when the connection was last looked at.
    unsigned m_returnsSeen = 0;
    // When the session's last statement began, and how long the server keeps an idle connection.
    std::chrono::steady_clock::time_point m_lastStatement;
    std::optional<std::chrono::seconds> m_idleLimit;
    // Whether a piece of the wait for another connection's row ends the whole transaction.
    bool m_rowLockWaitPieceEndsTransaction = false;
    // Whether the server takes the dialect's writes and locking reads that wait for a table's lock
    // in pieces.
    bool m_waitsInPieces = false;
};
