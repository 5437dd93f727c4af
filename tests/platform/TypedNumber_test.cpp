/*
 * Checks how typed numbers are read, judged and written back, by kind of number and by the decimal
 * separator of the workstation. The tables run read over many texts and expect either a value or a
 * refusal. The single tests follow an accepted value into its stored text through written,
 * writtenRate and rewritten, and a refused one into the German message from refusal. Stored texts
 * use the decimal comma and no grouping, whatever grouping was typed.
 */
#include "platform/TypedNumber.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using Kind = TypedNumber::Kind;

// One row of the tables. The grouping sign has no field, since it follows from the separator:
// "1.234,56" on a comma workstation and "1,234.56" on a dot workstation are both 1234.56.
struct TypedCase {
    const char *text;
    QChar separator;
    Kind kind;
    std::optional<double> expected; // nothing: refused
};

// GoogleTest finds this overload through the namespace of TypedCase and prints a failing parameter
// with it; without it the struct would appear as raw bytes. Both separators used here are ASCII,
// so toLatin1 loses nothing.
void PrintTo(const TypedCase &c, std::ostream *out)
{
    *out << '"' << c.text << "\" on a '" << char(c.separator.toLatin1()) << "' workstation";
}

// Shared by the comma, dot and rate tables, which are instantiated separately so that a failure
// names its table.
class TypedNumberRead : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedNumberRead, AcceptsOnlyWellFormedNumbersOfTheWorkstation)
{
    const TypedCase &c = GetParam();
    const std::optional<double> value = TypedNumber::read(QString::fromUtf8(c.text), c.kind, c.separator);
    // Ends the case when reading and expectation disagree, so the comparison below runs with both
    // values present or not at all.
    ASSERT_EQ(value.has_value(), c.expected.has_value());
    if (value) {
        // Compares with a small tolerance in units of the last place, because a value such as
        // 1234.56 has no exact binary form. The tolerance scales with the value, so it also holds
        // for 1e-27.
        EXPECT_DOUBLE_EQ(*value, *c.expected);
    }
}

constexpr QChar Comma = u',';
constexpr QChar Dot = u'.';
// Stands for an empty optional in a row, which keeps a refusal apart from an accepted 0.
constexpr auto Refused = std::nullopt;

// A grouping sign counts only after one to three leading digits and before exactly three more, so
// "1.50" is refused rather than taken for 150 or 1.5. Amounts and decimals carry up to 15
// significant digits: "1234567890123,45" has 15 and passes, "1234567890123,456" has 16 and does
// not. Leading zeros are not counted, as "0001234567890123,40" shows. Counts end at 2147483647
// instead, while the amount 3000000000 is fine.
INSTANTIATE_TEST_SUITE_P(CommaWorkstation, TypedNumberRead, ::testing::Values(
    TypedCase{"1.234,56", Comma, Kind::Amount, 1234.56},
    TypedCase{"1234,56", Comma, Kind::Amount, 1234.56},
    TypedCase{"1234", Comma, Kind::Amount, 1234},
    TypedCase{"-5", Comma, Kind::Amount, -5},
    TypedCase{"+5", Comma, Kind::Amount, 5},
    TypedCase{" 7,5 ", Comma, Kind::Amount, 7.5},
    TypedCase{",5", Comma, Kind::Amount, 0.5},
    TypedCase{"1.234.567,8", Comma, Kind::Amount, 1234567.8},
    TypedCase{"1234567890123,45", Comma, Kind::Amount, 1234567890123.45}, // 13 digits before the separator
    TypedCase{"100.50", Comma, Kind::Amount, Refused},
    TypedCase{"1.50", Comma, Kind::Amount, Refused},
    TypedCase{"12 EUR", Comma, Kind::Amount, Refused},
    TypedCase{"abc", Comma, Kind::Amount, Refused},
    TypedCase{"1,2,3", Comma, Kind::Amount, Refused},
    TypedCase{"1.23,4", Comma, Kind::Amount, Refused},   // grouping in the wrong place
    TypedCase{"1234.567", Comma, Kind::Amount, Refused}, // a first group of four digits
    TypedCase{".234", Comma, Kind::Amount, Refused},
    TypedCase{"1..234", Comma, Kind::Amount, Refused},
    TypedCase{"1,234.5", Comma, Kind::Amount, Refused},  // grouping after the separator
    TypedCase{"-", Comma, Kind::Amount, Refused},
    TypedCase{",", Comma, Kind::Amount, Refused},
    TypedCase{"5,", Comma, Kind::Amount, Refused},
    TypedCase{"1E5", Comma, Kind::Amount, Refused},
    TypedCase{"1,5E-6", Comma, Kind::Decimal, Refused},
    TypedCase{"--5", Comma, Kind::Amount, Refused},
    TypedCase{"5-", Comma, Kind::Amount, Refused},
    TypedCase{"1 234", Comma, Kind::Amount, Refused},
    TypedCase{"", Comma, Kind::Amount, Refused},
    TypedCase{"  ", Comma, Kind::Amount, Refused},
    TypedCase{"12,555", Comma, Kind::Amount, Refused},   // an amount has at most two decimals
    TypedCase{"12,555", Comma, Kind::Decimal, 12.555},
    TypedCase{"7,5", Comma, Kind::Decimal, 7.5},
    TypedCase{"7.5", Comma, Kind::Decimal, Refused},
    TypedCase{"3", Comma, Kind::Count, 3},
    TypedCase{"1.000", Comma, Kind::Count, 1000},
    TypedCase{"2,5", Comma, Kind::Count, Refused},
    TypedCase{"zwei", Comma, Kind::Count, Refused},
    TypedCase{"-2", Comma, Kind::Count, Refused},        // a count is digits only
    TypedCase{"+2", Comma, Kind::Count, Refused},
    TypedCase{"-2", Comma, Kind::Decimal, -2},
    TypedCase{"2147483647", Comma, Kind::Count, 2147483647},            // the largest 32-bit integer
    TypedCase{"2.147.483.647", Comma, Kind::Count, 2147483647},
    TypedCase{"2147483648", Comma, Kind::Count, Refused},               // read back as no number
    TypedCase{"3000000000", Comma, Kind::Count, Refused},
    TypedCase{"123456789012345", Comma, Kind::Count, Refused},          // 15 digits
    TypedCase{"1234567890123456", Comma, Kind::Count, Refused},         // 16 digits
    TypedCase{"3000000000", Comma, Kind::Amount, 3000000000},
    TypedCase{"2-4", Comma, Kind::CountRange, 4},                       // a range gives its last count
    TypedCase{" 2 - 4 ", Comma, Kind::CountRange, 4},
    TypedCase{"4", Comma, Kind::CountRange, 4},
    TypedCase{"1.000", Comma, Kind::CountRange, 1000},
    TypedCase{"3-3", Comma, Kind::CountRange, 3},
    TypedCase{"4-2", Comma, Kind::CountRange, Refused},
    TypedCase{"2-", Comma, Kind::CountRange, Refused},
    TypedCase{"-4", Comma, Kind::CountRange, Refused},
    TypedCase{"2-4-6", Comma, Kind::CountRange, Refused},
    TypedCase{"4 Pers.", Comma, Kind::CountRange, Refused},
    TypedCase{"4,5", Comma, Kind::CountRange, Refused},
    TypedCase{"2-3000000000", Comma, Kind::CountRange, Refused},
    TypedCase{"2-4", Comma, Kind::Count, Refused},
    TypedCase{"12,5", Comma, Kind::UnsignedAmount, 12.5},
    TypedCase{"1.000", Comma, Kind::UnsignedAmount, 1000},
    TypedCase{"-5", Comma, Kind::UnsignedAmount, Refused},              // a transfer carries no sign
    TypedCase{"+5", Comma, Kind::UnsignedAmount, Refused},
    TypedCase{"12,345", Comma, Kind::UnsignedAmount, Refused},
    TypedCase{"12345678901234567890", Comma, Kind::Amount, Refused},    // 20 digits
    TypedCase{"-12.345.678.901.234.567.890", Comma, Kind::Amount, Refused},
    TypedCase{"1234567890123,4", Comma, Kind::Amount, 1234567890123.4}, // 14 significant digits
    TypedCase{"0001234567890123,40", Comma, Kind::Amount, 1234567890123.4},
    TypedCase{"1234567890123,456", Comma, Kind::Decimal, Refused},
    TypedCase{"0,000000000000000000000000001", Comma, Kind::Decimal, 1e-27}
));

// The same rules with the two signs exchanged: "1,000" is the count 1000, and "1,50" is refused
// because its group has two digits. A text written for a comma workstation, such as "1.234,56", is
// refused here and not reinterpreted.
INSTANTIATE_TEST_SUITE_P(DotWorkstation, TypedNumberRead, ::testing::Values(
    TypedCase{"1,234.56", Dot, Kind::Amount, 1234.56},
    TypedCase{"1234.56", Dot, Kind::Amount, 1234.56},
    TypedCase{"100.50", Dot, Kind::Amount, 100.5},
    TypedCase{"1.50", Dot, Kind::Amount, 1.5},
    TypedCase{" 7.5 ", Dot, Kind::Amount, 7.5},
    TypedCase{"-5", Dot, Kind::Amount, -5},
    TypedCase{"1234567890123.45", Dot, Kind::Amount, 1234567890123.45},
    TypedCase{"1.234,56", Dot, Kind::Amount, Refused},
    TypedCase{"7,5", Dot, Kind::Decimal, Refused},
    TypedCase{"1,50", Dot, Kind::Amount, Refused},
    TypedCase{"1.2.3", Dot, Kind::Amount, Refused},
    TypedCase{"1,23.4", Dot, Kind::Amount, Refused},
    TypedCase{"12 EUR", Dot, Kind::Amount, Refused},
    TypedCase{"-", Dot, Kind::Amount, Refused},
    TypedCase{".", Dot, Kind::Amount, Refused},
    TypedCase{"1e5", Dot, Kind::Amount, Refused},
    TypedCase{"1,000", Dot, Kind::Count, 1000},
    TypedCase{"2.5", Dot, Kind::Count, Refused}
));

// A rate is a share of a whole: no sign, nothing above 100, at most two decimals (a whole rate
// none), grouping read as grouping so that "1.000" is 1000 and refused.
INSTANTIATE_TEST_SUITE_P(Rates, TypedNumberRead, ::testing::Values(
    TypedCase{"19", Comma, Kind::Rate, 19},
    TypedCase{"7,5", Comma, Kind::Rate, 7.5},
    TypedCase{"0,25", Comma, Kind::Rate, 0.25},
    TypedCase{"0", Comma, Kind::Rate, 0},
    TypedCase{"100", Comma, Kind::Rate, 100},
    TypedCase{"100,00", Comma, Kind::Rate, 100},
    TypedCase{" 16 ", Comma, Kind::Rate, 16},
    TypedCase{"-5", Comma, Kind::Rate, Refused},
    TypedCase{"+5", Comma, Kind::Rate, Refused},
    TypedCase{"-0", Comma, Kind::Rate, Refused},
    TypedCase{"100,01", Comma, Kind::Rate, Refused},
    TypedCase{"1.000", Comma, Kind::Rate, Refused},
    TypedCase{"12,345", Comma, Kind::Rate, Refused},
    TypedCase{"3000000000", Comma, Kind::Rate, Refused},
    TypedCase{"7.5", Comma, Kind::Rate, Refused},
    TypedCase{"19 %", Comma, Kind::Rate, Refused},
    TypedCase{"7.5", Dot, Kind::Rate, 7.5},
    TypedCase{"19", Comma, Kind::WholeRate, 19},
    TypedCase{"100", Comma, Kind::WholeRate, 100},
    TypedCase{"7,5", Comma, Kind::WholeRate, Refused},
    TypedCase{"101", Comma, Kind::WholeRate, Refused},
    TypedCase{"-19", Comma, Kind::WholeRate, Refused}
));

// These calls pass no separator, and the expected results rely on the comma being in force.
TEST(TypedNumber, ARateIsWrittenAsTypedAndRefusedWithItsRule)
{
    // A rate loses the decimals it does not need, so 7,50 becomes 7,5 and 19,00 becomes 19, unlike
    // an amount, which keeps two.
    EXPECT_EQ(TypedNumber::rewritten(" 7,50 ", Kind::Rate), "7,5");
    EXPECT_EQ(TypedNumber::rewritten("19,00", Kind::Rate), "19");
    EXPECT_EQ(TypedNumber::rewritten("019", Kind::WholeRate), "19");
    EXPECT_EQ(TypedNumber::refusal("100,01", Kind::Rate),
              "'100,01' ist kein gültiger Prozentwert: erlaubt sind 0 bis 100 mit höchstens zwei Nachkommastellen");
    // An upper limit of 100 changes nothing for a rate: its message states the whole rule, even
    // where the sign is the trouble.
    EXPECT_EQ(TypedNumber::refusal("-5", Kind::Rate, 100),
              "'-5' ist kein gültiger Prozentwert: erlaubt sind 0 bis 100 mit höchstens zwei Nachkommastellen");
    EXPECT_EQ(TypedNumber::refusal("7,5", Kind::WholeRate),
              "'7,5' ist kein gültiger Prozentwert: erlaubt sind ganze Zahlen von 0 bis 100");
}

// A fraction too small for a double is refused as the reading reports it, not taken as 0.
TEST(TypedNumber, ANumberOutOfADoublesRangeIsRefused)
{
    // The 1 stands in the 401st decimal place. That is 1e-401, far below the smallest positive
    // double of about 4.9e-324, so the conversion underflows.
    const QString tiny = QStringLiteral("0,") + QString(400, u'0') + u'1';
    EXPECT_FALSE(TypedNumber::read(tiny, Kind::Decimal, Comma));
}

// The third argument says whether the field may be empty. Blanks alone count as empty, and
// permission to be empty does not let a malformed text such as "1.50" through.
TEST(TypedNumber, EmptyIsAcceptedOnlyWhereTheFieldMayBeEmpty)
{
    EXPECT_TRUE(TypedNumber::accepts(" ", Kind::Amount, true, Comma));
    EXPECT_FALSE(TypedNumber::accepts(" ", Kind::Amount, false, Comma));
    EXPECT_FALSE(TypedNumber::accepts("1.50", Kind::Amount, true, Comma));
    EXPECT_TRUE(TypedNumber::accepts("1,50", Kind::Amount, false, Comma));
}

// Chains read and written, as a field does when its text is stored. The number of decimals follows
// the kind, not the typing: an amount gets two, a decimal as many as it needs, a count none.
TEST(TypedNumber, WritesAcceptedValuesAsTheProgramStoresThem)
{
    // Typed with grouping, read as 1234.56 and written as "1234,56": the grouping is gone for good
    // once the value is a number.
    const double typed = *TypedNumber::read("1.234,56", Kind::Amount, Comma);
    EXPECT_EQ(TypedNumber::written(typed, Kind::Amount), "1234,56");
    // Uses all 15 digits an amount may have, so a formatting with less precision would change the
    // cents.
    EXPECT_EQ(TypedNumber::written(*TypedNumber::read("1234567890123,45", Kind::Amount, Comma), Kind::Amount),
              "1234567890123,45");
    EXPECT_EQ(TypedNumber::written(*TypedNumber::read(" 7,5 ", Kind::Decimal, Comma), Kind::Decimal), "7,5");
    EXPECT_EQ(TypedNumber::written(*TypedNumber::read("1.000", Kind::Count, Comma), Kind::Count), "1000");
    // A negative zero must not carry its sign into the stored text.
    EXPECT_EQ(TypedNumber::written(*TypedNumber::read("-0", Kind::Amount, Comma), Kind::Amount), "0,00");
}

// Covers rates held as float, which need a writer of their own because a float carries fewer
// digits than the double the other writers take.
TEST(TypedNumber, ASingleRateIsWrittenAsTyped)
{
    EXPECT_EQ(TypedNumber::writtenRate(7.5f), "7,5");
    // The float nearest to 7.3 is about 7.30000019. Written with the digits of a double it would
    // show that remainder, so the text must stop at the precision of a float.
    EXPECT_EQ(TypedNumber::writtenRate(7.3f), "7,3");
    EXPECT_EQ(TypedNumber::writtenRate(19.0f), "19");
    EXPECT_EQ(TypedNumber::writtenRate(0.0f), "0");
    EXPECT_EQ(TypedNumber::writtenRate(16.25f), "16,25");
}

// Each refusal names the typed text and the kind of number, and the rule the text breaks where
// that alone mends it.
TEST(TypedNumber, RefusalNamesTheTextTheKindOfNumberAndTheRuleBroken)
{
    // The rule after the colon appears where mending it would do, and otherwise the message ends
    // with the kind of number. A forbidden sign is named before other faults, as in "-abc", and
    // the Unicode minus counts as a sign too. For "-12,345" as an amount the sign is allowed, so
    // the decimals are named. An amount with 17 digits gets the plain message, whereas an
    // oversized count has one of its own, tested below.
    const struct {
        const char *text;
        Kind kind;
        const char *refusal;
    } cases[] = {
        {"1.50", Kind::Amount, "'1.50' ist kein gültiger Gleitkommawert"},
        {"7.5", Kind::Decimal, "'7.5' ist kein gültiger Gleitkommawert"},
        {"zwei", Kind::Count, "'zwei' ist kein gültiger Integerwert"},
        {"4 Pers.", Kind::CountRange, "'4 Pers.' ist kein gültiger Integerwert"},
        {"-5", Kind::UnsignedAmount, "'-5' ist kein gültiger Gleitkommawert: ein Vorzeichen ist nicht erlaubt"},
        {" +5,00", Kind::UnsignedAmount, "' +5,00' ist kein gültiger Gleitkommawert: ein Vorzeichen ist nicht erlaubt"},
        {"\u22125", Kind::UnsignedAmount,
         "'\u22125' ist kein gültiger Gleitkommawert: ein Vorzeichen ist nicht erlaubt"},
        {"-abc", Kind::UnsignedAmount, "'-abc' ist kein gültiger Gleitkommawert: ein Vorzeichen ist nicht erlaubt"},
        {"-2", Kind::Count, "'-2' ist kein gültiger Integerwert: ein Vorzeichen ist nicht erlaubt"},
        {"-2-4", Kind::CountRange, "'-2-4' ist kein gültiger Integerwert: ein Vorzeichen ist nicht erlaubt"},
        {"12,345", Kind::Amount,
         "'12,345' ist kein gültiger Gleitkommawert: erlaubt sind höchstens zwei Nachkommastellen"},
        {"-12,345", Kind::Amount,
         "'-12,345' ist kein gültiger Gleitkommawert: erlaubt sind höchstens zwei Nachkommastellen"},
        {"0,125", Kind::UnsignedAmount,
         "'0,125' ist kein gültiger Gleitkommawert: erlaubt sind höchstens zwei Nachkommastellen"},
        {"2,5", Kind::Count, "'2,5' ist kein gültiger Integerwert: erlaubt sind nur ganze Zahlen"},
        {"2,5-4", Kind::CountRange, "'2,5-4' ist kein gültiger Integerwert"},
        {"4-2", Kind::CountRange,
         "'4-2' ist kein gültiger Integerwert: die erste Zahl eines Bereichs darf nicht größer als die zweite sein"},
        {"12345678901234567", Kind::Amount, "'12345678901234567' ist kein gültiger Gleitkommawert"},
    };
    // The row's text is added to the output, since the rows share one expectation and a failure
    // does not stop the loop.
    for (const auto &c : cases)
        EXPECT_EQ(TypedNumber::refusal(QString::fromUtf8(c.text), c.kind), QString::fromUtf8(c.refusal)) << c.text;
}

// A count its reader could not take back, or one above what its field takes, is told as too large.
TEST(TypedNumber, ACountBeyondItsRangeIsTooLarge)
{
    // No limit is passed, so the largest 32-bit integer, 2147483647, applies.
    EXPECT_EQ(TypedNumber::refusal("3000000000", Kind::Count), "'3000000000' ist zu groß");
    EXPECT_EQ(TypedNumber::refusal("12345678901234567890", Kind::Count), "'12345678901234567890' ist zu groß");
    // In a range a single count beyond the limit is enough for this message.
    EXPECT_EQ(TypedNumber::refusal("2-3000000000", Kind::CountRange), "'2-3000000000' ist zu groß");
    // 999 is a valid count in itself; it is the limit of 100 given by the field that it exceeds.
    EXPECT_EQ(TypedNumber::refusal("999", Kind::Count, 100), "'999' ist zu groß");
    // The sign is judged before the size, so a limit does not alter this message.
    EXPECT_EQ(TypedNumber::refusal("-5", Kind::Count, 100),
              "'-5' ist kein gültiger Integerwert: ein Vorzeichen ist nicht erlaubt");
    // The limit itself is still accepted.
    EXPECT_TRUE(TypedNumber::readUpTo("100", Kind::Count, 100, Comma));
    EXPECT_FALSE(TypedNumber::readUpTo("101", Kind::Count, 100, Comma));
    // The grouping is resolved before the comparison: "1.000" is 1000, not 1, and so above 100.
    EXPECT_FALSE(TypedNumber::readUpTo("1.000", Kind::Count, 100, Comma));
}

// rewritten joins reading and writing in one step and, unlike read, which gives 4 for "2-4", keeps
// both ends of a range.
TEST(TypedNumber, ARangeIsRewrittenAsItsTwoCounts)
{
    EXPECT_EQ(TypedNumber::rewritten(" 2 - 4 ", Kind::CountRange), "2-4");
    EXPECT_EQ(TypedNumber::rewritten("1.000-2.000", Kind::CountRange), "1000-2000");
    EXPECT_EQ(TypedNumber::rewritten(" 6 ", Kind::CountRange), "6");
    EXPECT_EQ(TypedNumber::rewritten("1.000", Kind::Count), "1000");
    // Kept as an amount, the same typed text gains two decimals, where the count above has none.
    EXPECT_EQ(TypedNumber::rewritten("1.000", Kind::UnsignedAmount), "1000,00");
    // A refused text gives an empty result, so a caller that has to tell it from an empty field
    // must check the text first.
    EXPECT_EQ(TypedNumber::rewritten("4-2", Kind::CountRange), "");
}

} // namespace
