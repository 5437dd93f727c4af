#pragma once

class KxSQL;

// Work that tries a statement again when it meets another connection's write (a Firebird update
// conflict, an SQLite file held by another writer) holds such failures back while the object
// lives: the statement answers false, with no row written, and the failure reaches the statement
// trace only. When the work finally gives up, failed() hands the last conflict held to the error
// handler only when the engine refused the statement; another workstation's change (Firebird's
// update conflict) or write is told by the work's own failed answer.
class KxSqlConflictHold {
public:
    explicit KxSqlConflictHold(KxSQL &sql);
    ~KxSqlConflictHold();
    KxSqlConflictHold(const KxSqlConflictHold &) = delete;
    KxSqlConflictHold &operator=(const KxSqlConflictHold &) = delete;

    void failed();

private:
    KxSQL &m_sql;
};
