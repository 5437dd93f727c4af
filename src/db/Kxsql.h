#pragma once

#include "db/DbExpressBackend.h"
#include "db/KxDataSet.h"
#include "db/KxSqlError.h"
#include "db/QueryBuilders.h"
#include "db/TransactionMode.h"
#include "db/ZeosBackend.h"

#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class KxSQL;
class KxSqlConflictHold;
class KxSqlTransaction;
class SqlDialect;
struct KxSqlListOperation;
class SqlQuoting;

using KxSqlStatementEvent = std::function<void(KxSQL *sender, const QString &query)>;
using KxSqlErrorEvent = std::function<void(KxSQL *sender, const KxSqlError &error, const QString &where)>;
using KxSqlFlushEvent = std::function<void(KxSQL *sender, const QString &query, int count)>;
using KxSqlNotifyEvent = std::function<void(KxSQL *sender)>;

// The program's one way into the database. It is configured from a connection entry and its
// connection file, builds and runs statements on one of two back ends (Zeos, or dbExpress, which
// a Firebird entry switches to), holds one current result, and reports a statement the engine
// refused through OnError with a tag naming the operation; a handler that stops the command there
// throws KxSqlRefusal, which leaves the component as the handler threw it. A statement the
// database did not answer (another workstation's write held past the busy wait, a dropped
// connection) throws KxSqlNoAnswer to the caller instead: no caller takes it for an empty result
// or a refusal.
// The process's current folder is never changed: FilePath is the folder a relative SQLite
// database file lies in.
// Values reach SQL only escaped by the connection type's rule (see SqlQuoting); the value of an
// "N:" key must be a number or NULL. Work of several statements belongs in a KxSqlTransaction.
class KxSQL : public QObject {
    Q_OBJECT

public:
    explicit KxSQL(QObject *owner = nullptr);
    ~KxSQL() override;

    // A component without owner with this one's back end choice, connection folder and file,
    // escaping, transactions, error handler and Zeos connection settings; everything else keeps
    // the constructor's values.
    std::unique_ptr<KxSQL> clone() const;
    // From another thread: cuts the open connection on the client's side at once; a statement
    // waiting for a silent server then fails as a lost connection, and the server is left to end
    // it.
    void cutConnection();

    // Configures the connection from the entry of data/connections.ini: 1 on success, else 0.
    // An empty name succeeds without changing anything.
    int setDBConnectionMode(const QString &connectionName);
    // Loads ConnectionPath + name + ".con" into the chosen back end.
    void SetConnectionFile(const QString &name);
    // Replaces connection parameters of the chosen back end and closes its connection.
    void overwriteConnectionParams(QMap<QString, QString> parameters);
    void SetConnectionPath(const QString &folder) { m_connectionPath = folder; }
    void SetFilePath(const QString &folder);
    // Does nothing: the connection type follows the loaded connection file alone.
    void SetConnectionType(const QString &connectionType);

    const QString &ConnectionPath() const { return m_connectionPath; }
    const QString &ConnectionFile() const { return m_connectionFile; }
    const QString &FilePath() const { return m_filePath; }
    const QString &SQLDebugPath() const { return m_sqlDebugPath; }
    const QString &GetConnectionType() const { return m_connectionType; }
    const QString &SQLValueSign() const { return m_valueSign; }
    const QString &SQLTableSign() const { return m_tableSign; }
    // The engine's differences, chosen from the connection type.
    const SqlDialect &dialect() const { return *m_dialect; }
    const ZeosSettings &zeosSettings() const { return m_zeos.settings(); }
    const ConnectionParameters &dbExpressParameters() const { return m_dbExpress.parameters(); }

    // Opens or closes the chosen back end's connection; false when it could not be opened.
    bool SetConnectionActive(bool active);
    bool GetConnectionActive() const;
    // The database as the open connection's driver names it: an SQLite database's file.
    QString databaseName() const;
    // The statement trace of the chosen back end.
    void SetSQLMonActive(bool active);
    bool GetSQLMonActive() const;
    void setSQLDebugPath(const QString &fileName);
    // Adds an error entry of the program's own to the statement trace, written at once.
    void traceError(const QString &text);

    bool UseZeos() const { return m_useZeos; }
    void setUseZeos(bool on) { m_useZeos = on; }
    bool UseAddSlashes() const { return m_useAddSlashes; }
    void setUseAddSlashes(bool on) { m_useAddSlashes = on; }
    bool UseExecuteDirectCache() const { return m_useExecuteDirectCache; }
    void setUseExecuteDirectCache(bool on) { m_useExecuteDirectCache = on; }
    bool UseTransactions() const { return m_useTransactions; }
    void setUseTransactions(bool on) { m_useTransactions = on; }
    bool DoInsert() const { return m_doInsert; }
    void setDoInsert(bool on) { m_doInsert = on; }
    bool UseClientDataSet() const { return m_dbExpress.useClientDataSet(); }
    // On the dbExpress back end this discards the current result.
    void setUseClientDataSet(bool on);

    // Statements. Each returns false when the engine refused it (and reported through OnError);
    // see above for the failures they throw.
    bool Select(const QString &table, const QString &fields, const QString &where);
    // A key "N:NAME" writes its value unquoted into column NAME; the lists run only while
    // DoInsert is on.
    bool Insert(const QString &table, const QStringList &keys, const QStringList &values, const QString &tail);
    bool Update(const QString &table, const QStringList &keys, const QStringList &values, const QString &where);
    // One column, its value always quoted.
    bool Insert(const QString &table, const QString &key, const QString &value, const QString &tail);
    bool Update(const QString &table, const QString &key, const QString &value, const QString &where);
    bool Delete(const QString &table, const QString &where);
    bool Execute(const QString &statement);
    // Runs the statement, whose values are "?" placeholders, once for each row with the row's
    // values bound in order, at once even while the cache collects: the engine compiles it once
    // for many rows. A refusal, of the statement or of a row, is reported as Execute's; the rows
    // before a refused one stay written. rowsAffected counts the rows of every run.
    bool ExecutePrepared(const QString &statement, const QList<QVariantList> &rows);
    bool Command(const QString &statement);
    // Opens the statement's result; false when the engine refused it (reported through OnError).
    bool Query(const QString &statement);
    // The same, but a refusal is only answered false, unreported: for a check whose refusal is
    // its answer (whether the connection works at all).
    bool probe(const QString &statement);
    // Runs the statement on the Zeos back end; throws KxSqlError when it fails.
    void ZExecuteDirect(const QString &statement);

    // The current result, valid until the next statement on this component.
    KxDataSet &getDataSet() { return backend().result(); }
    bool isDataAvailable();
    // The rows of the current result; leaves it on its first row.
    int getRecordCount();

    // The rows that the last insert, update, delete or statement without result wrote (rows
    // matched, on every engine); 0 when it failed, was only collected or did not run.
    int rowsAffected() const { return m_rowsAffected; }
    // Whether the last failure reported a conflict with another transaction's change of a row.
    bool lastFailureWasUpdateConflict() const { return m_lastFailureWasUpdateConflict; }

    // The value escaped by the connection type's rule, for statement texts a caller builds.
    QString addSlashes(const QString &value) const;
    // The value between value signs, escaped: a literal ready for a condition text.
    QString quotedValue(const QString &value) const;

    // Statement builders: pairs collected under a handle, run as an insert (kind 1) or an
    // update (kind 2) as often as asked, freed by the caller.
    int CreateQuery() { return m_builders.create(); }
    void AddToQuery(int handle, const QString &key, const QString &value) { m_builders.add(handle, key, value); }
    bool ExecuteQuery(int handle, int kind, const QString &table, const QString &text);
    void FreeQuery(int handle) { m_builders.free(handle); }
    int CreateInsertQuery() { return CreateQuery(); }
    void AddToInsertQuery(int handle, const QString &key, const QString &value) { AddToQuery(handle, key, value); }
    bool ExecuteInsertQuery(int handle, const QString &table, const QString &tail);
    void FreeInsertQuery(int handle) { FreeQuery(handle); }
    int CreateUpdateQuery() { return CreateQuery(); }
    void AddToUpdateQuery(int handle, const QString &key, const QString &value) { AddToQuery(handle, key, value); }
    bool ExecuteUpdateQuery(int handle, const QString &table, const QString &where);
    void FreeUpdateQuery(int handle) { FreeQuery(handle); }

    // Statements collected while UseExecuteDirectCache is on; callers may add their own.
    QStringList &getExecuteDirectCache() { return m_executeDirectCache; }
    // Runs and empties the cache; with UseTransactions on the dbExpress back end inside one
    // transaction, which a failure rolls back.
    bool FlushExecuteDirectCache();

    // The dbExpress connection's transactions, which the flush uses.
    bool StartTransaction();
    bool CommitTransaction();
    bool InTransaction() const;
    bool TransactionsSupported() const;
    // Whether the chosen back end's connection is inside a transaction, a KxSqlTransaction's or
    // another: work that must not run inside a caller's transaction asks this.
    bool InOpenTransaction() const;

    // Events, fired only when set.
    KxSqlStatementEvent OnSelectComplete;
    KxSqlStatementEvent OnInsertComplete;
    KxSqlStatementEvent OnUpdateComplete;
    KxSqlStatementEvent OnDeleteComplete;
    KxSqlStatementEvent OnExecuteComplete;
    KxSqlStatementEvent OnQueryComplete;
    KxSqlStatementEvent OnCommandComplete;
    KxSqlFlushEvent OnFlushExecuteDirect;
    KxSqlStatementEvent OnFlushComplete;
    KxSqlErrorEvent OnError;
    // Around the commit of a flushed cache's transaction and of a KxSqlTransaction's.
    KxSqlNotifyEvent BeforeTransactionCommit;
    KxSqlNotifyEvent AfterTransactionCommit;

private:
    friend class KxSqlConflictHold;
    friend class KxSqlTransaction;

    struct HeldConflict {
        QString where;
        KxSqlError error;
    };

    KxSqlBackend &backend();
    const KxSqlBackend &backend() const;

    // Runs a statement without result, or only collects it while the cache is on.
    void runStatement(const QString &statement);
    bool runReported(const QString &statement, const QString &where, const KxSqlStatementEvent &completed);
    // Runs the work; a KxSqlError it throws is reported under the tag.
    bool attempt(const QString &where, const std::function<void()> &work);
    // The same for a statement or a read: a failure that is no refusal is thrown to the caller,
    // a refusal is reported under the tag, or unreported without one.
    bool attemptStatement(const QString &where, const std::function<void()> &work);
    // Whether the database did not answer (another workstation's write held past the busy wait,
    // a lost connection) rather than refuse the statement.
    bool isNoAnswer(const KxSqlError &error) const;
    [[noreturn]] void throwNoAnswer(const KxSqlError &error);
    void reportError(const QString &where, const KxSqlError &error);
    void fire(const KxSqlStatementEvent &event, const QString &text);
    void fire(const KxSqlNotifyEvent &event);
    SqlQuoting quoting() const;

    // Runs a list form's statement, which the lists' problems stop before anything runs.
    bool runList(const KxSqlListOperation &operation, const QString &table, const QStringList &keys,
                 const QStringList &values, const QString &text);
    bool runOneColumn(const KxSqlListOperation &operation, const QString &statement, const QString &key);
    // Starts a transaction for the flush; false when none was started.
    bool startDbExpressTransaction();
    void reportFlushError(const KxSqlError &error, bool rollBack);

    // The scope of KxSqlTransaction guards, which may nest: only the outermost one ends the
    // transaction, and it rolls back when any scope inside did not commit.
    bool beginScope(TransactionMode mode);
    bool endScope(bool commit);
    // Gives up the scope's transaction; never throws, as a scope's end runs in its destructor.
    void rollBackScope(SqlSession &session);
    int failureCount() const { return m_failureCount; }

    const int m_serial;
    DbExpressBackend m_dbExpress;
    ZeosBackend m_zeos;
    QString m_valueSign;
    QString m_tableSign;
    QString m_connectionPath;
    QString m_connectionType;
    QString m_connectionFile;
    QString m_filePath;
    QString m_sqlDebugPath;
    const SqlDialect *m_dialect;
    QStringList m_executeDirectCache;
    QueryBuilders m_builders;
    int m_rowsAffected = 0;
    int m_failureCount = 0;
    bool m_lastFailureWasUpdateConflict = false;
    int m_conflictHolds = 0;
    std::optional<HeldConflict> m_heldConflict;
    int m_scopeDepth = 0;
    bool m_scopeDoomed = false;
    SqlSession *m_scopeSession = nullptr; // null while the scopes joined a transaction they did not start
    bool m_useAddSlashes = false;
    bool m_doInsert = true;
    bool m_useExecuteDirectCache = false;
    bool m_useTransactions = false;
    bool m_useZeos = true;
};
