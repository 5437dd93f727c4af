// The load of the visible bookings: one statement per full redraw, each booking entered into the
// cells of its row from its first to its last visible day.
#include "chart/BelegungsPlanModel.h"

#include "chart/BookingHint.h"
#include "chart/BookingLoad.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "platform/CivilTime.h"
#include "platform/NumberFormat.h"
#include "platform/StrToInt.h"

#include <QHash>

void BelegungsPlanModel::setDatabase(KxSQL *sql, const DBAdapter *dictionary)
{
    m_sql = sql;
    m_dictionary = dictionary;
    setRedrawFull(true);
}

void BelegungsPlanModel::updateBelegungsPlan(const std::function<void(const Grid_t &)> &drawCell)
{
    // The shown objects first: their ids select the bookings and payments.
    loadVisibleObjects();
    loadBookings(drawCell);
    if (m_paymentsReadable)
        loadPayments();
    m_locks = readLocks();
}

QList<qint64> BelegungsPlanModel::visibleObjectIds() const
{
    QList<qint64> ids;
    for (const auto &object : m_visibleObjects)
        ids << object.first;
    return ids;
}

// The guest whose payments the sum holds: a booking's own payments count for the guest they name,
// an invoiced booking's for its guest, as its invoice counts them whoever paid.
int BelegungsPlanModel::paidGuest(int bookingId, int payingGuest) const
{
    const auto booking = m_bookingDates.find(bookingId);
    if (booking == m_bookingDates.end() || booking->second.invoiceId <= 0)
        return payingGuest;
    return BookingHint::guestIdOf(booking->second.guestData);
}

void BelegungsPlanModel::setPaymentsReadable(bool readable)
{
    m_paymentsReadable = readable;
    if (readable)
        loadPayments();
    else
        m_payments.clear();
    // The hint shown is made anew at the pointer's next move, with the payments or without.
    m_state.lastHintBookingId = -1;
}

// Sums in single precision, rounded after every addition in payment order, as the hint shows them.
void BelegungsPlanModel::loadPayments()
{
    m_payments.clear();
    if (!m_sql || !m_dictionary || m_dates.getCount() == 0)
        return;
    const int64_t first = civilDayStart(*m_dates.getItem(0));
    const int64_t last = civilDayStart(*m_dates.getItem(m_dates.getCount() - 1));
    const QString condition = BookingLoad::paymentsCondition(*m_sql, *m_dictionary, visibleObjectIds(), first, last);
    if (condition.isEmpty() ||
        !m_sql->Select(m_dictionary->getTableName(DBTables::PA), BookingLoad::paymentFields(*m_dictionary), condition))
        return;
    KxDataSet &rows = m_sql->getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        const int booking = SafeStrToInt(rows.field(0).asString(), -1);
        const std::pair<int, int> key{booking, paidGuest(booking, SafeStrToInt(rows.field(1).asString(), -1))};
        const float amount = static_cast<float>(NumberFormat::parseTolerant(rows.field(2).asString()).value_or(0.0));
        float &sum = m_payments[key];
        sum = sum + amount;
    }
}

void BelegungsPlanModel::loadBookings(const std::function<void(const Grid_t &)> &drawCell)
{
    m_bookingDates.clear();
    if (!m_sql || !m_dictionary || m_dates.getCount() == 0)
        return;
    const int64_t first = civilDayStart(*m_dates.getItem(0));
    const int64_t last = civilDayStart(*m_dates.getItem(m_dates.getCount() - 1));
    const QString condition = BookingLoad::condition(*m_sql, *m_dictionary, visibleObjectIds(), first, last);
    if (condition.isEmpty())
        return;
    const InlineTexts fields = BookingLoad::fieldList(m_sql->dialect(), *m_dictionary);
    if (!fields.select(*m_sql, m_dictionary->getTableName(DBTables::AS), condition))
        return;
    // The rows by name, the first where a name stands twice, as resolveYIdxByAppName finds them:
    // looked up once per booking instead of searched through every shown name.
    QHash<QString, int> rowOf;
    for (int r = m_appartements.getCount() - 1; r >= 0; --r)
        rowOf.insert(*m_appartements.getItem(r), r);
    KxDataSet &rows = m_sql->getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        sBookingDates_t record = BookingLoad::readRow(*m_sql);
        const int id = record.id;
        const int row = rowOf.value(record.appName, -1);
        enterBooking(m_bookingDates[id] = std::move(record), row, drawCell);
    }
}

// Fills the booking's cells from its first visible day on. A stay that ends on the day it starts
// covers that day only.
void BelegungsPlanModel::enterBooking(sBookingDates_t &booking, int row,
                                      const std::function<void(const Grid_t &)> &drawCell)
{
    if (row < 0)
        return;
    const int start = std::max(0, resolveXIdxByUnixTime(booking.startDate));
    const int picture = BookingLoad::pictureIndexOfType(booking.type);
    for (int column = start; column < m_columnCount; ++column) {
        Grid_t &cell = m_grid[static_cast<size_t>(column)][static_cast<size_t>(row)];
        if (picture >= 0) {
            (cell.firstImage == CellImage::NoImage ? cell.firstImage : cell.secondImage) = static_cast<int8_t>(picture);
            booking.typeText = BookingLoad::typeTextOf(booking.type);
        }
        const int64_t midnight = civilDayStart(*m_dates.getItem(column));
        bool lastCell = booking.endDate == midnight;
        if (booking.startDate == midnight)
            cell.arrival = 1;
        else if (lastCell)
            cell.departure = 1;
        (cell.firstBookingId == -1 ? cell.firstBookingId : cell.secondBookingId) = booking.id;
        drawCell(cell);
        if (lastCell)
            return;
    }
}
