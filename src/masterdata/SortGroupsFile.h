#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The user's sort groups as data/sortierung.ini keeps them: one section per group in tab order,
// the keys 000, 001 ... (then 1000, 1001 ...) in the group's order, each holding a rental
// object's ID.
namespace SortGroupsFile {

struct Group {
    QString name;
    QStringList ids; // in the group's order

    friend bool operator==(const Group &, const Group &) = default;
};

// The key of the entry at a position: at least three digits.
QString entryKey(int position);

// A name the user typed, without its leading and trailing blanks.
QString cleanedGroupName(const QString &typed);
// Whether a section of the file can carry the name unchanged.
bool isValidGroupName(const QString &name);

// Writes the groups in place of the file's old content; a group without entries is left out.
// The new content is written beside the file and then takes its place in one step, so a save
// that fails half-way leaves the old file whole. False when the file could not be written.
bool write(const QString &path, const QList<Group> &groups);

} // namespace SortGroupsFile
