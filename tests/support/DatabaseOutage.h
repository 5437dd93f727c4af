#pragma once

#include "db/KxSqlNoAnswer.h"
#include "platform/CommandEdge.h"
#include "support/TestDatabase.h"

#include <QScopeGuard>
#include <QSqlDatabase>
#include <chrono>

class KxSQL;

// Runs the work expecting it to stop at the outage, telling it, or a command it runs to stop there
// and its edge to tell it; the text it told, empty when nothing stopped.
template <typename Work> QString toldByOutage(Work &&work)
{
    QString toldAtEdge;
    const CommandEdge::Teller outer = CommandEdge::setTeller([&](const std::exception *failure) {
        if (const auto *told = dynamic_cast<const KxSqlNoAnswer *>(failure))
            toldAtEdge = QString::fromUtf8(told->what());
        else if (outer)
            outer(failure);
    });
    const auto restore = qScopeGuard([&] { CommandEdge::setTeller(outer); });
    try {
        work();
    } catch (const KxSqlNoAnswer &told) {
        return QString::fromUtf8(told.what());
    }
    return toldAtEdge;
}

// Makes the database stop answering the program's connection, the way it happens between
// workstations: on SQLite a second connection holds the file with a write for longer than the
// busy wait, which the object shortens while it lives; on MariaDB and Firebird a second
// connection ends the program's connection between two of its statements.
class DatabaseOutage {
public:
    DatabaseOutage(const TestDatabase &database, KxSQL &program);
    ~DatabaseOutage();
    DatabaseOutage(const DatabaseOutage &) = delete;
    DatabaseOutage &operator=(const DatabaseOutage &) = delete;

    // False, with the failure added, when the outage could not be brought about.
    [[nodiscard]] bool begin();
    // SQLite: the other connection ends its write. The servers' connection is gone for good; the
    // program's next statement connects anew.
    void end();

    // Runs the work in an outage that ends after it: what the work told, empty when it went through.
    template <typename Work> QString toldDuring(Work &&work)
    {
        if (!begin())
            return QString();
        const QString told = toldByOutage(work);
        end();
        return told;
    }

    // Whether the text is what the program tells the user of a statement in the outage: another
    // workstation's write on SQLite, the database's reason on a server.
    bool tells(const QString &told) const;

private:
    // The server's number of the program's connection, read on it.
    QString programConnectionId() const;

    const TestDatabase &m_database;
    KxSQL &m_program;
    QSqlDatabase m_other;
    std::chrono::milliseconds m_busyWaitBefore;
    bool m_holding = false;
};
