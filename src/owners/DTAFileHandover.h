#pragma once

#include <QString>
#include <functional>

// What became of a DTAUS file handed over: the path at which the recorded file now lies (its
// place, or the file aside when it could not be put there), empty when nothing was recorded; and
// whether the wizard has nothing left to do, as another workstation transferred (or deleted) every
// statement the file was to pay.
struct DTAHandedOver {
    QString bankFile;
    bool nothingLeft = false;
};

// What the caller of the DTA wizard does with a DTAUS file written beside its place, before the
// bank may get it: it records what the file pays, puts the file in place and tells the user what
// became of both. When nothing was recorded the writer removes the file aside, so no bank file
// pays what is not recorded.
using DTAFileHandover = std::function<DTAHandedOver(const QString &writtenAside, const QString &place)>;
