#pragma once

#include <QString>

// The key of a booked service's row: its name, ".", its unit, "." and its single price read in
// single precision (as the services catalogue keeps prices) and written "0.00", so that "3,5" and
// "3,50" give one row. Nothing in the three parts is escaped.
QString serviceRowKey(const QString &name, const QString &chunks, const QString &singlePrice);
