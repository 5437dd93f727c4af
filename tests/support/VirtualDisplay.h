#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QString>

// A display of its own for the office (Xvfb), ended with the object; none when Xvfb cannot start.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        // The server picks a free display number itself and writes it once it accepts clients:
        // choosing a number here raced with other tests doing the same, and the loser ended up
        // on the winner's display, which went away with the winner's test. Without -noreset the
        // server resets when its last client leaves, as the office does when it restarts itself
        // at its first start: the restarted office then met a display that refused it.
        m_xvfb.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("1280x1024x24")});
        if (!m_xvfb.waitForStarted())
            return;
        // A busy machine takes its time to bring the server up.
        QByteArray written;
        QElapsedTimer waited;
        waited.start();
        while (!written.contains('\n') && m_xvfb.state() == QProcess::Running && waited.elapsed() < 120'000) {
            m_xvfb.waitForReadyRead(1'000);
            written += m_xvfb.readAllStandardOutput();
        }
        bool isNumber = false;
        const int number = written.trimmed().toInt(&isNumber);
        if (isNumber && m_xvfb.state() == QProcess::Running)
            m_name = QStringLiteral(":%1").arg(number);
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
