/*
 * Cuts a connection whose answer or open takes too long, by shutting its socket down when a
 * deadline passes. The outermost Wait sets the deadline for the socket given to watch and clears
 * it at its end; Connecting does the same for a socket that is looked up only at the cut. The
 * state is shared with the deadline's callback, so it is touched under m_mutex, which the callback
 * expects to be held already.
 */
#include "db/AnswerWatchdog.h"

#include "db/ServerAnswerLimit.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

AnswerWatchdog::AnswerWatchdog() : m_deadline(m_mutex, [this] { shutDownAtDeadline(); }) {}

AnswerWatchdog::~AnswerWatchdog()
{
    // Stopped first, since the deadline's callback uses the descriptor that is closed next.
    m_deadline.stop();
    releaseSocket();
}

void AnswerWatchdog::releaseSocket()
{
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
}

void AnswerWatchdog::watch(int socket, std::chrono::milliseconds limit)
{
    bool watching = false;
    {
        const std::lock_guard lock(m_mutex);
        releaseSocket();
        // A socket that cannot be held is not watched: its number might name another one later.
        m_socket = socket >= 0 ? ::fcntl(socket, F_DUPFD_CLOEXEC, 0) : -1;
        m_limit = limit;
        m_answerCut = false;
        m_deadline.clear();
        watching = m_socket >= 0;
    }
    if (watching)
        m_deadline.start();
}

bool AnswerWatchdog::cutAnAnswer()
{
    const std::lock_guard lock(m_mutex);
    return m_answerCut;
}

AnswerWatchdog::Connecting::Connecting(AnswerWatchdog &watchdog, std::chrono::milliseconds limit,
                                       std::function<int()> findSocket)
    : m_watchdog(watchdog)
{
    m_watchdog.m_deadline.start();
    const std::lock_guard lock(m_watchdog.m_mutex);
    m_watchdog.m_connectingSocket = std::move(findSocket);
    m_watchdog.m_deadline.set(DeadlineThread::Clock::now() + limit);
}

AnswerWatchdog::Connecting::~Connecting()
{
    const std::lock_guard lock(m_watchdog.m_mutex);
    m_watchdog.m_connectingSocket = nullptr;
    m_watchdog.m_deadline.clear();
}

AnswerWatchdog::Wait::Wait(AnswerWatchdog &watchdog, std::optional<std::chrono::milliseconds> shorter)
    : m_watchdog(watchdog)
{
    const std::lock_guard lock(m_watchdog.m_mutex);
    // Remembered for the destructor, which may lower m_waits only if this object raised it, even
    // when watch changes the socket in between.
    m_watched = m_watchdog.m_socket >= 0;
    if (!m_watched)
        return;
    // An answer awaited inside another is limited from the outer one's start.
    if (m_watchdog.m_waits++ == 0) {
        // With two nested waits the count goes 0, 1, 2: only the first sets a deadline, and a
        // shorter limit given to the inner one has no effect.
        const std::chrono::milliseconds limit = ServerAnswerLimit::forAnswerNow(m_watchdog.m_limit);
        m_watchdog.m_deadline.set(DeadlineThread::Clock::now() + (shorter ? std::min(limit, *shorter) : limit));
    }
}

AnswerWatchdog::Wait::~Wait()
{
    if (!m_watched)
        return;
    const std::lock_guard lock(m_watchdog.m_mutex);
    if (--m_watchdog.m_waits == 0)
        m_watchdog.m_deadline.clear();
}

void AnswerWatchdog::shutDownAtDeadline()
{
    const bool opening = static_cast<bool>(m_connectingSocket);
    // An open that is cut leaves the flag false, so cutAnAnswer does not mistake it for a cut
    // answer.
    m_answerCut = shutDownSocket() && !opening;
}

void AnswerWatchdog::awaitLongWork()
{
    const std::lock_guard lock(m_mutex);
    // Without a wait in progress no destructor would clear this deadline, and it could cut an idle
    // connection.
    if (m_socket >= 0 && m_waits > 0)
        m_deadline.set(DeadlineThread::Clock::now() +
                       std::max(m_limit, std::chrono::milliseconds(ServerAnswerLimit::LongWorkStandard)));
}

void AnswerWatchdog::cutNow()
{
    const std::lock_guard lock(m_mutex);
    // m_answerCut is left as it is, so cutAnAnswer does not report this cut.
    shutDownSocket();
}

bool AnswerWatchdog::shutDownSocket()
{
    // The socket being connected is found at this moment, so its number is still the library's.
    const int socket = m_connectingSocket ? m_connectingSocket() : m_socket;
    // The library's wait returns with an error; the socket stays its own to close.
    if (socket >= 0)
        shutdown(socket, SHUT_RDWR);
    return socket >= 0;
}
