/*
 * Builds the paths of the program's folders and files. Each folder getter goes through
 * inProgramFolder, which joins a relative path to programFolder() and hands the whole to resolve.
 * The spelling is looked up on disk at every call and nothing is cached, so a folder created or an
 * override set later takes effect at once.
 */
#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString &overriddenProgramFolder()
{
    static QString folder;
    return folder;
}

QString withSlashes(QString path)
{
    return path.replace(u'\\', u'/');
}

// The entry of folder whose name equals name regardless of case, or name itself when none does.
QString existingSpelling(const QDir &folder, const QString &name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return name;
    // The exact spelling wins over a differently cased neighbour and spares listing the folder.
    if (folder.exists(name))
        return name;
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}
} // namespace

QString AppPaths::programFolder()
{
    // The override comes first, then the environment variable, then the executable's folder.
    if (!overriddenProgramFolder().isEmpty())
        return overriddenProgramFolder();
    const QString home = qEnvironmentVariable("BRELVO_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    return QCoreApplication::applicationDirPath();
}

QString AppPaths::dataFolder()
{
    return inProgramFolder(QStringLiteral("data"));
}

QString AppPaths::connectionsFolder()
{
    return inProgramFolder(QStringLiteral("Connections"));
}

QString AppPaths::tmpFolder()
{
    return inProgramFolder(QStringLiteral("tmp"));
}

QString AppPaths::templatesFolder()
{
    return inProgramFolder(QStringLiteral("Vorlagen"));
}

QString AppPaths::exportFolder()
{
    return inProgramFolder(QStringLiteral("Export"));
}

QString AppPaths::inProgramFolder(const QString &relativePath)
{
    QString relative = withSlashes(relativePath);
    // Leading slashes go, so "\tmp\x" still ends up below the program folder.
    while (relative.startsWith(u'/'))
        relative.remove(0, 1);
    return resolve(programFolder() + u'/' + relative);
}

QString AppPaths::resolve(const QString &path)
{
    const QString slashed = withSlashes(path);
    const bool absolute = slashed.startsWith(u'/');
    // A relative path is looked up from the working directory, but the result stays relative.
    QDir folder(absolute ? QStringLiteral("/") : QDir::currentPath());
    QStringList resolved;
    for (const QString &part : slashed.split(u'/', Qt::SkipEmptyParts)) {
        const QString name = existingSpelling(folder, part);
        resolved << name;
        folder.setPath(folder.filePath(name));
    }
    const QString joined = resolved.join(u'/');
    if (absolute)
        return u'/' + joined;
    return joined;
}

void AppPaths::setProgramFolder(const QString &folder)
{
    overriddenProgramFolder() = folder;
}
