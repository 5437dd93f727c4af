// The watchdog cuts the connection whose answer outlasts the limit, and only that one.
#include "db/AnswerWatchdog.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds TestLimit = 100ms;

// A connection's two ends: the client library's and the server's.
class Connection {
public:
    Connection() { m_ok = ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_ends) == 0; }
    ~Connection()
    {
        closeClientEnd();
        if (m_ends[1] >= 0)
            ::close(m_ends[1]);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool ok() const { return m_ok; }
    int client() const { return m_ends[0]; }
    // As the library closes a connection the server ended, without telling the session.
    void closeClientEnd()
    {
        if (m_ends[0] >= 0)
            ::close(m_ends[0]);
        m_ends[0] = -1;
    }
    // Whether the client's end was shut down: it reads the end of the stream at once although the
    // server has said nothing.
    bool cut() const
    {
        pollfd watched{m_ends[0], POLLIN | POLLRDHUP, 0};
        return ::poll(&watched, 1, 0) > 0 && (watched.revents & (POLLRDHUP | POLLHUP)) != 0;
    }

private:
    int m_ends[2] = {-1, -1};
    bool m_ok = false;
};

TEST(AnswerWatchdog, CutsTheWatchedConnectionWhenOneAnswerOutlastsTheLimit)
{
    Connection connection;
    ASSERT_TRUE(connection.ok());
    AnswerWatchdog watchdog;
    watchdog.watch(connection.client(), TestLimit);
    {
        const AnswerWatchdog::Wait quick(watchdog);
    }
    std::this_thread::sleep_for(3 * TestLimit);
    EXPECT_FALSE(connection.cut()) << "no answer was awaited past the limit";
    {
        const AnswerWatchdog::Wait slow(watchdog);
        std::this_thread::sleep_for(3 * TestLimit);
    }
    EXPECT_TRUE(connection.cut());
}

// The library closed the watched connection's socket on its own, and the system gave its number
// to the next connection made: an answer of the first session that outlasts the limit must not
// cut the other connection.
TEST(AnswerWatchdog, NeverCutsAnotherConnectionThatGotTheNumberOfTheWatchedOne)
{
    auto lost = std::make_unique<Connection>();
    ASSERT_TRUE(lost->ok());
    const int number = lost->client();
    AnswerWatchdog watchdog;
    watchdog.watch(number, TestLimit);
    lost->closeClientEnd();
    Connection innocent;
    ASSERT_TRUE(innocent.ok());
    ASSERT_EQ(innocent.client(), number) << "the system gives the lowest free number";
    {
        const AnswerWatchdog::Wait slow(watchdog);
        std::this_thread::sleep_for(3 * TestLimit);
    }
    EXPECT_FALSE(innocent.cut());
}

} // namespace
