/*
 * Reaches the native connection beneath a QSqlDatabase. Both id functions go through of(), so its
 * null result becomes their -1 or 0. The driver keeps ownership of the handle: callers must not
 * close it.
 */
#include "db/MariaDbHandle.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <mysql.h>

st_mysql *MariaDbHandle::of(const QSqlDatabase &database)
{
    if (!database.isOpen())
        return nullptr;
    // The driver names the handle's type by the client library's struct.
    const QVariant handle = database.driver()->handle();
    // The cast below is unchecked, so the type name must match first. The variant's data is the
    // address of the stored pointer, hence the extra dereference.
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "MYSQL*") != 0 && qstrcmp(handle.typeName(), "st_mysql*") != 0))
        return nullptr;
    return *static_cast<MYSQL *const *>(handle.data());
}

int MariaDbHandle::socketOf(const QSqlDatabase &database)
{
    MYSQL *handle = of(database);
    if (handle == nullptr)
        return -1;
    const my_socket socket = mysql_get_socket(handle);
    return socket < 0 ? -1 : static_cast<int>(socket);
}

unsigned long MariaDbHandle::threadIdOf(const QSqlDatabase &database)
{
    MYSQL *handle = of(database);
    return handle == nullptr ? 0 : mysql_thread_id(handle);
}
