#pragma once

#include "db/DBField.h"
#include "db/DBTable.h"

#include <vector>

// The columns of one table in the order they were defined; empty for a number that names no table.
std::vector<DBField> columnDefinitions(DBTable table);
