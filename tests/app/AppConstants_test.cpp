/*
 * Pins the order of the chart picture keys and the shape of the version text.
 */
#include "app/AppConstants.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(AppConstants, ChartPictureKeysPairEveryKindThenNameThemAlone)
{
    const QStringList &keys = AppConstants::chartPictureKeys();
    // The 42 keys are 6 × 6 pairs and 6 single names. A pair sits at 6 × first + second, so
    // RESERVE (1) with BOOKING (0) is at 6 and the last pair at 35.
    ASSERT_EQ(keys.size(), 42);
    EXPECT_EQ(keys.first(), "BPLAN_BOOKING_BOOKING");
    EXPECT_EQ(keys.at(1), "BPLAN_BOOKING_RESERVE");
    EXPECT_EQ(keys.at(6), "BPLAN_RESERVE_BOOKING");
    EXPECT_EQ(keys.at(35), "BPLAN_EMPTY_EMPTY");
    EXPECT_EQ(keys.mid(36), (QStringList{"BPLAN_BOOKING", "BPLAN_RESERVE", "BPLAN_CONTINGENT", "BPLAN_STORNO",
                                         "BPLAN_BLOCK", "DUMMY_DUMMY"}));
}

TEST(AppConstants, VersionTextIsTheLetterVAndFiveNumbers)
{
    EXPECT_TRUE(
        QRegularExpression("^v\\d\\.\\d+\\.\\d+\\.\\d+\\.\\d{4}$").match(AppConstants::versionText()).hasMatch())
        << AppConstants::versionText().toStdString();
}

} // namespace
