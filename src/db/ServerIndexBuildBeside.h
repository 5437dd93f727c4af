#pragma once

#include "db/IndexBuildBeside.h"
#include "db/StatementInterrupter.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// Builds a server database's missing indexes on a connection of its own, one after the other,
// beside the user's work: the server builds each in place while the program's other connections
// read the table (and write it, where the engine allows; Firebird holds the writes until that
// index is committed). The chart therefore waits for none: on a large agency under load an index
// takes many seconds, far longer than the chart's reads without it. Each index has the long work's
// limit for its answers. Destroying the build stops its work in hand from another connection; the
// server then leaves the table as it was before that statement. A server that does not stop it
// within seconds is left to end it: the build's connection is cut, and the destruction ends.
class ServerIndexBuildBeside : public IndexBuildBeside {
public:
    // The build's connection and the one that stops it are made as copies of the program's.
    ServerIndexBuildBeside(const KxSQL &sql, QList<SearchIndexes::Index> indexes, QObject *parent = nullptr);
    ~ServerIndexBuildBeside() override;
    ServerIndexBuildBeside(const ServerIndexBuildBeside &) = delete;
    ServerIndexBuildBeside &operator=(const ServerIndexBuildBeside &) = delete;

    int count() const override { return static_cast<int>(m_indexes.size()); }
    bool chartWaitsForItsIndexes() const override { return false; }
    bool holdsOtherWorkstationsWrites() const override { return m_holdsWrites; }

    // Tests: a pause before each index, which a stop cuts short, so that a build on a small
    // database lasts as one on a large agency does.
    static void setPauseBeforeEach(std::chrono::milliseconds pause);
    // Tests: before each index, the build's connection holds every row of the index's table
    // changed in a transaction of its own for the given time, as an engine that holds the table's
    // writes while it builds holds them for a large table's index; a stop cuts it short.
    static void setHoldTableBeforeEach(std::chrono::milliseconds hold);
    // Tests: how long an index waits for other transactions on its table, so that a test can act
    // on the build while it waits.
    static void setHeldLimit(std::chrono::milliseconds limit);

private:
    void build() override;
    void buildAll(Failures &failures);
    // The build's own settings of its connection; a refused one is told with the indexes'.
    void setUpSession(Failures &failures);
    // The index built, unless another workstation holds its table back: then it, and each later
    // index of a table held so (heldTables), is left to the next start, since each would wait for
    // the hold as long again and, on MariaDB, hold every read of the table behind it meanwhile.
    Failures buildUnlessHeld(const SearchIndexes::Index &index, QStringList &heldTables);
    void keepConnectionId();
    void pauseBeforeEach() const;
    void holdTableBeforeEach(const SearchIndexes::Index &index);
    // Whether the other connections' transactions that wrote rows of the table when asked have
    // ended within the held limit; an index would wait for them, holding every other write to it.
    bool otherWritesEnded(const QString &table);
    QStringList openWrites(const QString &table);
    void stop();
    // Interrupts the build's statements until it goes; none before the build has a connection.
    std::optional<StatementInterrupter> interrupterOfTheBuild();
    // Cuts the build's connection on the client's side.
    void cutBuildConnection();

    const QList<SearchIndexes::Index> m_indexes;
    const bool m_holdsWrites;

    // The build's thread alone, once started, but for a cut under the mutex:
    std::unique_ptr<KxSQL> m_building;

    // Shared with the build's thread:
    std::mutex m_idMutex;
    QString m_connectionId;
    std::atomic<bool> m_stopping = false;
    std::atomic<bool> m_threadDone = false;

    // This object's thread alone: what the interrupting connection is made from.
    const std::unique_ptr<KxSQL> m_interrupting;
};
