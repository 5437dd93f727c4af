/*
 * Finds bookings whose release day has come, hands them to the document variables and deletes a
 * single one on request. The rows carry finished display texts; the id among them is the text
 * deleteReservation takes back. due and deleteReservation both get the present time from the
 * caller and compare it with FREEDATE, but the deletion also demands TYPE 2.
 */
#include "booking/ReleasedReservations.h"

#include "app/IDocumentService.h"
#include "booking/StoredDate.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"
#include "platform/StrToInt.h"

#include <QStringList>

const QString ReleasedReservations::Group = QStringLiteral("Freigegebene Reservierungen (0)");
const QString ReleasedReservations::DocumentType = QStringLiteral("S:Freigegebene Reservierungen");

namespace {

// Stored civil seconds as the short date; a text that is no whole number shows nothing.
QString dateText(const QString &seconds)
{
    // The check comes before the conversion, so an empty or damaged column leaves a gap in the
    // display and does not stop the list.
    const std::optional<int64_t> value = storedWholeNumber(seconds);
    return value ? shortDateText(civilDate(*value)) : QString();
}

} // namespace

ReleasedReservations::ReleasedReservations(KxSQL &sql, const DBAdapter &dictionary)
    : m_sql(sql), m_dictionary(dictionary)
{
}

// The bare column name, enough for statements on a single table.
QString ReleasedReservations::column(DBTable table, const char *key) const
{
    return m_dictionary.getFieldName(table, QString::fromLatin1(key));
}

// The name with its table in front, needed in the join: ID and NAME exist in more than one of the
// joined tables.
QString ReleasedReservations::qualified(DBTable table, const char *key) const
{
    return m_dictionary.getTableName(table) + QLatin1Char('.') + column(table, key);
}

QList<ReleasedReservations::Row> ReleasedReservations::due(int64_t now)
{
    using namespace DBTables;
    // Customers and rental objects both have a NAME, so the object's gets the alias "roname" and
    // is read by it below.
    const QStringList fields{qualified(AS, "START_DATE"),
                             qualified(AS, "END_DATE"),
                             qualified(AS, "FREEDATE"),
                             qualified(AS, "ID"),
                             qualified(CU, "NAME"),
                             qualified(CU, "FIRSTNAME"),
                             qualified(CU, "PHONE_PRIVATE_PREFIX"),
                             qualified(CU, "PHONE_PRIVATE"),
                             qualified(CU, "PHONE_BUSINESS_PREFIX"),
                             qualified(CU, "PHONE_BUSINESS"),
                             qualified(RO, "NAME") + QStringLiteral(" as roname")};
    const QString freeDate = qualified(AS, "FREEDATE");
    // The left joins keep a booking in the list even if its customer or rental object no longer
    // exists. FREEDATE 0 stands for no release day and is excluded, since it would otherwise be
    // below any present time. A day stored at 00:00:00 is due from its first second, because the
    // comparison includes equality. The oldest release day comes first.
    const QString condition =
        QStringLiteral("LEFT JOIN ") + m_dictionary.getTableName(CU) + QStringLiteral(" ON ") +
        qualified(AS, "CUSTOMER") + QStringLiteral(" = ") + qualified(CU, "ID") + QStringLiteral(" LEFT JOIN ") +
        m_dictionary.getTableName(RO) + QStringLiteral(" ON ") + qualified(AS, "RENTOBJECT") + QStringLiteral(" = ") +
        qualified(RO, "ID") + QStringLiteral(" WHERE ") + freeDate + QStringLiteral(" <= ") + QString::number(now) +
        QStringLiteral(" AND ") + freeDate + QStringLiteral(" <> 0 ORDER BY ") + column(AS, "FREEDATE");
    QList<Row> rows;
    // A failed query returns an empty list, which the caller cannot tell from nothing being due.
    if (!m_sql.Select(m_dictionary.getTableName(AS), fields.join(QLatin1Char(',')), condition))
        return rows;
    KxDataSet &result = m_sql.getDataSet();
    const auto text = [&](DBTable table, const char *key) {
        return result.fieldByName(m_dictionary.getFullFieldName(table, QString::fromLatin1(key))).asString();
    };
    for (result.first(); !result.eof(); result.next()) {
        Row row;
        // The separators are set regardless of content: a guest without a first name shows as
        // "Name, ", and a phone number without a prefix starts with " - ".
        row.guest = text(CU, "NAME") + QStringLiteral(", ") + text(CU, "FIRSTNAME");
        row.phonePrivate = text(CU, "PHONE_PRIVATE_PREFIX") + QStringLiteral(" - ") + text(CU, "PHONE_PRIVATE");
        row.phoneBusiness = text(CU, "PHONE_BUSINESS_PREFIX") + QStringLiteral(" - ") + text(CU, "PHONE_BUSINESS");
        row.freeDate = dateText(text(AS, "FREEDATE"));
        row.rentObject = result.fieldByName(QStringLiteral("roname")).asString();
        row.range = dateText(text(AS, "START_DATE")) + QStringLiteral(" - ") + dateText(text(AS, "END_DATE"));
        row.id = text(AS, "ID");
        rows.append(row);
    }
    return rows;
}

void ReleasedReservations::fillGroup(IDocumentService &variables, const QList<Row> &rows)
{
    // Emptied first, since the values below are added and a second run would otherwise append to
    // the first.
    variables.clearGroup(Group);
    variables.addValue(Group, QStringLiteral("SEARCH.TITLE"), QStringLiteral("Freigegebene Reservierungen"));
    variables.addValue(Group, QStringLiteral("SEARCH.TYPE"), DocumentType);
    // Empty texts are added as well, so all seven names receive the same number of values and the
    // nth value of each belongs to the nth row.
    for (const Row &row : rows) {
        variables.addValue(Group, QStringLiteral("SRES.GUEST"), row.guest);
        variables.addValue(Group, QStringLiteral("SRES.PHONE_PRIVATE"), row.phonePrivate);
        variables.addValue(Group, QStringLiteral("SRES.PHONE_BUSINESS"), row.phoneBusiness);
        variables.addValue(Group, QStringLiteral("SRES.FREEDATE"), row.freeDate);
        variables.addValue(Group, QStringLiteral("SRES.RENTOBJECT"), row.rentObject);
        variables.addValue(Group, QStringLiteral("SRES.RANGE"), row.range);
        variables.addValue(Group, QStringLiteral("SRES.ID"), row.id);
    }
}

RecordWrite ReleasedReservations::deleteReservation(const QString &id, int64_t now)
{
    // What enters the statement is the parsed number, not the text. Anything but a whole number is
    // refused before the database is asked.
    const std::optional<int64_t> bookingId = storedWholeNumber(id);
    if (!bookingId)
        return RecordWrite::Refused;
    const QString freeDate = column(DBTables::AS, "FREEDATE");
    // The conditions of the list are repeated because the row may have changed since it was shown:
    // if it became a booking or got a later release day, the statement matches nothing and the row
    // stays.
    const QString condition = QStringLiteral("WHERE ") + column(DBTables::AS, "ID") + QStringLiteral(" = ") +
                              QString::number(*bookingId) + QStringLiteral(" AND ") + column(DBTables::AS, "TYPE") +
                              QStringLiteral(" = '2' AND ") + freeDate + QStringLiteral(" <> 0 AND ") + freeDate +
                              QStringLiteral(" <= ") + QString::number(now);
    // The deletion is passed on as a function and runs when checkLoadedRecordWrite calls it, not
    // here.
    return checkLoadedRecordWrite(m_sql, DBTables::AS, *bookingId,
                                  [&] { return m_sql.Delete(m_dictionary.getTableName(DBTables::AS), condition); });
}

// An empty path means the query failed, no template has this type, or its PATH is empty. Of
// several templates the first returned one is taken.
QString ReleasedReservations::findDocumentTemplate(const QString &type, int &copies)
{
    if (!m_sql.Select(m_dictionary.getTableName(DBTables::DC), QStringLiteral("*"),
                      QStringLiteral("WHERE ") + column(DBTables::DC, "TYPE") + QStringLiteral(" = ") +
                          m_sql.quotedValue(type)) ||
        !m_sql.isDataAvailable())
        return {};
    KxDataSet &rows = m_sql.getDataSet();
    rows.first();
    const QString copiesText = rows.fieldByName(column(DBTables::DC, "COPYS")).asString();
    // The caller's number of copies stands unless the template names its own, so copies must be
    // set before the call. A text that is no number gives 0.
    if (!copiesText.isEmpty())
        copies = SafeStrToInt(copiesText, 0);
    return rows.fieldByName(column(DBTables::DC, "PATH")).asString();
}
