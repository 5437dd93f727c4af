/*
 * Appends bytes to the file at a path, opening it on the first append and keeping it open for
 * later ones. A descriptor or size of -1 means closed or not known, and close() resets both, so
 * the next use asks the system again.
 */
#include "db/SqlTraceFile.h"

#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void SqlTraceFile::setPath(const QString &path)
{
    if (path == m_path)
        return;
    close();
    m_path = path;
}

qint64 SqlTraceFile::size()
{
    // Works by path, so the size is known before the first append opens the file; a missing file
    // counts as 0.
    if (m_size < 0) {
        struct stat status {};
        m_size = ::stat(QFile::encodeName(m_path).constData(), &status) == 0 ? status.st_size : 0;
    }
    return m_size;
}

void SqlTraceFile::append(QByteArrayView bytes)
{
    if (m_descriptor >= 0 && !pathNamesOpenFile())
        close();
    if (m_descriptor < 0)
        open();
    if (m_descriptor < 0)
        return;
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    // write() may take only part: of 100 bytes with 60 taken, the next round sends the last 40.
    while (left > 0) {
        const ssize_t written = ::write(m_descriptor, data, static_cast<size_t>(left));
        if (written <= 0)
            break;
        data += written;
        left -= written;
    }
    // Another writer's entries count as well.
    struct stat status {};
    m_size = ::fstat(m_descriptor, &status) == 0 ? status.st_size : m_size + bytes.size();
}

void SqlTraceFile::moveAside()
{
    close();
    // rename() replaces the older file in one step; the moved file keeps its owner-only mode.
    std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(m_path + QStringLiteral(".1")).constData());
    m_size = 0;
}

void SqlTraceFile::close()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
    m_size = -1;
}

void SqlTraceFile::open()
{
    // O_APPEND puts each write at the file's current end, even after another writer's.
    m_descriptor = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    m_size = -1;
}

bool SqlTraceFile::pathNamesOpenFile() const
{
    struct stat named {};
    struct stat open {};
    // Inode numbers are unique only within one device, so both must match.
    return ::stat(QFile::encodeName(m_path).constData(), &named) == 0 && ::fstat(m_descriptor, &open) == 0 &&
           named.st_ino == open.st_ino && named.st_dev == open.st_dev;
}
