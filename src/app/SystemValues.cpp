/*
 * Asks the system for the host name, the effective user's account name and the last error.
 */
#include "app/SystemValues.h"

#include <QSysInfo>
#include <cerrno>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

QString GetLocalComputerName()
{
    return QSysInfo::machineHostName();
}

QString GetLocalUserName()
{
    const passwd *account = getpwuid(geteuid());
    return account ? QString::fromLocal8Bit(account->pw_name) : QString();
}

QString GetLastErrorText()
{
    // Read before any text is built, since those calls may change errno.
    const int error = errno;
    return QStringLiteral("Fehlernummer: ") + QString::number(error) + u'\n' +
           QString::fromLocal8Bit(std::generic_category().message(error));
}
