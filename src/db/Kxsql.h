#pragma once

#include "db/DbExpressBackend.h"
#include "db/KxDataSet.h"
#include "db/KxSqlError.h"
#include "db/ZeosBackend.h"

#include <QMap>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class KxSQL;
class SqlDialect;

using KxSqlStatementEvent = std::function<void(KxSQL *sender, const QString &query)>;
using KxSqlErrorEvent = std::function<void(KxSQL *sender, const KxSqlError &error, const QString &where)>;
using KxSqlFlushEvent = std::function<void(KxSQL *sender, const QString &query, int count)>;
using KxSqlNotifyEvent = std::function<void(KxSQL *sender)>;

// The program's one way into the database. It is configured from a connection entry and its
// connection file, builds and runs statements on one of two back ends (Zeos, or dbExpress, which
// a Firebird entry switches to), holds one current result, and reports every failure of its
// operations through OnError with a tag naming the operation instead of throwing.
// The process's current folder is never changed: FilePath is the folder a relative SQLite
// database file lies in.
class KxSQL : public QObject {
    Q_OBJECT

public:
    explicit KxSQL(QObject *owner = nullptr);
    ~KxSQL() override;

    // A component without owner with this one's back end choice, connection folder and file,
    // escaping, transactions, error handler and Zeos connection settings; everything else keeps
    // the constructor's values.
    std::unique_ptr<KxSQL> clone() const;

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
    // The statement trace of the chosen back end.
    void SetSQLMonActive(bool active);
    bool GetSQLMonActive() const;
    void setSQLDebugPath(const QString &fileName);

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

    // Statements. Each returns false when it failed (and reported through OnError).
    bool Select(const QString &table, const QString &fields, const QString &where);
    bool Execute(const QString &statement);
    bool Command(const QString &statement);
    // Opens the statement's result; false on any failure, which is not reported.
    bool Query(const QString &statement);
    // Runs the statement on the Zeos back end; throws KxSqlError when it fails.
    void ZExecuteDirect(const QString &statement);

    // The current result, valid until the next statement on this component.
    KxDataSet &getDataSet() { return backend().result(); }
    bool isDataAvailable();
    // The rows of the current result; leaves it on its first row.
    int getRecordCount();

    // Statements collected while UseExecuteDirectCache is on; callers may add their own.
    QStringList &getExecuteDirectCache() { return m_executeDirectCache; }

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
    KxSqlNotifyEvent BeforeTransactionCommit;
    KxSqlNotifyEvent AfterTransactionCommit;

private:
    KxSqlBackend &backend();
    const KxSqlBackend &backend() const;

    // Runs a statement without result, or only collects it while the cache is on.
    void runStatement(const QString &statement);
    bool runReported(const QString &statement, const QString &where, const KxSqlStatementEvent &completed);
    // Runs the work; a KxSqlError it throws is reported under the tag.
    bool attempt(const QString &where, const std::function<void()> &work);
    void reportError(const QString &where, const KxSqlError &error);
    void fire(const KxSqlStatementEvent &event, const QString &text);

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
    bool m_useAddSlashes = false;
    bool m_doInsert = true;
    bool m_useExecuteDirectCache = false;
    bool m_useTransactions = false;
    bool m_useZeos = true;
};
