#pragma once

#include "net/PeriodLock.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class DBAdapter;
class KxSQL;
class NetControl;

// Stores a new row of the bookings table for one period of one rental object so that no night is
// sold twice between instances: it holds the period lock (the one its opener handed over, or one
// it takes itself), checks under it that no stored row of the object overlaps the period, draws
// the row's number from the counter "AS" and inserts the row in one committed transaction on the
// main connection, together with whatever completes the row. A lock it took is given back on every
// way out, after the commit; a handed-over lock stays.
class PeriodClaim {
public:
    enum class Outcome {
        Stored,
        // Another lock collides with the period (an own one included).
        Locked,
        // A stored row of the rental object overlaps the period.
        Taken,
        // The counter gave no number.
        NoNumber,
        // The insert failed and was rolled back; its number stays unused.
        NotStored,
    };

    // Dictionary keys of the bookings table with their values; a key marked "N:" takes a number,
    // written bare, every other value is quoted and escaped.
    using Columns = QList<std::pair<QString, QString>>;
    // Completes the inserted row of that id inside the insert's transaction; a statement of it that
    // fails rolls the whole row back.
    using Completion = std::function<void(int id)>;

    PeriodClaim(KxSQL &sql, const DBAdapter &dictionary, NetControl &net);

    // The lock the opener holds and hands over; it counts for exactly this period.
    void setOpenerLock(std::optional<PeriodLock> lock) { m_openerLock = lock; }

    // Claims the period (start and end: civil seconds of the arrival and the departure day) and
    // stores the row: ID first, then the columns, then the completion. The number is set only when
    // the row was stored.
    Outcome store(const PeriodLock &period, const Columns &columns, const Completion &complete = {});
    int storedId() const { return m_storedId; }

private:
    Outcome storeUnderLock(const PeriodLock &period, const Columns &columns, const Completion &complete);
    bool insert(int id, const Columns &columns, const Completion &complete);

    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
    NetControl &m_net;
    std::optional<PeriodLock> m_openerLock;
    int m_storedId = 0;
};
