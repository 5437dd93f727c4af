#pragma once

#include <QString>

class KxSQL;
class TAppSortGroups;

// The checks that stop the rental-object editor's save, each with its message.
namespace RentObjectSaveChecks {

// An existing object (id not -1) may keep its own name but not take another object's; a new one
// may not take a name the sort groups already list, since the chart tells objects by name.
bool nameAccepted(KxSQL &sql, int objectId, const QString &name, const TAppSortGroups &groups);
// A typed address that is not valid is saved only when the user answers "Ignorieren".
bool emailAccepted(const QString &email);

} // namespace RentObjectSaveChecks
