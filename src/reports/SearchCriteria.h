#pragma once

#include "app/CompanyCondition.h"

#include <QDateTime>
#include <QString>
#include <optional>

class CompanyRecords;
class DBAdapter;
class KxSQL;
class TAppSortGroups;

// The report form's criteria turned into the pieces of its statements. The period is two texts
// of Unix seconds of 00:00 of the first and the last day, without time-zone shift; the filters
// restrict to an apartment group or an owner; the company condition to one company.

struct SearchPeriodChoice {
    bool freeSearch = true; // the tab "Freie Suche" is active, else "Monatliche Suche"
    QDateTime from;         // the time of day does not count
    QDateTime to;
    int monthIndex = 0; // 0 for "Jan"; -1 without a selection
    int currentYear = 0;
};

// Start and end, or nothing when no month is selected.
struct SearchPeriodTexts {
    QString start;
    QString end;
};
std::optional<SearchPeriodTexts> searchPeriod(const SearchPeriodChoice &choice);

struct GroupChoice {
    bool appartment = true;     // "Aus Appartmentgruppe" is checked
    bool owner = false;         // "Nur Eigentümer" is checked
    QString groupText;          // the text of the group list
    int groupIndex = 0;         // the selected entry; -1 without a selection
    QString ownerText;          // the text of the owner list
    std::optional<int> ownerId; // the selected owner's number; none without a selection
};

// Restricts the bookings table: appends " AND (a.rentobject = '3' OR ...)" or " AND a.owner = '5'",
// empties the text for no restriction, or leaves it.
void bookingFilter(const GroupChoice &choice, const TAppSortGroups &groups, const DBAdapter &dictionary,
                   const KxSQL &sql, QString &text);
// The same on the rental-objects table, without the leading " AND ".
void rentObjectFilter(const GroupChoice &choice, const TAppSortGroups &groups, const DBAdapter &dictionary,
                      const KxSQL &sql, QString &text);
