/*
 * Builds the texts and the parameter block that the Firebird client library takes, and hands them
 * over in single calls. create() sends one CREATE DATABASE statement with the credentials as
 * quoted literals; drop() has to attach first, with the credentials in a binary block. Both give
 * up their attachment before they return, and a failed call's status array is turned into the text
 * returned.
 */
#include "db/FirebirdDatabaseFile.h"

#include <ibase.h>

namespace {

QString statusText(const ISC_STATUS *status)
{
    QString text;
    char buffer[512];
    const ISC_STATUS *cursor = status;
    // Each call writes one message and moves the cursor on; zero ends the chain.
    while (fb_interpret(buffer, sizeof buffer, &cursor))
        text += QString::fromUtf8(buffer) + u' ';
    return text.trimmed();
}

QString connectionString(const FirebirdDatabaseFile::Location &location)
{
    if (location.host.isEmpty())
        return location.path;
    // Host db, port 3050 and path /data/x.fdb give db/3050:/data/x.fdb.
    return QStringLiteral("%1/%2:%3").arg(location.host).arg(location.port).arg(location.path);
}

// A quoted SQL string literal: the client library takes the statement as text.
QString sqlLiteral(QString text)
{
    return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The database parameter block for attaching with user name and password.
QByteArray attachParameters(const FirebirdDatabaseFile::Location &location)
{
    QByteArray block;
    block.append(char(isc_dpb_version1));
    const auto append = [&block](char tag, const QByteArray &value) {
        block.append(tag);
        // The user SYSDBA becomes its tag, the byte 6 and the six letters.
        block.append(char(value.size()));
        block.append(value);
    };
    append(char(isc_dpb_user_name), location.user.toUtf8());
    append(char(isc_dpb_password), location.password.toUtf8());
    return block;
}

} // namespace

namespace FirebirdDatabaseFile {

QString create(const Location &location)
{
    ISC_STATUS_ARRAY status{};
    isc_db_handle database = 0;
    isc_tr_handle transaction = 0;
    const QByteArray statement =
        QStringLiteral("CREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8")
            .arg(sqlLiteral(connectionString(location)), sqlLiteral(location.user), sqlLiteral(location.password))
            .toUtf8();
    if (isc_dsql_execute_immediate(status, &database, &transaction, 0, statement.constData(), SQL_DIALECT_V6, nullptr))
        return statusText(status);
    // The statement leaves the new database attached through this handle.
    isc_detach_database(status, &database);
    return {};
}

QString drop(const Location &location)
{
    ISC_STATUS_ARRAY status{};
    isc_db_handle database = 0;
    const QByteArray name = connectionString(location).toUtf8();
    const QByteArray parameters = attachParameters(location);
    if (isc_attach_database(status, 0, name.constData(), &database, static_cast<short>(parameters.size()),
                            parameters.constData()))
        return statusText(status);
    if (isc_drop_database(status, &database)) {
        // Read before the detach, which writes its own outcome into the same status array.
        const QString refusal = statusText(status);
        // Refused, the attachment stays open: it would hold the database in use for good.
        isc_detach_database(status, &database);
        return refusal;
    }
    // A successful drop has ended the attachment too.
    return {};
}

} // namespace FirebirdDatabaseFile
