#pragma once

#include <QString>
#include <QStringList>

// The texts of one entry of data/connections.ini; a missing key reads as "".
struct ConnectionEntryText {
    QString type; // "FIREBIRD", "MYSQL" or "SQLITE"
    QString host;
    QString username;
    QString password; // plain text: the file's format
    QString database;

    bool operator==(const ConnectionEntryText &) const = default;
};

// data/connections.ini of the program folder as the settings edit it: one section per entry,
// named by the entry. The file holds passwords: a new file is readable by its owner only.
namespace ConnectionEntries {

// The entries' names in file order.
QStringList names();
ConnectionEntryText read(const QString &name);
// Whether the file can hold the name as a section: not empty, no "]", no line break.
bool canHoldName(const QString &name);
// Whether every value reads back as it is: none holds a line break.
bool canHoldValues(const ConnectionEntryText &entry);
// Writes Type, Host, Username, Password and Database in this order; other keys of the section
// stay. False when the file refused a write.
bool write(const QString &name, const ConnectionEntryText &entry);
bool erase(const QString &name);

} // namespace ConnectionEntries
