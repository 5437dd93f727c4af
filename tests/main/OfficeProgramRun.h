#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <algorithm>

// office_program_run's answers begin so, apart from whatever else the program writes.
inline constexpr char AnswerPrefix[] = "office_program_run: ";

// Another run of the program in a process of its own (office_program_run), on the display and
// program folder the test gives, driven by commands as the program's user would give them. It is
// killed with the object when it has not ended.
class OfficeProgramRun {
public:
    // A busy machine takes this long to start the program and its office, or to end them: longer
    // than the program's own wait for its office's first answer.
    static constexpr int AnswerLimitMs = 360'000;

    OfficeProgramRun(const QString &program, const QString &programFolder, const QString &display)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        m_process.setProcessEnvironment(environment);
        // What the program writes on its error channel shows in the test's output.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, {programFolder});
    }

    ~OfficeProgramRun()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished();
    }

    OfficeProgramRun(const OfficeProgramRun &) = delete;
    OfficeProgramRun &operator=(const OfficeProgramRun &) = delete;

    // "started" once the program runs; else why it does not.
    QString started() { return nextAnswer(); }
    // The program's answer to the command; empty when none came in time.
    QString ask(const QByteArray &command)
    {
        m_process.write(command + '\n');
        return nextAnswer();
    }
    // Whether the process has ended, waiting for it as long as for an answer.
    bool ended() { return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(AnswerLimitMs); }

private:
    QString nextAnswer()
    {
        const QDeadlineTimer deadline(AnswerLimitMs);
        while (!deadline.hasExpired()) {
            while (m_process.canReadLine()) {
                const QByteArray line = m_process.readLine().trimmed();
                if (line.startsWith(AnswerPrefix))
                    return QString::fromUtf8(line.mid(qstrlen(AnswerPrefix)));
            }
            if (m_process.state() == QProcess::NotRunning)
                return QStringLiteral("the program ended");
            m_process.waitForReadyRead(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 1'000)));
        }
        return {};
    }

    QProcess m_process;
};
