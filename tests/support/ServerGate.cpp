/*
 * Relays TCP connections between a local port and a server, and drops them on demand. The gate
 * hands each open() and close() to a worker in its own thread and blocks until the worker is done,
 * so neither may be called from that thread. The worker remembers both sockets of a relayed
 * connection so that a close can reach them.
 */
#include "support/ServerGate.h"

#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <utility>

class GateWorker : public QObject {
public:
    GateWorker(QString serverHost, int serverPort) : m_serverHost(std::move(serverHost)), m_serverPort(serverPort)
    {
        connect(&m_listener, &QTcpServer::newConnection, this, &GateWorker::passThrough);
    }

    // The port it listens on; 0 when it could not.
    int listen(int port)
    {
        if (!m_listener.listen(QHostAddress::LocalHost, static_cast<quint16>(port)))
            return 0;
        return m_listener.serverPort();
    }

    void cut()
    {
        m_listener.close();
        // The list is emptied before the aborts, which run the handlers of pipe() at once; after a
        // reopening it starts anew.
        for (const QPointer<QTcpSocket> &socket : std::exchange(m_sockets, {})) {
            if (socket)
                socket->abort();
        }
    }

private:
    void passThrough()
    {
        // One signal can stand for several waiting clients, so the loop runs until none is left.
        while (QTcpSocket *client = m_listener.nextPendingConnection()) {
            auto *server = new QTcpSocket(this);
            client->setParent(this);
            m_sockets << client << server;
            pipe(client, server);
            pipe(server, client);
            server->connectToHost(m_serverHost, static_cast<quint16>(m_serverPort));
        }
    }

    // What arrives at one end is written to the other; one end gone ends the other.
    void pipe(QTcpSocket *from, QTcpSocket *to)
    {
        connect(from, &QTcpSocket::readyRead, to, [from, to] { to->write(from->readAll()); });
        connect(from, &QTcpSocket::disconnected, to, [to] { to->disconnectFromHost(); });
        // A server that refuses the connection reports it here, and the client is cut off too.
        connect(from, &QTcpSocket::errorOccurred, to, [to] { to->abort(); });
    }

    QString m_serverHost;
    int m_serverPort;
    QTcpServer m_listener;
    QList<QPointer<QTcpSocket>> m_sockets;
};

ServerGate::ServerGate(const QString &serverHost, int serverPort) : m_worker(new GateWorker(serverHost, serverPort))
{
    m_worker->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
    open();
}

ServerGate::~ServerGate()
{
    close();
    m_thread.quit();
    // A QThread must not be destroyed while it runs.
    m_thread.wait();
}

QString ServerGate::host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

void ServerGate::close()
{
    QMetaObject::invokeMethod(
        m_worker, [this] { m_worker->cut(); }, Qt::BlockingQueuedConnection);
}

void ServerGate::open()
{
    // The first call asks for port 0, a free one of the system's choice; later calls ask for the
    // port stored then.
    int port = 0;
    QMetaObject::invokeMethod(
        m_worker, [this, &port] { port = m_worker->listen(m_port); }, Qt::BlockingQueuedConnection);
    m_port = port;
}
