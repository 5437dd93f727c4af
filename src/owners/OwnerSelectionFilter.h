#pragma once

#include <QString>

class KxSQL;
class TAppSortGroups;

// The owner, rental object or group of rental objects that an owner-statement search is
// restricted to, as the frame's radio buttons and combos choose it.
struct OwnerSelection {
    enum class Kind { None, Owner, RentObject, Group };
    Kind kind = Kind::None;
    // The combo's text: "Alle Eigentümer" or "Alle Appartments" restrict nothing.
    QString text;
    // Owner or rental object: the id the chosen item carries (0 for the "Alle" item).
    int id = 0;
    // Group: the index of the sort group (1 is the first group after the main group).
    int group = 0;
};

// Appends the selection's condition on the bookings to a WHERE text that already holds other
// conditions: nothing when the selection does not restrict, else a text beginning with " AND ".
// Ids are read back from the rental objects and owners on sql; rental-object names reach the
// statement quoted.
void AddSelectionFilter(QString &where, const OwnerSelection &selection, const TAppSortGroups &sortGroups, KxSQL &sql);
