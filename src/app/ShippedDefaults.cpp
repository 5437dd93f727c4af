#include "app/ShippedDefaults.h"

#include "platform/AppPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

// A static library's resources are registered only when asked for, from the global namespace.
static void registerShippedFiles()
{
    Q_INIT_RESOURCE(shipped_program);
}

namespace {

const QString ShippedRoot = QStringLiteral(":/program");

// Settings and connection files may hold a database password.
bool maySecretsHold(const QString &relativePath)
{
    const QString suffix = QFileInfo(relativePath).suffix().toLower();
    return suffix == QLatin1String("ini") || suffix == QLatin1String("con");
}

void install(const QString &shipped, const QString &target, QFile::Permissions permissions)
{
    QFile source(shipped);
    if (!source.open(QIODevice::ReadOnly))
        return;
    QDir().mkpath(QFileInfo(target).path());
    QFile file(target);
    // NewOnly: a file made meanwhile by another start is not overwritten either.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, permissions))
        file.write(source.readAll());
}

} // namespace

void installShippedDefaults(const QString &programFolder)
{
    registerShippedFiles();
    const QDir root(ShippedRoot);
    QDirIterator files(ShippedRoot, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString shipped = files.next();
        const QString relative = root.relativeFilePath(shipped);
        const QString target = AppPaths::resolve(QDir(programFolder).filePath(relative));
        if (QFileInfo::exists(target))
            continue;
        const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner;
        install(shipped, target, maySecretsHold(relative) ? owner : owner | QFile::ReadGroup | QFile::ReadOther);
    }
}
