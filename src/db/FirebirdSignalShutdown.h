#pragma once

// The Firebird client library handles SIGINT and SIGTERM itself: it ends every attachment of the
// process and leaves the process running on closed connections, whose next statements fail as
// "invalid database handle". The program ends on those signals through its own close, which needs
// its connections until its last statement.
namespace FirebirdSignalShutdown {

// From now on the client library refuses the shutdown a signal starts; its other shutdowns (the
// process's exit) go on as before.
void refuse();

} // namespace FirebirdSignalShutdown
