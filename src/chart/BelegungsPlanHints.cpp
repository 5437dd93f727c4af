// The hints under the pointer, built from what the last load read: no statement runs here, but
// for the day price, which is asked only when a new range was released without a booking.
#include "chart/BelegungsPlanModel.h"

#include "app/AppGlobals.h"
#include "app/WorkstationSettings.h"
#include "chart/IChartDialogFactory.h"
#include "chart/IChartHost.h"
#include "chart/WholeNumber.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "platform/CivilTime.h"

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
    m_priceHintY.reset();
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

void BelegungsPlanModel::showBookingHint(int x, int y, bool withPrice)
{
    const Grid_t *cell = resolveGridRectByRect(x, y);
    int booking = -1;
    int kind = -1;
    if (cell) {
        booking = cell->departure ? cell->secondBookingId : cell->firstBookingId;
        kind = cell->departure ? cell->secondImage : cell->firstImage;
    }
    if (booking != -1) {
        if (booking == m_state.lastHintBookingId)
            return;
        setHint(bookingHintText(booking, kind));
        m_state.lastHintBookingId = booking;
        m_priceHintY.reset();
        return;
    }
    if (m_priceHintY == y)
        return;
    m_state.lastHintBookingId = -1;
    if (withPrice && cell) {
        setHint(dayPriceText(*cell));
        m_priceHintY = y;
    } else {
        setHint(QString());
        m_priceHintY.reset();
    }
}

QString BelegungsPlanModel::bookingHintText(int bookingId, int kind) const
{
    const auto record = m_bookingDates.find(bookingId);
    if (record == m_bookingDates.end())
        return {};
    BookingHintValues values;
    const int guest = BookingHint::guestIdOf(record->second.guestData);
    values.paymentsRead = m_paymentsReadable;
    if (const auto paid = m_payments.find({bookingId, guest}); guest > 0 && paid != m_payments.end())
        values.paid = paid->second;
    values.firstPayment = m_firstPayment ? m_firstPayment() : globalFirstPayment();
    return BookingHint::text(record->second, kind, m_settings.bookingHintItems, values);
}

// The standard price class's id: the first field of a standard record ("1" in the third field)
// when it is a whole number; when it holds a name, as the rental-object editor writes it, the id
// of the price class of the last standard record's name. -1 without one.
int BelegungsPlanModel::standardPriceClass(const QString &appName)
{
    const auto stored = m_objectPriceClasses.find(appName);
    if (stored == m_objectPriceClasses.end())
        return -1;
    TMiniDB classes;
    classes.WriteRawText(stored->second);
    const auto isStandard = [](const QStringList &record) { return record.value(2) == QLatin1String("1"); };
    int id = -1;
    for (qsizetype r = 0; r < classes.GetRecordCount(); ++r) {
        const QStringList record = classes.GetRecordText(r);
        if (!isStandard(record))
            continue;
        if (const std::optional<qint64> number = wholeNumberOf(record.value(0))) {
            id = static_cast<int>(*number);
            continue;
        }
        QString name;
        for (qsizetype s = 0; s < classes.GetRecordCount(); ++s) {
            const QStringList candidate = classes.GetRecordText(s);
            if (isStandard(candidate))
                name = candidate.value(0);
        }
        return priceClassIdByName(name, id);
    }
    return id;
}

// The ID of the last price class of that name (unreadable: 0); fallback when there is none.
int BelegungsPlanModel::priceClassIdByName(const QString &name, int fallback)
{
    if (!m_sql || !m_dictionary)
        return fallback;
    const QString condition = QStringLiteral("WHERE ") +
                              m_dictionary->getFieldName(DBTables::PC, QStringLiteral("NAME")) +
                              QStringLiteral(" = '") + m_sql->addSlashes(name) + QLatin1Char('\'');
    if (!m_sql->Select(m_dictionary->getTableName(DBTables::PC), QStringLiteral("*"), condition))
        return fallback;
    const QString idColumn = m_dictionary->getFieldName(DBTables::PC, QStringLiteral("ID"));
    int id = fallback;
    KxDataSet &rows = m_sql->getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        id = static_cast<int>(wholeNumberOf(rows.fieldByName(idColumn).asString()).value_or(0));
    return id;
}

// The price of the cell's day in the row's standard price class, as the price engine gives it
// for a stay of that one day; empty without a price class or a price engine.
QString BelegungsPlanModel::dayPriceText(const Grid_t &cell)
{
    const int64_t *day = m_dates.getItem(cell.column);
    const QString *name = m_appartements.getItem(cell.row);
    if (!m_dialogs || !day || !name)
        return {};
    const int64_t start = civilDayStart(*day);
    std::map<QString, QString> fields{{QStringLiteral("START_DATE"), QString::number(start)},
                                      {QStringLiteral("END_DATE"), QString::number(start + 86400)},
                                      {QStringLiteral("PRICECLASS"), QString::number(standardPriceClass(*name))},
                                      {QStringLiteral("PERSONS"), QString()}};
    m_dialogs->calcPriceClass(fields);
    TMiniDB seasons;
    seasons.WriteRawText(fields[QStringLiteral("PRICECLASS_SAISONS")]);
    QString price = QStringLiteral("N/A");
    if (seasons.GetRecordCount() > 0) {
        const qsizetype field = seasons.GetFieldNamesText().indexOf(QStringLiteral("DAY_PRICE"));
        price = seasons.GetRecordText(0).value(field);
    }
    const QString type = fields[QStringLiteral("PRICECLASS_TYPE")];
    if (type == QLatin1String("0"))
        return QStringLiteral("TagesPreis ->(") + price + u')';
    if (type == QLatin1String("2"))
        return QStringLiteral("Tagespreis pro Person->(") + price + u')';
    if (type == QLatin1String("1"))
        return QStringLiteral("Pauschalpreis ->(") + price + u')';
    if (type == QLatin1String("3"))
        return QStringLiteral("Pauschalpreis pro Person->(") + price + u')';
    return {};
}
