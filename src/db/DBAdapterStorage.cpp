/*
 * Moves seasons and services between their lists in memory and their tables. Both saves take the
 * same path: draw ids for the new rows, write row by row in a transaction until one write is not
 * Written, commit, tell the user, and change the objects in the list only after a successful
 * commit. The loads go the other way and collect the rows aside before they replace the list.
 * Every step runs on the caller's sql, so a result the caller still holds there does not survive
 * these calls.
 */
#include "db/DBAdapter.h"

#include "db/DBAdapterError.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "db/Leistungen.h"
#include "db/RecordUpdate.h"
#include "db/Saison.h"
#include "platform/DialogService.h"
#include "platform/NumberFormat.h"
#include "platform/UpperCase.h"

#include <optional>
#include <vector>

namespace {

// The comparison is exact: "standard" is not the standard group and would be looked up as a named
// one.
bool isStandardGroup(const QString &groupName)
{
    return groupName.isEmpty() || groupName == u"Standard";
}

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Single precision widened, at most 15 significant digits: 12.3 is stored as 12,3000001907349.
QString floatText(float value)
{
    return NumberFormat::general(static_cast<double>(value));
}

// Counterpart of floatText: parses in double precision and narrows to single. The exception for a
// text that is no number passes through loadServices before that touches its list.
float readFloat(const QString &text)
{
    const std::optional<double> value = NumberFormat::parse(text);
    if (!value)
        throw DBAdapterError(u'\'' + text + QStringLiteral("' ist kein gültiger Gleitkommawert"));
    return static_cast<float>(*value);
}

// For the id 7 this gives the column name between "WHERE " and "=7"; an integer needs no quoting.
QString idCondition(const QString &idColumn, int id)
{
    return QStringLiteral("WHERE ") + idColumn + u'=' + QString::number(id);
}

// The ids of the rows still to be inserted, drawn before anything is written; -1 for the others.
// Nothing when one could not be drawn, which the user is told.
template <typename NeedsId>
std::optional<std::vector<int>> drawNewIds(const DBAdapter &dictionary, DBTable table, int count, NeedsId needsId)
{
    const QString counter = dictionary.getTableName(table);
    // Positions in the result match the positions passed to needsId, so callers must not reorder
    // or resize their list between drawing and writing.
    std::vector<int> ids(count, -1);
    for (int i = 0; i < count; ++i) {
        if (!needsId(i))
            continue;
        ids[i] = dictionary.getNextId(counter);
        // Zero is refused along with -1, because the saves take an id above zero as the mark of a
        // drawn one. Ids drawn for earlier positions are not handed back when a later one fails.
        if (ids[i] <= 0) {
            DialogService::instance().messageBox(MessageKind::Error,
                                                 QStringLiteral("Fehler, neuer Index für Tabelle ") +
                                                     upperPerCharacter(counter) +
                                                     QStringLiteral(" konnte nicht erstellt werden!"),
                                                 buttonBit(MessageButton::Ok));
            return std::nullopt;
        }
    }
    return ids;
}

// The id of the named season group's row in table sg; nothing for the standard group and for a
// name that the table lacks.
std::optional<int> seasonGroupId(const DBAdapter &dictionary, const QString &groupName, KxSQL &sql)
{
    if (isStandardGroup(groupName))
        return std::nullopt;
    // This replaces the result held by the caller's sql, so the lookup has to be finished before
    // the caller selects rows of its own. The name is text from outside the dictionary and goes
    // through quotedValue.
    sql.Select(dictionary.getTableName(DBTables::SG), QStringLiteral("*"),
               QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::SG, QStringLiteral("NAME")) + u'=' +
                   sql.quotedValue(groupName));
    if (!sql.isDataAvailable())
        return std::nullopt;
    const KxField id = sql.getDataSet().fieldByName(dictionary.getFieldName(DBTables::SG, QStringLiteral("ID")));
    if (id.isNull())
        return std::nullopt;
    return id.asInteger();
}

} // namespace

RecordWrite DBAdapter::saveSeasons(TSaisonList &list, const QString &groupName, KxSQL &sql, int year) const
{
    // Looked up before the transaction starts; for the standard group and for an unknown name
    // there is no id, and the group column then stays out of the statements.
    const std::optional<int> groupId = seasonGroupId(*this, groupName, sql);
    // These pointers refer to objects owned by the list, which must not change during the save.
    // New ids are counted along this selection, not along the list: with seasons of 2023, 2024 and
    // 2024 and the year 2024, newIds[0] belongs to the list's second season.
    std::vector<TSaison *> seasons;
    for (int i = 0; i < list.getCount(); ++i) {
        if (list.getSaison(i)->getYear() == year)
            seasons.push_back(list.getSaison(i));
    }
    const auto newIds =
        drawNewIds(*this, DBTables::SA, int(seasons.size()), [&seasons](int i) { return seasons[i]->id <= 0; });
    if (!newIds)
        return RecordWrite::Refused;

    const QString table = getTableName(DBTables::SA);
    const QString idColumn = getFieldName(DBTables::SA, QStringLiteral("ID"));
    // The values of a season are put together in exactly this order further down. The group column
    // comes last in both lists and under the same condition, so the lists stay equally long.
    QStringList keys{QStringLiteral("N:") + idColumn,
                     getFieldName(DBTables::SA, QStringLiteral("NAME")),
                     QStringLiteral("N:") + getFieldName(DBTables::SA, QStringLiteral("START")),
                     QStringLiteral("N:") + getFieldName(DBTables::SA, QStringLiteral("END")),
                     getFieldName(DBTables::SA, QStringLiteral("SPECIAL")),
                     getFieldName(DBTables::SA, QStringLiteral("YEAR"))};
    if (groupId)
        keys << QStringLiteral("N:") + getFieldName(DBTables::SA, QStringLiteral("SGROUP_IDX"));

    // A stored season deleted elsewhere keeps the whole year unsaved, told once the transaction
    // has ended.
    RecordWrite write = RecordWrite::Written;
    bool committed = false;
    {
        // The block ends the transaction before tellRecordWrite is called, so it is not held open
        // while the user is being told. Leaving the block without a commit is what drops the rows
        // already written.
        KxSqlTransaction transaction(sql);
        for (size_t i = 0; i < seasons.size() && write == RecordWrite::Written; ++i) {
            const TSaison &season = *seasons[i];
            const bool stored = season.id > 0;
            // A stored season keeps its id. A new one uses the drawn id for its row while
            // season.id stays as it was, since the commit may still fail.
            const int id = stored ? season.id : (*newIds)[i];
            QStringList values{QString::number(id),           season.name,
                               QString::number(season.start), QString::number(season.end),
                               flagText(season.special),      QString::number(season.getYear())};
            if (groupId)
                values << QString::number(*groupId);
            if (stored)
                write =
                    checkRecordWrite(sql, [&] { return sql.Update(table, keys, values, idCondition(idColumn, id)); });
            else
                sql.Insert(table, keys, values, QString());
        }
        // The commit is not even tried after a write that was not Written.
        committed = write == RecordWrite::Written && transaction.commit();
    }
    tellRecordWrite(DBTables::SA, write);
    // When the writes went through and the commit failed, write still says Written; the caller
    // must get Refused then, as nothing was stored.
    if (!committed)
        return write == RecordWrite::Written ? RecordWrite::Refused : write;
    // Had the ids been set before the commit, a failed save would leave seasons that look stored,
    // and the next save would try to update rows that do not exist. As it is, they still count as
    // new and draw fresh ids.
    for (size_t i = 0; i < seasons.size(); ++i) {
        if (seasons[i]->id <= 0)
            seasons[i]->id = (*newIds)[i];
    }
    return RecordWrite::Written;
}

void DBAdapter::loadSeasons(TSaisonList &list, const QString &groupName, KxSQL &sql) const
{
    const QString groupColumn = getFieldName(DBTables::SA, QStringLiteral("SGROUP_IDX"));
    QString where;
    // Group ids are integers; SQLite stores 0 where no group was written.
    if (isStandardGroup(groupName))
        where = QStringLiteral("WHERE (") + groupColumn + QStringLiteral(" IS NULL OR ") + groupColumn +
                QStringLiteral("=0) ");
    else if (const std::optional<int> groupId = seasonGroupId(*this, groupName, sql))
        where = QStringLiteral("WHERE ") + groupColumn + u'=' + QString::number(*groupId) + u' ';
    // A condition ends with a space so that ORDER BY can follow directly; without one the select
    // covers the seasons of all groups. It has to come after the group lookup, which uses the same
    // sql.
    sql.Select(getTableName(DBTables::SA), QStringLiteral("*"),
               where + QStringLiteral("ORDER BY ") + getFieldName(DBTables::SA, QStringLiteral("START")));

    // Rows are collected aside, so an exception while reading leaves the caller's list as it was.
    // Without data the vector stays empty and the list is emptied as well.
    std::vector<std::unique_ptr<TSaison>> seasons;
    if (sql.isDataAvailable()) {
        KxDataSet &rows = sql.getDataSet();
        for (rows.first(); !rows.eof(); rows.next()) {
            auto season = std::make_unique<TSaison>();
            // The YEAR column is not read back; saveSeasons takes its value from getYear().
            season->name = rows.fieldByName(getFieldName(DBTables::SA, QStringLiteral("NAME"))).asString();
            season->start = rows.fieldByName(getFieldName(DBTables::SA, QStringLiteral("START"))).asLargeInt();
            season->end = rows.fieldByName(getFieldName(DBTables::SA, QStringLiteral("END"))).asLargeInt();
            season->special =
                rows.fieldByName(getFieldName(DBTables::SA, QStringLiteral("SPECIAL"))).asString() == u"1";
            season->id = rows.fieldByName(getFieldName(DBTables::SA, QStringLiteral("ID"))).asInteger();
            seasons.push_back(std::move(season));
        }
    }
    list.Clear();
    for (auto &season : seasons)
        list.addSaison(std::move(season));
}

bool DBAdapter::saveServices(TLeistungen &services, KxSQL &sql) const
{
    // New means exactly ID -1 here, whereas seasons count any id up to 0 as new. The drawn ids run
    // along the whole list, with -1 at the places of stored services.
    const auto newIds =
        drawNewIds(*this, DBTables::SV, services.Count(), [&services](int i) { return services.Get(i)->ID == -1; });
    if (!newIds)
        return false;

    const QString table = getTableName(DBTables::SV);
    const QString idColumn = getFieldName(DBTables::SV, QStringLiteral("ID"));
    QStringList columns;
    // The order must match that of the values below. The id is not among these columns: an insert
    // puts it in front of both lists, and an update names it in the condition alone.
    for (const char *key : {"NAME", "DESCRIPTION", "CHUNKS", "AUTO", "COSTS", "GROUP", "TAX", "MULTIPLICATION"})
        columns << getFieldName(DBTables::SV, QString::fromLatin1(key));

    // A changed service deleted elsewhere keeps the whole list unsaved, told once the
    // transaction has ended.
    RecordWrite write = RecordWrite::Written;
    bool committed = false;
    {
        KxSqlTransaction transaction(sql);
        for (int i = 0; i < services.Count() && write == RecordWrite::Written; ++i) {
            const TLeistung &service = *services.Get(i);
            const QStringList values{service.NAME,
                                     service.DESCRIPTION,
                                     service.CHUNKS,
                                     flagText(service.AUTO),
                                     floatText(service.COSTS),
                                     service.GROUP,
                                     floatText(service.TAX),
                                     flagText(service.MULTIPLICATION)};
            // The missing id is tested first, so a new service is inserted whatever its STATE. A
            // stored service is written just with STATE 1 and otherwise passed over.
            if (service.ID == -1)
                sql.Insert(table, QStringList{QStringLiteral("N:") + idColumn} + columns,
                           QStringList{QString::number((*newIds)[i])} + values, QString());
            else if (service.STATE == 1)
                write = checkRecordWrite(
                    sql, [&] { return sql.Update(table, columns, values, idCondition(idColumn, service.ID)); });
        }
        committed = write == RecordWrite::Written && transaction.commit();
    }
    tellRecordWrite(DBTables::SV, write);
    if (!committed)
        return false;
    // Reached after a successful commit only, so a failed save leaves ID and STATE as they were
    // and can be repeated.
    for (int i = 0; i < services.Count(); ++i) {
        TLeistung &service = *services.Get(i);
        if ((*newIds)[i] > 0)
            service.ID = (*newIds)[i];
        // The drawn id tells which services were inserted, because ID has just been overwritten
        // and no longer shows it. A stored service with STATE -1 keeps its mark, by which
        // deleteServices finds it.
        if ((*newIds)[i] > 0 || service.STATE == 1)
            service.STATE = 0;
    }
    return true;
}

RecordWrite DBAdapter::deleteServices(const TLeistungen &services, KxSQL &sql) const
{
    const QString table = getTableName(DBTables::SV);
    const QString idColumn = getFieldName(DBTables::SV, QStringLiteral("ID"));
    // A service deleted elsewhere keeps the others, told once the transaction has ended.
    RecordWrite write = RecordWrite::Written;
    {
        KxSqlTransaction transaction(sql);
        // With three services marked and the second one gone, the loop stops there: the third is
        // not tried, the commit is left out and the first deletion does not last. Without a marked
        // service an empty transaction is committed and the answer is Written.
        for (int i = 0; i < services.Count() && write == RecordWrite::Written; ++i) {
            if (services.Get(i)->STATE == -1)
                write = checkRecordWrite(sql,
                                         [&] { return sql.Delete(table, idCondition(idColumn, services.Get(i)->ID)); });
        }
        // A failed commit becomes Refused before the result is told and returned. The list itself
        // is not changed, so deleted services are still in it with STATE -1.
        if (write == RecordWrite::Written && !transaction.commit())
            write = RecordWrite::Refused;
    }
    tellRecordWrite(DBTables::SV, write);
    return write;
}

void DBAdapter::loadServices(TLeistungen &services, KxSQL &sql) const
{
    // No order is requested, so which of several equal services comes first, and is therefore
    // kept, is up to the database.
    sql.Select(getTableName(DBTables::SV), QStringLiteral("*"), QString());
    std::vector<std::unique_ptr<TLeistung>> rows;
    if (sql.isDataAvailable()) {
        KxDataSet &data = sql.getDataSet();
        // Reads from the row the data set currently stands on, so it gives a service's values only
        // inside the loop below.
        const auto field = [this, &data](const char *key) {
            return data.fieldByName(getFieldName(DBTables::SV, QString::fromLatin1(key)));
        };
        const auto text = [&field](const char *key) { return field(key).asString(); };
        for (data.first(); !data.eof(); data.next()) {
            rows.push_back(CreateLeistung(field("ID").asInteger(), text("GROUP"), text("NAME"), text("DESCRIPTION"),
                                          text("CHUNKS"), text("AUTO") == u"1", readFloat(text("COSTS")),
                                          readFloat(text("TAX")), text("MULTIPLICATION") == u"1"));
        }
    }
    // Emptied only now that every row has been read; a price or rate that is no number has thrown
    // before this point and left the old list intact.
    services.Clear();
    for (auto &service : rows) {
        // The name is copied first because the order in which arguments are evaluated is not
        // fixed: reading it in the same call that moves the service could go through an emptied
        // pointer.
        const QString name = service->NAME;
        services.Add(name, std::move(service));
    }
}
