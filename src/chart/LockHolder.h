#pragma once

#include <QString>
#include <optional>

class DBAdapter;
class KxSQL;

// The session that holds a period lock, as the chart names it to the user.
namespace LockHolder {

// The NAME ("computer/user") of the running session `holder` as its lock row joins it; nothing
// when no lock row of that holder is left. A lock row whose session row is gone gives "".
std::optional<QString> sessionName(KxSQL &sql, const DBAdapter &dictionary, const QString &holder);

// The plain information box "Buchung/Reservierung wird von "<name>" bearbeitet!".
void tellBookingHeld(const QString &sessionName);

// The same box for another subject: "<subject> wird von "<name>" bearbeitet!" ("Kontingent",
// "Sperrung").
void tellHeld(const QString &subject, const QString &sessionName);

} // namespace LockHolder
