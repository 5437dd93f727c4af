#pragma once

#include <QString>

// Hands out the ids of new rows from the network-wide counters ("CU", "SA", "SV" ...). The data
// dictionary draws through it, so the storage code needs no link to the coordination layer,
// which implements it.
class IdSource {
public:
    virtual ~IdSource() = default;
    // The counter's next value; -1 when none could be drawn.
    virtual int getNextId(const QString &name) = 0;
};

// For work that must create no row of its own: every draw answers -1.
class NoIdSource : public IdSource {
public:
    int getNextId(const QString &) override { return -1; }
};
