/*
 * Checks which messages isFirebirdDeadlock recognises, one parameterised test for each table row.
 * A line may end with a line feed, a carriage return or both. Directly after the line's first mark
 * there must be the exact code and nothing more.
 */
#include "main/FirebirdDeadlock.h"

#include <gtest/gtest.h>

namespace {

struct MessageCase {
    const char *name;
    QString message;
    bool passedOver;
};

class FirebirdDeadlock : public ::testing::TestWithParam<MessageCase> {};

TEST_P(FirebirdDeadlock, OnlyTheExactCodeAtTheEndOfItsLineIsPassedOver)
{
    EXPECT_EQ(isFirebirdDeadlock(GetParam().message), GetParam().passedOver) << GetParam().message.toStdString();
}

// With two marks in one line, the text after the first is "335544336 ISC ERROR CODE:335544336".
// That is not the bare code, so the result is false.
const MessageCase messageCases[] = {
    {"CodeLineAmongOthers", "deadlock\nupdate conflicts with concurrent update\nISC ERROR CODE:335544336\nmore", true},
    {"CarriageReturnLineEnds", "deadlock\r\nISC ERROR CODE:335544336\r\n", true},
    {"LoneCarriageReturns", "deadlock\rISC ERROR CODE:335544336\rend", true},
    {"TextBeforeTheMark", "SQL: ISC ERROR CODE:335544336", true},
    {"OnlyTheFirstMarkOfALineCounts", "ISC ERROR CODE:335544336 ISC ERROR CODE:335544336", false},
    {"BlankAfterTheColon", "ISC ERROR CODE: 335544336", false},
    {"TextAfterTheCode", "ISC ERROR CODE:335544336 (lock)", false},
    {"TrailingBlank", "ISC ERROR CODE:335544336 ", false},
    {"AnotherCode", "violation of PRIMARY or UNIQUE KEY\nISC ERROR CODE:335544665", false},
    {"LowerCaseMark", "isc error code:335544336", false},
    {"MySqlMessage", "Table 'brelvo.x' doesn't exist QMYSQL: Unable to execute query", false},
    {"Empty", "", false},
};

// The names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Messages, FirebirdDeadlock, ::testing::ValuesIn(messageCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
