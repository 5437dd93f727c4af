#pragma once

#include <QString>
#include <optional>

// How an entry type of the connection list becomes a connection.
struct ConnectionKind {
    QString type;           // the entry's Type: "MYSQL", "SQLITE" or "FIREBIRD"
    QString connectionType; // the DriverName its connection file carries
    QString writtenFile;    // the connection file the entry is written into
    QString loadedName;     // the name the component then loads
    bool serverEntry;       // Host, Username, Password and Database; else Database alone
    bool presetsZeos;       // the Zeos connection takes the values before the file is loaded
    bool usesDbExpress;     // the entry switches the component to its dbExpress back end
};

// One entry of the connection list, read for its kind.
struct ConnectionEntry {
    const ConnectionKind *kind = nullptr;
    QString host;
    QString user;
    QString password;
    QString database;

    // Writes the values into section SETTINGS of the kind's file in the program's Connections
    // folder, which keeps them for every component that loads the file later.
    void writeIntoConnectionFile() const;
};

// data/connections.ini of the program folder: one section per connection entry.
namespace ConnectionList {

// Null for a type other than the three, compared exactly.
const ConnectionKind *kindOf(const QString &entryName);
// Empty for the entry "#error#" and for an entry that lacks one of its kind's keys.
std::optional<ConnectionEntry> read(const QString &entryName, const ConnectionKind &kind);

} // namespace ConnectionList
