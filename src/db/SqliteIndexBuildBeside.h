#pragma once

#include "db/IndexBuildBeside.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

struct sqlite3;

// Builds indexes of an SQLite database file on a connection and in a thread of their own, one
// index per transaction, while the program goes on: on a large agency each index reads the whole
// table for about a second, and the whole step would keep the first start after an upgrade waiting
// for many. Meanwhile another connection's write waits for the index in hand only, and every read
// goes on. The workstation's session row, which no other connection can write meanwhile, is
// refreshed by the build with each index. What it is told comes in the thread of the object that
// made it, each in turn.
// Destroying it interrupts the index in hand and waits for the thread: the database then lacks that
// index and those after it, as before, and the next start builds them.
class SqliteIndexBuildBeside : public IndexBuildBeside {
public:
    // The statements set up the build's connection before the first index (its cache, its mapping).
    SqliteIndexBuildBeside(QString databaseFile, QList<SearchIndexes::Index> indexes, QStringList sessionStatements,
                           std::chrono::milliseconds busyWait, QObject *parent = nullptr);
    ~SqliteIndexBuildBeside() override;
    SqliteIndexBuildBeside(const SqliteIndexBuildBeside &) = delete;
    SqliteIndexBuildBeside &operator=(const SqliteIndexBuildBeside &) = delete;

    // How long each index's transaction is held after its statements, before its commit; tests
    // make a long build with it.
    static void setHoldBeforeCommit(std::chrono::milliseconds hold);
    // How long the build waits before each index, the file free meanwhile; with a hold before each
    // commit, tests make a build of many indexes between which other workstations write.
    static void setPauseBeforeEach(std::chrono::milliseconds pause);

    // The settings the build's connection takes beyond the session statements it is given.
    static QStringList ownStatements();

    int count() const override { return static_cast<int>(m_indexes.size()); }
    bool chartWaitsForItsIndexes() const override { return true; }
    bool holdsOtherWorkstationsWrites() const override { return true; }
    bool holdsSessionWrites() const override { return true; }

private:
    void build() override;
    // Opens the build's connection; the reason where it could not.
    std::optional<QString> open();
    // Where the session maps the file: its pages in this process's page tables before the first
    // index reads them all.
    void mapWholeFile();
    void buildIndex(const SearchIndexes::Index &index);
    void holdUnlessStopping(std::chrono::milliseconds hold) const;
    // Runs the latest session refresh given, in the transaction in hand or on its own.
    void refreshSession();
    // The database's refusal of the statement, if it refused it.
    std::optional<KxSqlError> refusalOf(const QString &statement);
    void stop();

    const QString m_databaseFile;
    const QList<SearchIndexes::Index> m_indexes;
    const QStringList m_sessionStatements;
    const std::chrono::milliseconds m_busyWait;

    // The build's thread alone:
    Failures m_failures;

    // Shared with the build's thread:
    std::mutex m_connectionMutex;
    sqlite3 *m_connection = nullptr;
    std::atomic<bool> m_stopping = false;
    std::atomic<bool> m_threadDone = false;
};
