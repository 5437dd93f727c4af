#pragma once

#include <QString>

class KxSQL;

// The copies of master data a booking keeps (GUEST_DATA, RENTOBJECT_DATA, OWNER_DATA): one-row
// mini tables of the master record's columns, read as text and not changed in any way (NULL
// gives an empty value). A missing record, or a select that failed, gives an empty text.
namespace RecordSnapshots {

QString ownerData(KxSQL &sql, int ownerId);
QString customerData(KxSQL &sql, int guestId);
QString rentObjectData(KxSQL &sql, int rentObjectId);

} // namespace RecordSnapshots
