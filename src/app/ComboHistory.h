#pragma once

#include <QString>
#include <Qt>

class QComboBox;

// Combo boxes whose choices grow with what the user types, kept in a text list of the data
// folder (status.txt, zahl_art.txt …). The file names are full paths.
namespace ComboHistory {

// Replaces the box's entries by the file's lines; a missing file leaves the box as it is.
void loadComboItems(QComboBox &box, const QString &fileName);
// Adds the typed text when it is new (regardless of case) and neither empty nor a single blank,
// then writes all entries to the file. Called when the box loses the focus. False when the file
// could not be written (the box keeps the new entry).
bool addComboItem(QComboBox &box, const QString &fileName);
// Ctrl+Space removes the selected entry and writes the rest; any other key changes nothing. False
// when the file could not be written (the box keeps the change).
bool deleteComboItem(QComboBox &box, const QString &fileName, Qt::KeyboardModifiers modifiers, int key);

} // namespace ComboHistory
