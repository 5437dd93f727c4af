/*
 * Points AppPaths at a folder for one test and takes the setting back when the object goes. The
 * constructor prepares the folder as its kind demands; the destructor clears the path and, for an
 * empty home, the environment variable too.
 */
#include "support/ProgramFolder.h"

#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

ScopedProgramFolder::ScopedProgramFolder(Kind kind, const QString &home)
    : m_path(home.isEmpty() ? m_folder.path() : home), m_kind(kind)
{
    QDir folder(m_path);
    if (kind == Kind::Existing) {
        AppPaths::setProgramFolder(m_path);
        return;
    }
    if (kind == Kind::EmptyHome) {
        // This deletes the folder itself as well, so mkpath(".") has to make it again; whatever a
        // given home held is lost.
        folder.removeRecursively();
        folder.mkpath(QStringLiteral("."));
        AppPaths::setProgramFolder({});
        qputenv("BRELVO_HOME", QFile::encodeName(m_path));
        return;
    }
    for (const char *sub : {"data", "Connections", "tmp"})
        folder.mkpath(QString::fromLatin1(sub));
    AppPaths::setProgramFolder(m_path);
}

ScopedProgramFolder::~ScopedProgramFolder()
{
    if (m_kind == Kind::EmptyHome)
        qunsetenv("BRELVO_HOME");
    AppPaths::setProgramFolder({});
}

QString ScopedProgramFolder::filePath(const QString &relative) const
{
    return QDir(m_path).filePath(relative);
}

void ScopedProgramFolder::writeFile(const QString &relative, const QByteArray &contents) const
{
    const QString path = filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(contents);
}
