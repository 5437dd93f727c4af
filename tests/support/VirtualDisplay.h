#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>

// A display of its own for the office (Xvfb), ended with the object; none when Xvfb cannot start.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        for (int number = 90; number < 130 && m_name.isEmpty(); ++number) {
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
            if (QFile::exists(socket) || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            m_xvfb.start(QStringLiteral("Xvfb"),
                         {QStringLiteral(":%1").arg(number), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                          QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24")});
            if (!m_xvfb.waitForStarted())
                return;
            // A busy machine takes its time to bring the server up.
            QElapsedTimer waited;
            waited.start();
            while (!QFile::exists(socket) && m_xvfb.state() == QProcess::Running && waited.elapsed() < 120'000)
                QThread::msleep(50);
            if (QFile::exists(socket))
                m_name = QStringLiteral(":%1").arg(number);
        }
    }
    ~VirtualDisplay()
    {
        m_xvfb.terminate();
        m_xvfb.waitForFinished();
    }
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    // ":N"; empty without a display.
    const QString &name() const { return m_name; }

private:
    QProcess m_xvfb;
    QString m_name;
};
