/*
 * Checks how freePeriods cuts a window of time into the gaps that the occupied periods leave. A
 * table of named cases feeds one parameterised test, and all times are seconds counted from 1
 * March 2025. The cases cover bookings across and at the window's edges, touching and nested
 * bookings, an empty window and times beyond 32-bit seconds.
 */
#include "requests/FreePeriods.h"

#include <gtest/gtest.h>

namespace {

// Every day counts the same 86400 seconds, with no shift for summer time, so march(31) is exactly
// 30 days after march(1).
constexpr int64_t Day = 86400;
// 01.03.2025 00:00 on the local calendar.
constexpr int64_t March1 = 1740787200;

// Days count from 1, as on the calendar: march(10, 36000) is March1 plus 9 days and 36000 seconds,
// which is 10 March at 10:00.
int64_t march(int day, int64_t seconds = 0)
{
    return March1 + (day - 1) * Day + seconds;
}

// A period ends where the next may begin: bookings of 5 to 10 and 10 to 15 leave no gap between
// them.
struct WindowCase {
    const char *name;
    int64_t windowStart;
    int64_t windowEnd;
    QList<SecondsPeriod> occupied;
    QList<SecondsPeriod> expected;
};

// GoogleTest finds this overload by the type's namespace and prints the case name in messages
// instead of the raw bytes of the struct.
void PrintTo(const WindowCase &c, std::ostream *out)
{
    *out << c.name;
}

class FreePeriodsWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(FreePeriodsWindow, FreePeriodsAreTheGapsOfTheWindowThatNoBookingCovers)
{
    const WindowCase &c = GetParam();
    // The lists are compared element by element, so the gaps also have to come in the order of
    // time.
    EXPECT_EQ(freePeriods(c.occupied, c.windowStart, c.windowEnd), c.expected);
}

// 01.03.2025 plus 5500 days: 22.03.2040, past the end of 32-bit seconds.
constexpr int64_t Beyond2038 = March1 + 5500 * Day;

// The bookings of each case are listed by their start. In the case of the long booking, 8 to 12
// March ends inside 5 to 20 March, so the next gap must start at 20, the latest end so far, and
// not at 12. The names become test names, which GoogleTest requires to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreePeriodsWindow,
    ::testing::Values(
        WindowCase{"NoBookingFreesTheWholeWindow", march(1), march(31), {}, {{march(1), march(31)}}},
        WindowCase{"AnEmptyWindowHasNoFreePeriod", march(1), march(1), {{march(1), march(3)}}, {}},
        WindowCase{"AnEmptyWindowWithoutBookingsHasNoFreePeriod", march(1), march(1), {}, {}},
        WindowCase{"ABookingFromBeforeTheWindowFreesFromItsEnd",
                   march(1),
                   march(31),
                   {{march(1) - 3 * Day, march(4)}},
                   {{march(4), march(31)}}},
        WindowCase{"ABookingBeyondTheWindowEndsTheLastFreePeriodAtItsStart",
                   march(1),
                   march(31),
                   {{march(25), march(31) + 5 * Day}},
                   {{march(1), march(25)}}},
        WindowCase{"ABookingAtTheWindowStartLeavesNothingBeforeIt",
                   march(1),
                   march(31),
                   {{march(1), march(5)}},
                   {{march(5), march(31)}}},
        WindowCase{"ABookingEndingAtTheWindowEndLeavesNothingAfterIt",
                   march(1),
                   march(31),
                   {{march(20), march(31)}},
                   {{march(1), march(20)}}},
        WindowCase{"BookingsThatTouchLeaveNothingBetweenThem",
                   march(1),
                   march(31),
                   {{march(5), march(10)}, {march(10), march(15)}},
                   {{march(1), march(5)}, {march(15), march(31)}}},
        WindowCase{"AGapShorterThanADayIsFree",
                   march(1),
                   march(31),
                   {{march(5), march(10, 36000)}, {march(10, 50400), march(15)}},
                   {{march(1), march(5)}, {march(10, 36000), march(10, 50400)}, {march(15), march(31)}}},
        WindowCase{"DaysUnderALongBookingStayOccupied",
                   march(1),
                   march(31),
                   {{march(5), march(20)}, {march(8), march(12)}, {march(25), march(28)}},
                   {{march(1), march(5)}, {march(20), march(25)}, {march(28), march(31)}}},
        WindowCase{
            "ABookingOverTheWholeWindowFreesNothing", march(1), march(31), {{march(1) - Day, march(31) + Day}}, {}},
        WindowCase{"AWindowEndAfter2038",
                   march(1),
                   Beyond2038,
                   {{march(10), march(17)}},
                   {{march(1), march(10)}, {march(17), Beyond2038}}},
        WindowCase{"ABookingAfter2038InsideAWindowAfter2038",
                   march(1),
                   Beyond2038,
                   {{Beyond2038 - 10 * Day, Beyond2038 - 3 * Day}},
                   {{march(1), Beyond2038 - 10 * Day}, {Beyond2038 - 3 * Day, Beyond2038}}}),
    [](const ::testing::TestParamInfo<WindowCase> &info) { return std::string(info.param.name); });

} // namespace
