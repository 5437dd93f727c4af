#pragma once

#include "reports/ResultTable.h"

#include <QString>

// Sorting of result lists in the list itself: by the form's sort choices or by a clicked column.
namespace ResultSorting {

// The list type a list carries in the tag of its first column; -1 without columns.
int listTypeOf(const ResultTable &table);

// The rows below the data: the sum and average rows of lists of types 2, 3 and 7 when the builder
// appended them, the last three rows of the payment list and the lodging statistics.
int trailingRowCount(const ResultTable &table);

// Negative, 0 or positive. Numbers and dates are read in the workstation's format; a text that
// does not read is compared with its partner as text, where only A to Z fold their case.
int compareCells(const QString &left, const QString &right, int compareKind);

// The list's first column with the caption; 0 (the row's caption) when it has none.
int keyColumn(const ResultTable &table, const QString &caption);

struct SortKeys {
    int first = 0;
    int second = 0; // 0: none
    bool ascending = true;
};

// Sorts the data rows by the keys; rows that compare equal keep their order and the trailing
// rows stay where they are. Lists of a type outside 0 to 11 keep their order. Returns the former
// index of each data row in its new order.
QList<qsizetype> sortRows(ResultTable &table, const SortKeys &keys);

} // namespace ResultSorting
