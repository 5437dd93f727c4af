#pragma once

#include <QList>

// The process's TCP sockets, as a database client library keeps them without naming them.
namespace ServerSockets {

// The sockets connected to the port of a server.
QList<int> connectedTo(int port);

// The one socket connected to the port that was not among those before; -1 when there is none or
// more than one (another connection opened at the same moment).
int newOne(int port, const QList<int> &before);

// Whether the server has closed the connection of the socket (its process ended, say), told by
// the socket alone without sending anything on it; false for -1.
bool closedByPeer(int socket);

} // namespace ServerSockets
