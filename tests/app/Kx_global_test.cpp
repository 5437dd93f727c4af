#include "app/Kx_global.h"

#include <gtest/gtest.h>

namespace {

struct EmailCase {
    const char *text;
    bool valid;
};

class IsValidEmailCases : public ::testing::TestWithParam<EmailCase> {};

TEST_P(IsValidEmailCases, ChecksTheSyntax)
{
    EXPECT_EQ(IsValidEmail(QString::fromUtf8(GetParam().text)), GetParam().valid) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Table, IsValidEmailCases, ::testing::Values(
    EmailCase{"gast@example.de", true},
    EmailCase{"gast.example.de", false},      // no at sign
    EmailCase{"@example.de", false},          // empty local part
    EmailCase{"gast@ex@ample.de", false},     // a second at sign
    EmailCase{"gast@a.de", false},            // a domain part of four characters
    EmailCase{"gast@ab.de", true},            // five characters, the point third
    EmailCase{"gast@abc.d", false},           // the only point next to last
    EmailCase{"gast@abcd.", false},
    EmailCase{"gast@abcde", false},           // no point
    EmailCase{"gast@a.b.c", true},            // the first point stands early enough
    EmailCase{"gast@abc..", false},           // two points, the first too late
    EmailCase{"g-a_s.t9@ex-am_ple.d9", true}, // hyphens, underscores, digits, points in both parts
    EmailCase{"jörg@example.de", false},      // umlaut in the local part
    EmailCase{"gast@exämple.de", false},      // umlaut in the domain part
    EmailCase{"gast @example.de", false},
    EmailCase{"", false}
));

constexpr int AtEnd = -1;

struct KeyCase {
    const char *text;
    int caret;
    char key;
    const char *expected; // the field's text afterwards
};

void PrintTo(const KeyCase &c, std::ostream *out)
{
    *out << '"' << c.text << "\" caret " << c.caret << " key '" << c.key << "' -> \"" << c.expected << '"';
}

// What the field holds after the key: the rewritten text, or the passing character at the caret.
QString fieldAfter(const QString &text, int caret, QChar key)
{
    const DateKeyEffect effect = DateEntryKey(text, caret, key);
    if (effect.newText) {
        EXPECT_TRUE(effect.key.isNull());
        return *effect.newText;
    }
    return effect.key.isNull() ? text : QString(text).insert(caret, effect.key);
}

class DateEntryKeyCases : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DateEntryKeyCases, CompletesOrRefusesTheKey)
{
    const QString text = QString::fromUtf8(GetParam().text);
    const int caret = GetParam().caret == AtEnd ? int(text.size()) : GetParam().caret;
    EXPECT_EQ(fieldAfter(text, caret, QChar::fromLatin1(GetParam().key)), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(AtTheEnd, DateEntryKeyCases, ::testing::Values(
    KeyCase{"", AtEnd, '.', ""},
    KeyCase{"", AtEnd, 'a', ""},
    KeyCase{"", AtEnd, '3', "3"},
    KeyCase{"", AtEnd, '9', "09."},
    KeyCase{"", AtEnd, '4', "04."},
    KeyCase{"3", AtEnd, '.', "03."},
    KeyCase{"3", AtEnd, '1', "31."},
    KeyCase{"3", AtEnd, '2', "3"},
    KeyCase{"1", AtEnd, '.', "01."},
    KeyCase{"2", AtEnd, '9', "29."},
    KeyCase{"2", AtEnd, 'x', "2"},
    KeyCase{"0", AtEnd, '.', "00."},
    KeyCase{"0", AtEnd, '0', "0"},
    KeyCase{"0", AtEnd, '5', "05."},
    KeyCase{"x", AtEnd, '5', "x"},               // a pasted non-digit refuses the key
    KeyCase{"31", AtEnd, 'x', "31."},
    KeyCase{"31", AtEnd, '5', "31."},
    KeyCase{"12.", AtEnd, '1', "12.1"},
    KeyCase{"12.", AtEnd, '5', "12.05."},
    KeyCase{"12.", AtEnd, '.', "12."},
    KeyCase{"12.1", AtEnd, '3', "12.1"},
    KeyCase{"12.1", AtEnd, '2', "12.12."},
    KeyCase{"12.0", AtEnd, '9', "12.09."},
    KeyCase{"12.0", AtEnd, 'x', "12.0"},
    KeyCase{"12.05", AtEnd, 'x', "12.05."},
    KeyCase{"12.05.", AtEnd, '0', "12.05.200"},
    KeyCase{"12.05.", AtEnd, '1', "12.05.19"},
    KeyCase{"12.05.", AtEnd, '2', "12.05.20"},
    KeyCase{"12.05.", AtEnd, '9', "12.05.199"},
    KeyCase{"12.05.", AtEnd, '3', "12.05.193"},
    KeyCase{"12.05.", AtEnd, '.', "12.05."},
    KeyCase{"12.05.19", AtEnd, '9', "12.05.199"},
    KeyCase{"12.05.199", AtEnd, 'x', "12.05.199"}
));

INSTANTIATE_TEST_SUITE_P(Inside, DateEntryKeyCases, ::testing::Values(
    KeyCase{"12.05.1990", 0, '4', "12.05.1990"},
    KeyCase{"12.05.1990", 0, '2', "212.05.1990"},
    KeyCase{"31.05.1990", 1, '2', "31.05.1990"},
    KeyCase{"31.05.1990", 1, '1', "311.05.1990"},
    KeyCase{"21.05.1990", 1, '9', "291.05.1990"},
    KeyCase{"12.05.1990", 2, 'x', "12..05.1990"},
    KeyCase{"12.05.1990", 3, '2', "12.05.1990"},
    KeyCase{"12.05.1990", 3, '1', "12.105.1990"},
    KeyCase{"12.11.1990", 4, '0', "12.11.1990"}, // fourth character "1": only 1 or 2
    KeyCase{"12.11.1990", 4, '2', "12.121.1990"},
    KeyCase{"12.05.1990", 4, '0', "12.05.1990"}, // fourth character "0": 1 to 9
    KeyCase{"12.05.1990", 4, '9', "12.095.1990"},
    KeyCase{"12.05.1990", 5, '7', "12.05..1990"},
    KeyCase{"12.05.1990", 7, 'x', "12.05.1x990"}
));

TEST(DateEntryKey, BackspaceAlwaysPasses)
{
    for (const QString &text : {QString(), QStringLiteral("1"), QStringLiteral("12.05.")}) {
        for (int caret = 0; caret <= text.size(); ++caret) {
            const DateKeyEffect effect = DateEntryKey(text, caret, u'\b');
            EXPECT_EQ(effect.key, u'\b');
            EXPECT_FALSE(effect.newText);
        }
    }
}

} // namespace
