#include "support/RestartableServer.h"

#include <iostream>

#include "support/TestDatabase.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <iostream>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Starts the server by the test scripts' function in the given folder, on the given port once it
// has one, prints its process id and address, and waits for it to end.
const char *const StartScript = R"(
source "$1"
SERVERS_DIR=$2
BRELVO_MARIADB_OPTIONS=$5
if [ -n "$4" ]; then
  PORT=$4
  free_port() { echo "$PORT"; }
fi
if [ "$3" = mariadb ]; then
  start_mariadb >&2 || exit 1
  echo "$MDB_PID $BRELVO_TEST_MYSQL"
else
  start_firebird >&2 || exit 1
  echo "$FB_PID $BRELVO_TEST_FIREBIRD"
fi
wait
)";

// A first start installs the server's system tables; on a busy machine that takes a while.
constexpr auto StartLimit = 180s;
constexpr auto PortCloseLimit = 15s;

bool isMariaDb(const QString &engine)
{
    return engine == TestDatabase::MySQL;
}

bool portAccepts(int port)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(port));
    return socket.waitForConnected(200);
}

} // namespace

RestartableServer::RestartableServer(const QString &engine, const QStringList &serverOptions)
    : m_engine(engine), m_serverOptions(serverOptions), m_folder(QDir::temp().filePath(QStringLiteral("brelvo-server-XXXXXX")))
{
    if (geteuid() != 0) {
        m_unavailable = QStringLiteral("a server of the test's own needs root");
        return;
    }
    m_unavailable = missingPrograms();
    if (!m_unavailable.isEmpty())
        return;
    if (!m_folder.isValid()) {
        m_unavailable = QStringLiteral("no temporary folder: ") + m_folder.errorString();
        return;
    }
    // The Firebird server's user must reach its data below it.
    QFile::setPermissions(m_folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                               QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // A machine busy with many servers' starts may fail one's first set-up; it is made anew once.
    if (!start()) {
        for (const QString &entry : QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            QDir(m_folder.filePath(entry)).removeRecursively();
        start();
    }
}

RestartableServer::~RestartableServer()
{
    printCrash();
    endProcess();
}

void RestartableServer::printCrash() const
{
    // A server that crashed fails the case that met it: its own account goes with the failure.
    QFile log(m_folder.filePath(QStringLiteral("mariadb/error.log")));
    if (!isMariaDb(m_engine) || !log.open(QIODevice::ReadOnly))
        return;
    const QByteArray text = log.readAll();
    if (!text.contains("got signal"))
        return;
    std::cerr << "The test's MariaDB server crashed; the end of its error log:\n"
              << text.right(4000).toStdString() << std::endl;
}

QByteArray RestartableServer::addressVariable() const
{
    return isMariaDb(m_engine) ? QByteArrayLiteral("BRELVO_TEST_MYSQL") : QByteArrayLiteral("BRELVO_TEST_FIREBIRD");
}

QString RestartableServer::missingPrograms() const
{
    const QStringList systemFolders{QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"), QStringLiteral("/sbin"),
                                    QStringLiteral("/bin")};
    const QStringList needed = isMariaDb(m_engine) ? QStringList{"mariadbd", "mariadb-install-db", "mariadb"}
                                                   : QStringList{"firebird", "isql-fb", "setpriv", "gcc"};
    QStringList missing;
    for (const QString &program : needed) {
        if (QStandardPaths::findExecutable(program).isEmpty() &&
            QStandardPaths::findExecutable(program, systemFolders).isEmpty())
            missing << program;
    }
    if (missing.isEmpty())
        return {};
    return QStringLiteral("the server programs are not installed: ") + missing.join(QStringLiteral(", "));
}

bool RestartableServer::start()
{
    if (m_pid > 0)
        return true;
    m_shell.setProgram(QStringLiteral("bash"));
    m_shell.setArguments({QStringLiteral("-c"), QString::fromLatin1(StartScript), QStringLiteral("bash"),
                          QStringLiteral(BRELVO_SERVERS_SCRIPT), m_folder.path(),
                          isMariaDb(m_engine) ? QStringLiteral("mariadb") : QStringLiteral("firebird"),
                          m_port > 0 ? QString::number(m_port) : QString(),
                          m_serverOptions.join(QLatin1Char(' '))});
    m_shell.start();
    const QDeadlineTimer deadline(StartLimit);
    while (!m_shell.canReadLine() && m_shell.state() != QProcess::NotRunning && !deadline.hasExpired())
        m_shell.waitForReadyRead(500);
    const QString line = QString::fromUtf8(m_shell.readLine()).trimmed();
    static const QRegularExpression started(QStringLiteral("^(\\d+) (\\S+@[^:/]+:(\\d+)\\S*)$"));
    const QRegularExpressionMatch match = started.match(line);
    if (!match.hasMatch()) {
        m_unavailable = QStringLiteral("the server did not start: ") +
                        QString::fromUtf8(m_shell.readAllStandardError()).right(2000);
        m_shell.kill();
        m_shell.waitForFinished();
        return false;
    }
    m_pid = match.captured(1).toLongLong();
    m_address = match.captured(2);
    m_port = match.captured(3).toInt();
    m_unavailable.clear();
    return true;
}

void RestartableServer::pause()
{
    if (m_pid > 0)
        ::kill(static_cast<pid_t>(m_pid), SIGSTOP);
}

void RestartableServer::resume()
{
    if (m_pid > 0)
        ::kill(static_cast<pid_t>(m_pid), SIGCONT);
}

void RestartableServer::stop()
{
    endProcess();
    const QDeadlineTimer deadline(PortCloseLimit);
    while (portAccepts(m_port) && !deadline.hasExpired())
        QThread::msleep(100);
}

void RestartableServer::endProcess()
{
    if (m_pid > 0) {
        // A paused server would not hear the request to end.
        resume();
        // The Firebird server lets a SIGTERM pass here, as the test scripts find too; it is ended
        // after a short wait.
        const auto grace = isMariaDb(m_engine) ? 15s : 3s;
        ::kill(static_cast<pid_t>(m_pid), SIGTERM);
        if (!m_shell.waitForFinished(static_cast<int>(std::chrono::milliseconds(grace).count()))) {
            ::kill(static_cast<pid_t>(m_pid), SIGKILL);
            m_shell.waitForFinished(10000);
        }
        m_pid = 0;
    }
    if (m_shell.state() != QProcess::NotRunning) {
        m_shell.kill();
        m_shell.waitForFinished(10000);
    }
}
