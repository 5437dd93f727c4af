// What the socket of a connection tells of the server without a word sent on it.
#include "db/ServerSockets.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The program's end of a connection and the server's end.
class ConnectionEnds {
public:
    // A connected pair of local stream sockets stands in for the network, so no server is needed.
    // The result is kept for ok(), as a constructor cannot use a fatal assertion.
    ConnectionEnds() { m_ok = ::socketpair(AF_UNIX, SOCK_STREAM, 0, m_ends) == 0; }
    ~ConnectionEnds()
    {
        for (const int end : m_ends) {
            if (end >= 0)
                ::close(end);
        }
    }
    // A copy would close the same two descriptors a second time.
    ConnectionEnds(const ConnectionEnds &) = delete;
    ConnectionEnds &operator=(const ConnectionEnds &) = delete;

    bool ok() const { return m_ok; }
    int program() const { return m_ends[0]; }
    void serverWrites() const { EXPECT_EQ(::write(m_ends[1], "x", 1), 1); }
    void serverCloses()
    {
        ::close(m_ends[1]);
        // Marks the end as closed, so that the destructor doesn't close a number the system may
        // have given to something else.
        m_ends[1] = -1;
    }

private:
    int m_ends[2] = {-1, -1};
    bool m_ok = false;
};

// The fourth case is the hard one: an unread byte lies before the end of the stream, so a look at
// the next byte alone would take the connection for open.
TEST(ServerSockets, AConnectionIsClosedByThePeerOnlyOnceTheServerHasClosedIt)
{
    struct Case {
        const char *what;
        bool writes;
        bool closes;
        bool closed;
    };
    const Case cases[] = {
        {"open and quiet", false, false, false},
        {"open with a word left for the library", true, false, false},
        {"closed", false, true, true},
        {"closed after a last word", true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ConnectionEnds ends;
        ASSERT_TRUE(ends.ok());
        if (c.writes)
            ends.serverWrites();
        if (c.closes)
            ends.serverCloses();
        EXPECT_EQ(ServerSockets::closedByPeer(ends.program()), c.closed);
        if (c.writes) {
            char byte = 0;
            // Proves that closedByPeer() did not consume the byte. MSG_DONTWAIT lets a missing
            // byte fail the test at once instead of blocking it.
            EXPECT_EQ(::recv(ends.program(), &byte, 1, MSG_DONTWAIT), 1) << "the word is left to be read";
        }
    }
    // Without a descriptor there is nothing the server could have closed, so the answer is no.
    EXPECT_FALSE(ServerSockets::closedByPeer(-1));
}

} // namespace
