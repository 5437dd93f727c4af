#include "db/FirebirdStatementCancel.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <ibase.h>

std::function<void()> firebirdStatementCancel(const QSqlDatabase &database)
{
    // Qt's Firebird driver gives its attachment handle as a plain number.
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    if (database.driverName() != QStringLiteral("QIBASE") || !handle.isValid())
        return {};
    const auto attachment = handle.value<isc_db_handle>();
    if (attachment == 0)
        return {};
    return [attachment] {
        isc_db_handle cancelled = attachment;
        ISC_STATUS_ARRAY status;
        fb_cancel_operation(status, &cancelled, fb_cancel_raise);
    };
}
