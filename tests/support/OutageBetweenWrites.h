#pragma once

#include "support/DatabaseOutage.h"

#include <QSqlDatabase>
#include <QString>

class KxSQL;

// While it lives, the program connection's writes (insert, update, delete, a statement without
// result) whose text holds the marker (any write for an empty one) are counted, and right after
// the n-th of them the database stops answering the connection, so that the operation meets the
// outage between two of its writes. The connection's completion events of writes are the object's
// while it lives.
// On MariaDB and Firebird the connection is ended there. On SQLite, outside a transaction, another
// workstation takes the file for a write; inside one the connection holds the write lock itself,
// so another workstation begins a read instead, which keeps the transaction from reaching the
// file: its commit meets the outage.
class OutageBetweenWrites {
public:
    OutageBetweenWrites(const TestDatabase &database, KxSQL &program, QString marker, int after = 1);
    ~OutageBetweenWrites();
    OutageBetweenWrites(const OutageBetweenWrites &) = delete;
    OutageBetweenWrites &operator=(const OutageBetweenWrites &) = delete;

    // Whether the outage was begun after the counted write.
    bool begun() const { return m_begun; }
    // The database answers again; the writes are no longer counted.
    void end();
    // Whether the text is what the program tells of a statement in the outage.
    bool tells(const QString &told) const { return m_outage.tells(told); }

private:
    void counted(KxSQL &program, const QString &statement);
    void beginOutage(KxSQL &program);
    void watch(KxSQL &program, bool on);

    const TestDatabase &m_database;
    KxSQL &m_program;
    DatabaseOutage m_outage;
    QString m_marker;
    int m_left;
    bool m_begun = false;
    // SQLite: the other workstation's read inside the program's transaction.
    QSqlDatabase m_reader;
};
