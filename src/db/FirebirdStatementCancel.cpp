/*
 * Reads the attachment handle out of Qt's driver and passes it to fb_cancel_operation, either to
 * raise a cancel or to abort the connection. The handle is fetched when the function is called, so
 * the returned function carries only that number and touches no QSqlDatabase in the thread that
 * runs it.
 */
#include "db/FirebirdStatementCancel.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <ibase.h>

namespace {

// Qt's Firebird driver gives its attachment handle as a plain number; 0 where there is none.
isc_db_handle attachmentOf(const QSqlDatabase &database)
{
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    if (database.driverName() != QStringLiteral("QIBASE") || !handle.isValid())
        return 0;
    return handle.value<isc_db_handle>();
}

void cancelOperation(isc_db_handle attachment, int kind)
{
    ISC_STATUS_ARRAY status;
    fb_cancel_operation(status, &attachment, static_cast<ISC_USHORT>(kind));
}

} // namespace

std::function<void()> firebirdStatementCancel(const QSqlDatabase &database)
{
    const isc_db_handle attachment = attachmentOf(database);
    // An empty std::function tests false; calling it would throw, so callers check first.
    if (attachment == 0)
        return {};
    return [attachment] { cancelOperation(attachment, fb_cancel_raise); };
}

bool firebirdConnectionAbort(const QSqlDatabase &database)
{
    const isc_db_handle attachment = attachmentOf(database);
    if (attachment == 0)
        return false;
    cancelOperation(attachment, fb_cancel_abort);
    return true;
}
