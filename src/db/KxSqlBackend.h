#pragma once

#include "db/KxDataSet.h"
#include "db/SqlSession.h"
#include "db/SqlTrace.h"

class ConnectionParameters;

// One of the component's two interchangeable database access back ends: a connection, the
// holder of the current result and a statement monitor of its own.
class KxSqlBackend {
public:
    explicit KxSqlBackend(const QString &connectionName);
    virtual ~KxSqlBackend() = default;
    KxSqlBackend(const KxSqlBackend &) = delete;
    KxSqlBackend &operator=(const KxSqlBackend &) = delete;

    SqlSession &session() { return m_session; }
    const SqlSession &session() const { return m_session; }
    SqlTrace &monitor() { return m_monitor; }
    const SqlTrace &monitor() const { return m_monitor; }
    KxDataSet &result() { return m_result; }

    // Takes the merged parameters of a loaded connection file; the connection is not opened.
    virtual void loadConnection(const ConnectionParameters &parameters, const SqlDialect &dialect) = 0;
    // Replaces some parameters and closes the connection.
    virtual void overwriteParameters(const ConnectionParameters &parameters) = 0;

    // Runs a statement without result; the current result is gone. Returns the rows written.
    virtual int runWithoutResult(const QString &statement);
    // Runs a statement prepared once with each row of values; the current result is gone.
    int runPrepared(const QString &statement, const QList<QVariantList> &rows);
    // Runs a statement whose result becomes the current one.
    void openResult(const QString &statement);

private:
    SqlTrace m_monitor;
    SqlSession m_session;
    KxDataSet m_result;
};
