#pragma once

#include "main/BrelvoApplication.h"
#include "support/HeldSqliteWrite.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>

// The database stops answering every connection of the workstation: on SQLite another connection
// holds the file with a write for the given time; a server ends every connection to the test's
// database but the one that ends them, as an administrator's KILL or a restart does.
class WorkstationCutOff {
public:
    WorkstationCutOff(const TestDatabase &database, std::chrono::milliseconds hold)
    {
        if (database.engine() == TestDatabase::SQLite) {
            m_held = std::make_unique<HeldSqliteWrite>(database.databaseName(), hold);
            EXPECT_TRUE(m_held->began());
            return;
        }
        m_other = database.open(QStringLiteral("cut-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
        QSqlQuery statement(m_other);
        if (database.engine() == TestDatabase::MySQL) {
            EXPECT_TRUE(statement.exec(QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE DB = "
                                                      "DATABASE() AND ID <> CONNECTION_ID()")));
            QStringList ids;
            while (statement.next())
                ids << statement.value(0).toString();
            EXPECT_FALSE(ids.isEmpty());
            for (const QString &id : ids)
                EXPECT_TRUE(QSqlQuery(m_other).exec(QStringLiteral("KILL ") + id)) << id.toStdString();
        } else {
            EXPECT_TRUE(statement.exec(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> "
                                                      "CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0")))
                << statement.lastError().text().toStdString();
        }
    }
    ~WorkstationCutOff()
    {
        m_held.reset();
        if (m_other.isValid()) {
            const QString name = m_other.connectionName();
            m_other = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
        }
    }
    WorkstationCutOff(const WorkstationCutOff &) = delete;
    WorkstationCutOff &operator=(const WorkstationCutOff &) = delete;

    // The sentence the engine's outage is told with.
    static QString toldWith(const TestDatabase &database)
    {
        return database.engine() == TestDatabase::SQLite
                   ? QStringLiteral("Die Datenbank wird gerade von einem anderen Arbeitsplatz geschrieben.")
                   : QStringLiteral("Die Datenbank hat nicht geantwortet, die Verbindung zu ihr ist unterbrochen.");
    }

private:
    std::unique_ptr<HeldSqliteWrite> m_held;
    QSqlDatabase m_other;
};

// The program's event loop for a while, each delivery ending at the program's edge as the
// application delivers it: a redraw after a command, its queued steps, the poll.
inline void runEventLoopAtTheEdge(std::chrono::milliseconds time)
{
    const QDeadlineTimer until(time);
    while (!until.hasExpired())
        deliverShowingExceptions([] {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            return true;
        });
}
