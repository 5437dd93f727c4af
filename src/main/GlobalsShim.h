/*
 * Reads two entries of config.ini and creates the data and temporary folders.
 */
#pragma once
// TEMP-SHIM until the globals branch provides these; never committed.
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include <QDir>
// One variable shared by the including sources; 0 until loadConfig runs.
inline int FORMSTYLE = 0;
namespace shim {
inline void loadConfig() { FORMSTYLE = IniFile(AppPaths::dataFolder() + "/config.ini").readInteger("SETTINGS", "FORMSTYLE", 0); }
// mkpath also creates missing parent folders.
inline void checkNeededFiles() { QDir().mkpath(AppPaths::dataFolder()); QDir().mkpath(AppPaths::tmpFolder()); }
inline QString getDatabaseName() { return IniFile(AppPaths::dataFolder() + "/config.ini").readString("DATABASE", "DatabaseConnection", ""); }
}
