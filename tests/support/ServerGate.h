#pragma once

#include <QString>
#include <QThread>
#include <memory>

class GateWorker;

// A door between the program and a database server, on a port of its own: every connection made
// to it is passed through to the server until the door is closed, which cuts the connections
// through it and refuses new ones, as a server that is away does; opened again, it passes new
// connections through on the same port. It runs in a thread of its own, since the program's
// connection waits for the server inside its driver.
class ServerGate {
public:
    ServerGate(const QString &serverHost, int serverPort);
    ~ServerGate();
    ServerGate(const ServerGate &) = delete;
    ServerGate &operator=(const ServerGate &) = delete;

    // "127.0.0.1:port", for a connection entry's Host.
    QString host() const;
    void close();
    void open();

private:
    QThread m_thread;
    GateWorker *m_worker;
    int m_port = 0;
};
