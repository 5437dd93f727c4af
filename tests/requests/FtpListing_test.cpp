/*
 * Checks how the raw bytes of an FTP listing become file names. listingLines cuts the listing into
 * lines; localNameOf then turns one line into the name to store it under, or nothing if the line
 * is refused, and shownName gives the text for display. Both work from the same raw line, so a
 * refused name can still be shown.
 */
#include "requests/FtpListing.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

struct ListingCase {
    const char *name;
    QByteArray listing;
    QList<QByteArray> lines;
};

class FtpListingLines : public ::testing::TestWithParam<ListingCase> {};

// A line feed ends a line, and one carriage return directly before it goes too. A final line end
// adds no empty line, while a last line without one still counts.
TEST_P(FtpListingLines, SplitAtLineFeedsDroppingTheCarriageReturnBefore)
{
    EXPECT_EQ(listingLines(GetParam().listing), GetParam().lines);
}

// In EmptyLineKept the second CR LF ends a line of its own, giving three lines. In the last case
// only the CR before the LF is dropped; the one after "a" stays for the name check to refuse.
INSTANTIATE_TEST_SUITE_P(, FtpListingLines,
                         ::testing::Values(ListingCase{"Empty", "", {}},
                                           ListingCase{"CrLf", "ANF1\r\nANF2\r\n", {"ANF1", "ANF2"}},
                                           ListingCase{"LfWithoutLastEnd", "ANF1\nANF2", {"ANF1", "ANF2"}},
                                           ListingCase{"EmptyLineKept", "ANF1\r\n\r\nANF2\r\n", {"ANF1", "", "ANF2"}},
                                           ListingCase{"LoneCrStaysInTheLine", "a\rDELE b\r\n", {"a\rDELE b"}}),
                         [](const ::testing::TestParamInfo<ListingCase> &info) {
                             // GoogleTest wants these names unique and made of letters and digits.
                             return std::string(info.param.name);
                         });

struct NameCase {
    const char *name;
    QByteArray line;
    // No value means that the line is refused.
    std::optional<QString> localName;
    QString shown;
};

class FtpListedName : public ::testing::TestWithParam<NameCase> {};

// The local name is what follows the last slash, so "../../passwd" gives "passwd". Nothing, "." or
// ".." there refuses the line, as does a backslash or a control character, even in the folder
// part. The shown text keeps the folders and puts "?" for each control character.
TEST_P(FtpListedName, IsTakenOnlyWhenItStaysInTheTransferFolder)
{
    EXPECT_EQ(localNameOf(GetParam().line), GetParam().localName);
    EXPECT_EQ(shownName(GetParam().line), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    , FtpListedName,
    ::testing::Values(NameCase{"Plain", "ANF1", QStringLiteral("ANF1"), QStringLiteral("ANF1")},
                      NameCase{"WithFolder", "/in/ANF1", QStringLiteral("ANF1"), QStringLiteral("/in/ANF1")},
                      NameCase{"UpwardPath", "../../passwd", QStringLiteral("passwd"), QStringLiteral("../../passwd")},
                      NameCase{"PercentAndHash", "ANF%0D%0A;type=d#1?", QStringLiteral("ANF%0D%0A;type=d#1?"),
                               QStringLiteral("ANF%0D%0A;type=d#1?")},
                      NameCase{"Utf8", "Anfrage-M\xC3\xBCller", QStringLiteral("Anfrage-Müller"),
                               QStringLiteral("Anfrage-Müller")},
                      NameCase{"Empty", "", std::nullopt, QString()},
                      NameCase{"Dot", ".", std::nullopt, QStringLiteral(".")},
                      NameCase{"DotDot", "in/..", std::nullopt, QStringLiteral("in/..")},
                      NameCase{"Folder", "a/", std::nullopt, QStringLiteral("a/")},
                      NameCase{"Backslash", "x\\y", std::nullopt, QStringLiteral("x\\y")},
                      NameCase{"CarriageReturn", "a\rDELE b", std::nullopt, QStringLiteral("a?DELE b")},
                      NameCase{"ControlInFolder", "in\x01/ANF1", std::nullopt, QStringLiteral("in?/ANF1")},
                      NameCase{"Delete", "ANF\x7F", std::nullopt, QStringLiteral("ANF?")},
                      NameCase{"Tab", "ANF\t1", std::nullopt, QStringLiteral("ANF?1")}),
    [](const ::testing::TestParamInfo<NameCase> &info) { return std::string(info.param.name); });

} // namespace
