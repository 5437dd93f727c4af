/*
 * Checks the rules that text must pass before it enters a bank record: amounts, bank codes,
 * accounts and dates are accepted or refused, while names and notes are converted character by
 * character. The checks return an optional or a bool, and a refused optional is compared as an
 * empty string. The two text functions refuse nothing; they replace what cannot be written.
 */
#include "owners/DTAChecks.h"

#include "owners/DTAText.h"

#include <gtest/gtest.h>

namespace {

TEST(DTAChecks, AmountsInCents)
{
    // Up to nine euro digits pass, which makes eleven digits of cents at most, the width of the
    // amount in the transfer record. A single decimal counts as tens of cents, so "1234,5" is
    // 123450, and leading zeros vanish. Zero, a sign, grouping points and a bare comma are
    // refused.
    const struct {
        QString text;
        QString cents; // empty when refused
    } cases[] = {
        {"1234,56", "123456"},
        {"1234,5", "123450"},
        {"1234", "123400"},
        {"0,05", "5"},
        {"1234.56", "123456"},
        {"0012,30", "1230"},
        {"999999999,99", "99999999999"},
        {"-5,00", ""},
        {"0", ""},
        {"0,00", ""},
        {"12a", ""},
        {"123456789012,00", ""},
        {"1000000000", ""},
        {"1.234,56", ""},
        {"1234,567", ""},
        {"", ""},
        {",50", ""},
        {"12,", ""},
        {" 12,00", ""},
        {"١٢", ""}, // digits of another script
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(DTAChecks::amountCents(c.text).value_or(QString()), c.cents);
    }
}

TEST(DTAChecks, BankCodesAndAccountsAreDigitsOnly)
{
    // A bank code has one to eight digits and an account one to ten, so the nine digits of
    // "217500001" can only be an account.
    const struct {
        QString text;
        bool bankCode;
        bool account;
    } cases[] = {
        {"21750000", true, true},      {"1", true, true},
        {"0532013000", false, true},   {"217500001", false, true},
        {"12345678901", false, false}, {"2175000A", false, false},
        {"53201300x", false, false},   {"", false, false},
        {"2175 000", false, false},    {"-1", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(DTAChecks::isBankCode(c.text), c.bankCode);
        EXPECT_EQ(DTAChecks::isAccount(c.text), c.account);
    }
}

TEST(DTAChecks, DatesOfTheRecord)
{
    // Day and month may have one digit and are padded; the year needs two or four. The date must
    // exist: 29.02.2024 passes as a leap day, 31.02.2025 does not.
    const struct {
        QString text;
        QString date; // empty when refused
    } cases[] = {
        {"15.03.2025", "150325"}, {"5.3.2025", "050325"},   {"15.03.25", "150325"},
        {"29.02.2024", "290224"}, {"15.03.2025 10:30", ""}, {"", ""},
        {"2025-03-15", ""},       {"31.02.2025", ""},       {"15.3.202", ""},
        {"15.03.20255", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(DTAChecks::recordDate(c.text).value_or(QString()), c.date);
    }
}

TEST(DTAText, EveryCharacterStaysOneCharacter)
{
    // Lengths matter because record fields have fixed widths. The emoji takes two UTF-16 units yet
    // becomes one question mark, and u with a combining diaeresis becomes one letter.
    EXPECT_EQ(dtaText("Jürgen Größer"), "Jürgen Größer");
    EXPECT_EQ(dtaText(QString("Mu") + QChar(0x0308) + "ller"), "Müller"); // combining diaeresis
    EXPECT_EQ(dtaText("Anna 😀"), "Anna ?");
    EXPECT_EQ(dtaText(QString("a") + QChar(0xD800) + "b"), "a?b"); // a lone surrogate
}

TEST(DTAText, OnlyTheBankFormatsCharactersRemain)
{
    // Umlauts and ß stay, other accented letters lose their accent, and ligatures become two
    // letters, so the text can grow. Anything else turns into one blank per character: the last
    // case has six symbols and five spaces, giving eleven blanks.
    const struct {
        QString text;
        QString written;
    } cases[] = {
        {"Abrechnung 12.03. & Co/+*$%-,", "Abrechnung 12.03. & Co/+*$%-,"},
        {"Jürgen Größer ÄÖÜ", "Jürgen Größer ÄÖÜ"},
        {"été À Ç Ñ ô Å ÿ", "ete A C N o A y"},
        {"Æsop œuvre Œ æ", "AEsop oeuvre OE ae"},
        {QString("Mu") + QChar(0x0308) + "ller", "Müller"},
        {"O'Neil \\ \"x\" <a>;|", "O Neil    x   a   "},
        {QString("a") + QChar(0) + QChar(1) + "\t\x7f" + QChar(0x0085) + "b", "a     b"},
        {"Ø ł ẞ € ½ 😀", "           "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(dtausCharacters(c.text), c.written);
    }
}

} // namespace
