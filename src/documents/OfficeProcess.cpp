#include "documents/OfficeProcess.h"

#include "documents/OfficeProfileSettings.h"
#include "platform/DialogService.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QUrl>
#include <csignal>

namespace {

// The state letter of a process, 0 when there is none; a zombie is as good as gone.
char processState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    const qsizetype end = text.lastIndexOf(')');
    return end >= 0 && end + 2 < text.size() ? text.at(end + 2) : 0;
}

bool alive(qint64 pid)
{
    const char state = processState(pid);
    return state != 0 && state != 'Z' && state != 'X';
}

// The ids of the living processes whose command line holds the text.
QList<qint64> processesWith(const QByteArray &marker)
{
    QList<qint64> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (number && commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().contains(marker) && alive(pid))
            found.append(pid);
    }
    return found;
}

// The office that the started program runs: the processes whose command line names the pipe.
QList<qint64> processesOfPipe(const QString &pipeName)
{
    return processesWith(QStringLiteral("pipe,name=%1;").arg(pipeName).toUtf8());
}

QString profileArgument(const QString &profileFolder)
{
    return QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profileFolder).toString(QUrl::FullyEncoded);
}

} // namespace

OfficeProcess::OfficeProcess(QString program, QString profileFolder, bool headless)
    : m_program(std::move(program)), m_profileFolder(std::move(profileFolder)),
      m_pipeName(QStringLiteral("brelvo-%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'))),
      m_headless(headless)
{
}

QStringList OfficeProcess::arguments() const
{
    return {QStringLiteral("--norestore"),
            QStringLiteral("--nologo"),
            QStringLiteral("--nodefault"),
            QStringLiteral("--nolockcheck"),
            m_headless ? QStringLiteral("--headless") : QStringLiteral("--invisible"),
            profileArgument(m_profileFolder),
            QStringLiteral("--accept=pipe,name=%1;urp;").arg(m_pipeName)};
}

bool OfficeProcess::start()
{
    QDir().mkpath(m_profileFolder);
    // The office still serves documents, only not as the program sets it up: that is told.
    if (!prepareOfficeProfile(m_profileFolder))
        DialogService::instance().messageBox(
            MessageKind::Warning,
            QStringLiteral("Die Einstellungen des Office-Profils in %1 konnten nicht geschrieben werden. Das Office "
                           "zeigt sich daher womöglich nicht auf Deutsch und mit seinem Startbildschirm.")
                .arg(QDir::toNativeSeparators(m_profileFolder)),
            buttonBit(MessageButton::Ok));
    QProcess process;
    process.setProgram(m_program);
    process.setArguments(arguments());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Detached: an office that still shows documents outlives the program.
    return process.startDetached(&m_pid);
}

bool OfficeProcess::isRunning() const
{
    return m_pid > 0 && (alive(m_pid) || !processesOfPipe(m_pipeName).isEmpty());
}

bool OfficeProcess::waitForEnd(int milliseconds) const
{
    QElapsedTimer timer;
    timer.start();
    while (isRunning()) {
        if (timer.elapsed() >= milliseconds)
            return false;
        QThread::msleep(50);
    }
    return true;
}

void OfficeProcess::kill() const
{
    if (m_pid <= 0)
        return;
    QList<qint64> processes = processesOfPipe(m_pipeName);
    if (alive(m_pid) && !processes.contains(m_pid))
        processes.append(m_pid);
    for (const qint64 pid : std::as_const(processes))
        ::kill(static_cast<pid_t>(pid), SIGKILL);
}

bool OfficeProcess::listensAt(const QString &pipeName)
{
    return !processesOfPipe(pipeName).isEmpty();
}

bool OfficeProcess::profileInUse(const QString &profileFolder)
{
    // The arguments stand apart by a null byte: the profile is not taken for one whose name
    // merely begins with it.
    return !processesWith(profileArgument(profileFolder).toUtf8() + '\0').isEmpty();
}

bool OfficeProcess::displayAvailable()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}
