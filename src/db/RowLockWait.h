#pragma once

#include "db/KxSqlError.h"
#include "db/RowLockWaitWatch.h"
#include "db/ServerAnswerLimit.h"

#include <QString>
#include <chrono>
#include <optional>

class QSqlError;
class SqlDialect;

// A statement kept waiting by a row another connection has changed and not yet committed. The
// server's wait is cut into pieces that give the window's thread back: MariaDB's session waits a
// second at a time, Firebird's write is cancelled after a second (RowLockWaitWatch). Each piece
// ends the statement alone, which runs again until the whole wait has passed; the window's thread
// tells the wait as soon as it has lasted the notice's delay. Where the server ends the whole
// transaction with a piece (MariaDB's innodb_rollback_on_timeout), a statement of a transaction
// is not run again on its own: the transaction has ended as in a conflict. A wait for the
// program's own long work (this workstation's index build, another's widening) is that work's:
// it says what it waits for, and the statement waits under the long work's limit to its end.
// Made right before the statement's first run.
class RowLockWait {
public:
    // How long a statement waits for another workstation's row in all.
    static constexpr std::chrono::seconds Whole{50};

    // A write is watched for its piece where the session's connection has a watch. A schema
    // change waits for its table, not for rows: the server's end of that wait, which its session
    // sets, ends it, as running it again would hold every reader of the table behind it once more.
    // A piece ends a transaction where the statement runs in one on a server that ends it so.
    RowLockWait(const SqlDialect &dialect, RowLockWaitWatch &watch, bool writes, bool schemaChange,
                bool pieceEndsTransaction);

    // After a failed run of the statement: whether to run it again, a piece of its wait having
    // ended it within the whole wait.
    bool again(const QSqlError &error);
    // The kind of the failure given up: a cancelled wait is another workstation's hold, whatever
    // the server calls it; a piece that ended the transaction, a conflict; else the dialect's
    // reading.
    std::optional<SqlFailureKind> failureKind() const;
    // Whether the statement waits for the program's own long work, as found once its wait went
    // on: its runs since then have the long work's limit.
    bool awaitsLongWork() const { return m_longWork != LongWork::None; }

    // The notice while another workstation holds a row the statement writes.
    static QString text();

private:
    enum class LongWork { Unasked, None, ThisWorkstations, AnotherWorkstations };

    // Asked once, when the wait goes on after its first piece.
    void findLongWork();
    void tell();

    const SqlDialect &m_dialect;
    RowLockWaitWatch &m_watch;
    std::optional<RowLockWaitWatch::Write> m_firstRun;
    const std::chrono::steady_clock::time_point m_began;
    const bool m_schemaChange;
    const bool m_pieceEndsTransaction;
    bool m_told = false;
    LongWork m_longWork = LongWork::Unasked;
    std::optional<ServerAnswerLimit::LongWork> m_longWorkLimit;
    std::optional<SqlFailureKind> m_givenUpAs;
};
