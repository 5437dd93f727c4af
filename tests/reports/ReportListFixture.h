#pragma once

#include "db/DBAdapter.h"
#include "db/Minidb.h"
#include "platform/CivilTime.h"
#include "reports/ResultListBuilder.h"
#include "support/MainConnectionTest.h"
#include "support/MiniTables.h"

#include <gtest/gtest.h>

// A fresh database with bookings, invoices, guests and rental objects, and the builder of
// column-table lists on the main connection.
class ReportListTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::AS, DBTables::AI, DBTables::CU, DBTables::RO, DBTables::DC})
            createTable(table);
    }

    // A booking with these columns besides its id.
    void insertBooking(int id, Columns columns = {})
    {
        columns.prepend({QStringLiteral("N:ID"), QString::number(id)});
        insertRow(DBTables::AS, columns);
    }

    static QString seconds(int year, int month, int day)
    {
        return QString::number(civilSecondsOf(QDate(year, month, day)));
    }

    // The rows of the column table with these captions, in the order given.
    static QList<int> rowsOf(qint8 listType, const QStringList &captions)
    {
        const SearchColumnTable table = getColumnTable(listType);
        QList<int> rows;
        for (const QString &caption : captions) {
            for (int row = 0; row < table.count; ++row) {
                if (QString::fromUtf8(table.rows[row].caption) == caption) {
                    rows << row;
                    break;
                }
            }
        }
        EXPECT_EQ(rows.size(), captions.size()) << captions.join(u',').toStdString();
        return rows;
    }

    static ResultListRequest request(qint8 listType, const QStringList &captions, const QString &where)
    {
        return ResultListRequest{where, DBTables::AS, getColumnTable(listType), rowsOf(listType, captions), listType,
                                 {}};
    }

    ResultTable build(qint8 listType, const QStringList &captions, const QString &where, quint16 joinMask = 0)
    {
        ResultListBuilder builder(*mainSql, DBAdapter::getInstance());
        return builder.build(request(listType, captions, where), joinMask);
    }
};
