#include "db/SqliteRowTexts.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// A result of 300 rows of five columns whose second and fourth are kept as texts.
constexpr qsizetype Columns = 5;
constexpr qsizetype Rows = 300;

bool isKept(qsizetype cell)
{
    return cell % Columns == 1 || cell % Columns == 3;
}

QByteArray textOf(qsizetype cell)
{
    return cell % 7 == 0 ? QByteArray() : "cell " + QByteArray::number(cell);
}

SqliteRowTexts keptTexts()
{
    SqliteRowTexts texts;
    for (qsizetype cell = 0; cell < Rows * Columns; ++cell) {
        if (isKept(cell))
            texts.keep(cell, textOf(cell));
    }
    return texts;
}

// Every cell is found, or not, whatever order a list reads them in: row by row, a row's cells in
// another order than the result's, backwards, far jumps either way and at random.
TEST(SqliteRowTexts, EveryCellIsFoundInAnyOrderOfReading)
{
    std::vector<qsizetype> inOrder(Rows * Columns);
    std::iota(inOrder.begin(), inOrder.end(), 0);
    std::vector<qsizetype> rowsInOwnOrder;
    for (qsizetype row = 0; row < Rows; ++row) {
        for (const qsizetype column : {3, 0, 4, 1, 2})
            rowsInOwnOrder.push_back(row * Columns + column);
    }
    std::vector<qsizetype> backwards(inOrder.rbegin(), inOrder.rend());
    std::vector<qsizetype> farJumps;
    for (qsizetype step = 0; step < Rows * Columns; ++step)
        farJumps.push_back((step * 677) % (Rows * Columns));
    std::vector<qsizetype> random = inOrder;
    std::shuffle(random.begin(), random.end(), *QRandomGenerator::global());

    const struct {
        const char *name;
        const std::vector<qsizetype> &cells;
    } orders[] = {{"in order", inOrder},
                  {"a row's own order", rowsInOwnOrder},
                  {"backwards", backwards},
                  {"far jumps", farJumps},
                  {"at random", random}};
    for (const auto &order : orders) {
        const SqliteRowTexts texts = keptTexts();
        for (const qsizetype cell : order.cells) {
            const QByteArrayView bytes = texts.bytes(cell);
            ASSERT_EQ(bytes.isNull(), !isKept(cell)) << order.name << ", cell " << cell;
            if (isKept(cell))
                ASSERT_EQ(bytes.toByteArray(), textOf(cell)) << order.name << ", cell " << cell;
        }
        EXPECT_TRUE(texts.bytes(Rows * Columns).isNull()) << order.name;
        EXPECT_TRUE(texts.bytes(-1).isNull()) << order.name;
    }
}

} // namespace
