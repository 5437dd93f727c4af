/*
 * Turns failures and answers reported by the callers into at most one status bar label. No timer
 * runs here, so the label can appear only during a failed() call.
 */
#include "main/BackgroundOutageNotice.h"

#include "platform/Clock.h"

#include <QLabel>
#include <QStatusBar>

BackgroundOutageNotice::BackgroundOutageNotice(QStatusBar &statusBar) : QObject(&statusBar), m_statusBar(statusBar) {}

void BackgroundOutageNotice::failed(SqlFailureKind kind)
{
    // Another connection's write and a conflicting change end by themselves: the database answers.
    if (kind != SqlFailureKind::ConnectionLost)
        return;
    const int64_t now = Clock::instance().monotonicMs();
    if (!m_since)
        m_since = now;
    const auto lasted = std::chrono::milliseconds(now - *m_since);
    // With a first failure at 5000 ms, one at 34999 stays silent and one at 35000 shows the label.
    if (lasted < Lasting || m_notice)
        return;
    m_notice = new QLabel(text(), &m_statusBar);
    m_notice->setObjectName(QLatin1String(ObjectName));
    m_statusBar.addPermanentWidget(m_notice);
    m_notice->show();
}

void BackgroundOutageNotice::answered()
{
    m_since.reset();
    // The QPointer becomes null here, so a later outage can build a new label.
    delete m_notice;
}

QString BackgroundOutageNotice::text()
{
    return QStringLiteral("Die Datenbank antwortet nicht, der Brelvo versucht es weiter …");
}
