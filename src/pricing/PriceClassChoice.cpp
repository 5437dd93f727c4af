/*
 * Reads the price classes a rental object offers and assigns one of them to a booking. The object
 * stores its list as TMiniDB text with names but no class numbers in use here, so
 * loadPriceClasses() parses that text and then looks the names up in the price-class table. The
 * number found there is what assign() writes into the booking.
 */
#include "pricing/PriceClassChoice.h"

#include "app/AppConstants.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "db/RecordUpdate.h"
#include "dialogs/Kxdialogclass.h"
#include "platform/DiagButtons.h"

namespace {

// Positions within a record of the object's list text.
constexpr int NameValue = 0;
constexpr int StandardValue = 2;

} // namespace

PriceClassChoice::PriceClassChoice(KxSQL &sql, const DBAdapter &dictionary) : m_sql(sql), m_dictionary(dictionary) {}

QList<PriceClassChoiceRow> PriceClassChoice::loadPriceClasses(int rentObjectId, QString *rawList)
{
    QList<PriceClassChoiceRow> rows;
    const QString listColumn = m_dictionary.getFieldName(DBTables::RO, QStringLiteral("PRICECLASSES"));
    const QString idColumn = m_dictionary.getFieldName(DBTables::RO, QStringLiteral("ID"));
    m_sql.Select(m_dictionary.getTableName(DBTables::RO), listColumn + QStringLiteral(",") + idColumn,
                 QStringLiteral("WHERE ") + idColumn + QStringLiteral(" =") + QString::number(rentObjectId));
    // Without a row for the object the result is empty and *rawList is left untouched.
    if (!m_sql.isDataAvailable())
        return rows;
    KxDataSet &data = m_sql.getDataSet();
    data.first();
    // The text is copied out before matchWithPriceClasses() runs its own Select on the same m_sql.
    const QString text = data.fieldByName(listColumn).asString();
    if (rawList)
        *rawList = text;
    TMiniDB list;
    list.WriteRawText(text);
    for (qsizetype r = 0; r < list.GetRecordCount(); ++r) {
        const QStringList record = list.GetRecordText(r);
        // The size check protects at(), which must not be called past the end; value() in the next
        // line gives an empty name instead. A record with "1" at index 2 shows "aktiv", a shorter
        // one shows nothing.
        const bool isStandard = record.size() > StandardValue && record.at(StandardValue) == QLatin1String("1");
        rows.append({QString(), record.value(NameValue), isStandard ? QStringLiteral("aktiv") : QString(), QString()});
    }
    if (!rows.isEmpty())
        matchWithPriceClasses(rows);
    return rows;
}

// Fills in number and special text by comparing names exactly, including case. Rows whose name
// matches no class keep both empty and can then be neither edited nor assigned.
void PriceClassChoice::matchWithPriceClasses(QList<PriceClassChoiceRow> &rows)
{
    m_sql.Select(m_dictionary.getTableName(DBTables::PC), QStringLiteral("*"), QString());
    if (!m_sql.isDataAvailable())
        return;
    const QString idColumn = m_dictionary.getFieldName(DBTables::PC, QStringLiteral("ID"));
    const QString nameColumn = m_dictionary.getFieldName(DBTables::PC, QStringLiteral("NAME"));
    const QString specialColumn = m_dictionary.getFieldName(DBTables::PC, QStringLiteral("SPECIAL"));
    KxDataSet &data = m_sql.getDataSet();
    // Walking the classes in the result's order lets the last class of a name win.
    for (data.first(); !data.eof(); data.next()) {
        const QString name = data.fieldByName(nameColumn).asString();
        // Goes on after a hit, so a name listed twice gets its number in both rows. With classes 3
        // and 7 of the same name, both rows first receive 3 and end with 7.
        for (PriceClassChoiceRow &row : rows) {
            if (row.name != name)
                continue;
            row.id = data.fieldByName(idColumn).asString();
            // Empty text means not special; any other content, whatever its value, gives "Ja".
            row.special =
                data.fieldByName(specialColumn).asString().isEmpty() ? QStringLiteral("Nein") : QStringLiteral("Ja");
        }
    }
}

bool PriceClassChoice::assign(const PriceClassChoiceRow &row, int bookingId)
{
    // A booking id still at -1 or a row without a number is refused before the database is
    // touched, and then takes the same path to the error message below as a write that was
    // refused.
    const RecordWrite written =
        bookingId == -1 || row.id.isEmpty() ? RecordWrite::Refused : writeRecord(m_sql, DBTables::AS, [&] {
            return m_sql.Update(m_dictionary.getTableName(DBTables::AS),
                                m_dictionary.getFieldName(DBTables::AS, QStringLiteral("PRICECLASS")), row.id,
                                QStringLiteral("WHERE ") +
                                    m_dictionary.getFieldName(DBTables::AS, QStringLiteral("ID")) +
                                    QStringLiteral(" = ") + QString::number(bookingId));
        });
    if (written == RecordWrite::Written)
        return true;
    // A booking deleted elsewhere has been told as such.
    if (written == RecordWrite::DeletedElsewhere)
        return false;
    ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Fehler..."),
             QStringLiteral("...Zuweisung nicht erfolgreich!"),
             QStringLiteral("Die Preisklasse konnte NICHT zugewiesen werden!"), 3, DiagButtons::Ja);
    return false;
}
