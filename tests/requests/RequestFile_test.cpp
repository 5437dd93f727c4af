/*
 * Checks the two steps that turn the text of a request file into fields. requestDataText() cuts
 * out the lines of the "[Data]" section, cleaned as an INI reader would, and
 * RequestFields::split() divides that text at "|" into 22 fields and a message. Both give an empty
 * optional when the text does not qualify, and both are tested as plain functions on strings,
 * without files or a database.
 */
#include "requests/RequestDataText.h"
#include "requests/RequestFields.h"

#include <gtest/gtest.h>

namespace {

// Each of the 22 fields is closed by its "|", so whatever a case appends starts right after the
// 22nd separator and belongs to the message.
const QString Fields0To21 =
    QStringLiteral("B|12.02.2025|14:31|Name|Vorname|Herr|Weg 1|24103|Kiel|DE|1|2|3|a@b.de|3|Ahorn|"
                   "10.03.2025|17.03.2025|2|1|0|1|");

struct DataTextCase {
    const char *name;
    const char *fileText;
    // No value means that there is no section "Data"; an empty string means that the section is
    // there but holds no lines.
    std::optional<QString> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Failures then show the case name instead of raw bytes.
void PrintTo(const DataTextCase &c, std::ostream *out)
{
    *out << c.name;
}

class RequestDataText : public ::testing::TestWithParam<DataTextCase> {};

TEST_P(RequestDataText, IsTheDataSectionAsAnIniReaderSeesItWithoutItsEndLine)
{
    EXPECT_EQ(requestDataText(QString::fromUtf8(GetParam().fileText)), GetParam().expected);
}

// Each kept line is closed with CR LF whatever ended it before, even a last line without a break.
// The last "END" line is removed unless it is the first line of the section: "END, END" keeps one
// and a lone "END" stays. The names become parts of test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequestDataText,
    ::testing::Values(
        DataTextCase{"OneDataLineAndEnd", "[Header]\r\nCreator=Orvanta\r\n[Data]\r\na|b|\r\nEND\r\n",
                     QStringLiteral("a|b|\r\n")},
        DataTextCase{"TheHeaderIsNotRead", "[Header]\r\nFieldSeparator=;\r\n[Data]\r\na|b;c|\r\nEND\r\n",
                     QStringLiteral("a|b;c|\r\n")},
        DataTextCase{"NoSectionData", "[Header]\r\nCreator=Orvanta\r\na|b|\r\n", std::nullopt},
        DataTextCase{"AnEmptySectionData", "[Data]\r\n[Other]\r\nx\r\n", QString()},
        DataTextCase{"SectionNamesMatchRegardlessOfCaseAndBlanks", "[ dAtA ]\nx|\n", QStringLiteral("x|\r\n")},
        DataTextCase{"LinesEndWithCrLfCrOrLf", "[Data]\rone\ntwo\r\nthree", QStringLiteral("one\r\ntwo\r\nthree\r\n")},
        DataTextCase{"LinesAreTrimmedOfBlanksAndControlCharacters", "[Data]\r\n \t x|y \x01\r\n",
                     QStringLiteral("x|y\r\n")},
        DataTextCase{"EmptyLinesAndCommentLinesAreDropped", "[Data]\r\none\r\n\r\n   \r\n;comment\r\ntwo\r\n",
                     QStringLiteral("one\r\ntwo\r\n")},
        DataTextCase{"BlanksAroundTheFirstEqualsGo", "[Data]\r\nSchlüssel = Box = zu|\r\n",
                     QStringLiteral("Schlüssel=Box = zu|\r\n")},
        DataTextCase{"ASectionLineEndsTheData", "[Data]\r\none\r\n[Teil 2]\r\ntwo\r\n", QStringLiteral("one\r\n")},
        DataTextCase{"TheFirstSectionOfTheNameCounts", "[Data]\r\none\r\n[Data]\r\ntwo\r\n", QStringLiteral("one\r\n")},
        DataTextCase{"LinesBeforeTheFirstSectionAreDropped", "stray\r\n[Data]\r\none\r\n", QStringLiteral("one\r\n")},
        DataTextCase{"WithoutEndNothingIsRemoved", "[Data]\r\none\r\ntwo\r\n", QStringLiteral("one\r\ntwo\r\n")},
        DataTextCase{"OfTwoEndLinesTheLastGoes", "[Data]\r\none\r\nEND\r\ntwo\r\nEND\r\n",
                     QStringLiteral("one\r\nEND\r\ntwo\r\n")},
        DataTextCase{"TheEndMarkIsCaseSensitive", "[Data]\r\none\r\nend\r\n", QStringLiteral("one\r\nend\r\n")},
        DataTextCase{"AFirstLineEndStays", "[Data]\r\nEND\r\n", QStringLiteral("END\r\n")},
        DataTextCase{"AFirstLineEndStaysWhenALaterOneGoes", "[Data]\r\nEND\r\nEND\r\n", QStringLiteral("END\r\n")}),
    [](const ::testing::TestParamInfo<DataTextCase> &info) { return std::string(info.param.name); });

struct MessageCase {
    const char *name;
    QString dataText;
    QString message;
};

void PrintTo(const MessageCase &c, std::ostream *out)
{
    *out << c.name;
}

class RequestMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(RequestMessage, IsEverythingAfterThe22ndSeparatorWithoutAFinalSeparatorAndLineBreak)
{
    const std::optional<QStringList> fields = RequestFields::split(GetParam().dataText);
    // The checks below dereference the optional and index the list, so a failure here has to end
    // the test.
    ASSERT_TRUE(fields);
    ASSERT_EQ(fields->size(), RequestFields::Count);
    // Splitting the sample yields a 23rd, empty entry behind its closing separator; mid() leaves
    // it out of the comparison.
    EXPECT_EQ(fields->mid(0, 22), Fields0To21.split(u'|').mid(0, 22));
    EXPECT_EQ(fields->at(RequestFields::Message), GetParam().message);
}

// A final "|" goes together with the line break behind it: "Hallo.|" and CR LF give "Hallo.".
// Without that separator the break stays part of the message, unless the break is all there is,
// which gives an empty message. Separators further inside are kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequestMessage,
    ::testing::Values(
        MessageCase{"ClosedByASeparator", Fields0To21 + QStringLiteral("Hallo.|\r\n"), QStringLiteral("Hallo.")},
        MessageCase{"WithoutClosingSeparatorKeepsItsLineBreak", Fields0To21 + QStringLiteral("Hallo.\r\n"),
                    QStringLiteral("Hallo.\r\n")},
        MessageCase{"HoldingSeparators", Fields0To21 + QStringLiteral("a | b || c|\r\n"), QStringLiteral("a | b || c")},
        MessageCase{"OverSeveralLines", Fields0To21 + QStringLiteral("Zeile 1\r\nZeile 2|\r\n"),
                    QStringLiteral("Zeile 1\r\nZeile 2")},
        MessageCase{"OnlyASeparator", Fields0To21 + QStringLiteral("|\r\n"), QString()},
        MessageCase{"OnlyTheLineBreak", Fields0To21 + QStringLiteral("\r\n"), QString()}),
    [](const ::testing::TestParamInfo<MessageCase> &info) { return std::string(info.param.name); });

TEST(RequestFields, FewerThan22SeparatorsGiveNoRequest)
{
    EXPECT_FALSE(RequestFields::split(QString()));
    EXPECT_FALSE(RequestFields::split(QStringLiteral("B|1|2|\r\n")));
    // Dropping the last "|" leaves 21 separators, one too few, although the text of all 22 fields
    // is present.
    const QString twentyOne = Fields0To21.chopped(1) + QStringLiteral("\r\n");
    EXPECT_FALSE(RequestFields::split(twentyOne));
}

} // namespace
