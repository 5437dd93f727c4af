#pragma once

#include <QString>

// Whether a database error message reports Firebird's update conflict with a concurrent
// transaction (status code 335544336): some line of it carries "ISC ERROR CODE:" directly followed
// by exactly that code and nothing after it. Such an error is passed over; every other one ends
// the program.
bool isFirebirdDeadlock(const QString &message);
