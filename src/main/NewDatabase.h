#pragma once

class DBAdapter;
class KxSQL;

// A database the program meets for the first time: the SQLite file that the connection has just
// created, or a server database made for the agency, holds no table yet.
namespace NewDatabase {

// True when the connected database holds no table; false also when that cannot be read.
bool holdsNoTable(KxSQL &sql);

// Creates the whole schema and marks the database as current: version 1.0.9.0, and nothing left
// to recalculate for that version, since there are no bookings yet. All of it in one transaction,
// so an interrupted creation leaves an empty database that the next start creates again. False
// when a statement failed; the component has reported it through its error event.
bool createCurrentSchema(KxSQL &sql, const DBAdapter &dictionary);

// Stores the marks of a current schema: version 1.0.9.0 and the recalculation for it done.
// False when a statement failed.
bool markCurrent(KxSQL &sql, const DBAdapter &dictionary);

} // namespace NewDatabase
