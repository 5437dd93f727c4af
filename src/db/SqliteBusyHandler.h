#pragma once

class QSqlDatabase;

// Makes an SQLite connection wait for another connection's write as long as the wait's limit
// allows (the busy wait, or DatabaseWait's short one), telling the user of a long wait in the
// window's thread, instead of SQLite's own timeout, which waits silently and always as long. A
// wait that finds another workstation's long work marked waits under the long work's limit and
// tells what it waits for, as a server's wait for a row does.
namespace SqliteBusyHandler {

// Installs the handler on the open connection.
void install(QSqlDatabase &database);

} // namespace SqliteBusyHandler
