/*
 * Loads one group's seasons, checks them against the database and writes them a year at a time.
 * m_seasons is the working list that callers edit through seasons(), and m_stored keeps the values
 * last read from the database, by id. Saving or deleting goes through underCheck, which takes the
 * lock, compares the stored year with m_stored, runs the write and reads the year back. When that
 * fails the group is loaded again, which drops unsaved edits. loadGroup has to run before the
 * first save, because it sets the group name and fills m_stored.
 */
#include "pricing/SeasonEditor.h"

#include "app/AppConstants.h"
#include "app/TextHelpers.h"
#include "db/DBAdapter.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "db/RecordUpdate.h"
#include "dialogs/Kxdialogclass.h"
#include "net/NetControl.h"
#include "platform/DiagButtons.h"
#include "platform/DialogService.h"

#include <vector>

const QString SeasonEditor::StandardGroup = QStringLiteral("Standard");

namespace {

// Every workstation's season editor checks and writes under this named lock.
const QString SeasonLock = QStringLiteral("SAISONS");

// Gives the named lock back on every way out of a save.
class NameLockGuard {
public:
    NameLockGuard(NetControl &net, const QString &name) : m_net(net), m_name(name), m_held(net.lockName(name)) {}
    ~NameLockGuard()
    {
        // A lock this guard did not get may belong to another workstation, so only a held one is
        // given back.
        if (m_held)
            m_net.releaseInGuard(QStringLiteral("Sperre ") + m_name, [this] { m_net.unlockName(m_name); });
    }
    // A copy would give the same lock back a second time.
    NameLockGuard(const NameLockGuard &) = delete;
    NameLockGuard &operator=(const NameLockGuard &) = delete;

    bool held() const { return m_held; }

private:
    NetControl &m_net;
    const QString m_name;
    const bool m_held;
};

} // namespace

SeasonEditor::SeasonEditor(KxSQL &sql, const DBAdapter &dictionary, NetControl &net)
    : m_sql(sql), m_dictionary(dictionary), m_net(net)
{
}

QStringList SeasonEditor::seasonGroupNames()
{
    // The standard group has no row to be read, so it is put in first and is there even when the
    // query returns nothing.
    QStringList names{StandardGroup};
    const QString nameColumn = m_dictionary.getFieldName(DBTables::SG, QStringLiteral("NAME"));
    m_sql.Select(m_dictionary.getTableName(DBTables::SG), nameColumn, QStringLiteral("ORDER BY ") + nameColumn);
    if (m_sql.isDataAvailable()) {
        KxDataSet &rows = m_sql.getDataSet();
        for (rows.first(); !rows.eof(); rows.next())
            names << rows.field(0).asString();
    }
    return names;
}

void SeasonEditor::loadGroup(const QString &groupName)
{
    // Reloads pass m_groupName itself as the argument. The conditional builds a separate string
    // before the assignment, so the name is not overwritten while it is read.
    m_groupName = groupName == StandardGroup ? QString() : groupName;
    m_dictionary.loadSeasons(m_seasons, m_groupName, m_sql);
    m_seasons.sortByStart();
    m_stored.clear();
    for (int i = 0; i < m_seasons.getCount(); ++i) {
        const TSaison &season = *m_seasons.getSaison(i);
        m_stored[season.id] = {season.name, season.start, season.end, season.special};
    }
}

SeasonEditor::StoredYear SeasonEditor::readStoredYear(int year)
{
    // A list of its own keeps the unsaved edits in m_seasons untouched. The whole group is read
    // and then cut down to the year.
    TSaisonList stored;
    m_dictionary.loadSeasons(stored, m_groupName, m_sql);
    StoredYear seasons;
    for (int i = 0; i < stored.getCount(); ++i) {
        const TSaison &season = *stored.getSaison(i);
        if (season.getYear() == year)
            seasons[season.id] = {season.name, season.start, season.end, season.special};
    }
    return seasons;
}

SeasonEditor::StoredYear SeasonEditor::knownYear(int year) const
{
    StoredYear seasons;
    for (const auto &[id, season] : m_stored) {
        // The temporary TSaison makes the year follow the same getYear rule that readStoredYear
        // applies to the database rows.
        if (TSaison(season.name, season.start).getYear() == year)
            seasons[id] = season;
    }
    return seasons;
}

void SeasonEditor::rememberStoredYear(int year)
{
    // map::merge keeps an entry whose id is already there, so the year's old entries have to go
    // first. Otherwise a season saved with a new end would keep its old end here, and the next
    // save would be refused as changed elsewhere.
    std::erase_if(m_stored, [year](const auto &entry) {
        return TSaison(entry.second.name, entry.second.start).getYear() == year;
    });
    // What the database holds, not what was sent: a column may have cut a long name.
    m_stored.merge(readStoredYear(year));
}

bool SeasonEditor::changedElsewhere(int year)
{
    // With ids 1 and 2 known and 1, 2 and 3 stored, the maps differ and the year counts as
    // changed. With only 1 stored, 2 is dropped from the known side and an otherwise equal year
    // passes.
    const StoredYear stored = readStoredYear(year);
    StoredYear known = knownYear(year);
    // A known season gone meanwhile is the one row rule's to tell, when its write finds it gone.
    std::erase_if(known, [&stored](const auto &entry) { return !stored.contains(entry.first); });
    return stored != known;
}

// The write is a callable returning RecordWrite. It runs at most once, and only while the lock is
// held.
template <typename Write>
bool SeasonEditor::underCheck(int year, Write write)
{
    // The lock must cover the check, the write and the reading back; released earlier, another
    // editor could write between the comparison and this write.
    const NameLockGuard lock(m_net, SeasonLock);
    if (!lock.held() || changedElsewhere(year)) {
        refuseStaleYear();
        return false;
    }
    const RecordWrite written = write();
    rememberStoredYear(year);
    // A season deleted elsewhere only needs the reload here, while the other failures also get the
    // message from refuseUnwrittenYear.
    if (written == RecordWrite::DeletedElsewhere)
        loadGroup(m_groupName);
    else if (written != RecordWrite::Written)
        refuseUnwrittenYear();
    return written == RecordWrite::Written;
}

void SeasonEditor::refuseUnwrittenYear()
{
    ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Speichern"), QStringLiteral("...nicht gespeichert!"),
             QStringLiteral("Die Saisons dieses Jahres konnten nicht gespeichert werden. Es werden die gespeicherten "
                            "Saisons gezeigt."),
             0, DiagButtons::Ok);
    loadGroup(m_groupName);
}

void SeasonEditor::refuseStaleYear()
{
    ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Speichern"), QStringLiteral("...Saisons geändert!"),
             QStringLiteral("Die Saisons dieses Jahres wurden inzwischen an einem anderen Arbeitsplatz geändert. "
                            "Sie werden neu geladen; bitte wiederholen Sie Ihre Änderung."),
             0, DiagButtons::Ok);
    loadGroup(m_groupName);
}

bool SeasonEditor::saveYear(int year)
{
    return underCheck(year, [this, year] { return m_dictionary.saveSeasons(m_seasons, m_groupName, m_sql, year); });
}

void SeasonEditor::deleteSeason(TSaison *season, int year)
{
    // The pointer is only compared, not followed, so one left over from before a reload ends here
    // without being read.
    bool found = false;
    for (int i = 0; i < m_seasons.getCount(); ++i)
        found = found || m_seasons.getSaison(i) == season;
    if (!found)
        return;
    underCheck(year, [this, season, year] {
        // The rows go before the list changes. If the delete does not succeed, the season is still
        // in m_seasons and underCheck reloads the group.
        const RecordWrite deleted = deleteSeasonRows(*season);
        if (deleted != RecordWrite::Written)
            return deleted;
        // The id is read before removeSaison takes the season out of the list.
        m_stored.erase(season->id);
        m_seasons.removeSaison(season);
        m_seasons.sortByStart();
        // Removing a season can leave a gap, so the year is normalized after sorting and before
        // the save, which then also writes the neighbours' adjusted dates.
        m_seasons.normalizeYear(year);
        return m_dictionary.saveSeasons(m_seasons, m_groupName, m_sql, year);
    });
}

RecordWrite SeasonEditor::deleteSeasonRows(const TSaison &season)
{
    // A season without a positive id has no row yet. Reporting Written lets deleteSeason go on to
    // take it out of the list and save the year.
    if (season.id <= 0)
        return RecordWrite::Written;
    RecordWrite deleted = RecordWrite::Refused;
    {
        // The inner block ends the transaction before tellRecordWrite is called below.
        KxSqlTransaction transaction(m_sql);
        if (season.special)
            deleteSpecialDetails(season.id);
        deleted = checkRecordWrite(m_sql, [&] {
            return m_sql.Delete(m_dictionary.getTableName(DBTables::SA),
                                QStringLiteral("WHERE ") +
                                    m_dictionary.getFieldName(DBTables::SA, QStringLiteral("ID")) + u'=' +
                                    QString::number(season.id));
        });
        // Commit is tried only after the season's row was deleted, and a failed commit turns the
        // result into Refused, so the caller does not take the season out of the list.
        if (deleted == RecordWrite::Written && !transaction.commit())
            deleted = RecordWrite::Refused;
    }
    tellRecordWrite(DBTables::SA, deleted);
    return deleted;
}

void SeasonEditor::deleteSpecialDetails(int seasonId)
{
    const QString id = QString::number(seasonId);
    const QString details = m_dictionary.getTableName(DBTables::PCD);
    const QString detailSeason = m_dictionary.getFieldName(DBTables::PCD, QStringLiteral("SAISON_IDX"));
    const QString detailClass = m_dictionary.getFieldName(DBTables::PCD, QStringLiteral("PRICECLASS_IDX"));
    const QString classes = m_dictionary.getTableName(DBTables::PC);
    const QString classId = m_dictionary.getFieldName(DBTables::PC, QStringLiteral("ID"));
    const QString classSpecial = m_dictionary.getFieldName(DBTables::PC, QStringLiteral("SPECIAL"));
    const QString seasonCondition = QStringLiteral("WHERE ") + detailSeason + u'=' + id;

    // The detail rows are the only link used from the season to its classes, so the class ids are
    // collected before those rows are deleted. An id may occur twice; the second delete then finds
    // nothing more to remove.
    std::vector<qlonglong> classIds;
    m_sql.Select(details, detailClass, seasonCondition);
    if (m_sql.isDataAvailable()) {
        KxDataSet &rows = m_sql.getDataSet();
        for (rows.first(); !rows.eof(); rows.next()) {
            if (!rows.field(0).isNull())
                classIds.push_back(rows.field(0).asLargeInt());
        }
    }
    m_sql.Delete(details, seasonCondition);
    // Only a special class that priced nothing but this season goes; a class that still
    // prices another season (its namesake of another year, say) keeps its rows.
    for (const qlonglong classIdValue : classIds) {
        const QString value = QString::number(classIdValue);
        // NOT EXISTS looks at the details as they are after the delete above. If class 7 had
        // details for seasons 3 and 9 and season 3 is deleted, the row for 9 remains and class 7
        // stays.
        m_sql.Delete(classes, QStringLiteral("WHERE ") + classId + u'=' + value + QStringLiteral(" AND ") +
                                  classSpecial + QStringLiteral(" IS NOT NULL AND ") + classSpecial +
                                  QStringLiteral("<>'' AND ") + classSpecial +
                                  QStringLiteral("<>'0' AND NOT EXISTS (SELECT ") + detailClass +
                                  QStringLiteral(" FROM ") + details + QStringLiteral(" WHERE ") + detailClass + u'=' +
                                  value + u')');
    }
}

QString SeasonEditor::addGroup(const QString &name, const QStringList &existingNames)
{
    if (name.isEmpty())
        return QStringLiteral("Name wurde nicht eingetragen");
    // A name that filtering would alter is refused rather than stored in altered form.
    if (FilterChars(name, QString()) != name)
        return QStringLiteral("Unerlaubte Zeichen im Namen, nur a-z,A-Z,0-9,-,_ erlaubt");
    // "winter" is refused when "Winter" exists. "Standard" is refused only if the caller's list
    // contains it, as the one from seasonGroupNames does.
    if (indexOfIgnoringCase(existingNames, name) >= 0)
        return QStringLiteral("Gruppe existiert bereits");
    // The id is drawn only after the name has passed the checks, so a refused name uses none up.
    const int id = m_dictionary.getNextId(QStringLiteral("SG"));
    if (id <= 0)
        return QStringLiteral("Fehler, neuer Index für Tabelle SG konnte nicht erstellt werden!");
    m_sql.Insert(m_dictionary.getTableName(DBTables::SG),
                 {QStringLiteral("N:") + m_dictionary.getFieldName(DBTables::SG, QStringLiteral("ID")),
                  m_dictionary.getFieldName(DBTables::SG, QStringLiteral("NAME"))},
                 {QString::number(id), name}, QString());
    return QString();
}
