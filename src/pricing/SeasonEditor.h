#pragma once

#include "db/RecordUpdate.h"
#include "db/Saison.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>

class DBAdapter;
class KxSQL;
class NetControl;

// What the season editor does with the database, without widgets: the season groups, the list
// of the chosen group's seasons over all years, and the saves of one year at a time.
//
// Two workstations may edit one group. A save of a year therefore first checks, under a named
// lock that every workstation's editor takes, that the year's stored seasons are still those this
// editor loaded or last wrote; when they are not, the user is told, nothing is written and the
// group is loaded again, so no stale season end overwrites another workstation's change.
class SeasonEditor {
public:
    // The standard group's name in the list of groups; it has no row in table sg.
    static const QString StandardGroup;

    SeasonEditor(KxSQL &sql, const DBAdapter &dictionary, NetControl &net);

    TSaisonList &seasons() { return m_seasons; }
    // Empty for the standard group.
    const QString &groupName() const { return m_groupName; }

    // "Standard", then the names of table sg in the order of the name.
    QStringList seasonGroupNames();
    // Replaces the list by the group's stored seasons, ordered by start ("" or "Standard": the
    // standard group).
    void loadGroup(const QString &groupName);

    // Writes the year's seasons of the list; new ones take their ids. False when nothing was
    // written: a change from elsewhere, a season deleted elsewhere, no id drawn or a write the
    // database refused; it is told and the list reloaded with what is stored.
    bool saveYear(int year);
    // Deletes the season and saves its year, under the same check as saveYear. The season's
    // price-class details go with it, and so does a special price class left without any detail
    // row; a normal season's details stay, unused. All deletes run in one transaction. The list
    // is normalized for the year afterwards. Nothing happens for a season not in the list.
    void deleteSeason(TSaison *season, int year);

    // Stores a new season group; the error text to show, empty when it was stored. The name is
    // compared with the given names without regard to case.
    QString addGroup(const QString &name, const QStringList &existingNames);

private:
    struct StoredSeason {
        QString name;
        int64_t start;
        int64_t end;
        bool special;
        bool operator==(const StoredSeason &) const = default;
    };
    using StoredYear = std::map<int, StoredSeason>; // by id

    // The group's seasons of the year as the database holds them now.
    StoredYear readStoredYear(int year);
    StoredYear knownYear(int year) const;
    void rememberStoredYear(int year);
    // Whether another workstation changed or added a season of the year that the list knows.
    bool changedElsewhere(int year);
    // Runs the write under the lock when the stored year is the known one; else tells the user
    // and reloads. True when the write ran and succeeded.
    template <typename Write>
    bool underCheck(int year, Write write);
    void refuseStaleYear();
    void refuseUnwrittenYear();
    // The season's row under the one row rule, with its special details in one transaction.
    RecordWrite deleteSeasonRows(const TSaison &season);
    // A special season's price-class details, and each special class left without any.
    void deleteSpecialDetails(int seasonId);

    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
    NetControl &m_net;
    TSaisonList m_seasons;
    QString m_groupName;
    // What this editor last saw stored for the group, by id.
    std::map<int, StoredSeason> m_stored;
};
