/*
 * Builds and runs the statement that lists guests for picking, and writes a picked guest into a
 * booking. The search, the sort direction and the ordered column are kept between calls; each load
 * joins them into the text after the table name, so they have to be set before it. The logical
 * keys are turned into real column names through the dictionary. The assignment does not depend on
 * that kept search state, but it runs its own query on the same connection.
 */
#include "masterdata/GuestPickerList.h"

#include "app/AppGlobals.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/RecordUpdate.h"
#include "masterdata/SearchListRows.h"
#include "platform/StrToInt.h"

namespace {

const QStringList ListedKeys = {QStringLiteral("NAME"),     QStringLiteral("TYPE"),         QStringLiteral("FIRSTNAME"),
                                QStringLiteral("ZIP_CODE"), QStringLiteral("CITY"),         QStringLiteral("ID"),
                                QStringLiteral("STREET"),   QStringLiteral("STREET_NUMBER")};
// Keys of the "In:" items from item 2 on; items 0 and 1 search NAME.
const QStringList MethodKeys = {QStringLiteral("FIRSTNAME"), QStringLiteral("ZIP_CODE"), QStringLiteral("CITY"),
                                QStringLiteral("STREET"), QStringLiteral("ID")};
const QString FellowTraveller = QStringLiteral("1");

} // namespace

GuestPickerList::GuestPickerList(KxSQL &sql, const DBAdapter &dictionary) : m_sql(sql), m_dictionary(dictionary)
{
    // The field list is built once here; load() reads the cells back by column name, so the order
    // of ListedKeys does not matter to it.
    QStringList fields;
    for (const QString &key : ListedKeys)
        fields << column(key);
    m_fieldList = fields.join(u',');
}

QString GuestPickerList::column(const QString &key) const
{
    return m_dictionary.getFieldName(DBTables::CU, key);
}

QString GuestPickerList::methodColumn(int methodIndex) const
{
    // Item 2 gives index 0, FIRSTNAME, and item 6 gives index 4, ID. Items 0 and 1, a missing
    // selection of -1 and anything past 6 fall outside the list and end at NAME.
    const int index = methodIndex - 2;
    return column(index >= 0 && index < MethodKeys.size() ? MethodKeys.at(index) : QStringLiteral("NAME"));
}

void GuestPickerList::search(int methodIndex, const QString &text, SearchMatch match)
{
    // The searched column also becomes the order column, and it stays so after clearSearch(),
    // which empties just the condition.
    m_searchField = methodColumn(methodIndex);
    m_whereClause = typedSearchCondition(m_sql.dialect(), m_searchField, text, match);
}

void GuestPickerList::setDescending(bool descending)
{
    m_sortOrder = descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
}

QString GuestPickerList::condition(bool showFellowTravellers)
{
    const QString table = m_dictionary.getTableName(DBTables::CU);
    // Before the first search there is no order column yet. The name is stored, not just used, so
    // searchField() reports it from then on.
    if (m_searchField.isEmpty())
        m_searchField = table + u'.' + column(QStringLiteral("NAME"));
    QString fellowTravellers;
    // The filter has to open the WHERE clause itself when there is no search; otherwise it
    // continues the clause that the search text has begun.
    if (!showFellowTravellers)
        fellowTravellers = (m_whereClause.isEmpty() ? QStringLiteral("WHERE ") : QStringLiteral(" AND ")) + table +
                           u'.' + column(QStringLiteral("TYPE")) + QStringLiteral(" != '1'");
    return m_whereClause + fellowTravellers + QStringLiteral(" ORDER BY ") + m_searchField + u' ' + m_sortOrder;
}

QList<GuestPickerRow> GuestPickerList::load(bool showFellowTravellers)
{
    const QString where = condition(showFellowTravellers);
    QList<GuestPickerRow> rows;
    // A failed statement gives an empty list, which the caller cannot tell from a search without
    // hits.
    if (!m_sql.Select(m_dictionary.getTableName(DBTables::CU), m_fieldList, where))
        return rows;
    // The positions 0 to 7 read in the loop follow this list, so a change of order here has to be
    // made there too.
    const QStringList columns = {column(QStringLiteral("TYPE")),          column(QStringLiteral("NAME")),
                                 column(QStringLiteral("FIRSTNAME")),     column(QStringLiteral("ZIP_CODE")),
                                 column(QStringLiteral("CITY")),          column(QStringLiteral("STREET")),
                                 column(QStringLiteral("STREET_NUMBER")), column(QStringLiteral("ID"))};
    for (const QStringList &values : searchListRows(m_sql, columns)) {
        const QString kind = values.at(0) == FellowTraveller ? QStringLiteral(" M ") : QStringLiteral(" G ");
        // Eight columns become seven cells, because street and number share one. The blank between
        // them is added even when the number is empty.
        rows << GuestPickerRow{kind,         values.at(1), values.at(2),
                               values.at(3), values.at(4), values.at(5) + u' ' + values.at(6),
                               values.at(7)};
    }
    return rows;
}

GuestPickerList::Assignment GuestPickerList::assignGuestToBooking(int bookingId, const QString &guestNumber,
                                                                  QString &passengers, TAppGlobals &globals)
{
    // -1 stands for unreadable text, so a typed "-1" is refused as well.
    constexpr int NoGuest = -1;
    const int guest = SafeStrToInt(guestNumber, NoGuest);
    if (bookingId == -1 || bookingId == 0 || guestNumber.trimmed().isEmpty() || guest == NoGuest)
        return Assignment::Refused;
    const QString passengersColumn = column(QStringLiteral("PASSENGERS"));
    // The fellow travellers are read before the update is built, since they are one of the values
    // it writes. Without a row the caller's text goes into the booking instead.
    if (m_sql.Select(m_dictionary.getTableName(DBTables::CU), passengersColumn,
                     QStringLiteral("WHERE ") + column(QStringLiteral("ID")) + QStringLiteral(" = ") +
                         QString::number(guest)) &&
        m_sql.isDataAvailable())
        passengers = m_sql.getDataSet().fieldByName(passengersColumn).asString();

    const int update = m_sql.CreateUpdateQuery();
    m_sql.AddToUpdateQuery(update, m_dictionary.getFieldName(DBTables::AS, QStringLiteral("CUSTOMER")),
                           QString::number(guest));
    m_sql.AddToUpdateQuery(update, m_dictionary.getFieldName(DBTables::AS, QStringLiteral("GUEST_DATA")),
                           globals.getCustomerData(guest));
    m_sql.AddToUpdateQuery(update, m_dictionary.getFieldName(DBTables::AS, QStringLiteral("PASSENGERS")), passengers);
    // Set inside the callback to keep two failures apart: a statement that did not run, and one
    // that ran but for which updateRecord() still reports no success.
    bool ran = false;
    const bool written = updateRecord(m_sql, DBTables::AS, [&] {
        ran = m_sql.ExecuteUpdateQuery(update, m_dictionary.getTableName(DBTables::AS),
                                       QStringLiteral("WHERE ") +
                                           m_dictionary.getFieldName(DBTables::AS, QStringLiteral("ID")) +
                                           QStringLiteral(" = ") + QString::number(bookingId));
        return ran;
    });
    // The update query is released before the result is looked at, so success and failure both
    // give it back.
    m_sql.FreeUpdateQuery(update);
    if (written)
        return Assignment::Assigned;
    return ran ? Assignment::BookingGone : Assignment::Refused;
}
