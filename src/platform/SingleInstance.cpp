#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SingleInstance::SingleInstance(const QString &name, const QString &folder)
    : m_lockFilePath(QDir(folder).filePath(lockFileName(name)))
{
    const int fd =
        ::open(QFile::encodeName(m_lockFilePath).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

SingleInstance::SingleInstance(const QString &name) : SingleInstance(name, runtimeFolder()) {}

SingleInstance::~SingleInstance()
{
    // The file stays: removing it could let two later starts each lock a file of their own, one
    // the removed file they had opened already, the other its newly created successor.
    if (m_fd >= 0)
        ::close(m_fd);
}

QString SingleInstance::runtimeFolder()
{
    // Qt creates the fallback folder with mode 0700 and refuses one that another user owns.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString SingleInstance::lockFileName(const QString &name)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(name)) + QStringLiteral(".lock");
}
