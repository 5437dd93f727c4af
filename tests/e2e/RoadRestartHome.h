#pragma once

// The program folder the SQLite road leaves behind for a later start of the program: the folder
// BRELVO_ROAD_HOME names, with the road's database inside it.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace roadhome {

// Where the database lies in the kept folder, as its connection entry names it.
inline const QString Database = QStringLiteral("data/brelvo.sqlite");

// Empty when this run keeps nothing.
inline QString folder()
{
    return qEnvironmentVariable("BRELVO_ROAD_HOME");
}

inline void copyFolder(const QString &from, const QString &to)
{
    const QDir source(from);
    QDirIterator files(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

} // namespace roadhome
