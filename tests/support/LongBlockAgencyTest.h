#pragma once

#include "support/AgencyGenerator.h"
#include "support/MainConnectionTest.h"

#include <QDate>

// An agency of some thousand bookings of 40 objects over five years with a block of 3,650 days,
// enough rows for the servers' planners to weigh their indexes by.
class LongBlockAgencyTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        AgencyShape shape;
        shape.objects = 40;
        shape.years = 5;
        generateAgency(*mainSql, shape);
        addLongBlock(*mainSql, QDate(2024, 1, 10), 3650);
    }

    // One payment linked to each booking, written into the payments table.
    void payEveryBooking()
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        const auto field = [&dictionary](const char *key) {
            return dictionary.getFieldName(DBTables::PA, QString::fromLatin1(key));
        };
        ASSERT_TRUE(
            mainSql->Execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4) SELECT %5, %5, '1' FROM %6")
                                 .arg(dictionary.getTableName(DBTables::PA), field("ID"), field("ASSIGNMENT_ID"),
                                      field("AMOUNT"), dictionary.getFieldName(DBTables::AS, QStringLiteral("ID")),
                                      dictionary.getTableName(DBTables::AS))));
    }
};

// The long history with one payment linked to each booking, and the indexes the program's start
// gives a database that lacks them.
class PaidLongBlockAgencyTest : public LongBlockAgencyTest {
protected:
    void SetUp() override
    {
        LongBlockAgencyTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::PA);
        payEveryBooking();
        SearchIndexes::createMissing(*mainSql, DBAdapter::getInstance());
    }
};
