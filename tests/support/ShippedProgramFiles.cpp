/*
 * Copies a folder tree file by file, keeping each file's path relative to the root.
 */
#include "support/ShippedProgramFiles.h"

#include "support/KxsqlTestConnection.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

void copyShippedProgramFiles(const QString &programFolder)
{
    const QDir shipped(KxsqlTestConnection::shippedProgramFolder());
    QDirIterator files(shipped.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = QDir(programFolder).filePath(shipped.relativeFilePath(source));
        // QFile::copy makes no folders, so the target's own must exist first; it also leaves an
        // existing target untouched.
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(source, target);
    }
}
