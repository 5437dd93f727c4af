#pragma once

#include <QString>
#include <chrono>

// Where a client library reaches a database server over TCP.
struct ServerAddress {
    QString host;
    int port = 0;
};

// Whether a server's host can be reached, asked before its client library connects: a host that
// drops every packet (switched off, behind a firewall that answers nothing) holds some libraries'
// connect for minutes, whatever limit the program sets them.
namespace ServerReachability {

// Whether the host answers a connect to the port within the limit, its name looked up included: it
// takes the connection (closed again at once) or refuses it. A name that cannot be looked up or a
// connect refused at once counts as answered, so that the client library tells its own reason;
// false only when nothing came back in time.
bool answersWithin(const ServerAddress &server, std::chrono::milliseconds limit);

} // namespace ServerReachability
