/*
 * Reads and changes the connection entries in an INI file, where each section is one entry and its
 * five keys hold the texts. Each function opens the file anew through listFile, so nothing is kept
 * between calls. write tests neither the name nor the values, so canHoldName and canHoldValues
 * have to be asked before it.
 */
#include "app/ConnectionEntries.h"

#include "platform/AppPaths.h"
#include "platform/IniFile.h"

namespace {

const QString Type = QStringLiteral("Type");
const QString Host = QStringLiteral("Host");
const QString Username = QStringLiteral("Username");
const QString Password = QStringLiteral("Password");
const QString Database = QStringLiteral("Database");

IniFile listFile()
{
    return IniFile(AppPaths::inProgramFolder(QStringLiteral("data/connections.ini")), IniFile::Access::Private);
}

} // namespace

namespace ConnectionEntries {

QStringList names()
{
    return listFile().readSections();
}

ConnectionEntryText read(const QString &name)
{
    const IniFile file = listFile();
    return {file.readString(name, Type, {}), file.readString(name, Host, {}), file.readString(name, Username, {}),
            file.readString(name, Password, {}), file.readString(name, Database, {})};
}

bool canHoldName(const QString &name)
{
    // A "]" would end the section header early and a line break would split it.
    return !name.isEmpty() && !name.contains(u']') && !name.contains(u'\r') && !name.contains(u'\n');
}

bool canHoldValues(const ConnectionEntryText &entry)
{
    for (const QString *value : {&entry.type, &entry.host, &entry.username, &entry.password, &entry.database}) {
        if (value->contains(u'\r') || value->contains(u'\n'))
            return false;
    }
    return true;
}

bool write(const QString &name, const ConnectionEntryText &entry)
{
    IniFile file = listFile();
    // The chain stops at the first refused key, so a false can leave the earlier keys written.
    return file.writeString(name, Type, entry.type) && file.writeString(name, Host, entry.host) &&
           file.writeString(name, Username, entry.username) && file.writeString(name, Password, entry.password) &&
           file.writeString(name, Database, entry.database);
}

bool erase(const QString &name)
{
    return listFile().eraseSection(name);
}

} // namespace ConnectionEntries
