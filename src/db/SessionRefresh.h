#pragma once

#include <QString>

// A workstation's refresh of its session row as statements another connection runs for it: the
// update of the row, and the insert where the update found none.
struct SessionRefresh {
    QString update;
    QString insert;
};
