#pragma once

#include "db/SearchIndexes.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>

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
    virtual void start(std::function<void(int number, int count)> beforeEach,
                       std::function<void(const Failures &)> finished) = 0;

    virtual int count() const = 0;
    // How many indexes have ended, built or refused, as this thread was told.
    virtual int ended() const = 0;
    // Whether the chart's load waits for the indexes it reads through: where they are built within
    // a second or so each, reading the tables whole meanwhile would take longer.
    virtual bool chartWaitsForItsIndexes() const = 0;

    // Waits until the first indexes have ended, this thread showing its windows meanwhile but
    // taking no input.
    virtual void waitForFirst(int indexes) = 0;
    // Runs the step in this thread once the first indexes have ended, or at once where they have.
    virtual void whenEnded(int indexes, std::function<void()> step) = 0;
};
