#pragma once

#include "db/KxSqlError.h"

#include <QObject>
#include <QPointer>
#include <chrono>
#include <cstdint>
#include <optional>

class QLabel;
class QStatusBar;

// What the program's own steps (the poll, the keep-alive) make of a database that does not answer
// them: they never speak to the user for it, as the user did not ask for them. A file another
// connection writes, another workstation's conflicting change and a short outage are tried again at
// the next turn without a word; an outage that lasts is shown in the status bar, where it holds
// nothing, until a step reaches the database again.
class BackgroundOutageNotice : public QObject {
public:
    // How long the steps fail to reach the database before the status bar tells it.
    static constexpr std::chrono::seconds Lasting{30};

    explicit BackgroundOutageNotice(QStatusBar &statusBar);

    // A step failed; only a lost or unreachable database counts towards the outage.
    void failed(SqlFailureKind kind);
    // A step reached the database: the outage, if any, is over.
    void answered();

    // The status bar's text during a lasting outage.
    static QString text();
    // The notice's object name, for tests.
    static constexpr char ObjectName[] = "DatabaseOutageNotice";

private:
    QStatusBar &m_statusBar;
    // Monotonic milliseconds of the first failed step of the outage.
    std::optional<int64_t> m_since;
    QPointer<QLabel> m_notice;
};
