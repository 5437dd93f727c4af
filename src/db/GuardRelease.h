#pragma once

#include <QString>
#include <functional>

class KxSQL;

// Gives back from a destructor or scope guard what a command held on the database: a lock, a
// notice to the other workstations, a build mode. A guard may run while the command's own failure
// is on its way out, so it never throws: a release the database does not answer (or any other
// failure of it) is written to the connection's trace and left behind. A lock left so is given
// back by the coordination's clean-up (see NetControl); the user is told the command's failure,
// not the release's.
void releaseInGuard(KxSQL &connection, const QString &what, const std::function<void()> &release) noexcept;
