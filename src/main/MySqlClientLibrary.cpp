#include "main/MySqlClientLibrary.h"

#include <QLibrary>
#include <QSqlDatabase>
#include <array>

namespace {

struct ClientLibrary {
    const char *name;
    int version;
};

// MariaDB's connector first, then MySQL's own client of its last releases.
constexpr std::array<ClientLibrary, 3> clientLibraries = {{{"mariadb", 3}, {"mysqlclient", 21}, {"mysqlclient", 20}}};

const QString MySqlDriver = QStringLiteral("QMYSQL");
const QString ProbeConnection = QStringLiteral("MySqlClientLibrary probe");

bool clientLibraryLoads()
{
    for (const ClientLibrary &library : clientLibraries) {
        QLibrary candidate(QString::fromLatin1(library.name), library.version);
        if (candidate.load())
            return true;
    }
    return false;
}

// The driver's plugin loads only when its client library does.
bool driverLoads()
{
    bool valid = false;
    {
        const QSqlDatabase probe = QSqlDatabase::addDatabase(MySqlDriver, ProbeConnection);
        valid = probe.isValid();
    }
    QSqlDatabase::removeDatabase(ProbeConnection);
    return valid;
}

} // namespace

bool mySqlClientLibraryPresent()
{
    return clientLibraryLoads() && driverLoads();
}
