/*
 * Pins down the text helpers by giving them short texts and comparing whole results. The two
 * splitters differ in how they end: both drop an empty piece after the last separator, but the one
 * for strings can also stop after a number of splits and hand back the rest unsplit. Their cases
 * stand in tables, one row for each text, and the single tests hold what does not fit a table.
 */
#include "app/TextHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(FilterChars, KeepsTheAllowedCharactersInOrder)
{
    // The space and the exclamation mark fall out while the hyphen and the digit pass, so the set
    // used here is wider than letters.
    EXPECT_EQ(FilterChars("Ferien-Haus 2!", ""), "Ferien-Haus2");
    EXPECT_EQ(FilterChars("Straße_7", ""), "Strae_7"); // only ASCII letters by default
    EXPECT_EQ(FilterChars("a1b2c3", "abc"), "abc");
    EXPECT_EQ(FilterChars("ABCabc", "abc"), "abc"); // case-sensitive
    EXPECT_EQ(FilterChars("", "abc"), "");
}

TEST(ReplaceChar, ReplacesEveryOccurrence)
{
    EXPECT_EQ(ReplaceChar("a\\b\\c", u'\\', u'/'), "a/b/c");
    EXPECT_EQ(ReplaceChar("abc", u'x', u'y'), "abc");
}

TEST(ReplaceCharByString, NeverScansAReplacementAgain)
{
    EXPECT_EQ(ReplaceCharByString("a;b;", u';', ";;"), "a;;b;;");
    EXPECT_EQ(ReplaceCharByString("a;b", u';', ""), "ab");
    // The replacement itself contains the character searched for. Scanning it again would find
    // that line feed once more and never come to an end.
    EXPECT_EQ(ReplaceCharByString("x\ny", u'\n', "\r\n"), "x\r\ny");
}

struct SplitCase {
    const char *text;
    QStringList expected;
};

class SplitByCharCases : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitByCharCases, KeepsInnerEmptyPiecesAndDropsATrailingOne)
{
    EXPECT_EQ(SplitByChar(u';', QString::fromUtf8(GetParam().text)), GetParam().expected) << GetParam().text;
}

// "a;b;" gives two pieces, not three, while the gap in "a;;b" keeps its place, so later pieces do
// not move up.
INSTANTIATE_TEST_SUITE_P(Table, SplitByCharCases, ::testing::Values(
    SplitCase{"a;;b", {"a", "", "b"}},
    SplitCase{";a", {"", "a"}},
    SplitCase{"a;b;", {"a", "b"}},
    SplitCase{";", {""}},
    SplitCase{"", {}},
    SplitCase{"a\"b;c\"", {"a\"b", "c\""}} // no quoting
));

TEST(SplitByChar, ANulCharacterEndsTheText)
{
    // QChar() is the character U+0000, which a QString can hold in its middle. The split stops
    // there, so ",c" adds no piece.
    EXPECT_EQ(SplitByChar(u',', QString("a,b") + QChar() + ",c"), (QStringList{"a", "b"}));
}

struct LimitCase {
    const char *text;
    int limit;
    QStringList expected;
};

class SplitByStringCases : public ::testing::TestWithParam<LimitCase> {};

TEST_P(SplitByStringCases, GivesTheUnsplitRestAtTheLimit)
{
    EXPECT_EQ(SplitByString("|", QString::fromUtf8(GetParam().text), GetParam().limit), GetParam().expected)
        << GetParam().text << " limit " << GetParam().limit;
}

// The limit counts splits, not pieces, and 0 means no limit. "a|b|c|d" with limit 2 is cut twice
// and gives three entries, the last being "c|d".
INSTANTIATE_TEST_SUITE_P(Table, SplitByStringCases, ::testing::Values(
    LimitCase{"a|b|c", 0, {"a", "b", "c"}},
    LimitCase{"a|b|c", 1, {"a", "b|c"}},
    LimitCase{"a|b|c", 2, {"a", "b", "c"}},
    LimitCase{"a|b|c|d", 2, {"a", "b", "c|d"}},
    LimitCase{"a||b|", 0, {"a", "", "b"}},
    LimitCase{"a|b|", 2, {"a", "b", ""}}, // the limit's rest stands even when empty
    LimitCase{"abc", 0, {"abc"}},
    LimitCase{"", 0, {}}
));

TEST(SplitByString, SeparatorOfSeveralCharacters)
{
    // The single colon in "b:c" is no separator, as only the whole "::" splits.
    EXPECT_EQ(SplitByString("::", "a::b:c::", 0), (QStringList{"a", "b:c"}));
}

TEST(SplitByString, AnEmptySeparatorLeavesTheTextWhole)
{
    EXPECT_EQ(SplitByString("", "a|b", 0), QStringList{"a|b"});
    EXPECT_EQ(SplitByString("", "", 0), QStringList{});
}

TEST(SplitByString, TheRequestImportKeepsTheRestInTheTwentyThirdEntry)
{
    QStringList fields;
    for (int i = 1; i <= 25; ++i)
        fields << QString::number(i);
    // 22 splits of 25 fields give 23 entries: indexes 0 to 21 hold the fields 1 to 22, and index
    // 22 holds the three left over with their separators.
    const QStringList pieces = SplitByString("|", fields.join(u'|'), 22);
    ASSERT_EQ(pieces.size(), 23);
    EXPECT_EQ(pieces[21], "22");
    EXPECT_EQ(pieces[22], "23|24|25");
}

TEST(ExtractAfterLastSlash, TakesThePartAfterTheLastSlash)
{
    EXPECT_EQ(ExtractAfterLastSlash("in/2024/anfrage.txt"), "anfrage.txt");
    EXPECT_EQ(ExtractAfterLastSlash("ordner/"), "");
    EXPECT_EQ(ExtractAfterLastSlash("anfrage.txt"), "anfrage.txt");
}

} // namespace
