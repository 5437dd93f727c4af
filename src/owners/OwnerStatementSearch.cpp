/*
 * Builds one SELECT over the AS table, joined to AI and OI, and turns its rows into display texts
 * for a list. The run takes the field list and the rest of the statement from two separate
 * builders, walks the result set once and adds up the amounts while each row is formed. Columns
 * are looked up by table and key through DBAdapter, so a column that a row reads must also stand
 * in the field list. Owner and rental object come from the snapshots stored with the booking, not
 * from a join.
 */
#include "owners/OwnerStatementSearch.h"

#include "app/CompanyCondition.h"
#include "app/CompanyRecords.h"
#include "app/Conversions.h"
#include "booking/AmountText.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"

using namespace DBTables;

namespace {

// Snapshots of rental objects with fewer fields are not read.
constexpr qsizetype RentObjectSnapshotFields = 12;

// "a.column": a column qualified by its table.
QString qualified(DBTable table, const char *key)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    return dictionary.getTableName(table) + u'.' + dictionary.getFieldName(table, QString::fromLatin1(key));
}

// The full field name tells apart columns that share a key, such as the ID of AS, AI and OI in one
// row.
QString resultText(const KxDataSet &result, DBTable table, const char *key)
{
    return result.fieldByName(DBAdapter::getInstance().getFullFieldName(table, QString::fromLatin1(key))).asString();
}

// The date of civil seconds in the short date format; "-" for none.
QString dateCell(const QString &seconds)
{
    // Zero counts as no date, so it shows "-" instead of the first day of the civil time scale.
    const double value = SafeStrToFloat(seconds, 0);
    if (value == 0)
        return QStringLiteral("-");
    return shortDateText(civilDate(static_cast<int64_t>(value)));
}

// NAME FIRSTNAME, CITY of the owner snapshot; empty unless it has NAME, FIRSTNAME, ID and CITY.
QString ownerCaption(const QString &snapshot)
{
    TMiniDB owner;
    owner.WriteRawText(snapshot);
    if (owner.GetRecordCount() < 1)
        return {};
    // The columns are found by name, so their order in the snapshot does not matter. Only the
    // first record is used, and a record shorter than the field list yields empty parts, because
    // value() returns an empty text past the end.
    const QStringList fields = owner.GetFieldNamesText();
    const qsizetype name = fields.indexOf(QStringLiteral("NAME"));
    const qsizetype firstName = fields.indexOf(QStringLiteral("FIRSTNAME"));
    const qsizetype city = fields.indexOf(QStringLiteral("CITY"));
    if (name < 0 || firstName < 0 || city < 0 || !fields.contains(QStringLiteral("ID")))
        return {};
    const QStringList record = owner.GetRecordText(0);
    return record.value(name) + u' ' + record.value(firstName) + QStringLiteral(", ") + record.value(city);
}

QString rentObjectName(const QString &snapshot)
{
    TMiniDB rentObject;
    rentObject.WriteRawText(snapshot);
    if (rentObject.GetRecordCount() < 1 || rentObject.GetFieldCount() < RentObjectSnapshotFields)
        return {};
    // The name is taken by position, as the first field, unlike the owner's fields, which are
    // looked up by name.
    return rentObject.GetRecordText(0).value(0);
}

// A statement number as a whole number; nothing for none.
void addNumberCell(QStringList &cells, const QString &text)
{
    const double value = SafeStrToFloat(text, 0);
    // Zero adds no cell at all, not even an empty one, so callers must put these cells last or the
    // later ones would move left.
    if (value != 0)
        cells << NumberFormat::wholeNumber(value);
}

} // namespace

OwnerStatementSearch::OwnerStatementSearch(KxSQL &sql, const CompanyRecords &companies)
    : m_sql(sql), m_companies(companies)
{
}

QString OwnerStatementSearch::fieldList()
{
    return QStringList{qualified(AS, "ID"),
                       qualified(AS, "RENTOBJECT"),
                       qualified(AS, "OWNER"),
                       qualified(AS, "OWNER_DATA"),
                       qualified(AS, "RENTOBJECT_DATA"),
                       qualified(AS, "INVOICE_ID"),
                       qualified(AS, "OW_AMOUNT"),
                       qualified(AS, "START_DATE"),
                       qualified(AS, "END_DATE"),
                       qualified(AI, "DATE"),
                       qualified(AI, "ID"),
                       qualified(OI, "ID"),
                       qualified(OI, "COMPANY_OWNER_INVOICE_ID")}
        .join(u',');
}

QString OwnerStatementSearch::companyCondition(const QString &companyId) const
{
    // The leading :: picks the free function; without it the member of the same name would hide
    // it.
    return ::companyCondition(qualified(AS, "COMPANY_ID"), companyId, m_companies, m_sql);
}

QString OwnerStatementSearch::dateColumn(int dateReference)
{
    // Any value other than 1, 2 or 3 falls back to the arrival date.
    switch (dateReference) {
    case 1:
        return qualified(AS, "END_DATE");
    case 2:
        return qualified(AS, "ASSIGNMENT_DATE");
    case 3:
        return qualified(AI, "DATE");
    default:
        return qualified(AS, "START_DATE");
    }
}

QString OwnerStatementSearch::settledCondition(OwnerSearchCriteria::Settled settled)
{
    // Unsettled covers NULL as well as zero, compared both as text and as number. With is the
    // exact opposite, and Both adds no condition.
    const QString statement = qualified(AS, "OWNER_INVOICE_ID");
    switch (settled) {
    case OwnerSearchCriteria::Settled::Without:
        return QStringLiteral(" AND (%1 IS NULL OR %1 = '0' OR %1 = 0 )").arg(statement);
    case OwnerSearchCriteria::Settled::With:
        return QStringLiteral(" AND (%1 is NOT NULL AND %1 != '0' AND %1 != 0 )").arg(statement);
    case OwnerSearchCriteria::Settled::Both:
        break;
    }
    return {};
}

// The pieces are joined as plain text, so the company condition, the settlement condition and the
// selection filter must each be empty or begin with their own AND.
QString OwnerStatementSearch::statementRest(const OwnerSearchCriteria &criteria) const
{
    const QString invoice = qualified(AS, "INVOICE_ID");
    QString condition = QStringLiteral(" WHERE (%1 IS NOT NULL ) AND (%2 > 0 ) ")
                            .arg(qualified(AS, "OWNER_DATA"), qualified(AS, "OWNER"));
    condition += companyCondition(criteria.companyId);
    condition += QStringLiteral(" AND (%1 IS NOT NULL ) AND (%2 IS NOT NULL ) AND (%3 IS NOT NULL ) AND (%4 = 1) "
                                "AND (%5 IS NOT NULL ) AND (%5 != 0) AND ")
                     .arg(qualified(AS, "OWNER"), qualified(AS, "GUEST_DATA"), qualified(AS, "RENTOBJECT_DATA"),
                          qualified(AS, "TYPE"), invoice);
    const QString date = dateColumn(criteria.dateReference);
    // Both bounds are inclusive. With the invoice date chosen, a booking whose invoice is not
    // found has a NULL date and drops out, since a comparison with NULL is not true.
    condition +=
        QStringLiteral("(%1 >= %2 AND %1 <= %3)").arg(date).arg(criteria.period.start).arg(criteria.period.end);
    condition += QStringLiteral(" AND (%1 is NOT NULL AND %1 != '0' AND %1 != 0 )").arg(invoice);
    condition += settledCondition(criteria.settled);
    condition += criteria.selectionFilter;
    const DBAdapter &dictionary = DBAdapter::getInstance();
    // LEFT JOIN keeps bookings that have no OI record; an inner join would lose exactly those the
    // Without setting looks for. The joins come first because the result is appended right after
    // the table name, and the WHERE text follows them.
    return QStringLiteral("LEFT JOIN %1 ON %2 = %3 LEFT JOIN %4 ON %5 = %6")
               .arg(dictionary.getTableName(AI), invoice, qualified(AI, "ID"), dictionary.getTableName(OI),
                    qualified(AS, "OWNER_INVOICE_ID"), qualified(OI, "ID")) +
           condition + QStringLiteral(" ORDER BY ") + qualified(AS, "OWNER") + u',' + qualified(AS, "RENTOBJECT");
}

OwnerSearchResult OwnerStatementSearch::run(const OwnerSearchCriteria &criteria)
{
    OwnerSearchResult result;
    // A failed select gives an empty list and a total of 0, which the caller cannot tell from a
    // search without matches.
    if (!m_sql.Select(DBAdapter::getInstance().getTableName(AS), fieldList(), statementRest(criteria)))
        return result;
    KxDataSet &rows = m_sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        double amount = 0;
        result.rows << rowOf(rows, amount);
        // The total adds the unformatted amounts, so rounding in the cell texts does not build up
        // in it.
        result.total += amount;
    }
    return result;
}

// The order of the cells is the order of the list's columns. The amount is handed back through the
// parameter, so the caller need not parse the cell text, which is "-" for zero.
OwnerSearchRow OwnerStatementSearch::rowOf(const KxDataSet &result, double &amount)
{
    OwnerSearchRow row;
    row.caption = ownerCaption(resultText(result, AS, "OWNER_DATA"));
    row.cells << rentObjectName(resultText(result, AS, "RENTOBJECT_DATA"));
    row.cells << resultText(result, AS, "INVOICE_ID");
    row.cells << dateCell(resultText(result, AI, "DATE"));
    amount = SafeStrToFloat(resultText(result, AS, "OW_AMOUNT"), 0);
    row.cells << (amount != 0 ? AmountText::write(amount) : QStringLiteral("-"));
    row.cells << dateCell(resultText(result, AS, "START_DATE"));
    row.cells << dateCell(resultText(result, AS, "END_DATE"));
    row.cells << resultText(result, AS, "ID");
    // Without a joined OI record neither number is added and the row ends with the booking's ID.
    addNumberCell(row.cells, resultText(result, OI, "ID"));
    addNumberCell(row.cells, resultText(result, OI, "COMPANY_OWNER_INVOICE_ID"));
    return row;
}
