#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A database server of the test's own, in a temporary folder on a port of its own, that the test
// stops and starts again: its process ends and a new one serves the same data on the same port,
// as when the agency's server is restarted. The shared test servers are used by many tests at
// once and are never stopped; this one is started by the same functions of the test scripts, in
// its own folder. Needs root (the Firebird server runs as its own user) and the server programs.
class RestartableServer {
public:
    // TestDatabase::MySQL (a MariaDB server) or TestDatabase::Firebird. The options are added to a
    // MariaDB server's command line (as "--autocommit=0"), as an administrator may set them.
    explicit RestartableServer(const QString &engine, const QStringList &serverOptions = {});
    // Ends the server's process, if it runs, and removes its folder.
    ~RestartableServer();
    RestartableServer(const RestartableServer &) = delete;
    RestartableServer &operator=(const RestartableServer &) = delete;

    // Empty when the server runs; else why it does not.
    const QString &unavailableReason() const { return m_unavailable; }
    // The server as BRELVO_TEST_MYSQL or BRELVO_TEST_FIREBIRD name it.
    const QString &address() const { return m_address; }
    // The variable that names a server of its engine.
    QByteArray addressVariable() const;

    // Ends the server's process and waits until its port is closed.
    void stop();
    // A new process on the same port and data; false, with the reason, when it did not come up.
    bool start();
    // Stops the server's process where it stands (SIGSTOP): its port takes connections and no
    // answer comes, as from a machine that hangs; resume lets it go on.
    void pause();
    void resume();

private:
    QString missingPrograms() const;
    // Ends the process, at first asking it to, and waits for the functions' shell that waits for it.
    void endProcess();
    // Prints the end of the server's error log where it tells a crash.
    void printCrash() const;

    QString m_engine;
    QStringList m_serverOptions;
    QTemporaryDir m_folder;
    QProcess m_shell; // runs the start function, then waits for the server it started
    qint64 m_pid = 0;
    int m_port = 0;
    QString m_address;
    QString m_unavailable;
};
