#pragma once

#include "db/DBTable.h"
#include "db/IdSource.h"
#include "db/SessionRefresh.h"
#include "net/NetEvent.h"
#include "net/PeriodLock.h"
#include "net/SessionIdentity.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

class Clock;
class KxDataSet;
class KxSQL;

// How this instance takes part in the coordination of all instances on one database: its
// session and the election of a time server (tables ncs and nc), named locks with the
// network-wide counters (nci), period locks of rental objects (nca) and events between sessions
// (nce). Instances never talk to each other directly, only through these tables. Every time here
// is real seconds since 1970 UTC by this workstation's clock; no comparison mixes the clocks of
// two workstations. Runs in the GUI thread of its instance.
class NetControl : public IdSource {
public:
    // Waits the given milliseconds; the wait for a named lock sleeps through it.
    using Sleeper = std::function<void(int milliseconds)>;

    NetControl(std::unique_ptr<KxSQL> sql, const Clock &clock, Sleeper sleeper, SessionIdentity identity);
    ~NetControl() override;
    NetControl(const NetControl &) = delete;
    NetControl &operator=(const NetControl &) = delete;

    // The process's instance, made on the first call with a clone of the component that
    // setInstanceConnection() named, the process's clock and this process's identity.
    static NetControl &getInstance();
    // The component whose connection settings and error handler the process's instance copies.
    static void setInstanceConnection(const KxSQL *mainSql);

    const QString &getSessionId() const { return m_identity.id; }
    // The NAME of the session with that id; empty when there is none.
    QString getSessionName(const QString &sessionId);
    // The time server as last read; empty when none is known.
    const QString &getTimeServerId() const { return m_serverId; }

    // Periodic work, called about every two seconds: refreshes the own session after more than
    // 10 s, checks the time server after more than 20 s and, on the time server, runs the
    // watchdog and the clean-ups after more than 30 s.
    void tick();
    // The refresh of this session's row as of now, as the tick writes it, for a connection that
    // writes it where this one would wait (the index build that holds the database file).
    SessionRefresh sessionRefresh() const;
    // Whether the coordination's connection is open: after it was lost, only once a statement
    // reached the database again.
    bool isConnected() const;

    // This workstation's long work on the database (the widening at a first start after an
    // upgrade), as the others learn of it: a mark that goes with the session. markLongWork writes
    // the session's row along with it, as the work holds the keep-alive back.
    void markLongWork(bool running);
    // Whether another session's long work is marked; false when the read failed.
    bool anotherLongWork();
    // The statement anotherLongWork reads, a row for each mark of another session: for a reader on
    // a connection of its own.
    QString anotherLongWorkQuery() const;

    // Named locks and network-wide counters; the counter operations upper-case the name, the
    // lock operations take it as given.
    // The counter's next value, drawn under its named lock; -1 when none could be drawn.
    int getNextId(const QString &name) override;
    // Takes the lock for this session, waiting while another session holds it, at most three
    // minutes; true when this session holds it.
    bool lockName(const QString &name);
    // True when the lock is free afterwards. A release the database does not answer is owed, as
    // a period lock's is.
    bool unlockName(const QString &name);
    // The session holding the lock; empty when it is free or unknown.
    QString getLockHolder(const QString &name);
    // The counter's value while this session holds its lock, else -1.
    int getCounter(const QString &name);
    // Advances the counter of a lock this session holds and returns the value it had; -1 when
    // that could not be done.
    int incrementCounter(const QString &name);

    // Period locks of rental objects, start and end in Unix seconds. Periods that only touch do
    // not collide; a request of zero length collides with every lock that contains its second.
    // Whether a lock of any session, this one's included, collides with the period.
    bool isPeriodLocked(int64_t start, int64_t end, int rentObject);
    // The session of a colliding lock; empty when none collides.
    QString getPeriodLockHolder(int64_t start, int64_t end, int rentObject);
    // The locks of any session that touch the window (bounds included) on one of the objects.
    QList<PeriodLock> getPeriodLocks(int64_t from, int64_t to, const QList<int> &rentObjects);
    // True when this session now holds exactly this period, and no other lock collides with it.
    bool lockPeriod(int64_t start, int64_t end, int rentObject);
    // Gives back this session's lock of exactly this period; true when the period is free then.
    // A release the database does not answer is owed: tick gives it back once the database
    // answers again, or the time server's clean-up does once this session is gone.
    bool unlockPeriod(int64_t start, int64_t end, int rentObject);

    // Runs a release of a destructor or scope guard on the coordination's connection without
    // throwing (see releaseInGuard); what names it in the trace.
    void releaseInGuard(const QString &what, const std::function<void()> &release) noexcept;
    // What names a period lock's release in the trace.
    static inline const QString PeriodLockRelease = QStringLiteral("Zeitraumsperre");

    // Events between sessions.
    QString newEventId();
    // True when the row was written and found again.
    bool sendEvent(const QString &receiver, const QString &event, const QString &data);
    // To every session (this one only with includeSelf); 0 when a send failed, else 1 + the
    // number of sessions written to.
    int broadcastEvent(const QString &event, bool includeSelf, const QString &data);
    // The events addressed to this session, oldest first.
    QList<NetEvent> getEvents();
    void deleteEvent(const QString &eventId);
    // One statement for all; none for an empty list.
    void deleteEvents(const QStringList &eventIds);

private:
    // The values of a row to write by the columns' dictionary keys; a key marked "N:" takes a
    // number, written bare, every other value is quoted and escaped.
    using ColumnValues = QList<std::pair<const char *, QString>>;

    // The steps of tick.
    void giveBackOwedLocks();
    void refresh();
    void checkTimeServer();
    void watch();
    void updateSession();
    // What a refresh of this session's row writes: into the row, or into a new one.
    ColumnValues sessionUpdate(const QString &time) const;
    ColumnValues sessionInsert(const QString &time) const;
    void readTimeServer();
    void claimTimeServer();
    bool isTimeServerStale() const;
    void runWatchdog();
    void releaseDeadLocks();
    void releaseDeadPeriodLocks();
    void deleteOrphanEvents();
    QStringList orphanEventIds(const char *sessionColumnKey);

    // Named locks.
    // One look at a lock: now held, worth another look at once, to be waited for, or lost.
    enum class LockAttempt { Held, Again, Wait, Failed };
    LockAttempt attemptLock(const QString &name);
    // The LOCK of every row of the name, in the order read, selecting the columns of the keys;
    // nothing when the read failed.
    std::optional<QStringList> readLockHolders(const QString &name, std::initializer_list<const char *> keys);
    // True when created, false when withdrawn; nothing when the row could not be written or
    // withdrawn.
    std::optional<bool> createLockedRow(const QString &name);
    // Takes a free lock; the number of rows taken, nothing when the update failed.
    std::optional<int> takeFreeLock(const QString &name);
    // Tells the user which workstation's lock the window waits for; false when no other holder
    // was found.
    bool tellLockWait(const QString &name);
    // Keeps the name's release for the next tick, once.
    void oweName(const QString &name);
    // "name=… AND lck=(this session)".
    QString ownLockCondition(const QString &name) const;
    // The stored counter of a lock this session holds.
    std::optional<int> heldCounter(const QString &counter);

    // Period locks.
    static QString collisionCondition(int64_t start, int64_t end, int rentObject);
    QString ownPeriodCondition(int64_t start, int64_t end, int rentObject) const;
    // Keeps the period's release for the next tick, once.
    void owePeriod(const PeriodLock &lock);
    // The LOCK of every lock colliding with the period; nothing when the read failed.
    std::optional<QStringList> collidingHolders(int64_t start, int64_t end, int rentObject);

    bool insertRow(DBTable table, const ColumnValues &values);
    // The rows changed; nothing when the update failed.
    std::optional<int> updateRows(DBTable table, const ColumnValues &values, const QString &where);
    bool deleteRows(DBTable table, const QString &where);
    // The key and value lists of the statement builders.
    static std::pair<QStringList, QStringList> builderLists(DBTable table, const ColumnValues &values);

    // Statement pieces: dictionary names and values made safe for a condition.
    static QString table(DBTable table);
    static QString column(DBTable table, const char *key);
    static QString resultColumn(DBTable table, const char *key);
    // "table.column", for statements over two tables.
    static QString qualifiedColumn(DBTable table, const char *key);
    // Joins ncs to the table's rows and keeps those whose session, named in the column of the
    // key, has no row there any more.
    static QString withoutSessionJoin(DBTable table, const char *sessionKey);
    QString quoted(const QString &value) const;
    QString ownSessionCondition(DBTable table, const char *key) const;
    // "column = 'value' OR column = 'value' …".
    QString anyOf(DBTable table, const char *key, const QStringList &values) const;
    // Whether the own session row exists; nothing when the read failed.
    std::optional<bool> findOwnSession();
    // Calls visit with the current result on each of its rows.
    void forEachRow(const std::function<void(const KxDataSet &)> &visit);
    int64_t now() const;

    std::unique_ptr<KxSQL> m_sql;
    const Clock &m_clock;
    Sleeper m_sleeper;
    const SessionIdentity m_identity;

    // The time server's TIME_VAL and id as last read; a time of 0 means none known. Since when,
    // by this workstation's clock, the reading has been the same.
    int64_t m_serverTime = 0;
    QString m_serverId;
    int64_t m_serverUnchangedSince = 0;
    // When each block of tick last ran; 0 lets the first tick run all three.
    int64_t m_lastRefresh = 0;
    int64_t m_lastStaleCheck = 0;
    int64_t m_lastWatchdog = 0;
    // Rows of this session whose answer was lost, written or released, to be given back at the
    // next tick.
    QList<PeriodLock> m_owedPeriods;
    QStringList m_owedNames;
};
