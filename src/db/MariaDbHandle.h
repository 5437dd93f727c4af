#pragma once

class QSqlDatabase;
struct st_mysql;

// The client library's handle of a MariaDB connection that Qt's driver holds.
namespace MariaDbHandle {

// Null for a connection of another driver, or one not open.
st_mysql *of(const QSqlDatabase &database);

// The socket the open connection speaks to the server on, TCP or local; -1 where there is none.
int socketOf(const QSqlDatabase &database);

// The server's id of the open connection (its thread); 0 where there is none.
unsigned long threadIdOf(const QSqlDatabase &database);

} // namespace MariaDbHandle
