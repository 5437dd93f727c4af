#pragma once

#include "db/ConnectionParameters.h"

#include <QString>

// What a connection file ("MySQLConnection.con" …) tells the component: the quote signs, the
// connection type and the connection parameters of section DEFAULT overlaid by SETTINGS.
// A missing file reads as empty sections.
struct ConnectionFile {
    QString valueSign;
    QString tableSign;
    QString driverName;
    ConnectionParameters parameters;

    static ConnectionFile load(const QString &path);
};
