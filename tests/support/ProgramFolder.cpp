#include "support/ProgramFolder.h"

#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

ScopedProgramFolder::ScopedProgramFolder()
{
    QDir folder(m_folder.path());
    for (const char *sub : {"data", "Connections", "tmp"})
        folder.mkpath(QString::fromLatin1(sub));
    AppPaths::setProgramFolder(m_folder.path());
}

ScopedProgramFolder::~ScopedProgramFolder()
{
    AppPaths::setProgramFolder({});
}

void ScopedProgramFolder::writeFile(const QString &relative, const QByteArray &contents) const
{
    const QString path = filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(contents);
}
