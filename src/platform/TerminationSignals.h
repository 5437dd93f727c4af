#pragma once

#include <QObject>

class QSocketNotifier;

// The signals by which the system or a user asks the program to end (SIGTERM, SIGHUP, SIGINT),
// handed to the event loop: the handler only writes the signal's number to a pipe, and a notifier
// on the pipe emits received() from the loop, where the program may end as its close does. One
// object at a time; the handlers before it are back once it is gone.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    // Whether the handlers are in place.
    bool isActive() const { return m_notifier != nullptr; }

signals:
    void received(int signalNumber);

private:
    void readPending();

    int m_pipe[2] = {-1, -1};
    QSocketNotifier *m_notifier = nullptr;
};
