#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(ShortDates, AreReadInTheShortFormatOrAsDayMonthYear)
{
    EXPECT_EQ(parseShortDate(" 05.03.2025 "), QDate(2025, 3, 5));
    EXPECT_EQ(parseShortDate("1.1.1993"), QDate(1993, 1, 1));
    EXPECT_FALSE(parseShortDate("2025-03-05").isValid());
}

TEST(ShortDates, OfADateTimeTheDateIsReadWithOrWithoutTheTime)
{
    EXPECT_EQ(parseShortDateOfDateTime("05.03.2025"), QDate(2025, 3, 5));
    EXPECT_EQ(parseShortDateOfDateTime("05.03.2025 14:30"), QDate(2025, 3, 5));
    EXPECT_EQ(parseShortDateOfDateTime(" 05.03.2025 14:30:59 "), QDate(2025, 3, 5));
    EXPECT_EQ(parseShortDateOfDateTime("5.3.2025"), std::nullopt);
    EXPECT_EQ(parseShortDateOfDateTime("05.03.2025 abends"), std::nullopt);
    EXPECT_EQ(parseShortDateOfDateTime(""), std::nullopt);
}

} // namespace
