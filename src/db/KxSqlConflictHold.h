#pragma once

class KxSQL;

// Work that tries a statement again when it meets another connection's write (a Firebird update
// conflict, an SQLite file held by another writer) holds such failures back from the error
// handler while the object lives: they reach the statement trace only. When the work finally
// gives up, failed() hands the last conflict held to the error handler after all.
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
