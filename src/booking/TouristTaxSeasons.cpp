/*
 * Lists, adds, renames and deletes the seasons of a group and keeps their dates joined while doing
 * so. Adding and deleting work on the list the caller passes in, which must hold the seasons of
 * one group and year ordered by start, as seasonsOfYear returns them. Each change that touches a
 * neighbour goes through writeRows, so season and neighbour are stored together or not at all.
 * setSeasonDate and insertSeason are the building blocks, also used when a season is copied.
 */
#include "booking/TaxSeasonDates.h"
#include "booking/TouristTaxTables.h"

#include "db/DBAdapter.h"
#include "db/IdSource.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/RecordUpdate.h"
#include "platform/CivilTime.h"
#include "platform/StrToInt.h"

namespace {

QString field(const char *key)
{
    return DBAdapter::getInstance().getFieldName(DBTables::TS, QString::fromLatin1(key));
}

QString seasonTable()
{
    return DBAdapter::getInstance().getTableName(DBTables::TS);
}

} // namespace

QList<TaxSeasonRow> TouristTaxTables::seasonsOfYear(const QString &groupId, int year)
{
    QList<TaxSeasonRow> rows;
    if (groupId.isEmpty())
        return rows;
    const QString start = field("START_DATE");
    // The upper bound is 1 January of the next year and is itself excluded, so a season starting
    // on 31 December still belongs to the year.
    const QString condition = QStringLiteral("WHERE %1 = %2 AND %3 >= %4 AND %3 < %5 ORDER BY %3")
                                  .arg(field("GROUP_ID"))
                                  .arg(SafeStrToInt(groupId, -1))
                                  .arg(start)
                                  .arg(TaxSeasonDates::yearStart(year))
                                  .arg(TaxSeasonDates::yearStart(year + 1));
    if (!m_sql.Select(seasonTable(), QStringLiteral("*"), condition))
        return rows;
    KxDataSet &data = m_sql.getDataSet();
    for (data.first(); !data.eof(); data.next())
        rows.append({data.fieldByName(field("ID")).asString(), data.fieldByName(field("NAME")).asString(),
                     data.fieldByName(start).asLargeInt(), data.fieldByName(field("END_DATE")).asLargeInt()});
    return rows;
}

TaxOutcome TouristTaxTables::storedOutcome(RecordWrite write)
{
    // A row deleted elsewhere has been told and stored nothing.
    if (write == RecordWrite::Written)
        return TaxOutcome::Done;
    return write == RecordWrite::DeletedElsewhere ? TaxOutcome::Silent : TaxOutcome::NotStored;
}

// Only returns the result and leaves the telling to writeRows, because it is called while a
// transaction is open. The key names either START_DATE or END_DATE.
RecordWrite TouristTaxTables::setSeasonDate(const QString &seasonId, const char *key, int64_t seconds)
{
    return checkRecordWrite(m_sql, [&] {
        return m_sql.Update(seasonTable(), QStringList{QStringLiteral("N:") + field(key)},
                            QStringList{QString::number(seconds)}, idCondition(DBTables::TS, seasonId));
    });
}

// The id inside the season is ignored in favour of the separate one. The prefix N: stands before
// the columns that receive numbers; name and prices go without it.
void TouristTaxTables::insertSeason(int id, const TaxSeasonRow &season, const QString &groupId, const QString *prices)
{
    QStringList keys = {QStringLiteral("N:") + field("ID"), field("NAME"), QStringLiteral("N:") + field("START_DATE"),
                        QStringLiteral("N:") + field("END_DATE"), QStringLiteral("N:") + field("GROUP_ID")};
    QStringList values = {QString::number(id), season.name, QString::number(season.start), QString::number(season.end),
                          QString::number(SafeStrToInt(groupId, -1))};
    // A null pointer leaves the price column out of the insert, while an empty text is written as
    // such.
    if (prices) {
        keys << field("PERSON_PRICE");
        values << *prices;
    }
    m_sql.Insert(seasonTable(), keys, values, QString());
}

TaxOutcome TouristTaxTables::addSeason(const QString &groupId, int year, const QString &name, const QString &dayText,
                                       const QString &monthText, const QList<TaxSeasonRow> &listed)
{
    if (name.isEmpty())
        return TaxOutcome::NoName;
    for (const TaxSeasonRow &row : listed)
        if (row.name == name)
            return TaxOutcome::SeasonNameTaken;
    const std::optional<int64_t> start = TaxSeasonDates::startOf(dayText, monthText, year);
    if (!start)
        return TaxOutcome::IncorrectDate;

    // Without a later season the new one runs to 31 December, 00:00:00.
    int64_t end = TaxSeasonDates::lastDayOfYear(year);
    // Index of the first later season: -1 when there is none, 0 when the new season goes in front
    // of the whole list.
    int next = -1;
    for (int i = 0; i < listed.size(); ++i) {
        // Cutting off the time of day makes two starts on the same day equal.
        const int64_t rowStart = civilDayStart(listed[i].start);
        if (rowStart == *start)
            return TaxOutcome::StartTaken;
        if (rowStart > *start) {
            next = i;
            // With seasons from 1 January and 1 July, a new one from 1 April gets next = 1 and
            // ends on 30 June at 23:59:59; the January season is later cut to 31 March, 00:00:00.
            end = rowStart - 1;
            break;
        }
    }

    const int id = m_ids.getNextId(QStringLiteral("TS"));
    if (id == -1)
        return TaxOutcome::Silent;
    return storedOutcome(writeRows(DBTables::TS, [&] {
        // The insert may come first: if the neighbour's date is not written, the transaction takes
        // the new row back as well.
        insertSeason(id, {QString(), name, *start, end}, groupId);
        // The season before the new one ends on the day before it: at 00:00:00 when the new one
        // was put in front of a later one, at 23:59:59 when it was appended at the end.
        if (next > 0)
            return setSeasonDate(listed[next - 1].id, "END_DATE", *start - SecondsPerDay);
        // With next = 0 neither branch applies, as no season lies before the new one.
        if (next == -1 && !listed.isEmpty())
            return setSeasonDate(listed.last().id, "END_DATE", *start - 1);
        return RecordWrite::Written;
    }));
}

// Touches the name alone, so the dates of the neighbours need no change.
void TouristTaxTables::renameSeason(const QString &seasonId, const QString &name)
{
    updateRecord(m_sql, DBTables::TS,
                 [&] { return m_sql.Update(seasonTable(), field("NAME"), name, idCondition(DBTables::TS, seasonId)); });
}

bool TouristTaxTables::deleteSeason(const QList<TaxSeasonRow> &listed, int index)
{
    // An index of -1, as for an empty selection, ends here without reaching the database.
    if (index < 0 || index >= listed.size())
        return false;
    const TaxSeasonRow &deleted = listed[index];
    // The season before takes over the deleted end; if the first is deleted, the second takes over
    // its start. With seasons from 1 January, 1 May and 1 September, deleting the May one extends
    // January to 31 August, and deleting the January one moves the May start to 1 January. A
    // single season has no neighbour and is just deleted.
    return writeRows(DBTables::TS, [&] {
               RecordWrite moved = RecordWrite::Written;
               if (index > 0)
                   moved = setSeasonDate(listed[index - 1].id, "END_DATE", civilDayStart(deleted.end));
               else if (listed.size() > 1)
                   moved = setSeasonDate(listed[1].id, "START_DATE", civilDayStart(deleted.start));
               // If the neighbour could not be moved, the season must stay, or a gap would remain
               // in the year.
               if (moved != RecordWrite::Written)
                   return moved;
               return checkRecordWrite(
                   m_sql, [&] { return m_sql.Delete(seasonTable(), idCondition(DBTables::TS, deleted.id)); });
           }) != RecordWrite::Refused;
}
