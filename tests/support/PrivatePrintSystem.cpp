/*
 * Runs a CUPS scheduler of the test's own out of a temporary folder and points this process, with
 * the tools it starts, at it through CUPS_SERVER. start() first writes folders, backend and
 * settings, then launches cupsd and waits until it answers; the queue methods need that to have
 * succeeded. Queues print through a small shell backend that copies each job into a file. Control
 * goes through the CUPS command-line tools, while the outcome of jobs is read from the scheduler's
 * logs.
 */
#include "support/PrivatePrintSystem.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <cups/cups.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A machine busy with other work takes its time to bring the scheduler up and to run its tools.
constexpr int StartLimitMs = 120'000;
constexpr int ToolLimitMs = 120'000;

const QString CupsLibraryFolder = QStringLiteral("/usr/lib/cups");

// The file backend: writes the job to the path after "brelvo:" in the device URI.
const QByteArray FileBackend = "#!/bin/sh\n"
                               "[ $# -eq 0 ] && { echo 'file brelvo \"Unknown\" \"Brelvo test file\"'; exit 0; }\n"
                               "umask 022\n"
                               "target=${DEVICE_URI#brelvo:}\n"
                               "if [ $# -ge 6 ]; then cat \"$6\" > \"$target\"; else cat > \"$target\"; fi\n";

bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

} // namespace

// The scheduler is asked to end and killed only after five seconds. The environment is put back
// afterwards, and the CUPS library is told to forget the server, or it would go on using the
// socket of the ended scheduler.
PrivatePrintSystem::~PrivatePrintSystem()
{
    if (m_scheduler.state() != QProcess::NotRunning) {
        m_scheduler.terminate();
        if (!m_scheduler.waitForFinished(5'000))
            m_scheduler.kill();
        m_scheduler.waitForFinished(5'000);
    }
    if (m_hadServer)
        qputenv("CUPS_SERVER", m_previousServer);
    else
        qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

// An empty text means success; otherwise it is the reason, and the scheduler is not launched when
// the preparation already gave one.
QString PrivatePrintSystem::start()
{
    const QString reason = prepare();
    return reason.isEmpty() ? startScheduler() : reason;
}

QString PrivatePrintSystem::prepare()
{
    const QString scheduler = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
    if (scheduler.isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin")}).isEmpty())
        return QStringLiteral("the CUPS scheduler (cups) is not installed");
    // cups-files.conf has the backends run as lp, and only a scheduler started by root can change
    // to another user.
    if (::geteuid() != 0)
        return QStringLiteral("a CUPS scheduler of the test's own needs root");
    if (!m_folder.isValid())
        return QStringLiteral("no temporary folder");
    const QString root = m_folder.path();
    QDir folder(root);
    // "bin/backend" creates bin as well, which has to exist before the links below are put into
    // it.
    for (const char *sub : {"spool", "cache", "state", "log", "out", "bin/backend"})
        folder.mkpath(QString::fromLatin1(sub));
    // The backends run as the user lp: they write into the output folder and read the spool.
    ::chmod(QFile::encodeName(root).constData(), 0755);
    ::chmod(QFile::encodeName(folder.filePath(QStringLiteral("out"))).constData(), 0777);
    // ServerBin names our bin folder, so the installed helper programs are linked into it. The
    // backend folder is not linked: it is a real one that holds just the test's backend.
    for (const char *part : {"filter", "daemon", "cgi-bin", "notifier", "monitor", "driver"})
        QFile::link(CupsLibraryFolder + u'/' + QLatin1String(part), folder.filePath(QStringLiteral("bin/") + part));
    const QString backend = folder.filePath(QStringLiteral("bin/backend/brelvo"));
    // The mode matters beyond making the script executable: CUPS runs a backend that others may
    // not read and execute as root, not as lp.
    if (!writeFile(backend, FileBackend) || ::chmod(QFile::encodeName(backend).constData(), 0755) != 0)
        return QStringLiteral("the test's backend could not be written");
    const QString socket = socketPath();
    // The socket is the single Listen entry, so no network port is opened and a scheduler already
    // running on the machine is not disturbed.
    const QByteArray settings = "Listen " + socket.toUtf8() +
                                "\nLogLevel info\nWebInterface No\nBrowsing No\n"
                                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n";
    // What the scheduler writes is directed into the temporary folder; DataDir alone stays with
    // the installed CUPS, whose data is needed as it is.
    const QByteArray files = "ServerRoot " + root.toUtf8() + "\nServerBin " + root.toUtf8() + "/bin\nRequestRoot " +
                             root.toUtf8() + "/spool\nTempDir " + root.toUtf8() + "/spool\nCacheDir " + root.toUtf8() +
                             "/cache\nStateDir " + root.toUtf8() + "/state\nErrorLog " + root.toUtf8() +
                             "/log/error_log\nAccessLog " + root.toUtf8() + "/log/access_log\nPageLog " +
                             root.toUtf8() + "/log/page_log\nPrintcap " + root.toUtf8() +
                             "/printcap\nDataDir /usr/share/cups\nUser lp\nGroup lp\n";
    if (!writeFile(folder.filePath(QStringLiteral("cupsd.conf")), settings) ||
        !writeFile(folder.filePath(QStringLiteral("cups-files.conf")), files))
        return QStringLiteral("the scheduler's settings could not be written");

    // The flag is kept beside the value because qgetenv() gives an empty array both for an unset
    // variable and for an empty one.
    m_hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
    m_previousServer = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", socket.toUtf8());
    // The CUPS library keeps the server it first found; without one set it reads CUPS_SERVER again.
    cupsSetServer(nullptr);
    m_schedulerProgram = scheduler;
    return {};
}

QString PrivatePrintSystem::startScheduler()
{
    QDir folder(m_folder.path());
    m_scheduler.setProgram(m_schedulerProgram);
    // With -f cupsd stays in the foreground, so m_scheduler remains the scheduler itself and its
    // state and termination can be relied on.
    m_scheduler.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), folder.filePath(QStringLiteral("cupsd.conf")),
                              QStringLiteral("-s"), folder.filePath(QStringLiteral("cups-files.conf"))});
    m_scheduler.setProcessChannelMode(QProcess::MergedChannels);
    m_scheduler.start();
    if (!m_scheduler.waitForStarted())
        return QStringLiteral("the CUPS scheduler did not start");
    QElapsedTimer timer;
    timer.start();
    // A started process does not listen yet, hence the polling. The loop gives up early when cupsd
    // has ended, and its output and error log then go into the reason. The time is checked between
    // probes, and a single probe may itself last up to ToolLimitMs.
    while (!schedulerAnswers()) {
        if (m_scheduler.state() == QProcess::NotRunning || timer.elapsed() > StartLimitMs)
            return QStringLiteral("the CUPS scheduler did not answer: ") + QString::fromUtf8(m_scheduler.readAll()) +
                   errorLog();
        QThread::msleep(100);
    }
    return {};
}

QString PrivatePrintSystem::socketPath() const
{
    return m_folder.filePath(QStringLiteral("cups.sock"));
}

bool PrivatePrintSystem::schedulerAnswers()
{
    return run(QStringLiteral("lpstat"), {QStringLiteral("-r")});
}

bool PrivatePrintSystem::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // The exit code is not enough: lpstat -r can report a scheduler that is not running and still
    // exit with 0, so its words are checked too. A tool that outlasts the limit counts as failed
    // and is killed when the QProcess is destroyed.
    return process.waitForFinished(ToolLimitMs) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0 && !process.readAll().contains("not running");
}

// The URI's scheme selects the backend of that name, and the rest is the target:
// "brelvo:/tmp/a.ps" makes it write /tmp/a.ps, replacing what an earlier job left. After -p, -E
// enables the queue and lets it accept jobs; before it, it would ask for encryption. "raw" passes
// the data on unfiltered. The second call makes the queue the default and runs only if the first
// succeeded.
bool PrivatePrintSystem::addQueue(const QString &name, const QString &outputFile)
{
    return run(QStringLiteral("lpadmin"),
               {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                QStringLiteral("brelvo:") + outputFile, QStringLiteral("-m"), QStringLiteral("raw")}) &&
           run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name});
}

bool PrivatePrintSystem::refuseJobs(const QString &name)
{
    // Only new jobs are turned away; the queue stays, and jobs already in it are still printed.
    return run(QStringLiteral("cupsreject"), {name});
}

bool PrivatePrintSystem::acceptJobs(const QString &name)
{
    return run(QStringLiteral("cupsaccept"), {name});
}

bool PrivatePrintSystem::removeQueue(const QString &name)
{
    return run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
}

QString PrivatePrintSystem::errorLog() const
{
    return logText(QStringLiteral("error_log"));
}

bool PrivatePrintSystem::jobLogged(const QString &queue) const
{
    // The closing blank ends the path in the logged request, so that queue "a" is not found in a
    // line for "/printers/ab".
    const QString target = QStringLiteral("/printers/") + queue + u' ';
    const QStringList requests = logText(QStringLiteral("access_log")).split(u'\n');
    return std::any_of(requests.cbegin(), requests.cend(), [&target](const QString &request) {
        // A job arrives either whole with Print-Job or, after being created, with Send-Document. A
        // match tells of the request, not that the output file is written.
        return request.contains(target) &&
               (request.contains(QStringLiteral("Print-Job")) || request.contains(QStringLiteral("Send-Document")));
    });
}

QString PrivatePrintSystem::logText(const QString &name) const
{
    QFile log(QDir(m_folder.path()).filePath(QStringLiteral("log/") + name));
    // A log that cannot be opened reads as empty, so before the first request jobLogged() simply
    // answers false.
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}
