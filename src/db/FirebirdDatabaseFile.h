#pragma once

#include <QString>

// Creating and dropping a Firebird database, which Qt's driver cannot do: through the client
// library. The database is created with the character set UTF8 and SQL dialect 3.
namespace FirebirdDatabaseFile {

struct Location {
    QString host;      // empty: embedded access to a local file
    int port = 3050;
    QString path;      // the database file as the server sees it
    QString user;
    QString password;
};

// Returns an empty text on success, else the client library's message.
QString create(const Location &location);
QString drop(const Location &location);

} // namespace FirebirdDatabaseFile
