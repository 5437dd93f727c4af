#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <chrono>
#include <future>
#include <thread>

// Another workstation: a connection in a thread of its own that holds the file with a write for
// the given time, or until released, and then commits it. Its write holds every other connection's
// reads too, as one that has written out its cache does, or only their writes, as the index build's.
class HeldSqliteWrite {
public:
    enum class Reads { Held, Free };

    HeldSqliteWrite(const QString &file, std::chrono::milliseconds hold, Reads reads = Reads::Held)
    {
        std::promise<bool> started;
        std::future<bool> holding = started.get_future();
        m_thread = std::thread([file, hold, reads, &started, released = m_release.get_future()] {
            const QString name = QStringLiteral("held-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
            {
                QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                other.setDatabaseName(file);
                other.open();
                QSqlQuery statement(other);
                const bool began = statement.exec(reads == Reads::Held ? QStringLiteral("BEGIN EXCLUSIVE")
                                                                       : QStringLiteral("BEGIN IMMEDIATE"));
                started.set_value(began);
                if (began) {
                    released.wait_for(hold);
                    statement.exec(QStringLiteral("COMMIT"));
                }
                statement = QSqlQuery();
                other.close();
            }
            QSqlDatabase::removeDatabase(name);
        });
        m_began = holding.get();
    }
    ~HeldSqliteWrite()
    {
        release();
        m_thread.join();
    }
    HeldSqliteWrite(const HeldSqliteWrite &) = delete;
    HeldSqliteWrite &operator=(const HeldSqliteWrite &) = delete;

    bool began() const { return m_began; }
    void release()
    {
        if (!m_released) {
            m_released = true;
            m_release.set_value();
        }
    }

private:
    std::promise<void> m_release;
    bool m_released = false;
    std::thread m_thread;
    bool m_began = false;
};
