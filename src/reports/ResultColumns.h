#pragma once

#include "reports/ResultTable.h"

#include <QList>
#include <QStringList>
#include <QtGlobal>

// The width of every column of a built list.
constexpr int ResultColumnWidth = 100;

// The columns of a built list for the checked rows of its type's column table, in their order,
// each tagged with the type and aligned as the table says.
QList<ResultColumn> checkedResultColumns(qint8 listType, const QList<int> &checkedRows);

// A row of a built list: the first cell is its caption, the others its sub-items.
ResultRow cellsRow(const QStringList &cells);
