/*
 * Checks how the service lines of many bookings are added up into one table for a period, a date
 * basis and a choice of columns. Each case gives bookings, which insert writes as rows with their
 * lines packed into a mini table; list then collects from the database and the result is compared
 * as joined text lines. The cases run in one test on one database, so clear empties the tables
 * between them. A second test covers the captions, the column layout and the group filter.
 */
#include "reports/CountedListFixture.h"
#include "reports/ServicesList.h"

namespace {

// The seconds of a day and time of March or April 2025.
QString at(int month, int day, int hour = 0)
{
    return QString::number(civilSecondsOf(QDate(2025, month, day), QTime(hour, 0)));
}

// Figures are kept as text in the German notation, so that a case can also hold unreadable ones.
struct Line {
    const char *count;
    const char *name;
    const char *unit;
    const char *singlePrice;
    const char *fullPrice;
};

// By default a stay from 10 to 17 March, booked on 1 February and without invoice: it counts by
// arrival and by departure, but not by booking date or invoice date. The helpers below change just
// the date their case is about.
struct Booking {
    int id;
    QList<Line> lines;
    QString start = at(3, 10);
    QString end = at(3, 17);
    QString type = QStringLiteral("1");
    QString booked = at(2, 1);
    QString invoiceDate = QString(); // none without
    QString object = QStringLiteral("1");
};

struct ServiceCase {
    const char *name;
    QList<Booking> bookings;
    // 0 goes by arrival, 1 by departure, 2 by the booking date, 3 by the invoice date.
    int dateBasis;
    bool merge;
    QStringList lines;
    // Rows of the column choice: 0 name, 1 unit, 2 single price, 3 count, 4 amount.
    QList<int> checkedRows = {0, 1, 2, 3, 4};
};

const Line X10{"1", "X", "U", "10,00", "10,00"};
const Line X12{"2", "X", "U", "12,00", "24,00"};

Booking departing(int id, const QString &end)
{
    Booking booking{id, {X10}};
    booking.end = end;
    return booking;
}

Booking arriving(int id, const QString &start)
{
    Booking booking{id, {X10}};
    booking.start = start;
    // The end moves along, since the default departure on 17 March would lie before an arrival on
    // the 31st.
    booking.end = start;
    return booking;
}

Booking booked(int id, const QString &when)
{
    Booking booking{id, {X10}};
    booking.booked = when;
    return booking;
}

Booking invoiced(int id, const QString &when)
{
    Booking booking{id, {X10}};
    booking.invoiceDate = when;
    return booking;
}

Booking reservation(int id)
{
    Booking booking{id, {X10}};
    // Type 2 is a reservation, which the list leaves out.
    booking.type = QStringLiteral("2");
    return booking;
}

// The period is March 2025. Made when asked: the day numbers need the calendar set up.
QList<ServiceCase> serviceCases()
{
    // Points the expected lines rest on: merging keeps the price read first but adds the real
    // amounts, so 1 at 10,00 and 2 at 12,00 give 3 and 34,00, not 30,00. Even when merging,
    // another unit or letter case makes a line of its own. The last day counts differently by
    // basis: an arrival at 10:00 on 31 March is outside, while a booking made at 18:00 or an
    // invoice of 12:00 that day is inside.
    return {
        {"EqualServicesAddUp",
         {{1, {{"2", "X", "U", "10,00", "20,00"}}}, {2, {{"3", "X", "U", "10,00", "30,00"}}}},
         0,
         false,
         {"X | U | 10,00 | 5 | 50,00"}},
        // Read in booking-id order, whatever the order of writing.
        {"OtherPricesStayApart",
         {{2, {X12}}, {1, {X10}}},
         0,
         false,
         {"X | U | 10,00 | 1 | 10,00", "X | U | 12,00 | 2 | 24,00"}},
        {"MergedPricesKeepTheFirst", {{2, {X12}}, {1, {X10}}}, 0, true, {"X | U | 10,00 | 3 | 34,00"}},
        {"UnitsAndLetterCaseStayApart",
         {{1, {X10, {"1", "X", "V", "10,00", "10,00"}, {"1", "x", "U", "10,00", "10,00"}, X10}}},
         0,
         true,
         {"X | U | 10,00 | 2 | 20,00", "X | V | 10,00 | 1 | 10,00", "x | U | 10,00 | 1 | 10,00"}},
        {"UnreadableFiguresCountZero",
         {{1, {{"viele", "X", "U", "", "teuer"}}}, {2, {}}},
         0,
         false,
         {"X | U | 0,00 | 0 | 0,00"}},
        {"NoReservations", {reservation(1), {2, {X12}}}, 0, false, {"X | U | 12,00 | 2 | 24,00"}},
        {"ArrivalDuringTheLastDayIsOutside",
         {arriving(1, at(3, 31)), arriving(2, at(3, 31, 10))},
         0,
         false,
         {"X | U | 10,00 | 1 | 10,00"}},
        {"DepartureOnTheLastDayButNotTheDayAfter",
         {departing(1, at(3, 31)), departing(2, at(4, 1))},
         1,
         false,
         {"X | U | 10,00 | 1 | 10,00"}},
        {"BookedOnTheLastEvening",
         {booked(1, at(3, 31, 18)), booked(2, at(4, 1)), booked(3, at(2, 28, 23))},
         2,
         false,
         {"X | U | 10,00 | 1 | 10,00"}},
        {"InvoicedOnTheLastDayButNotWithoutInvoice",
         {{1, {X12}}, invoiced(2, at(3, 31, 12)), invoiced(3, at(4, 1))},
         3,
         false,
         {"X | U | 10,00 | 1 | 10,00"}},
        {"OnlyCountAndAmount",
         {{1, {{"2", "X", "U", "10,00", "20,00"}}}, {2, {{"3", "X", "U", "10,00", "30,00"}}}},
         0,
         false,
         {"5 | 50,00"},
         {3, 4}},
    };
}

class ServicesListTest : public CountedListTest {
protected:
    void clear()
    {
        // The cases use the same booking ids again, so rows left over would clash or be added to
        // the next totals.
        ASSERT_TRUE(mainSql->Execute(QStringLiteral("DELETE FROM a")));
        ASSERT_TRUE(mainSql->Execute(QStringLiteral("DELETE FROM ai")));
    }

    void insert(const Booking &booking)
    {
        QList<QStringList> lines;
        for (const Line &line : booking.lines)
            lines << QStringList{line.count, line.name, "", line.unit, "19", line.singlePrice, line.fullPrice};
        const QString services =
            lines.isEmpty()
                ? QString()
                : miniTable({"COUNT", "DESCRIPTION", "DATE", "CHUNKS", "MWST", "SINGLE_PRICE", "FULL_PRICE"}, lines);
        // The invoice id is made from the booking id, so booking 2 gets invoice 102, and the row
        // in ai below carries the same id. 0 stands for no invoice and gets no row there.
        const QString invoice = booking.invoiceDate.isEmpty() ? QStringLiteral("0") : QString::number(booking.id + 100);
        insertBooking(booking.id, {{"TYPE", booking.type},
                                   {"N:START_DATE", booking.start},
                                   {"N:END_DATE", booking.end},
                                   {"N:ASSIGNMENT_DATE", booking.booked},
                                   {"N:INVOICE_ID", invoice},
                                   {"N:RENTOBJECT", booking.object},
                                   {"SERVICES", services}});
        if (!booking.invoiceDate.isEmpty())
            insertRow(DBTables::AI, {{"N:ID", invoice}, {"N:DATE", booking.invoiceDate}});
    }

    ResultTable list(int dateBasis, bool merge, const QList<int> &checkedRows, const QString &filter = QString())
    {
        // Both bounds are midnights; the end is the start of 31 March, not its close.
        const ServicesListRequest request{at(3, 1), at(3, 31), dateBasis, merge, filter};
        ServicesList services(*mainSql, DBAdapter::getInstance());
        return ServicesList::table(services.collect(request), checkedRows);
    }
};

TEST_P(ServicesListTest, TotalsTheServicesOfTheBookingsInThePeriod)
{
    for (const ServiceCase &service : serviceCases()) {
        // Names the case in a failure message, as all of them share this one test.
        SCOPED_TRACE(service.name);
        clear();
        for (const Booking &booking : service.bookings)
            insert(booking);
        EXPECT_EQ(linesOf(list(service.dateBasis, service.merge, service.checkedRows)), service.lines);
    }
    // Unreadable figures and bookings without services must not be reported as errors either.
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(ServicesListTest, ShowsTheCheckedColumnsAndOnlyTheGroupsBookings)
{
    // Its price differs, so if the filter let it through, it would show as a second line with
    // 12,00 and 24,00.
    Booking other{2, {X12}};
    other.object = QStringLiteral("2");
    insert({1, {X10}});
    insert(other);
    const ResultTable table = list(0, false, {0, 2, 4}, groupFilter({"1"}));
    EXPECT_EQ(linesOf(table), QStringList{"X | 10,00 | 10,00"});
    EXPECT_EQ(captionsOf(table), (QStringList{"Name", "Einzelpreis", "Betrag"}));
    for (const ResultColumn &column : table.columns) {
        EXPECT_EQ(column.width, 100);
        EXPECT_EQ(column.tag, 8);
    }
    EXPECT_EQ(table.columns[0].alignment, SearchColumns::AlignLeft);
    EXPECT_EQ(table.columns[1].alignment, SearchColumns::AlignRight);

    // No service: the columns and no rows.
    const ResultTable none = list(0, false, {0, 1}, groupFilter({"9"}));
    EXPECT_EQ(captionsOf(none), (QStringList{"Name", "Einheit"}));
    EXPECT_TRUE(none.rows.isEmpty());
}

BRELVO_INSTANTIATE_ENGINE_TESTS(ServicesListTest);

} // namespace
