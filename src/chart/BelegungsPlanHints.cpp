// The hints under the pointer, built from what the last load read: no statement runs here.
#include "chart/BelegungsPlanModel.h"

#include "app/AppGlobals.h"
#include "app/WorkstationSettings.h"
#include "chart/IChartHost.h"

namespace {

FirstPaymentSetting globalFirstPayment()
{
    const TAppGlobals &globals = TAppGlobals::getInstance();
    return {globals.getFirstPaymentType(), globals.getFirstPaymentVal()};
}

} // namespace

void BelegungsPlanModel::setFirstPaymentSource(std::function<FirstPaymentSetting()> source)
{
    m_firstPayment = std::move(source);
}

void BelegungsPlanModel::setHint(const QString &text)
{
    if (m_host)
        m_host->setHintText(text);
}

void BelegungsPlanModel::showHolidayHint(int x, int)
{
    if (!m_settings.showHolidays)
        return;
    const Grid_t *cell = resolveGridRectByRect(x, geometry().getFullHeaderHeight() + m_cellRect.height() / 2);
    setHint(cell ? holidayName(cell->column) : QString());
    m_state.lastHintBookingId = -1;
}

void BelegungsPlanModel::showAppHint(int, int y)
{
    const QString name = resolveAppNameByYCoord(y);
    if (name == m_state.lastAppHintName)
        return;
    const auto object = m_objectHints.find(name);
    if (object == m_objectHints.end()) {
        setHint(QString());
        return;
    }
    setHint(object->second);
    m_state.lastAppHintName = name;
}

void BelegungsPlanModel::showBookingHint(int x, int y, bool)
{
    const Grid_t *cell = resolveGridRectByRect(x, y);
    int booking = -1;
    int kind = -1;
    if (cell) {
        booking = cell->departure ? cell->secondBookingId : cell->firstBookingId;
        kind = cell->departure ? cell->secondImage : cell->firstImage;
    }
    if (booking != -1 && booking != m_state.lastHintBookingId) {
        setHint(bookingHintText(booking, kind));
        m_state.lastHintBookingId = booking;
    } else if (booking == -1 && m_state.lastHintBookingId != -1) {
        // The day price needs the price engine, which this chart is not given yet: a free cell
        // empties the hint whether or not the price was asked for.
        setHint(QString());
        m_state.lastHintBookingId = -1;
    }
}

QString BelegungsPlanModel::bookingHintText(int bookingId, int kind) const
{
    const auto record = m_bookingDates.find(bookingId);
    if (record == m_bookingDates.end())
        return {};
    BookingHintValues values;
    const int guest = BookingHint::guestIdOf(record->second.guestData);
    if (const auto paid = m_payments.find({bookingId, guest}); guest > 0 && paid != m_payments.end())
        values.paid = paid->second;
    values.firstPayment = m_firstPayment ? m_firstPayment() : globalFirstPayment();
    return BookingHint::text(record->second, kind, m_settings.bookingHintItems, values);
}
