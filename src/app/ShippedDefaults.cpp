#include "app/ShippedDefaults.h"

#include "platform/AppPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryFile>

// A static library's resources are registered only when asked for, from the global namespace.
static void registerShippedFiles()
{
    Q_INIT_RESOURCE(shipped_program);
}

namespace {

Q_LOGGING_CATEGORY(shippedDefaults, "brelvo.shippeddefaults")

const QString ShippedRoot = QStringLiteral(":/program");

// Settings and connection files may hold a database password.
bool maySecretsHold(const QString &relativePath)
{
    const QString suffix = QFileInfo(relativePath).suffix().toLower();
    return suffix == QLatin1String("ini") || suffix == QLatin1String("con");
}

void traceFailure(const QString &target, const QString &reason)
{
    qCWarning(shippedDefaults).noquote() << "Shipped default not installed:" << target << "-" << reason;
}

// Writes the shipped file whole into a temporary file beside the target and renames it into place,
// so the target only ever exists complete. A failure is traced and leaves nothing behind.
void install(const QString &shipped, const QString &target, QFile::Permissions permissions)
{
    QFile source(shipped);
    if (!source.open(QIODevice::ReadOnly))
        return traceFailure(target, source.errorString());
    const QByteArray contents = source.readAll();
    const QFileInfo placed(target);
    if (!QDir().mkpath(placed.path()))
        return traceFailure(target, QStringLiteral("the folder cannot be made"));
    QTemporaryFile part(placed.dir().filePath(placed.fileName() + QStringLiteral(".XXXXXX")));
    if (!part.open())
        return traceFailure(target, part.errorString());
    if (part.write(contents) != contents.size() || !part.flush() || !part.setPermissions(permissions))
        return traceFailure(target, part.errorString());
    // The rename refuses an existing target: a file made meanwhile by another start stays.
    if (!part.rename(target))
        return traceFailure(target, part.errorString());
    part.setAutoRemove(false);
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
