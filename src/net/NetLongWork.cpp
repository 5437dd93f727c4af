// The marks of long work (table nci): while a session's long work runs, a row of the named locks
// under a name of the session's own, held by the session, stands for it. It never hands out a
// number, so the clean-up of a session that died removes it with the session's locks
// (releaseDeadLocks), and no workstation waits for a dead one's work.
#include "net/NetControl.h"

#include "db/KxDataSet.h"
#include "db/Kxsql.h"

using namespace DBTables;

namespace {

const QString MarkStart = QStringLiteral("LANGE ARBEIT ");

} // namespace

void NetControl::markLongWork(bool running)
{
    const QString name = MarkStart + getSessionId();
    if (!running) {
        deleteRows(NCI, QStringLiteral("WHERE ") + ownLockCondition(name));
        return;
    }
    // A mark without the session's row would be taken for a dead session's.
    updateSession();
    insertRow(NCI, {{"NAME", name}, {"LOCK", getSessionId()}, {"N:ID", QStringLiteral("0")}});
}

bool NetControl::anotherLongWork()
{
    return m_sql->Query(anotherLongWorkQuery()) && !m_sql->getDataSet().eof();
}

QString NetControl::anotherLongWorkQuery() const
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %1 LIKE %3 AND %4 <> %5 AND %4 <> %6")
        .arg(column(NCI, "NAME"), table(NCI), quoted(MarkStart + u'%'), column(NCI, "LOCK"), quoted(getSessionId()),
             quoted(QString()));
}
