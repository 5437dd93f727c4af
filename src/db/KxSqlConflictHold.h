#pragma once

#include <chrono>

class KxSQL;

// Work that tries a statement again when it meets another connection's write (a Firebird update
// conflict, an SQLite file held by another writer) holds such failures back while the object
// lives: the statement answers false, with no row written, and the failure reaches the statement
// trace only. When the work finally gives up, failed() hands the last failure held on: another
// workstation's change (Firebird's update conflict) is told by the work's own failed answer; a
// file held past the busy wait is the database not answering, thrown as KxSqlNoAnswer; a statement
// the engine refused goes to the error handler.
class KxSqlConflictHold {
public:
    explicit KxSqlConflictHold(KxSQL &sql);
    ~KxSqlConflictHold();
    KxSqlConflictHold(const KxSqlConflictHold &) = delete;
    KxSqlConflictHold &operator=(const KxSqlConflictHold &) = delete;

    void failed();
    // Whether the last conflict held is the database not answering, for as long as the busy wait
    // since the work began: trying again would only repeat the wait.
    bool holdsNoAnswer() const;

private:
    KxSQL &m_sql;
    std::chrono::steady_clock::time_point m_began = std::chrono::steady_clock::now();
};
