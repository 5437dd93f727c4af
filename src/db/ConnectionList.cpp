/*
 * Turns a named entry of the connection list into the settings of a connection file. kindOf
 * matches the entry's type against a fixed table, read then collects the values that kind needs,
 * and writeIntoConnectionFile stores them in the kind's own file. The entry points at its kind
 * rather than copying it, so the kind must outlive the entry.
 */
#include "db/ConnectionList.h"

#include "platform/AppPaths.h"
#include "platform/IniFile.h"

#include <array>

namespace {

// Passed as the default when read fetches a value, so a key that is absent can be told from one
// that is present but empty.
const QString Missing = QStringLiteral("#error#");

QString listPath()
{
    return AppPaths::inProgramFolder(QStringLiteral("data/connections.ini"));
}

const std::array<ConnectionKind, 3> &kinds()
{
    // Static because kindOf hands out pointers into it, which entries go on holding.
    static const std::array<ConnectionKind, 3> all{{
        {QStringLiteral("MYSQL"), QStringLiteral("MySQL"), QStringLiteral("MySQLConnection.con"),
         QStringLiteral("MySQLConnection"), true, true, false},
        {QStringLiteral("SQLITE"), QStringLiteral("SQLite"), QStringLiteral("SQLiteConnection.con"),
         QStringLiteral("SqliteConnection"), false, false, false},
        {QStringLiteral("FIREBIRD"), QStringLiteral("Firebird"), QStringLiteral("FirebirdConnection.con"),
         QStringLiteral("FirebirdConnection"), true, false, true},
    }};
    return all;
}

} // namespace

void ConnectionEntry::writeIntoConnectionFile() const
{
    IniFile file(AppPaths::inProgramFolder(QStringLiteral("Connections/") + kind->writtenFile),
                 IniFile::Access::Private);
    const QString settings = QStringLiteral("SETTINGS");
    // The kind must be set by now, as it is null in a default-made entry. An SQLITE entry writes
    // Database alone.
    if (kind->serverEntry) {
        file.writeString(settings, QStringLiteral("HostName"), host);
        file.writeString(settings, QStringLiteral("User_Name"), user);
        file.writeString(settings, QStringLiteral("Password"), password);
    }
    file.writeString(settings, QStringLiteral("Database"), database);
}

namespace ConnectionList {

const ConnectionKind *kindOf(const QString &entryName)
{
    const QString type =
        IniFile(listPath(), IniFile::Access::Private).readString(entryName, QStringLiteral("Type"), QString());
    for (const ConnectionKind &kind : kinds()) {
        if (kind.type == type)
            return &kind;
    }
    return nullptr;
}

std::optional<ConnectionEntry> read(const QString &entryName, const ConnectionKind &kind)
{
    if (entryName == Missing)
        return std::nullopt;
    const IniFile list(listPath(), IniFile::Access::Private);
    ConnectionEntry entry{&kind, {}, {}, {}, list.readString(entryName, QStringLiteral("Database"), Missing)};
    if (kind.serverEntry) {
        entry.host = list.readString(entryName, QStringLiteral("Host"), Missing);
        entry.user = list.readString(entryName, QStringLiteral("Username"), Missing);
        entry.password = list.readString(entryName, QStringLiteral("Password"), Missing);
    }
    // For an SQLITE entry host, user and password are still empty, which differs from Missing, so
    // only Database can reject it.
    for (const QString *value : {&entry.host, &entry.user, &entry.password, &entry.database}) {
        if (*value == Missing)
            return std::nullopt;
    }
    return entry;
}

} // namespace ConnectionList
