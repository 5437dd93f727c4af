#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The small text files of the data folder: one entry per line. Read as UTF-8, or as
// Windows-1252 when an older workstation wrote them; written as UTF-8.
namespace TextList {

// The lines of the file; nothing when it cannot be read. A last line break ends the last line.
std::optional<QStringList> read(const QString &fileName);
// Replaces the file's content by the lines; false when it cannot be written.
bool write(const QString &fileName, const QStringList &lines);

} // namespace TextList
