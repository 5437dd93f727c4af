/*
 * Defines the process-wide objects; ConfigIni stays null until assigned, and openConfigIni only
 * hands a new IniFile to its caller.
 */
#include "app/Globalvars.h"

#include "platform/AppPaths.h"

std::unique_ptr<IniFile> ConfigIni;
TAppSortGroups AppSortGroups;
WorkstationSettings AppSettings;

QString configIniPath()
{
    return AppPaths::inProgramFolder(QStringLiteral("data/config.ini"));
}

std::unique_ptr<IniFile> openConfigIni()
{
    return std::make_unique<IniFile>(configIniPath(), IniFile::Access::Private);
}
