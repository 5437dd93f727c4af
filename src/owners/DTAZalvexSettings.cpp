/*
 * Keeps the wizard's defaults in one section of an INI file below the program folder. read fills
 * missing keys with defaults, and write replaces only what is worth keeping, so an aborted wizard
 * does not wipe stored data. defProjectPath looks after the project folder and stores its default
 * on first use.
 */
#include "owners/DTAZalvexSettings.h"

#include "platform/AppPaths.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString Section = QStringLiteral("DTA-Zalvex");

// Backslashes are turned first, so "C:\DTA\" becomes "C:/DTA/" without a second slash at the end.
QString withSlash(QString path)
{
    path.replace(u'\\', u'/');
    return path.endsWith(u'/') ? path : path + u'/';
}

} // namespace

bool DTAZalvexUser::isComplete() const
{
    return !name.isEmpty() && !ort.isEmpty() && !bank.isEmpty() && !kto.isEmpty() && !blz.isEmpty();
}

DTAZalvexSettings::DTAZalvexSettings() : m_fileName(fileName()) {}

QString DTAZalvexSettings::fileName()
{
    return AppPaths::inProgramFolder(QStringLiteral("data/DTA-Zalvex.ini"));
}

DTAZalvexValues DTAZalvexSettings::read() const
{
    const IniFile file(m_fileName);
    DTAZalvexValues values;
    values.createDrive = file.readString(Section, QStringLiteral("CreateDrive"), {});
    // A first run thus prints two copies. Numbers are passed on unchecked; the wizard tests the
    // currency index itself.
    values.printCopies = file.readInteger(Section, QStringLiteral("Printcopies"), 2);
    values.print = file.readBool(Section, QStringLiteral("Print"), true);
    values.currency = file.readInteger(Section, QStringLiteral("Currency"), 0);
    values.user.name = file.readString(Section, QStringLiteral("UserName"), {});
    values.user.ort = file.readString(Section, QStringLiteral("UserOrt"), {});
    values.user.bank = file.readString(Section, QStringLiteral("UserBank"), {});
    values.user.kto = file.readString(Section, QStringLiteral("UserKto"), {});
    values.user.blz = file.readString(Section, QStringLiteral("UserBlz"), {});
    return values;
}

void DTAZalvexSettings::write(const DTAZalvexValues &values) const
{
    IniFile file(m_fileName);
    // An empty folder keeps the stored one. The first write that fails ends the method, and the
    // later values stay as they were.
    if (!values.createDrive.isEmpty() && !file.writeString(Section, QStringLiteral("CreateDrive"), values.createDrive))
        return;
    if (!file.writeInteger(Section, QStringLiteral("Currency"), values.currency) ||
        !file.writeBool(Section, QStringLiteral("Print"), values.print) ||
        !file.writeInteger(Section, QStringLiteral("Printcopies"), values.printCopies))
        return;
    // The five user values are replaced together or not at all, so a half-filled page leaves the
    // last complete party stored.
    if (!values.user.isComplete())
        return;
    const std::pair<const char *, const QString *> userValues[] = {
        {"UserName", &values.user.name}, {"UserOrt", &values.user.ort}, {"UserBank", &values.user.bank},
        {"UserKto", &values.user.kto},   {"UserBlz", &values.user.blz},
    };
    for (const auto &[key, value] : userValues) {
        if (!file.writeString(Section, QString::fromLatin1(key), *value))
            return;
    }
}

QString DTAZalvexSettings::defProjectPath() const
{
    IniFile file(m_fileName);
    QString path = file.readString(Section, QStringLiteral("DefProjectPath"), {});
    if (path.isEmpty()) {
        path = withSlash(AppPaths::inProgramFolder(QStringLiteral("DTAProjects")));
        // If the default cannot be stored, the path is returned without creating the folder.
        if (!file.writeString(Section, QStringLiteral("DefProjectPath"), path))
            return path;
    }
    path = withSlash(path);
    // mkdir creates one level, so the parent folder has to exist.
    if (!QFileInfo(path).isDir())
        QDir().mkdir(path);
    return path;
}
