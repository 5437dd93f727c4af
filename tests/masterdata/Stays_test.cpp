/*
 * Checks how a guest's stays are read from the tables of bookings, invoices and rent objects, on
 * each engine. The helpers insert rows, then a TStays built for the guest's id reads them through
 * the main connection, so rows have to be stored before it is built. A stay takes its dates and
 * amount from the booking, the invoice date from the invoice and the name from the rent object.
 */
#include "masterdata/Stays.h"

#include "support/MainConnectionTest.h"

#include <gmock/gmock.h>

namespace {

constexpr int Guest = 7;
constexpr qint64 Day = 86400;
constexpr qint64 Arrival = 1783296000; // 2026-07-06
// Seconds like Arrival and 14 days later, so midnight UTC on 2026-07-20.
constexpr qint64 InvoiceDay = 1784505600;

class Stays : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::AS, DBTables::AI, DBTables::RO})
            createTable(table);
        insertRow(DBTables::RO, {{"N:ID", "3"}, {"NAME", "Haus am See"}});
    }

    // Defaults describe a plain booking by the guest for the stored object 3, with invoice id 0
    // for no invoice. Designated initializers must name the fields in the order declared here.
    struct Booking {
        int id;
        QString type = QStringLiteral("1");
        QString amount = QStringLiteral("100,00");
        int invoiceId = 0;
        int rentObject = 3;
        int customer = Guest;
    };

    void book(const Booking &booking, const QString &persons = QString())
    {
        // The id shifts the week, so bookings get different dates: id 1 runs from 2026-07-13 to
        // 2026-07-20, and id 2 starts on that day.
        const qint64 start = Arrival + booking.id * 7 * Day;
        insertRow(DBTables::AS, {{"N:ID", QString::number(booking.id)},
                                 {"N:CUSTOMER", QString::number(booking.customer)},
                                 {"N:RENTOBJECT", QString::number(booking.rentObject)},
                                 {"N:ASSIGNMENT_DATE", QString::number(Arrival - 30 * Day)},
                                 {"N:START_DATE", QString::number(start)},
                                 {"N:END_DATE", QString::number(start + 7 * Day)},
                                 {"N:INVOICE_ID", QString::number(booking.invoiceId)},
                                 {"TYPE", booking.type},
                                 {"AMOUNT", booking.amount},
                                 {"PERSONS", persons}});
    }

    void invoice(int id, const QString &amount)
    {
        insertRow(DBTables::AI,
                  {{"N:ID", QString::number(id)}, {"N:DATE", QString::number(InvoiceDay)}, {"AMOUNT", amount}});
    }

    // Looks a stay up by id because the tests assume no order. The pointer leads into the given
    // stays and is valid as long as they are. ADD_FAILURE does not end the test, so callers check
    // for null before they read.
    const TStay *stayWithId(const TStays &stays, int id)
    {
        for (int i = 0; i < stays.Count(); ++i) {
            if (stays.Items(i).Id == id)
                return &stays.Items(i);
        }
        ADD_FAILURE() << "no stay " << id;
        return nullptr;
    }
};

TEST_P(Stays, AGuestWithoutBookingsHasNone)
{
    // The table holds a booking of another customer, so the count of 0 shows the filter at work;
    // the empty error list rules out a failed statement.
    book({.id = 1, .customer = Guest + 1});
    const TStays stays(Guest, *mainSql);
    EXPECT_EQ(stays.Count(), 0);
    EXPECT_TRUE(mainErrors.tags().isEmpty());
}

TEST_P(Stays, EveryTypeOfTheGuestsRowsIsAStayWithItsDatesAndObject)
{
    for (int type = 1; type <= 5; ++type)
        book({.id = type, .type = QString::number(type)});
    // A sixth row for another customer, which must not be among the five.
    book({.id = 9, .customer = Guest + 1});
    const TStays stays(Guest, *mainSql);
    ASSERT_EQ(stays.Count(), 5);
    QList<int> ids;
    for (int i = 0; i < stays.Count(); ++i) {
        const TStay &stay = stays.Items(i);
        ids << stay.Id;
        EXPECT_EQ(stay.RentObjectId, 3);
        EXPECT_EQ(stay.RentObjectName, "Haus am See");
        // Whole seconds of this size fit a double exactly, so the comparison needs no tolerance.
        EXPECT_EQ(stay.AssignmentDate, double(Arrival - 30 * Day));
        EXPECT_EQ(stay.StartDate, double(Arrival + stay.Id * 7 * Day));
        EXPECT_EQ(stay.EndDate, stay.StartDate + 7 * Day);
        EXPECT_EQ(stay.InvoiceDate, 0.0);
        EXPECT_EQ(stay.Amount, "100,00");
    }
    EXPECT_THAT(ids, ::testing::UnorderedElementsAre(1, 2, 3, 4, 5));
}

// The invoice's amount and invoice_id share their column names with the booking's.
TEST_P(Stays, AnInvoicedStayKeepsTheBookingsAmountAndTakesTheInvoicesDate)
{
    // The two amounts differ on purpose: 999,00 in the result would mean that the invoice's column
    // was read in place of the booking's 250,00.
    invoice(5, "999,00");
    book({.id = 1, .amount = "250,00", .invoiceId = 5});
    book({.id = 2, .amount = "80,00"});
    const TStays stays(Guest, *mainSql);
    ASSERT_EQ(stays.Count(), 2);
    const TStay *invoiced = stayWithId(stays, 1);
    ASSERT_TRUE(invoiced);
    EXPECT_EQ(invoiced->Amount, "250,00");
    EXPECT_EQ(invoiced->InvoiceDate, double(InvoiceDay));
    const TStay *open = stayWithId(stays, 2);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->Amount, "80,00");
    // Without an invoice the date is 0, not a missing stay.
    EXPECT_EQ(open->InvoiceDate, 0.0);
}

TEST_P(Stays, AnEmptyAmountIsLeftOutAndAMissingObjectGivesAnEmptyName)
{
    book({.id = 1, .amount = ""});
    // No rent object 44 is stored. The booking still counts and keeps that id, with an empty name,
    // whereas booking 1 is dropped for its empty amount.
    book({.id = 2, .rentObject = 44});
    const TStays stays(Guest, *mainSql);
    ASSERT_EQ(stays.Count(), 1);
    EXPECT_EQ(stays.Items(0).Id, 2);
    EXPECT_EQ(stays.Items(0).RentObjectId, 44);
    EXPECT_EQ(stays.Items(0).RentObjectName, "");
}

TEST_P(Stays, PersonsHoldTheBookingsRecords)
{
    TMiniDB persons;
    persons.CreateDBText({"NAME", "VALUE"});
    persons.NewRecordText({"Erwachsener", "2"});
    persons.NewRecordText({"Kind", "1"});
    // The records travel as raw text in one column and must come back in the same number and
    // order.
    book({.id = 1}, persons.RawText());
    const TStays stays(Guest, *mainSql);
    ASSERT_EQ(stays.Count(), 1);
    const TMiniDB &stored = stays.Items(0).Persons;
    ASSERT_EQ(stored.GetRecordCount(), 2);
    EXPECT_EQ(stored.GetRecordText(0), (QStringList{"Erwachsener", "2"}));
    EXPECT_EQ(stored.GetRecordText(1), (QStringList{"Kind", "1"}));
}

// TEST_P cases run just for the engines named by an instantiation, so the suite needs this line.
BRELVO_INSTANTIATE_ENGINE_TESTS(Stays);

} // namespace
