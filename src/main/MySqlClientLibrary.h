#pragma once

// Whether connections to MySQL servers can be made: the client library of MariaDB or MySQL and
// the database driver built on it load. They stand in for the client libraries ("libmysql.dll",
// "libmysql41.dll" …) that the program once looked for in its own folder.
bool mySqlClientLibraryPresent();
