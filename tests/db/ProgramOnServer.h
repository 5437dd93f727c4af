#pragma once

// What the program's component comes to on a server set as an administrator may set it, and a
// connection of the test's own beside it, as the administrator's client.
#include "db/KxSqlNoAnswer.h"
#include "support/KxsqlTestConnection.h"
#include "support/RefusalStop.h"
#include "support/TestDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// Words of the message of a database that did not answer, which no refusal of the server is told with.
inline const QString OutageWords = QStringLiteral("Netzwerk");

// What a command on the component came to: the text it was told with, or a refusal of the
// program's handler (which ends the program), or nothing.
struct Outcome {
    QString told;
    std::optional<KxSqlRefusal> refusal;
    bool ran = false;
};

inline Outcome outcomeOf(KxSQL &sql, const std::function<bool(KxSQL &)> &command)
{
    Outcome outcome;
    try {
        outcome.refusal = stoppedByRefusal([&] { outcome.ran = command(sql); });
    } catch (const KxSqlNoAnswer &failure) {
        outcome.told = failure.userText();
    }
    return outcome;
}

// A connection of the test's own beside the program's, as the administrator's client.
class ServerClient {
public:
    ServerClient(const TestDatabase &db, const QString &name, const QString &database)
        : m_name(QStringLiteral("client_") + name)
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
        connection.setHostName(db.host());
        connection.setPort(db.port());
        connection.setUserName(db.user());
        connection.setPassword(db.password());
        connection.setDatabaseName(database);
        connection.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5"));
        m_open = connection.open();
        m_error = connection.lastError();
    }
    ~ServerClient()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    ServerClient(const ServerClient &) = delete;
    ServerClient &operator=(const ServerClient &) = delete;

    bool isOpen() const { return m_open; }
    const QSqlError &error() const { return m_error; }

    void exec(const QString &statement)
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        ASSERT_TRUE(query.exec(statement)) << statement.toStdString() << ": " << query.lastError().text().toStdString();
    }

    QStringList values(const QString &statement)
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        EXPECT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
        QStringList found;
        while (query.next())
            found << query.value(0).toString();
        return found;
    }

private:
    QString m_name;
    bool m_open = false;
    QSqlError m_error;
};

// The program's component on the case's database, its refusals stopping the command as the
// program's handler does.
class ProgramComponent {
public:
    explicit ProgramComponent(const TestDatabase &db) : connection(db), sql(connection.connect())
    {
        if (sql)
            errors.attachStoppingTo(*sql);
    }

    KxsqlTestConnection connection;
    std::unique_ptr<KxSQL> sql;
    ErrorRecorder errors;
};
