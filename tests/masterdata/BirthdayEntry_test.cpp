/*
 * Runs tables of cases through free functions that judge a key typed into the day or month field
 * of a birthday, put day, month and year together into a date text, and propose a salutation from
 * title and name. The functions get the field text and the current time as arguments, so the
 * results depend on neither widgets nor the day of the run.
 */
#include "masterdata/BirthdayEntry.h"
#include "masterdata/SalutationProposal.h"
#include "platform/CivilTime.h"

#include <gtest/gtest.h>

namespace {

// The last three members are the expected effect: whether the key is let through, whether a zero
// belongs in front of it, and whether the focus moves on.
struct KeyCase {
    const char *field; // text before the key
    char key;          // '\b' for Backspace
    bool pass;
    bool leadingZero;
    bool moveFocus;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// KeyCase. Backspace is spelled out because it does not print.
void PrintTo(const KeyCase &c, std::ostream *os)
{
    *os << '"' << c.field << "\" + '" << (c.key == '\b' ? std::string("BS") : std::string(1, c.key)) << "'";
}

void expectEffect(const BirthdayKeyEffect &effect, const KeyCase &c)
{
    EXPECT_EQ(effect.pass, c.pass);
    EXPECT_EQ(effect.leadingZero, c.leadingZero);
    EXPECT_EQ(effect.moveFocus, c.moveFocus);
}

class DayKey : public testing::TestWithParam<KeyCase> {};
class MonthKey : public testing::TestWithParam<KeyCase> {};

TEST_P(DayKey, FollowsTheDayRules)
{
    expectEffect(birthdayDayKey(QString::fromLatin1(GetParam().field), QLatin1Char(GetParam().key)), GetParam());
}

TEST_P(MonthKey, FollowsTheMonthRules)
{
    expectEffect(birthdayMonthKey(QString::fromLatin1(GetParam().field), QLatin1Char(GetParam().key)), GetParam());
}

// A first digit above 3 cannot start a two-digit day, so '5' gets a leading zero. After "3" a '1'
// completes 31 and moves the focus, while '5' would make 35 and is refused, as is a second '0'
// after "0".
INSTANTIATE_TEST_SUITE_P(Table, DayKey,
                         testing::Values(KeyCase{"", '\b', false, false, false}, KeyCase{"2", '\b', true, false, false},
                                         KeyCase{"", '0', true, false, false}, KeyCase{"", '3', true, false, false},
                                         KeyCase{"", '5', true, true, false}, KeyCase{"", 'a', false, false, false},
                                         KeyCase{"3", '1', true, false, true}, KeyCase{"3", '5', false, false, false},
                                         KeyCase{"0", '0', false, false, false}, KeyCase{"0", '7', true, false, true},
                                         KeyCase{"2", '9', true, false, true}, KeyCase{"2", 'x', false, false, false}));

// The same pattern with 12 as the limit: '4' gets a zero, "1" takes '2' but not '3'. Backspace in
// the empty field moves the focus here, which it does not do for the day.
INSTANTIATE_TEST_SUITE_P(Table, MonthKey,
                         testing::Values(KeyCase{"", '\b', false, false, true}, KeyCase{"1", '\b', true, false, false},
                                         KeyCase{"", '1', true, false, false}, KeyCase{"", '4', true, true, false},
                                         KeyCase{"", '-', false, false, false}, KeyCase{"1", '2', true, false, true},
                                         KeyCase{"1", '3', false, false, false}, KeyCase{"0", '0', false, false, false},
                                         KeyCase{"0", '9', true, false, true}));

// Noon is far from both midnights, so a small shift in time would not change the calendar day.
qint64 noonOf(int year, int month, int day)
{
    return civilSecondsOf(QDate(year, month, day), QTime(12, 0));
}

TEST(BirthdayText, EmptyTodayTomorrowPaddingAndBrokenDates)
{
    // With now on 12.06.2025, that day is still Valid and the 13th is Future.
    const qint64 now = noonOf(2025, 6, 12);
    struct Case {
        const char *day, *month, *year;
        BirthdayText::State state;
        const char *text;
    } cases[] = {
        {"", "", "", BirthdayText::State::Empty, ""},
        {"12", "06", "2025", BirthdayText::State::Valid, "12.06.2025"},
        {"13", "06", "2025", BirthdayText::State::Future, ""},
        {"3", "1", "1990", BirthdayText::State::Valid, "03.01.1990"},
        {"3", "", "1990", BirthdayText::State::NotADate, ""},
        {"31", "04", "1990", BirthdayText::State::NotADate, ""},
        {"01", "01", "90", BirthdayText::State::NotADate, ""},
        {"01", "01", "19x0", BirthdayText::State::NotADate, ""},
    };
    // Text comes with Valid alone, padded as in 3, 1, 1990 to 03.01.1990. Empty needs three empty
    // fields; one blank among filled ones is NotADate, as are 31 April and a two-digit year.
    for (const Case &c : cases) {
        const BirthdayText result = composeBirthday(c.day, c.month, c.year, now);
        EXPECT_EQ(result.state, c.state) << c.day << "." << c.month << "." << c.year;
        EXPECT_EQ(result.text, QString::fromLatin1(c.text)) << c.day << "." << c.month << "." << c.year;
    }
}

TEST(Salutation, ProposalsOfGuestAndOwner)
{
    struct Case {
        const char *title;
        QString guest;
        QString owner;
    } cases[] = {
        {"Herr", "Sehr geehrter Herr Meier", "Sehr geehrter Herr Meier"},
        {"Dr.", "Sehr geehrter Dr. Meier", "Sehr geehrter Dr. Meier"},
        {"Frau", "Sehr geehrte Frau Meier", "Sehr geehrte Frau Meier"},
        {"Fam.", "Sehr geehrte Fam. Meier", "Sehr geehrte Fam. Meier"},
        {"Familie", "Sehr geehrte Familie Meier", "Sehr geehrte Familie Meier"},
        {"Prof.", "Sehr geehrte(r) Prof. Meier", ""},
        {"", "Sehr geehrte(r)  Meier", ""},
        {"herr", "Sehr geehrte(r) herr Meier", ""},
    };
    // Titles are matched with case, so "herr" counts as unknown like "Prof.". The guest then gets
    // the neutral "geehrte(r)" with the title as typed, the owner an empty proposal. An empty
    // title leaves two spaces before the name.
    for (const Case &c : cases) {
        EXPECT_EQ(guestSalutationProposal(c.title, "Meier"), c.guest) << c.title;
        EXPECT_EQ(ownerSalutationProposal(c.title, "Meier"), c.owner) << c.title;
    }
}

} // namespace
