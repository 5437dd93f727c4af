/*
 * Relays bytes between accepted connections and the server in one thread, which polls the sockets
 * and can be told to stop passing them on. Each accepted connection is kept as a pair of sockets
 * with its own silence flags. The mutex guards the pairs and is held while bytes are passed but
 * not during the poll, so the calls that change the mode get in between rounds.
 */
#include "support/SilentLink.h"

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// How often the link looks whether it is to end.
constexpr int PollStepMs = 50;
// The listener's queue while it takes connections.
constexpr int ListenerQueue = 16;

sockaddr_in loopbackAddress(const QString &host, int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, host.toLatin1().constData(), &address.sin_addr);
    return address;
}

} // namespace

SilentLink::SilentLink(const QString &serverHost, int serverPort) : m_serverHost(serverHost), m_serverPort(serverPort)
{
    // A connection the link took too late finds nothing to take, instead of blocking the link.
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address = loopbackAddress(QStringLiteral("127.0.0.1"), 0);
    socklen_t length = sizeof(address);
    // Binding to port 0 lets the system choose, and getsockname() reads the choice back. On
    // failure m_port stays 0 and no thread starts, which is why the destructor asks whether there
    // is one to join.
    if (bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0 || listen(m_listener, ListenerQueue) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { run(); });
}

SilentLink::~SilentLink()
{
    // The thread sees the flag after its current round, an idle one lasting at most 50 ms. The
    // sockets are closed only after the join, when nothing polls them and the lock is no longer
    // needed.
    m_stopping = true;
    if (m_thread.joinable())
        m_thread.join();
    for (const Pair &pair : m_pairs) {
        close(pair.program);
        close(pair.server);
    }
    for (const int filler : m_queueFillers)
        close(filler);
    close(m_listener);
}

void SilentLink::silence()
{
    // The relay holds the same lock while passing, so once this returns nothing more goes through
    // the pairs marked here.
    const std::lock_guard lock(m_mutex);
    for (Pair &pair : m_pairs)
        pair.silent = true;
}

void SilentLink::silenceNewConnections(NewConnections mode)
{
    // The link takes no connection while its listener's queue changes.
    const std::lock_guard lock(m_mutex);
    // Only a change into or out of Unanswered touches the queue; asking for it twice adds no
    // second filler.
    const bool unansweredBefore = m_newConnections == NewConnections::Unanswered;
    m_newConnections = mode;
    if (mode == NewConnections::Unanswered && !unansweredBefore)
        fillListenerQueue();
    else if (mode != NewConnections::Unanswered && unansweredBefore)
        emptyListenerQueue();
}

void SilentLink::fillListenerQueue()
{
    listen(m_listener, 0);
    const int filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    const sockaddr_in address = loopbackAddress(QStringLiteral("127.0.0.1"), m_port);
    connect(filler, reinterpret_cast<const sockaddr *>(&address), sizeof(address));
    pollfd connecting{filler, POLLOUT, 0};
    // The connect does not block, so this waits up to a second for it to complete and take up the
    // place in the queue.
    poll(&connecting, 1, 1000);
    m_queueFillers.push_back(filler);
}

void SilentLink::emptyListenerQueue()
{
    for (const int filler : m_queueFillers)
        close(filler);
    m_queueFillers.clear();
    // Closing the fillers does not take their connections out of the queue. Accepting until the
    // non-blocking listener has none left does, and drops whatever else got in.
    for (int queued = ::accept(m_listener, nullptr, nullptr); queued >= 0; queued = ::accept(m_listener, nullptr, nullptr))
        close(queued);
    listen(m_listener, ListenerQueue);
}

void SilentLink::run()
{
    while (!m_stopping) {
        // A listener whose connections stay unanswered is not looked at: its queue stays full.
        const bool taking = m_newConnections != NewConnections::Unanswered;
        // poll() ignores a negative descriptor, so the listener keeps index 0 even when it is not
        // watched, and the pairs start at 1.
        std::vector<pollfd> watched{{taking ? m_listener : -1, POLLIN, 0}};
        {
            const std::lock_guard lock(m_mutex);
            for (const Pair &pair : m_pairs) {
                if (!pair.silent) {
                    watched.push_back({pair.program, POLLIN, 0});
                    watched.push_back({pair.server, POLLIN, 0});
                }
            }
        }
        if (poll(watched.data(), watched.size(), PollStepMs) <= 0)
            continue;
        if (watched[0].revents & POLLIN)
            accept();
        const std::lock_guard lock(m_mutex);
        for (size_t i = 1; i < watched.size(); ++i) {
            if (!watched[i].revents)
                continue;
            // Looked up anew because the lock was released during the poll. When the first socket
            // of a pair ends it, the second may still be listed in this round and finds no pair.
            auto pair = std::find_if(m_pairs.begin(), m_pairs.end(), [&](const Pair &p) {
                return p.program == watched[i].fd || p.server == watched[i].fd;
            });
            // Fallen silent since the poll: what arrived stays unread.
            if (pair == m_pairs.end() || pair->silent)
                continue;
            const int to = pair->program == watched[i].fd ? pair->server : pair->program;
            if (!pass(watched[i].fd, to)) {
                close(pair->program);
                close(pair->server);
                m_pairs.erase(pair);
            } else if (to == pair->program && pair->silentAfterGreeting) {
                pair->silent = true;
            }
        }
    }
}

void SilentLink::accept()
{
    const std::lock_guard lock(m_mutex);
    // The mode is read again under the lock, since it may have changed after the poll.
    const NewConnections mode = m_newConnections;
    if (mode == NewConnections::Unanswered)
        return;
    const int program = ::accept(m_listener, nullptr, nullptr);
    if (program < 0)
        return;
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopbackAddress(m_serverHost, m_serverPort);
    // When the server cannot be reached, the program sees its connection accepted and then closed.
    if (connect(server, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0) {
        close(server);
        close(program);
        return;
    }
    m_pairs.push_back({program, server, mode == NewConnections::Silent, mode == NewConnections::SilentAfterGreeting});
}

bool SilentLink::pass(int from, int to)
{
    char buffer[65536];
    const ssize_t read = recv(from, buffer, sizeof(buffer), 0);
    if (read <= 0)
        return false;
    for (ssize_t sent = 0; sent < read;) {
        // send() may take only a part: of 1000 bytes it takes 600, and the next turn offers 400
        // from offset 600. MSG_NOSIGNAL turns a write to a closed connection into an error instead
        // of a signal that ends the process.
        const ssize_t written = send(to, buffer + sent, static_cast<size_t>(read - sent), MSG_NOSIGNAL);
        if (written <= 0)
            return false;
        sent += written;
    }
    return true;
}
