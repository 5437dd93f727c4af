#pragma once

#include <QFrame>
#include <QTimer>
#include <memory>

namespace Ui {
class TNetSessionsFrame;
}
class KxSQL;
class NetControl;

// The running instances on the shared database, the time server marked, and a text message to
// one of them or to all. The list refreshes every 15 seconds unless a recipient is chosen.
class TNetSessionsFrame : public QFrame {
    Q_OBJECT
public:
    static constexpr int RefreshIntervalMs = 15000;

    // The list is read through sql, the messages are sent through net.
    TNetSessionsFrame(KxSQL &sql, NetControl &net, QWidget *owner = nullptr);
    ~TNetSessionsFrame() override;

    void loadSessions();
    void Timer1Timer();
    void btnSendClick();
    void focusMessage();

private:
    std::unique_ptr<Ui::TNetSessionsFrame> m_ui;
    KxSQL &m_sql;
    NetControl &m_net;
    QTimer m_timer1;
};
