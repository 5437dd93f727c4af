/*
 * Tries a non-blocking TCP connect to the addresses a host name resolves to, one after another
 * under one shared deadline, until one answers.
 */
#include "db/ServerReachability.h"

#include <cerrno>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Whether a connect to the address is answered before the deadline, taken or refused.
bool answersAt(const addrinfo &address, Clock::time_point deadline)
{
    const int probe = socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
    if (probe < 0)
        return true;
    // Only EINPROGRESS leaves the outcome open; any other immediate error already counts as an
    // answer.
    bool answered = connect(probe, address.ai_addr, address.ai_addrlen) == 0 || errno != EINPROGRESS;
    while (!answered) {
        // Rounded up, so that 0.4 ms left still polls for 1 ms instead of ending early as 0.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            break;
        pollfd connecting{probe, POLLOUT, 0};
        const int ready = poll(&connecting, 1, static_cast<int>(left.count()));
        // A refused connect also makes poll return above 0; a timeout or an interrupting signal
        // goes round again with the time left.
        answered = ready > 0 || (ready < 0 && errno != EINTR);
    }
    close(probe);
    return answered;
}

} // namespace

namespace ServerReachability {

bool answersWithin(const ServerAddress &server, std::chrono::milliseconds limit)
{
    // Taken before the lookup, whose time thus counts against the limit.
    const Clock::time_point deadline = Clock::now() + limit;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (getaddrinfo(server.host.toUtf8().constData(), QByteArray::number(server.port).constData(), &hints, &found) != 0)
        return true;
    bool answered = false;
    for (const addrinfo *address = found; address && !answered && Clock::now() < deadline; address = address->ai_next)
        answered = answersAt(*address, deadline);
    freeaddrinfo(found);
    return answered;
}

} // namespace ServerReachability
