#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// The application's idle event: a pass runs whenever the event loop is about to wait for input.
// A pass that answers false (not done) asks for the next pass at once, through a 0 ms timer,
// without waiting for input.
class IdlePump : public QObject {
    Q_OBJECT
public:
    // The pass sets its argument to false while it wants to run again at once.
    using Pass = std::function<void(bool &done)>;

    explicit IdlePump(Pass pass, QObject *parent = nullptr);

private:
    void runPass();

    Pass m_pass;
    QTimer m_again;
    bool m_running = false;
};
