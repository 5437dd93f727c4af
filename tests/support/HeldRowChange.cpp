/*
 * Changes a row on a connection of a thread's own and keeps the transaction open for the given
 * time, while the constructor waits until the update has run. m_error is written before the flag
 * goes up, so it can be read once the object is made.
 */
#include "support/HeldRowChange.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

HeldRowChange::HeldRowChange(const TestDatabase &database, const QString &update, std::chrono::milliseconds hold,
                             End end)
{
    std::atomic<bool> holding{false};
    m_thread = QThread::create([&database, update, hold, end, &holding, this] {
        const QString name = QStringLiteral("held-row");
        {
            QSqlDatabase connection = database.open(name);
            connection.transaction();
            QSqlQuery statement(connection);
            if (!statement.exec(update))
                m_error = statement.lastError().text();
            // Set after a failed update too, or the constructor would wait forever. The thread
            // does not touch this local of the constructor again.
            holding = true;
            QThread::msleep(static_cast<unsigned long>(hold.count()));
            if (end == End::Commit)
                connection.commit();
            else
                connection.rollback();
            statement = QSqlQuery();
            connection.close();
        }
        QSqlDatabase::removeDatabase(name);
    });
    m_thread->start();
    while (!holding)
        QThread::msleep(10);
}

HeldRowChange::~HeldRowChange()
{
    m_thread->wait();
    delete m_thread;
}
