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
    void payEveryBooking() { payBookings(QString()); }

    // One payment linked to each booking the condition on the bookings' id column selects (all
    // bookings when empty), with the booking's id as its own.
    void payBookings(const QString &idCondition)
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        const auto field = [&dictionary](const char *key) {
            return dictionary.getFieldName(DBTables::PA, QString::fromLatin1(key));
        };
        const QString id = dictionary.getFieldName(DBTables::AS, QStringLiteral("ID"));
        const QString where = idCondition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + id + u' ' + idCondition;
        ASSERT_TRUE(
            mainSql->Execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4) SELECT %5, %5, '1' FROM %6")
                                 .arg(dictionary.getTableName(DBTables::PA), field("ID"), field("ASSIGNMENT_ID"),
                                      field("AMOUNT"), id, dictionary.getTableName(DBTables::AS)) +
                             where));
    }
};

// The long history with one payment linked to each booking, and the indexes the program's start
// gives a database that lacks them: made after the payments, as on a database of another tool,
// before them, as the program makes its own databases, or once the first few bookings were paid,
// so that an engine that keeps an index's weights from its making (Firebird) judges the payments'
// indexes by a table of a few dozen rows.
class PaidLongBlockAgencyTest : public LongBlockAgencyTest {
protected:
    enum class Indexes { AfterPayments, BeforePayments, AfterFirstPayments };

    explicit PaidLongBlockAgencyTest(Indexes indexes = Indexes::AfterPayments) : m_indexes(indexes) {}

    void SetUp() override
    {
        LongBlockAgencyTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::PA);
        switch (m_indexes) {
        case Indexes::AfterPayments:
            payEveryBooking();
            SearchIndexes::createMissing(*mainSql, DBAdapter::getInstance());
            break;
        case Indexes::BeforePayments:
            SearchIndexes::createMissing(*mainSql, DBAdapter::getInstance());
            payEveryBooking();
            break;
        case Indexes::AfterFirstPayments:
            payBookings(QStringLiteral("<= 2"));
            SearchIndexes::createMissing(*mainSql, DBAdapter::getInstance());
            payBookings(QStringLiteral("> 2"));
            break;
        }
    }

private:
    Indexes m_indexes;
};
