#pragma once

#include <QString>

// Copies every file the build lays into the program folder (connection files, connection
// entries, workstation settings) into the given folder, as a fresh installation holds them.
void copyShippedProgramFiles(const QString &programFolder);
