#pragma once

#include "db/SessionKeeper.h"

#include <QString>

struct sqlite3;

// The session's keeper in an SQLite file. The file has one writer at a time, and a statement of the
// window's thread holds it for every other connection, this keeper's and other workstations' alike:
// none of them writes the session rows meanwhile. The keeper writes in the gaps of the window's
// work, and never waits for the file: it takes it only whole and at once, so it never holds a
// write's lock the window's transaction could wait for, and tries again moments later.
class SqliteSessionKeeper final : public SessionKeeper {
public:
    explicit SqliteSessionKeeper(QString databaseFile);
    ~SqliteSessionKeeper() override;
    SqliteSessionKeeper(const SqliteSessionKeeper &) = delete;
    SqliteSessionKeeper &operator=(const SqliteSessionKeeper &) = delete;

private:
    bool write(const SessionRefresh &refresh) override;
    void close() override;
    // Whether the statement ran.
    bool run(const QString &statement);

    const QString m_databaseFile;
    // The keeper's thread alone; opened at its first write.
    sqlite3 *m_connection = nullptr;
};
