/*
 * Checks that a bit mask becomes a list of dialog buttons in priority order, and that each button
 * carries the result value that goes with its bit.
 */
#include "platform/DiagButtons.h"

#include <gtest/gtest.h>

namespace {

QStringList captions(int mask)
{
    QStringList result;
    for (const DiagButton &button : DiagButtons::ofMask(mask))
        result.append(button.caption);
    return result;
}

TEST(DiagButtons, MaskGivesButtonsInPriorityOrder)
{
    EXPECT_EQ(captions(511), (QStringList{"Ja", "Ok", "Übernehmen", "Nein", "Abbrechen", "Abbruch", "Wiederholen",
                                          "Ignorieren", "Alle"}));
    EXPECT_EQ(captions(3), (QStringList{"Ja", "Nein"}));
    // 272 is 256 + 16 and gives two buttons, just as 3 is 1 + 2; 511 sets the nine bits from 1 to
    // 256.
    EXPECT_EQ(captions(272), (QStringList{"Übernehmen", "Abbruch"}));
    EXPECT_EQ(captions(0), QStringList{});
    EXPECT_EQ(captions(512 | 1024), QStringList{}); // bits above 256 are ignored
}

TEST(DiagButtons, EveryButtonReturnsItsBitButOkReturnsFive)
{
    for (const DiagButton &button : DiagButtons::ofMask(511))
        EXPECT_EQ(button.result, button.bit == DiagButtons::Ok ? 5 : button.bit) << button.caption.toStdString();
}

} // namespace
