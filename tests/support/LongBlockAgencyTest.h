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
// gives a database that lacks them: made after the payments, as on a database of another tool, or
// before them, as the program makes its own databases.
class PaidLongBlockAgencyTest : public LongBlockAgencyTest {
protected:
    enum class Indexes { AfterPayments, BeforePayments };

    explicit PaidLongBlockAgencyTest(Indexes indexes = Indexes::AfterPayments) : m_indexes(indexes) {}

    void SetUp() override
    {
        LongBlockAgencyTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::PA);
        if (m_indexes == Indexes::BeforePayments)
            SearchIndexes::createMissing(*mainSql, DBAdapter::getInstance());
        payEveryBooking();
        if (m_indexes == Indexes::AfterPayments)
            SearchIndexes::createMissing(*mainSql, DBAdapter::getInstance());
    }

private:
    Indexes m_indexes;
};
