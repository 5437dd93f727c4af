#pragma once

#include "app/AppDatabaseTest.h"
#include "booking/BookingCalc.h"
#include "db/KxDataSet.h"

#include "RecordingBillingService.h"

#include <memory>

// A fresh database of each engine with the bookings table beside the master tables; bookings
// are inserted with the id 1 and read back column by column.
class BookingRecordTest : public AppDatabaseTest {
protected:
    void SetUp() override
    {
        AppDatabaseTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::AS);
    }

    // Booking 1 with the given columns; both cleaning flags are set unless given.
    void addBooking(Columns columns)
    {
        columns.prepend({"N:ID", "1"});
        for (const char *flag : {"CLEANING_INCLUDED", "CLEANING_OWNER"}) {
            const QString numeric = QStringLiteral("N:") + QLatin1String(flag);
            if (!std::any_of(columns.begin(), columns.end(), [&](const auto &c) { return c.first == numeric; }))
                columns.append({numeric, "0"});
        }
        insertRow(DBTables::AS, columns);
    }

    // A calculator for booking 1 on the connection, loaded.
    std::unique_ptr<BookingCalc> loaded(KxSQL &sql)
    {
        auto calc = std::make_unique<BookingCalc>(sql, *globals, billing, QStringLiteral("1"));
        calc->load();
        return calc;
    }

    QString stored(const QString &key)
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        EXPECT_TRUE(mainSql->Select("a", dictionary.getFieldName(DBTables::AS, key), "WHERE assignment_id = 1"));
        return mainSql->getRecordCount() > 0 ? mainSql->getDataSet().field(0).asString() : QStringLiteral("<none>");
    }

    // Every column of booking 1 as text.
    QStringList storedRow()
    {
        EXPECT_TRUE(mainSql->Select("a", "*", "WHERE assignment_id = 1"));
        QStringList texts;
        KxDataSet &data = mainSql->getDataSet();
        for (int column = 0; column < data.fieldCount(); ++column)
            texts << data.fieldNames().at(column) + u'=' + data.field(column).asString();
        return texts;
    }

    void setStored(const QString &key, const QString &value, KxSQL *sql = nullptr)
    {
        ASSERT_TRUE((sql ? *sql : *mainSql)
                        .Update("a", DBAdapter::getInstance().getFieldName(DBTables::AS, key), value,
                                "WHERE assignment_id = 1"));
    }

    RecordingBillingService billing;
};
