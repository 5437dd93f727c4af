/*
 * Copies one season of a group into another year and fits it between the seasons already there.
 * The source is read first, then the target year's seasons; name and start are checked against
 * them, and only then is an id drawn and the transaction opened. In it the earlier neighbour is
 * shortened and the copy inserted with the source's prices. The reads and writes share one KxSQL,
 * so each result is moved into own values before the next statement.
 */
#include "booking/TaxSeasonDates.h"
#include "booking/TouristTaxTables.h"

#include "db/DBAdapter.h"
#include "db/IdSource.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "platform/CivilTime.h"
#include "platform/StrToInt.h"

namespace {

QString field(const char *key)
{
    return DBAdapter::getInstance().getFieldName(DBTables::TS, QString::fromLatin1(key));
}

struct SourceSeason {
    TaxSeasonRow row;
    QString groupId;
    QString prices;
};

// Gives nothing both when the query fails and when no season has the id; the caller treats the two
// alike.
std::optional<SourceSeason> readSource(KxSQL &sql, const QString &seasonId)
{
    const QStringList columns = {field("ID"),       field("NAME"),     field("START_DATE"),
                                 field("END_DATE"), field("GROUP_ID"), field("PERSON_PRICE")};
    const QString condition = QStringLiteral("WHERE %1 = %2").arg(field("ID")).arg(SafeStrToInt(seasonId, -1));
    if (!sql.Select(DBAdapter::getInstance().getTableName(DBTables::TS), columns.join(u','), condition) ||
        sql.getRecordCount() == 0)
        return std::nullopt;
    const KxDataSet &data = sql.getDataSet();
    SourceSeason source;
    source.row = {data.fieldByName(columns[0]).asString(), data.fieldByName(columns[1]).asString(),
                  data.fieldByName(columns[2]).asLargeInt(), data.fieldByName(columns[3]).asLargeInt()};
    source.groupId = data.fieldByName(columns[4]).asString();
    // A table never saved (NULL) is copied as an empty text: both read as an empty table.
    source.prices = data.fieldByName(columns[5]).isNull() ? QString() : data.fieldByName(columns[5]).asString();
    return source;
}

// The group's seasons of the target year as the copy checks them: from 1 January up to, not
// including, 31 December.
QList<TaxSeasonRow> targetWindow(KxSQL &sql, const QString &groupId, int year)
{
    QList<TaxSeasonRow> rows;
    const QString start = field("START_DATE");
    // The placeholder %3 occurs several times and is filled by a single arg call, so the order of
    // the arg calls must follow the numbers.
    const QString condition = QStringLiteral("WHERE %1 = %2 AND %3 >= %4 AND %3 < %5 ORDER BY %3")
                                  .arg(field("GROUP_ID"))
                                  .arg(SafeStrToInt(groupId, -1))
                                  .arg(start)
                                  .arg(TaxSeasonDates::yearStart(year))
                                  .arg(TaxSeasonDates::lastDayOfYear(year));
    if (!sql.Select(DBAdapter::getInstance().getTableName(DBTables::TS),
                    QStringList{field("ID"), field("NAME"), start}.join(u','), condition))
        return rows;
    KxDataSet &data = sql.getDataSet();
    // The end stays 0 because the caller uses only id, name and start of these rows.
    for (data.first(); !data.eof(); data.next())
        rows.append({data.fieldByName(field("ID")).asString(), data.fieldByName(field("NAME")).asString(),
                     data.fieldByName(start).asLargeInt(), 0});
    return rows;
}

} // namespace

TaxOutcome TouristTaxTables::copySeasonToYear(const QString &seasonId, int targetYear)
{
    if (seasonId.isEmpty() || seasonId == QStringLiteral("-1"))
        return TaxOutcome::Silent;
    const std::optional<SourceSeason> source = readSource(m_sql, seasonId);
    if (!source)
        return TaxOutcome::Silent;

    TaxSeasonRow copy = source->row;
    copy.start = TaxSeasonDates::sameDayInYear(source->row.start, targetYear);
    // Holds when no later season is found below.
    copy.end = TaxSeasonDates::lastDayOfYear(targetYear);
    const QList<TaxSeasonRow> window = targetWindow(m_sql, source->groupId, targetYear);
    bool nameTaken = false;
    bool startTaken = false;
    const TaxSeasonRow *predecessor = nullptr;
    // The rows come ordered by start, so the last one that lies before the copy is its direct
    // neighbour. The pointer refers into window, which must stay unchanged until the transaction
    // is done.
    for (const TaxSeasonRow &row : window) {
        nameTaken = nameTaken || row.name == copy.name;
        startTaken = startTaken || row.start == copy.start;
        if (row.start < copy.start)
            predecessor = &row;
    }
    if (nameTaken)
        return TaxOutcome::SeasonNameTaken;
    if (startTaken)
        return TaxOutcome::StartTaken;
    // A later season of the target year: the copy ends 1 s before it, as adding does.
    for (const TaxSeasonRow &row : window)
        if (row.start > copy.start) {
            // With a next season from 1 July the copy ends on 30 June at 23:59:59.
            copy.end = civilDayStart(row.start) - 1;
            break;
        }

    const int id = m_ids.getNextId(QStringLiteral("TS"));
    if (id == -1)
        return TaxOutcome::Silent;
    return storedOutcome(writeRows(DBTables::TS, [&] {
        if (predecessor) {
            // A copy starting on 1 May sets the neighbour's end to 30 April, 00:00:00. Any result
            // but Written leaves before the insert, and writeRows then commits nothing.
            const RecordWrite shortened = setSeasonDate(predecessor->id, "END_DATE", copy.start - SecondsPerDay);
            if (shortened != RecordWrite::Written)
                return shortened;
        }
        // The copy still carries the id of its source; the newly drawn id is the one stored.
        insertSeason(id, copy, source->groupId, &source->prices);
        return RecordWrite::Written;
    }));
}
