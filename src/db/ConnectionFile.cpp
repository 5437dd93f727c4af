/*
 * Reads a connection file into quote signs, driver name and parameters, with a single quote for
 * either sign the file does not give.
 */
#include "db/ConnectionFile.h"

#include "platform/IniFile.h"

ConnectionFile ConnectionFile::load(const QString &path)
{
    const IniFile file(path, IniFile::Access::Private);
    ConnectionFile connection;
    connection.valueSign = file.readString(QStringLiteral("SIGNS"), QStringLiteral("ValueSign"), QStringLiteral("'"));
    connection.tableSign = file.readString(QStringLiteral("SIGNS"), QStringLiteral("TableSign"), QStringLiteral("'"));
    connection.driverName = file.readString(QStringLiteral("DRIVER"), QStringLiteral("DriverName"), QString());
    connection.parameters = ConnectionParameters::fromLines(file.readSectionValues(QStringLiteral("DEFAULT")));
    // Merged second so that SETTINGS wins: HostName=a in DEFAULT and hostname=b here give the
    // value b, under the first spelling and at its place.
    connection.parameters.merge(ConnectionParameters::fromLines(file.readSectionValues(QStringLiteral("SETTINGS"))));
    return connection;
}
