#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// A result list as plain data: the builders fill it, a list view shows it, and sorting and
// printing work on it.
struct ResultColumn {
    QString caption;
    int width = 80;
    int tag = 0;       // the list type of the list
    int alignment = 0; // 0 left, 1 right, 2 centred
};

struct ResultRow {
    QString caption;      // column 0
    QStringList subItems; // columns 1 onwards
    int imageIndex = -1;  // into AnfragenImageList; -1 for none
    qint64 data = 0;      // the booking's id where the list has one
    bool checked = false;
    QList<int> subItemImages; // one per sub-item where the list shows images there
    // The number each cell shows where its builder kept it (the caption's first), which sorting
    // reads instead of the text; shorter or empty where a list keeps none.
    QList<std::optional<double>> numbers;
};

struct ResultTable {
    QList<ResultColumn> columns;
    QList<ResultRow> rows;
    bool checkBoxes = false;
    // The builder appended the sum and average rows (lists of types 2, 3 and 7).
    bool sumRows = false;
};
