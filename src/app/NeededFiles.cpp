/*
 * Creates missing folders and empty text lists, leaving whatever exists untouched.
 */
#include "app/NeededFiles.h"

#include "app/FileError.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>

namespace {

const char *const TextLists[] = {
    "data/anreden.txt",    "data/bundesländer_ger.txt", "data/länder_ger.txt",
    "data/länder_eng.txt", "data/bundesländer_eng.txt",
};

void createFolder(const QString &path)
{
    // A folder that cannot be made shows itself when its first file cannot be written.
    if (!QFileInfo::exists(path))
        QDir().mkdir(path);
}

void createEmptyFile(const QString &path)
{
    // Opening with WriteOnly would truncate an existing list, so this check protects its content.
    if (QFileInfo::exists(path))
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("Die Datei %1 kann nicht erstellt werden.").arg(path));
}

} // namespace

void createNeededFiles()
{
    // The folders come first, because the lists lie below data. The first list that fails ends the
    // run by its exception.
    createFolder(AppPaths::dataFolder());
    createFolder(AppPaths::tmpFolder());
    for (const char *list : TextLists)
        createEmptyFile(AppPaths::inProgramFolder(QString::fromUtf8(list)));
}
