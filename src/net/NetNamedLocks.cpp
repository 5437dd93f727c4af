// Named locks and the network-wide counters they guard (table nci): one row per name holding the
// next value to hand out and the session that holds the lock. Taking a lock and advancing a
// counter are conditional updates that count only when exactly one row changed, so two
// instances never both hold a lock nor both hand out one value.
#include "net/NetControl.h"

#include "db/DatabaseWait.h"
#include "db/KxSqlConflictHold.h"
#include "db/KxSqlNoAnswer.h"
#include "db/Kxsql.h"
#include "platform/UpperCase.h"

#include <QRandomGenerator>
#include <QScopeGuard>

using namespace DBTables;

namespace {

// How long a lock held by another session is waited for: long enough for the time server to
// remove a session that died holding it and to free the lock.
constexpr int64_t LockWaitLimit = 180;
constexpr int WaitStepMs = 1000;
// An update that failed (a Firebird update conflict) is tried again this often.
constexpr int IncrementAttempts = 3;

} // namespace

int NetControl::getNextId(const QString &name)
{
    const QString counter = upperPerCharacter(name);
    if (!lockName(counter))
        return -1;
    const auto release =
        qScopeGuard([&] { releaseInGuard(QStringLiteral("Zähler ") + counter, [&] { unlockName(counter); }); });
    return incrementCounter(counter);
}

bool NetControl::lockName(const QString &name)
{
    // A failed read or take is looked at again: a conflict is shown only when the lock is not
    // taken in the end.
    KxSqlConflictHold conflicts(*m_sql);
    const int64_t giveUpAt = now() + LockWaitLimit;
    bool waitTold = false;
    for (;;) {
        const LockAttempt attempt = attemptLock(name);
        if (attempt == LockAttempt::Held) {
            // Held again: an owed release would free it under its new holder.
            m_owedNames.removeAll(name);
            return true;
        }
        // A database that did not answer within its own wait is not waited for again.
        if (attempt == LockAttempt::Failed || now() >= giveUpAt || conflicts.holdsNoAnswer()) {
            conflicts.failed();
            return false;
        }
        if (attempt == LockAttempt::Wait) {
            // The window takes no clicks while it waits, up to minutes for a holder that crashed.
            waitTold = waitTold || tellLockWait(name);
            m_sleeper(WaitStepMs);
            tick();
        }
    }
}

NetControl::LockAttempt NetControl::attemptLock(const QString &name)
{
    const std::optional<QStringList> holders = readLockHolders(name, {"ID", "LOCK", "NAME"});
    if (!holders)
        return LockAttempt::Wait;
    if (holders->isEmpty()) {
        const std::optional<bool> created = createLockedRow(name);
        if (!created)
            return LockAttempt::Failed;
        if (*created)
            return LockAttempt::Held;
        // Withdrawn for another session that created the name at the same moment.
        m_sleeper(QRandomGenerator::global()->bounded(1, 50));
        return LockAttempt::Again;
    }
    if (holders->contains(getSessionId()))
        return LockAttempt::Held;
    if (!holders->contains(QString()))
        return LockAttempt::Wait;
    // Owed until the take is known: a take whose answer is lost may have taken the lock.
    oweName(name);
    const std::optional<int> taken = takeFreeLock(name);
    if (taken == 1)
        return LockAttempt::Held;
    // Two rows taken are given back; none taken, or an update that wrote nothing, holds nothing.
    if (taken > 1 && !updateRows(NCI, {{"LOCK", QString()}}, QStringLiteral("WHERE ") + ownLockCondition(name)))
        return LockAttempt::Wait;
    m_owedNames.removeAll(name);
    // Another session was quicker: look again who holds it.
    return taken == 0 ? LockAttempt::Again : LockAttempt::Wait;
}

bool NetControl::unlockName(const QString &name)
{
    try {
        updateRows(NCI, {{"LOCK", QString()}}, QStringLiteral("WHERE ") + ownLockCondition(name));
    } catch (const KxSqlNoAnswer &) {
        oweName(name);
        throw;
    }
    return getLockHolder(name).isEmpty();
}

void NetControl::oweName(const QString &name)
{
    if (!m_owedNames.contains(name))
        m_owedNames.append(name);
}

bool NetControl::tellLockWait(const QString &name)
{
    const QString holder = getLockHolder(name);
    if (holder.isEmpty() || holder == getSessionId())
        return false;
    const QString workstation = getSessionName(holder);
    const QString waitFor = QStringLiteral("\nBitte warten Sie, bis sie frei wird …");
    DatabaseWait::tell(
        workstation.isEmpty()
            ? QStringLiteral("Ein anderer Arbeitsplatz hält gerade die Sperre „%1“.").arg(name) + waitFor
            : QStringLiteral("Der Arbeitsplatz „%1“ hält gerade die Sperre „%2“.").arg(workstation, name) + waitFor);
    return true;
}

QString NetControl::getLockHolder(const QString &name)
{
    return readLockHolders(name, {"LOCK", "NAME"}).value_or(QStringList()).value(0);
}

int NetControl::getCounter(const QString &name)
{
    return heldCounter(upperPerCharacter(name)).value_or(-1);
}

int NetControl::incrementCounter(const QString &name)
{
    const QString counter = upperPerCharacter(name);
    KxSqlConflictHold conflicts(*m_sql);
    for (int attempt = 0; attempt < IncrementAttempts; ++attempt) {
        const std::optional<int> stored = heldCounter(counter);
        if (!stored)
            break;
        // A counter found at 0 hands out 1. The new value goes in as a text, as every instance
        // writes it.
        const int value = std::max(*stored, 1);
        const std::optional<int> changed = updateRows(
            NCI, {{"ID", QString::number(value + 1)}},
            QStringLiteral("WHERE %1 AND %2 = %3").arg(ownLockCondition(counter), column(NCI, "ID")).arg(*stored));
        if (changed == 1)
            return value;
        if (changed)
            break;
    }
    conflicts.failed();
    return -1;
}

void NetControl::releaseDeadLocks()
{
    const QString fields =
        QStringList{qualifiedColumn(NCI, "NAME"), qualifiedColumn(NCI, "LOCK"), qualifiedColumn(NCS, "ID")}.join(u',');
    if (!m_sql->Select(table(NCI), fields, withoutSessionJoin(NCI, "LOCK")))
        return;
    // Free rows join no session either, so every counter whose lock is free is found too.
    bool found = false;
    QStringList deadLocks;
    forEachRow([&](const KxDataSet &row) {
        const QString name = row.fieldByName(resultColumn(NCI, "NAME")).asString();
        const QString holder = row.fieldByName(resultColumn(NCI, "LOCK")).asString();
        found = found || !name.isEmpty();
        if (!name.isEmpty() && !holder.isEmpty()) {
            deadLocks << QStringLiteral("(%1 = %2 AND %3 = %4)")
                             .arg(column(NCI, "NAME"), quoted(name), column(NCI, "LOCK"), quoted(holder));
        }
    });
    if (!found)
        return;
    if (!deadLocks.isEmpty()) {
        // Only what the dead sessions still hold: a lock taken since stays. A row that never
        // handed out a number goes: it may be the second row of a name that a session created
        // at the same moment as another and died before it could withdraw.
        const QString ofTheDead = deadLocks.join(QStringLiteral(" OR "));
        deleteRows(NCI, QStringLiteral("WHERE (%1) AND %2 <= 1").arg(ofTheDead, column(NCI, "ID")));
        updateRows(NCI, {{"LOCK", QString()}}, QStringLiteral("WHERE ") + ofTheDead);
    }
    broadcastEvent(QStringLiteral("BPLANREDRAW"), false, QString());
}

std::optional<QStringList> NetControl::readLockHolders(const QString &name, std::initializer_list<const char *> keys)
{
    QStringList fields;
    for (const char *key : keys)
        fields << column(NCI, key);
    if (!m_sql->Select(table(NCI), fields.join(u','),
                       QStringLiteral("WHERE ") + column(NCI, "NAME") + QStringLiteral(" = ") + quoted(name)))
        return std::nullopt;
    QStringList holders;
    forEachRow([&](const KxDataSet &row) { holders << row.fieldByName(resultColumn(NCI, "LOCK")).asString(); });
    return holders;
}

// A new name's row, locked for this session. Two sessions may create the same name at once:
// whoever then finds a second row withdraws its own, so at most one of them keeps a row.
// From its insert until the row is found alone or withdrawn it is this session's lock: should an
// answer be lost meanwhile, whether or not the statement reached the database, its release is
// owed as that of a lock taken.
std::optional<bool> NetControl::createLockedRow(const QString &name)
{
    oweName(name);
    if (!insertRow(NCI, {{"NAME", name}, {"LOCK", getSessionId()}, {"N:ID", QStringLiteral("1")}})) {
        m_owedNames.removeAll(name);
        return std::nullopt;
    }
    if (readLockHolders(name, {"LOCK", "NAME"}) == QStringList{getSessionId()})
        return true;
    if (!deleteRows(NCI, QStringLiteral("WHERE ") + ownLockCondition(name)))
        return std::nullopt;
    m_owedNames.removeAll(name);
    return false;
}

std::optional<int> NetControl::takeFreeLock(const QString &name)
{
    const QString lock = column(NCI, "LOCK");
    return updateRows(
        NCI, {{"LOCK", getSessionId()}},
        QStringLiteral("WHERE %1 = %2 AND (%3 = '' OR %3 IS NULL)").arg(column(NCI, "NAME"), quoted(name), lock));
}

QString NetControl::ownLockCondition(const QString &name) const
{
    return column(NCI, "NAME") + u'=' + quoted(name) + QStringLiteral(" AND ") + column(NCI, "LOCK") + u'=' +
           quoted(getSessionId());
}

std::optional<int> NetControl::heldCounter(const QString &counter)
{
    const QString fields = QStringList{column(NCI, "ID"), column(NCI, "LOCK"), column(NCI, "NAME")}.join(u',');
    const QString condition = QStringLiteral("WHERE ") + column(NCI, "NAME") + QStringLiteral(" = ") + quoted(counter);
    if (!m_sql->Select(table(NCI), fields, condition))
        return std::nullopt;
    // The own row: while another session withdraws from creating the name, it has a second one.
    std::optional<int> stored;
    forEachRow([&](const KxDataSet &row) {
        const KxField value = row.fieldByName(resultColumn(NCI, "ID"));
        if (row.fieldByName(resultColumn(NCI, "LOCK")).asString() == getSessionId() && !value.asString().isEmpty())
            stored = std::max(stored.value_or(value.asInteger()), value.asInteger());
    });
    return stored;
}
