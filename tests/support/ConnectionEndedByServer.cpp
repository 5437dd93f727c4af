/*
 * Ends a database connection from the server's side after a delay, so that a test can lose its
 * connection in the middle of work. The connection's id is read on that connection first; a
 * background thread then ends it through a second connection.
 */
#include "support/ConnectionEndedByServer.h"

#include "db/KxDataSet.h"
#include "db/Kxsql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <gtest/gtest.h>

QString serverConnectionId(const TestDatabase &database, KxSQL &sql)
{
    const QString statement = database.engine() == TestDatabase::MySQL
                                  ? QStringLiteral("SELECT CONNECTION_ID()")
                                  : QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    if (!sql.Query(statement) || !sql.isDataAvailable()) {
        ADD_FAILURE() << "no connection id";
        // ADD_FAILURE marks the test as failed but lets it run on, so a value must still be
        // returned.
        return QStringLiteral("0");
    }
    return sql.getDataSet().field(0).asString();
}

ConnectionEndedByServer::ConnectionEndedByServer(const TestDatabase &database, const QString &connectionId,
                                                 std::chrono::milliseconds delay)
{
    const QString statement =
        database.engine() == TestDatabase::MySQL
            ? QStringLiteral("KILL ") + connectionId
            : QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ") + connectionId;
    // The thread holds the database by reference, so it must live until the join.
    m_thread = std::thread([this, &database, statement, delay] {
        std::this_thread::sleep_for(delay);
        // A unique name keeps several enders from replacing each other's connection in Qt's global
        // list.
        const QString name = QStringLiteral("ender-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        {
            QSqlDatabase ender = database.open(name);
            QSqlQuery query(ender);
            if (!query.exec(statement))
                m_failure = statement + QStringLiteral(": ") + query.lastError().text();
            // Qt requires queries and handles to be gone before removeDatabase, hence this reset
            // and the inner block.
            query = QSqlQuery();
            ender.close();
        }
        QSqlDatabase::removeDatabase(name);
    });
}

ConnectionEndedByServer::~ConnectionEndedByServer()
{
    // Destroying a joinable std::thread would terminate the program.
    if (m_thread.joinable())
        m_thread.join();
}

QString ConnectionEndedByServer::wait()
{
    // Joining first makes reading the failure text free of a race; a second call just returns it
    // again.
    if (m_thread.joinable())
        m_thread.join();
    return m_failure;
}
