#pragma once

#include <QString>
#include <functional>

class DBAdapter;
class KxSQL;

// The one-off maintenance jobs that the first command-line argument names, compared exactly,
// case included. They run on an up-to-date database, after which the program ends.
namespace MaintenanceSwitches {

// Runs the job of the argument; true when the start-up goes on: no job was named, or "/OIRESET"
// was answered with Nein.
bool run(const QString &argument, KxSQL &sql, const DBAdapter &dictionary,
         const std::function<void(int percent, const QString &text)> &showProgress);

// Deletes every owner statement and sets every booking's statement number to 0, in one
// transaction; false when it was rolled back.
bool resetOwnerStatements(KxSQL &sql, const DBAdapter &dictionary);

} // namespace MaintenanceSwitches
