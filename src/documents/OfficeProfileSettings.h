#pragma once

#include <QString>

// The settings the program's office takes from its private profile: German menus and dialogs,
// and no start screen when the last document closes (the start module is left out of the
// office's modules, so that closing the last document leaves no window). They are written into
// the profile's user settings before the office starts; every other setting there stays, and a
// settings file that is not the office's own form is left alone. False when the settings could
// not be read or written.
bool prepareOfficeProfile(const QString &profileFolder);
