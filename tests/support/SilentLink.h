#pragma once

#include <QString>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// A TCP link between the program and a database server that can fall silent: silence() makes the
// connections open at that moment pass nothing on in either direction while staying open, as a
// server connection that died without a word (a server machine switched off, a cable pulled, an
// attachment the server stopped serving) looks to the program. Connections made later pass again,
// unless the link silences new connections too: then it takes them and passes nothing, as a server
// that hangs does, or passes the server's first word only, as a server that greets a connection
// and then hangs in its login, or takes none at all and leaves their connect unanswered, as a host
// switched off or behind a firewall that drops every packet does.
class SilentLink {
public:
    enum class NewConnections { Pass, Silent, SilentAfterGreeting, Unanswered };

    SilentLink(const QString &serverHost, int serverPort);
    ~SilentLink();
    SilentLink(const SilentLink &) = delete;
    SilentLink &operator=(const SilentLink &) = delete;

    // Where the program connects instead of the server; 0 when the link could not be set up.
    int port() const { return m_port; }
    void silence();
    void silenceNewConnections(NewConnections mode);

private:
    struct Pair {
        int program;
        int server;
        bool silent = false;
        bool silentAfterGreeting = false;
    };

    void run();
    void accept();
    // The system drops a connect to a listener whose queue is full, unanswered: the queue is made
    // one place long and filled by a connection of the link's own, which it never takes.
    void fillListenerQueue();
    void emptyListenerQueue();
    // False when the connection ended.
    static bool pass(int from, int to);

    QString m_serverHost;
    int m_serverPort;
    int m_listener = -1;
    int m_port = 0;
    std::mutex m_mutex;
    std::vector<Pair> m_pairs;
    std::vector<int> m_queueFillers;
    std::atomic<bool> m_stopping = false;
    std::atomic<NewConnections> m_newConnections = NewConnections::Pass;
    std::thread m_thread;
};
