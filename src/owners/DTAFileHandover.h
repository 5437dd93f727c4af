#pragma once

#include <QString>
#include <functional>

// What the caller of the DTA wizard does with a DTAUS file written beside its place, before the
// bank may get it: it records what the file pays, puts the file in place and tells the user what
// became of both. Gives the path at which the recorded file now lies (its place, or the file aside
// when it could not be put there) and the empty text when nothing was recorded; the writer then
// removes the file aside, so no bank file pays what is not recorded.
using DTAFileHandover = std::function<QString(const QString &writtenAside, const QString &place)>;
