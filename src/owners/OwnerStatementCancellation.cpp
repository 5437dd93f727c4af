/*
 * Turns the numbers a user typed into the statement numbers that exist, and cancels one statement
 * at a time. The typed text becomes ranges, a range becomes the sorted numbers found on statements
 * or bookings, and the caller passes such a number to the cancellation. That step reads the old
 * stamp and the booking list first, then stamps the row and sets the bookings' statement number to
 * 0 in one write transaction. The list has to be read before the release, because afterwards no
 * booking carries the number any more.
 */
#include "owners/OwnerStatementCancellation.h"

#include "app/TextHelpers.h"
#include "billing/BillingTables.h"
#include "db/KxSqlConflictHold.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "db/RecordUpdate.h"
#include "platform/Clock.h"
#include "platform/StrToInt.h"

#include <algorithm>

using namespace DBTables;
using BillingTables::column;
using BillingTables::table;

namespace {

// NULL and 0 both mean not cancelled. This agrees with cancel(), where an empty date text converts
// to 0 as well.
QString notCancelled()
{
    return QStringLiteral("(%1 IS NULL OR %1=0)").arg(column(OI, "CANCEL_DATE"));
}

} // namespace

OwnerStatementCancellation::OwnerStatementCancellation(KxSQL &sql, const Clock &clock) : m_sql(sql), m_clock(clock) {}

QList<OwnerStatementCancellation::Range> OwnerStatementCancellation::ranges(const QString &input)
{
    // "5,8-10" gives {5,5} and {8,10}. Empty pieces, as in "5,,8", are skipped without an error.
    QList<Range> found;
    for (const QString &piece : SplitByChar(u',', input)) {
        if (piece.isEmpty())
            continue;
        const QStringList parts = SplitByChar(u'-', piece);
        const qint64 first = SafeStrToInt(parts.value(0), -1);
        // A piece without a dash is a range of one number. An end that is no number becomes -1,
        // which lies below any valid start, so numbersCarried() returns nothing for it.
        const qint64 last = parts.size() == 2 ? SafeStrToInt(parts[1], -1) : first;
        found << Range{first, last};
    }
    return found;
}

void OwnerStatementCancellation::collect(const QString &tableName, const QString &idColumn, const Range &range,
                                         QList<qint64> &numbers)
{
    // Both bounds are inclusive. The grouping returns a number once per table, however many
    // bookings share it.
    const QString where =
        QStringLiteral("WHERE %1>=%2 AND %1<=%3 GROUP BY %1").arg(idColumn).arg(range.first).arg(range.last);
    if (!m_sql.Select(tableName, idColumn, where))
        return;
    KxDataSet &rows = m_sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        const qint64 number = rows.fieldByName(idColumn).asString().toLongLong();
        // The second table can bring numbers the first one already gave, so the list is checked
        // before appending.
        if (number >= 1 && !numbers.contains(number))
            numbers << number;
    }
}

// Bookings are searched besides the statements because a booking can carry a number whose
// statement row is gone. With statements 3 and 5 and bookings on 5 and 6, the range 3-6 gives 3,
// 5, 6.
QList<qint64> OwnerStatementCancellation::numbersCarried(const Range &range)
{
    QList<qint64> numbers;
    // The walk starts at the first number and stops at once below 1.
    if (range.first < 1 || range.first > range.last)
        return numbers;
    collect(table(OI), column(OI, "ID"), range, numbers);
    collect(table(AS), column(AS, "OWNER_INVOICE_ID"), range, numbers);
    // The numbers found only on bookings were appended behind those of the statements, so the
    // order has to be restored.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QString OwnerStatementCancellation::bookingsOf(qint64 number)
{
    // The ids are joined in ascending order, such as "12;15;20". The text is empty when no booking
    // carries the number.
    QStringList ids;
    const QString where =
        QStringLiteral("WHERE %1=%2 ORDER BY %3").arg(column(AS, "OWNER_INVOICE_ID")).arg(number).arg(column(AS, "ID"));
    if (m_sql.Select(table(AS), column(AS, "ID"), where)) {
        KxDataSet &rows = m_sql.getDataSet();
        for (rows.first(); !rows.eof(); rows.next())
            ids << rows.fieldByName(column(AS, "ID")).asString();
    }
    return ids.join(u';');
}

void OwnerStatementCancellation::releaseBookings(qint64 number)
{
    m_sql.Update(table(AS), QStringList{QStringLiteral("N:") + column(AS, "OWNER_INVOICE_ID")},
                 QStringList{QStringLiteral("0")},
                 QStringLiteral("WHERE %1=%2").arg(column(AS, "OWNER_INVOICE_ID")).arg(number));
}

OwnerStatementCancellation::Outcome OwnerStatementCancellation::cancel(qint64 number, const QString &text)
{
    const QString statement = QStringLiteral("WHERE %1=%2").arg(column(OI, "ID")).arg(number);
    if (!m_sql.Select(table(OI), column(OI, "ID") + u',' + column(OI, "CANCEL_DATE"), statement) ||
        !m_sql.isDataAvailable()) {
        // No statement: the bookings that still carry the number are released all the same.
        releaseBookings(number);
        return Outcome::NoStatement;
    }
    // Taken out of the data set before bookingsOf() runs its own select on the same connection.
    const qint64 cancelledOn = m_sql.getDataSet().fieldByName(column(OI, "CANCEL_DATE")).asString().toLongLong();
    const QString bookings = bookingsOf(number);
    KxSqlTransaction transaction(m_sql, TransactionMode::Write);
    if (!transaction.isActive())
        return Outcome::Failed;
    // A statement cancelled before keeps its stamp; one read as not cancelled must take it.
    if (cancelledOn == 0) {
        // Returning here skips the release and the commit, so the bookings keep their number when
        // the stamp was not written.
        if (const Outcome stamped = stamp(number, text, bookings); stamped != Outcome::Stamped)
            return stamped;
    }
    // Runs for a statement cancelled earlier too, which frees bookings that still carry its number
    // while the old stamp and text stay.
    releaseBookings(number);
    if (!transaction.commit())
        return Outcome::Failed;
    return cancelledOn == 0 ? Outcome::Stamped : Outcome::AlreadyCancelled;
}

OwnerStatementCancellation::Outcome OwnerStatementCancellation::stamp(qint64 number, const QString &text,
                                                                      const QString &bookings)
{
    // The condition repeats the test for not cancelled inside the update itself. A cancellation
    // made elsewhere since cancel() read the row therefore leaves no row to match, and its stamp
    // is not overwritten.
    const auto update = [&] {
        return m_sql.Update(table(OI),
                            QStringList{QStringLiteral("N:") + column(OI, "CANCEL_DATE"), column(OI, "CANCEL_TEXT"),
                                        column(OI, "CANCEL_BOOKINGS")},
                            QStringList{QString::number(m_clock.civilSeconds()), text, bookings},
                            QStringLiteral("WHERE %1=%2 AND ").arg(column(OI, "ID")).arg(number) + notCancelled());
    };
    // Firebird's update conflict is another workstation's change, as a row no longer as read is.
    KxSqlConflictHold changedElsewhere(m_sql);
    switch (checkLoadedRecordWrite(m_sql, OI, number, update)) {
    case RecordWrite::Written:
        return Outcome::Stamped;
    case RecordWrite::DeletedElsewhere:
        return Outcome::DeletedElsewhere;
    case RecordWrite::ChangedElsewhere:
        return Outcome::ChangedElsewhere;
    // A refused write is not final yet: below, an update conflict is told apart from a real
    // failure, and only the latter is passed on to the hold.
    case RecordWrite::Refused:
        break;
    }
    if (m_sql.lastFailureWasUpdateConflict())
        return Outcome::ChangedElsewhere;
    changedElsewhere.failed();
    return Outcome::Failed;
}

OwnerStatementCancellation::DocumentTemplate OwnerStatementCancellation::documentTemplate(const QString &type)
{
    // Stays at an empty path and 0 copies when the select fails or no row has the type.
    DocumentTemplate found;
    if (!m_sql.Select(table(DC), QStringLiteral("*"),
                      QStringLiteral("WHERE %1=%2").arg(column(DC, "TYPE"), m_sql.quotedValue(type))))
        return found;
    KxDataSet &rows = m_sql.getDataSet();
    rows.first();
    if (rows.eof())
        return found;
    found.path = rows.fieldByName(column(DC, "PATH")).asString();
    found.copies = SafeStrToInt(rows.fieldByName(column(DC, "COPYS")).asString(), 0);
    return found;
}
