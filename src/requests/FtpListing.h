#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The names an FTP server lists come from a stranger: these helpers decide which of them may be
// fetched and under which local name.

// Whether the bytes hold a control character (below 0x20, or 0x7F), which must never reach an
// FTP command line.
bool holdsControlCharacter(const QByteArray &bytes);

// The lines of a name listing: split at LF, a CR before it dropped; a last LF ends the last line
// rather than starting an empty one.
QList<QByteArray> listingLines(const QByteArray &listing);

// The local name of a listed line: the part after its last "/". None when the line holds a
// control character or that part is empty, ".", "..", or holds "\", as none of these may name a
// file of the transfer folder.
std::optional<QString> localNameOf(const QByteArray &line);

// The line as a log shows it, each control character as "?".
QString shownName(const QByteArray &line);
