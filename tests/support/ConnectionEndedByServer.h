#pragma once

#include "support/TestDatabase.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <string>
#include <thread>

class KxSQL;

// The server's number of the component's connection, read on it ("0" with a failure added when it
// cannot be read).
QString serverConnectionId(const TestDatabase &database, KxSQL &sql);

// Ends a connection on the server from another connection of the process, in a thread of its own
// after the delay, whatever the program does at that moment (MariaDB's KILL, Firebird's delete of
// the attachment). Joined at the latest when the object goes.
class ConnectionEndedByServer {
public:
    ConnectionEndedByServer(const TestDatabase &database, const QString &connectionId, std::chrono::milliseconds delay);
    ~ConnectionEndedByServer();
    ConnectionEndedByServer(const ConnectionEndedByServer &) = delete;
    ConnectionEndedByServer &operator=(const ConnectionEndedByServer &) = delete;

    // Waits until it is done; the server's refusal, empty when the connection was ended.
    QString wait();

private:
    std::thread m_thread;
    QString m_failure;
};

// The failures of a run of commands across a lost connection: the first is the loss told, every
// one after it a command the session should have recovered for; the first few reasons are kept.
struct FailuresAfterTheLoss {
    int count = 0;
    int afterTheFirst = 0;
    QStringList reasons;

    void add(const QString &why)
    {
        if (count++ > 0)
            ++afterTheFirst;
        if (reasons.size() < 5)
            reasons << why;
    }
    std::string told() const { return reasons.join(QStringLiteral("\n")).toStdString(); }
};
