#pragma once

#include <QString>
#include <QStringList>

class KxSQL;
class TAppSortGroups;

// The list of rental objects behind the occupancy chart and the other lists: all of them in
// group 0 "<MAIN-GROUP>", then the user's groups and order from data/sortierung.ini.
namespace RentObjectList {

extern const QString MainGroup;

// data/sortierung.ini below the program folder.
QString sortFilePath();

// Clears the groups and fills group 0 with every rental object and its owner, in name order.
void loadApps(KxSQL &sql, TAppSortGroups &groups);
// Adds one group per section of the sort file, holding its rental objects in the file's order.
// A value that is no number is a damaged file: the user is warned, the file deleted and reading
// stops, keeping the groups built so far.
void loadAppSorting(KxSQL &sql, TAppSortGroups &groups);
// The names of a group; group 0 and an index beyond the groups are read from the database.
QStringList getAppList(KxSQL &sql, const TAppSortGroups &groups, int index);

} // namespace RentObjectList
