#include "masterdata/SortGroupsFile.h"

#include "platform/IniFile.h"

#include <QFile>
#include <algorithm>
#include <cstdio>

namespace SortGroupsFile {

QString entryKey(int position)
{
    return QStringLiteral("%1").arg(position, 3, 10, QLatin1Char('0'));
}

QString cleanedGroupName(const QString &typed)
{
    return typed.trimmed();
}

bool isValidGroupName(const QString &name)
{
    return !name.contains(u']');
}

bool write(const QString &path, const QList<Group> &groups)
{
    const QString newPath = path + QStringLiteral(".new");
    QFile::remove(newPath);
    IniFile file(newPath);
    bool written = true;
    for (const Group &group : groups) {
        for (int position = 0; written && position < group.ids.size(); ++position)
            written = file.writeString(group.name, entryKey(position), group.ids[position]);
    }
    const bool anyEntry = std::any_of(groups.cbegin(), groups.cend(), [](const Group &g) { return !g.ids.isEmpty(); });
    if (written && !anyEntry) {
        // Nothing to keep: the file goes, as a file without groups would say the same.
        QFile::remove(newPath);
        return !QFile::exists(path) || QFile::remove(path);
    }
    // rename() replaces the old file atomically; QFile::rename would refuse an existing target.
    if (written && std::rename(QFile::encodeName(newPath).constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    QFile::remove(newPath);
    return false;
}

} // namespace SortGroupsFile
