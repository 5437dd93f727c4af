#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class Clock;
class KxSQL;

// Cancels owner statements by their numbers: stamps a statement with the cancellation date, text
// and the numbers of its bookings, and releases the bookings so that they can be settled again.
// The statement's row stays with its amounts.
//
// A statement is cancelled once: the stamp only takes a statement not cancelled yet, so a second
// cancellation keeps the first stamp and its bookings. The stamp and the release are written
// together, under the one row rule: a statement found not cancelled that another workstation
// deletes or changes (cancels) before the stamp loses the race, and nothing is written. A range
// walks only the numbers that a statement or a booking carries.
class OwnerStatementCancellation {
public:
    struct Range {
        qint64 first = 0;
        qint64 last = 0;
        bool operator==(const Range &) const = default;
    };
    // Failed: the transaction could not be kept (reported by the connection). DeletedElsewhere
    // and ChangedElsewhere: the race lost, untold.
    enum class Outcome { Stamped, AlreadyCancelled, NoStatement, DeletedElsewhere, ChangedElsewhere, Failed };
    struct DocumentTemplate {
        QString path;
        int copies = 0;
    };

    OwnerStatementCancellation(KxSQL &sql, const Clock &clock);

    // The ranges the user typed: numbers and ranges "a-b" separated by commas; a piece that is no
    // number gives its first number -1.
    static QList<Range> ranges(const QString &input);

    // The numbers of the range that a statement or a booking carries, in ascending order; none
    // when the range starts below 1.
    QList<qint64> numbersCarried(const Range &range);
    // Cancels the statement with the text and releases the bookings that carry its number.
    Outcome cancel(qint64 number, const QString &text);
    // The first template of the type; copies that are no number count as 0.
    DocumentTemplate documentTemplate(const QString &type);

private:
    Outcome stamp(qint64 number, const QString &text, const QString &bookings);
    QString bookingsOf(qint64 number);
    void releaseBookings(qint64 number);
    void collect(const QString &table, const QString &column, const Range &range, QList<qint64> &numbers);

    KxSQL &m_sql;
    const Clock &m_clock;
};
