#include "db/ServerSockets.h"

#include <QDir>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace {

// The port of the peer the socket is connected to; 0 for anything but a connected TCP socket.
int peerPort(int socket)
{
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (getpeername(socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return 0;
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in &>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6 &>(address).sin6_port);
    return 0;
}

} // namespace

QList<int> ServerSockets::connectedTo(int port)
{
    QList<int> sockets;
    // Where the system lists no open files, no socket is found and no answer is limited.
    for (const QString &entry : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System)) {
        bool isNumber = false;
        const int descriptor = entry.toInt(&isNumber);
        if (isNumber && peerPort(descriptor) == port)
            sockets << descriptor;
    }
    return sockets;
}

int ServerSockets::newOne(int port, const QList<int> &before)
{
    int found = -1;
    for (const int socket : connectedTo(port)) {
        if (before.contains(socket))
            continue;
        if (found >= 0)
            return -1;
        found = socket;
    }
    return found;
}

bool ServerSockets::closedByPeer(int socket)
{
    if (socket < 0)
        return false;
    pollfd watched{socket, POLLIN | POLLRDHUP, 0};
    if (::poll(&watched, 1, 0) <= 0)
        return false;
    if ((watched.revents & (POLLHUP | POLLRDHUP | POLLERR | POLLNVAL)) != 0)
        return true;
    // Readable: the end of the stream, or a word of the server's that is left for the library.
    char byte = 0;
    const ssize_t peeked = ::recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return peeked == 0 || (peeked < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}
