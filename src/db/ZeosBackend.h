#pragma once

#include "db/KxSqlBackend.h"

// The settings of the Zeos back end's connection.
struct ZeosSettings {
    QString database;
    QString hostName;
    QString password;
    QString user;
    QString protocol;
};

// The back end that the program uses for MySQL and SQLite (and for Firebird where a component
// keeps it): it takes four parameters of a connection file and records the engine's protocol.
class ZeosBackend final : public KxSqlBackend {
public:
    explicit ZeosBackend(const QString &connectionName);

    const ZeosSettings &settings() const { return m_settings; }
    void setSettings(const ZeosSettings &settings);

    void loadConnection(const ConnectionParameters &parameters, const SqlDialect &dialect) override;
    void overwriteParameters(const ConnectionParameters &parameters) override;

private:
    // Password and database always; user and host only when the parameters name them.
    void takeCredentials(const ConnectionParameters &parameters);
    // Configures the session with the settings, closing it.
    void apply(const SqlDialect &dialect);

    ZeosSettings m_settings;
};
