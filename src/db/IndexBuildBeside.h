#pragma once

#include "db/SearchIndexes.h"
#include "db/SessionRefresh.h"
#include "db/SharedLongWork.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class KxSQL;

// Builds missing indexes on a connection and in a thread of their own, one after the other, while
// the program goes on with its work. What it is told comes in the thread of the object that made
// it, each in turn. Destroying it interrupts the index in hand and waits for the thread: the
// database then lacks that index and those after it, and the next start builds them.
class IndexBuildBeside : public QObject {
public:
    using Failures = QList<SearchIndexes::Failure>;

    using QObject::QObject;

    // The build for the connection's engine, of the indexes in the order given.
    static std::unique_ptr<IndexBuildBeside> forConnection(KxSQL &sql, QList<SearchIndexes::Index> indexes);

    // Told before each index its number (from 1) and their count; told once all have ended, with
    // the statements the database refused (each ends its index; the build goes on with the next).
    void start(std::function<void(int number, int count)> beforeEach, std::function<void(const Failures &)> finished);

    virtual int count() const = 0;
    // How many indexes have ended, built or refused, as this thread was told.
    int ended() const { return m_ended; }
    // Whether the chart's load waits for the indexes it reads through: where they are built within
    // a second or so each, reading the tables whole meanwhile would take longer.
    virtual bool chartWaitsForItsIndexes() const = 0;

    // Whether the build holds the other workstations' writes while an index is built (to its
    // table, or to the whole file): its work is then marked for them as long work, from before its
    // first index until it has ended.
    virtual bool holdsOtherWorkstationsWrites() const = 0;
    // Whether the build holds every write of the database while an index is built, the session
    // rows' included (a database file): the workstation's session is then refreshed by the build.
    virtual bool holdsSessionWrites() const { return false; }
    // The workstation's session refresh, as of now, for a build that holds the session rows'
    // writes to run with each index; the latest given is run. Any thread.
    void keepSession(SessionRefresh refresh);

    // Waits until the first indexes have ended, this thread showing its windows meanwhile but
    // taking no input.
    void waitForFirst(int indexes);
    // Runs the step in this thread once the first indexes have ended, or at once where they have.
    void whenEnded(int indexes, std::function<void()> step);

protected:
    // The build itself, in its thread; it ends with tellFinished.
    virtual void build() = 0;
    // From the build's thread; each is told in this object's thread, in turn.
    void tellIndexStarting(int number);
    void tellIndexEnded();
    void tellFinished(const Failures &failures);
    // The latest session refresh given; empty before the first.
    SessionRefresh sessionRefresh() const;
    // Whether the build's thread was started and is not yet joined; the class that builds stops its
    // work before it joins the thread, in its own destructor.
    bool threadRunning() const { return m_thread.joinable(); }
    void joinThread() { m_thread.join(); }

private:
    struct Waiting {
        int indexes;
        std::function<void()> step;
    };

    std::thread m_thread;
    // This object's thread alone:
    std::function<void(int, int)> m_beforeEach;
    std::function<void(const Failures &)> m_finishedStep;
    int m_ended = 0;
    bool m_finished = false;
    QList<Waiting> m_waiting;
    std::optional<SharedLongWork::Running> m_othersWritesHeld;

    // Shared with the build's thread:
    mutable std::mutex m_sessionMutex;
    SessionRefresh m_sessionRefresh;
};
