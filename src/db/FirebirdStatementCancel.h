#pragma once

#include <functional>

class QSqlDatabase;

// Cancels the statement an open Firebird attachment runs, from another thread: the statement alone
// is undone and fails, its transaction stays. On an attachment that runs none, nothing happens.
// Empty where the connection gives no attachment handle.
std::function<void()> firebirdStatementCancel(const QSqlDatabase &database);

// Drops the attachment's connection at once, without detaching: the server then rolls back what
// the attachment still holds open. Whether there was an attachment to drop.
bool firebirdConnectionAbort(const QSqlDatabase &database);
