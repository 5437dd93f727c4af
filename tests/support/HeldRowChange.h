#pragma once

#include "support/TestDatabase.h"

#include <QString>
#include <QThread>
#include <chrono>

// Another workstation: a connection of the test database in a thread of its own that changes a row
// without committing, holds the change for the given time and then ends its transaction, committed
// or rolled back. The object's making returns once the row is held.
class HeldRowChange {
public:
    enum class End { Commit, Rollback };

    HeldRowChange(const TestDatabase &database, const QString &update, std::chrono::milliseconds hold, End end);
    // Waits for the transaction's end.
    ~HeldRowChange();
    HeldRowChange(const HeldRowChange &) = delete;
    HeldRowChange &operator=(const HeldRowChange &) = delete;

    // The database's message when the update failed; empty when the row was held.
    QString error() const { return m_error; }

private:
    QString m_error;
    QThread *m_thread = nullptr;
};
