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
};
