/*
 * Turns ids and Unix times that arrive as text into statements on bookings, price classes and
 * season details, and turns the result rows into maps under logical column keys. loadBooking and
 * loadPriceClass share loadRow; both it and the other statements first pass their numbers through
 * integerOf. Column names become keys through keysOf, which remembers them per table in
 * m_columnKeys. saveToBooking goes the other way, from keys to column names, and can set
 * m_bookingDeleted for its caller to check.
 */
#include "pricing/PriceClassLoader.h"

#include "app/AppGlobals.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/RecordUpdate.h"
#include "pricing/SeasonQuery.h"

PriceClassLoader::PriceClassLoader(KxSQL &sql, TAppGlobals &globals, const DBAdapter &dictionary)
    : m_sql(sql), m_globals(globals), m_dictionary(dictionary)
{
}

std::optional<qint64> PriceClassLoader::integerOf(const QString &text)
{
    const qsizetype digitsFrom = text.startsWith(u'-') ? 1 : 0;
    // Rejects both an empty text and a lone "-", which the loop below would let through because it
    // has no digit to look at.
    if (text.size() == digitsFrom)
        return std::nullopt;
    // toLongLong alone would also accept surrounding blanks and a leading plus, so each character
    // is checked first: "-12" passes, "+12", " 12" and "12a" do not.
    for (qsizetype index = digitsFrom; index < text.size(); ++index) {
        if (text[index] < u'0' || text[index] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    // Only the range can still fail here: twenty nines pass the loop but overflow 64 bits, and the
    // result is nothing.
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<FieldMap> PriceClassLoader::loadBooking(const QString &bookingId)
{
    return loadRow(DBTables::AS, bookingId);
}

std::optional<FieldMap> PriceClassLoader::loadPriceClass(const QString &priceClassId)
{
    return loadRow(DBTables::PC, priceClassId);
}

std::optional<FieldMap> PriceClassLoader::loadRow(DBTable table, const QString &id)
{
    const std::optional<qint64> number = integerOf(id);
    if (!number)
        return std::nullopt;
    const QString where = QStringLiteral("WHERE ") + m_dictionary.getFieldName(table, QStringLiteral("ID")) +
                          QStringLiteral(" = ") + m_sql.quotedValue(QString::number(*number));
    // A failed statement and an empty result both come back as nothing, so the caller cannot tell
    // them apart.
    if (!m_sql.Select(m_dictionary.getTableName(table), QStringLiteral("*"), where) || !m_sql.isDataAvailable())
        return std::nullopt;
    KxDataSet &result = m_sql.getDataSet();
    result.first();
    // The keys lie at the same positions as the result's columns, so one index serves both. A
    // column whose key is empty is left out of the row.
    const QStringList &keys = keysOf(table, result.fieldNames());
    FieldMap row;
    for (int column = 0; column < result.fieldCount(); ++column) {
        if (!keys[column].isEmpty())
            row[keys[column]] = result.field(column).asString();
    }
    return row;
}

std::vector<SeasonRow> PriceClassLoader::loadSeasons(const QString &priceClassId, const QString &start,
                                                     const QString &end)
{
    const std::optional<qint64> id = integerOf(priceClassId);
    const std::optional<qint64> from = integerOf(start);
    const std::optional<qint64> to = integerOf(end);
    if (!id || !from || !to)
        return {};
    if (!m_sql.Select(m_dictionary.getTableName(DBTables::PCD), QStringLiteral("*"),
                      SeasonQuery::whereText(m_dictionary, *id, *from, *to)))
        return {};
    KxDataSet &result = m_sql.getDataSet();
    const QStringList &keys = keysOf(DBTables::PCD, result.fieldNames());
    // The season's dates are fetched by their column names in sa, because the keys looked up above
    // are those of pcd.
    const QString startColumn = m_dictionary.getFieldName(DBTables::SA, QStringLiteral("START"));
    const QString endColumn = m_dictionary.getFieldName(DBTables::SA, QStringLiteral("END"));
    std::vector<SeasonRow> rows;
    rows.reserve(result.recordCount());
    for (result.first(); !result.isEmpty() && !result.eof(); result.next()) {
        SeasonRow row;
        row.start = result.fieldByName(startColumn).asString();
        row.end = result.fieldByName(endColumn).asString();
        // Columns of sa have no key in pcd; only the detail's own columns are kept.
        for (int column = 0; column < result.fieldCount(); ++column) {
            if (!keys[column].isEmpty())
                row.details[keys[column]] = result.field(column).asString();
        }
        row.detailId = row.details[QStringLiteral("ID")];
        rows.push_back(std::move(row));
    }
    return rows;
}

QString PriceClassLoader::travelerGroup()
{
    return m_globals.getTravelerGroup();
}

void PriceClassLoader::saveToBooking(const QString &bookingId, const ColumnValues &columns)
{
    const std::optional<qint64> id = integerOf(bookingId);
    if (!id)
        return;
    // The query is created only after the id has been accepted, so the early return above leaves
    // nothing to free.
    const int update = m_sql.CreateUpdateQuery();
    for (const auto &[key, value] : columns)
        m_sql.AddToUpdateQuery(update, m_dictionary.getFieldName(DBTables::AS, key), value);
    const QString where = QStringLiteral("WHERE ") + m_dictionary.getFieldName(DBTables::AS, QStringLiteral("ID")) +
                          QStringLiteral(" = ") + m_sql.quotedValue(QString::number(*id));
    const RecordWrite written = writeRecord(m_sql, DBTables::AS, [&] {
        return m_sql.ExecuteUpdateQuery(update, m_dictionary.getTableName(DBTables::AS), where);
    });
    m_sql.FreeQuery(update);
    // The flag is sticky: a later write that succeeds does not clear it.
    m_bookingDeleted = m_bookingDeleted || written == RecordWrite::DeletedElsewhere;
}

const QStringList &PriceClassLoader::keysOf(DBTable table, const QStringList &columnNames)
{
    ColumnKeys &known = m_columnKeys[table];
    // The cached keys hold only for the same columns in the same order; any difference rebuilds
    // them. The returned reference points into m_columnKeys, so its content changes when the same
    // table is next asked for with other columns.
    if (known.names != columnNames) {
        known.names = columnNames;
        known.keys.clear();
        known.keys.reserve(columnNames.size());
        for (const QString &name : columnNames)
            known.keys << m_dictionary.getFieldKey(table, name);
    }
    return known.keys;
}
