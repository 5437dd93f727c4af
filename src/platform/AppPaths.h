#pragma once

#include <QString>

// Where the program's files live. The program folder is the executable's folder, or the folder
// named by BRELVO_HOME; below it lie data/, Connections/ and tmp/. Stored Windows paths
// ("Data\sortierung.ini") are mapped onto it with "/" and resolved against what exists,
// component by component and regardless of case; a file that does not exist yet keeps the
// spelling it was asked for.
class AppPaths {
public:
    static QString programFolder();
    static QString dataFolder();
    static QString connectionsFolder();
    static QString tmpFolder();
    // Where the shipped document templates lie and where a file dialog for a template opens.
    static QString templatesFolder();
    // Where a file dialog for an export target opens when no target was chosen before.
    static QString exportFolder();

    // A path below the program folder ("data\config.ini", "Connections/MySQL.con").
    static QString inProgramFolder(const QString &relativePath);
    // An absolute or relative path resolved against the existing files, case-insensitively.
    static QString resolve(const QString &path);

    // Tests give every case a folder of its own; an empty text restores the default.
    static void setProgramFolder(const QString &folder);
};
