#pragma once

#include <QDate>

// Completed years from the birth date to today's civil date (Clock): someone born on 29 February
// becomes one year older on 1 March in years without that day; a birth date in the future gives a
// negative number.
int GetAge(const QDate &birth);
