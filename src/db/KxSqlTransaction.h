#pragma once

#include "db/TransactionMode.h"

class KxSQL;

// A transaction on the component's chosen back end for the lifetime of the object: commit()
// keeps the work when no statement of the component failed inside the scope; anything else
// (a failure, an early return, an exception) rolls it back; the rollback of a scope left without
// commit never throws, its failure is only written to the statement trace. Scopes nest: an inner scope leaves
// the end to the outermost, and the outermost rolls back when an inner one did not commit.
// On Firebird a schema change commits the work before it, as that engine needs. The mode counts
// for the outermost scope only: a caller whose transaction will write opens it as a write.
class KxSqlTransaction {
public:
    explicit KxSqlTransaction(KxSQL &sql, TransactionMode mode = TransactionMode::Plain);
    ~KxSqlTransaction();
    KxSqlTransaction(const KxSqlTransaction &) = delete;
    KxSqlTransaction &operator=(const KxSqlTransaction &) = delete;

    // False when the work was rolled back (or, for an inner scope, will be).
    bool commit();
    // Whether a statement of the component failed inside the scope so far, so that commit() will
    // roll back: a caller that decides on its statements' row counts asks before it does.
    bool hasFailed() const;
    // False when the transaction could not be begun (reported as "KXSQL: TRANSACTION") or the
    // scope has ended.
    bool isActive() const { return m_active; }

private:
    KxSQL &m_sql;
    const int m_failuresAtStart;
    bool m_active;
};
