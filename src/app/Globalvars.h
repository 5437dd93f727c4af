#pragma once

#include "app/AppSortGroups.h"
#include "app/WorkstationSettings.h"
#include "platform/IniFile.h"

#include <QString>
#include <memory>

// The workstation's process-wide state that the start-up sets up: config.ini, the sort groups of
// the occupancy chart and the settings read from config.ini. Code below the main window receives
// what it needs of them as parameters.

// data/config.ini below the program folder.
QString configIniPath();
// config.ini holds passwords: a new file is readable by its owner only.
std::unique_ptr<IniFile> openConfigIni();

// Open from the start of the start-up until the main window closes.
extern std::unique_ptr<IniFile> ConfigIni;
extern TAppSortGroups AppSortGroups;
extern WorkstationSettings AppSettings;
