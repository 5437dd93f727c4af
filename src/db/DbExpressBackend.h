#pragma once

#include "db/ConnectionParameters.h"
#include "db/KxSqlBackend.h"

// The back end that a Firebird connection switches the component to: it keeps every parameter
// of the connection file as its parameter list, and offers the component's transactions.
class DbExpressBackend final : public KxSqlBackend {
public:
    explicit DbExpressBackend(const QString &connectionName);

    const ConnectionParameters &parameters() const { return m_parameters; }

    // With the client data set, every statement without result reconnects first.
    void setUseClientDataSet(bool on) { m_useClientDataSet = on; }
    bool useClientDataSet() const { return m_useClientDataSet; }

    void loadConnection(const ConnectionParameters &parameters, const SqlDialect &dialect) override;
    void overwriteParameters(const ConnectionParameters &parameters) override;
    int runWithoutResult(const QString &statement) override;

private:
    // Configures the session with the parameters, closing it.
    void apply(const SqlDialect &dialect);

    ConnectionParameters m_parameters;
    bool m_useClientDataSet = false;
};
