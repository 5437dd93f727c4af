/*
 * Deletes the temporary copies of a file from its own folder, recognising them by name alone. For
 * a.ini, a.ini.Xy12Zq matches, while a.ini.bak and a.ini itself stay.
 */
#include "platform/SaveLeftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The length of the name part a temporary copy adds behind the dot.
constexpr qsizetype CopyMarkLength = 6;

bool isCopyOf(const QString &candidate, const QString &fileName)
{
    // The size is tested first, which keeps the index of the dot inside the candidate.
    if (candidate.size() != fileName.size() + 1 + CopyMarkLength || !candidate.startsWith(fileName) ||
        candidate[fileName.size()] != u'.')
        return false;
    for (qsizetype i = fileName.size() + 1; i < candidate.size(); ++i) {
        const QChar c = candidate[i];
        // isLetterOrNumber() also accepts letters outside ASCII, hence the range test.
        if (c.unicode() > 0x7f || !c.isLetterOrNumber())
            return false;
    }
    return true;
}

} // namespace

namespace SaveLeftovers {

void remove(const QString &fileName)
{
    const QFileInfo file(fileName);
    const QDir folder = file.absoluteDir();
    const QString name = file.fileName();
    // Copies of a file whose name starts with a dot are hidden as well.
    for (const QString &entry : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (isCopyOf(entry, name))
            QFile::remove(folder.filePath(entry));
    }
}

} // namespace SaveLeftovers
