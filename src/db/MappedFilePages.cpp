/*
 * Asks the kernel to map the cached pages of a file before they are read. The address ranges come
 * from the process's own map list, found by path, so the caller needs no pointer to a mapping and
 * must have mapped the file first.
 */
#include "db/MappedFilePages.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <sys/mman.h>

namespace {

struct Mapping {
    quintptr start = 0;
    quintptr end = 0;
};

// The address ranges /proc/self/maps gives the file's path: "start-end perms offset dev inode path".
QList<Mapping> mappingsOf(const QByteArray &path)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QList<Mapping> mappings;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // A path with spaces is split too: "/data/my file" becomes fields 5 and 6 and is joined
        // again here. Anonymous mappings and the empty last line have fewer than six fields.
        if (fields.size() < 6 || fields.mid(5).join(' ') != path)
            continue;
        const QList<QByteArray> range = fields[0].split('-');
        bool startRead = false;
        bool endRead = false;
        const Mapping mapping{range.value(0).toULongLong(&startRead, 16), range.value(1).toULongLong(&endRead, 16)};
        if (startRead && endRead && mapping.end > mapping.start)
            mappings << mapping;
    }
    return mappings;
}

} // namespace

namespace MappedFilePages {

bool populate(const QString &file)
{
    // The kernel lists resolved paths, so a symbolic link would match no line. The result is empty
    // for a file that does not exist.
    const QString path = QFileInfo(file).canonicalFilePath();
    if (path.isEmpty())
        return false;
    const QList<Mapping> mappings = mappingsOf(QFile::encodeName(path));
    bool populated = !mappings.isEmpty();
    // madvise stands before populated in the condition, so a failure on one range still lets the
    // later ranges be filled.
    for (const Mapping &mapping : mappings)
        populated =
            madvise(reinterpret_cast<void *>(mapping.start), mapping.end - mapping.start, MADV_POPULATE_READ) == 0 &&
            populated;
    return populated;
}

} // namespace MappedFilePages
