/*
 * Checks the error text, the machine and user names and the random draws against the running
 * system, so the expectations hold on whatever machine runs them.
 */
#include "app/ProcessRandom.h"
#include "app/SystemValues.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

namespace {

TEST(GetLastErrorText, NamesTheNumberAndTheSystemsText)
{
    // Set directly before the call, as a library call in between may overwrite errno.
    errno = ENOENT;
    const QString text = GetLastErrorText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Fehlernummer: %1\n").arg(ENOENT))) << text.toStdString();
    EXPECT_GT(text.size(), QStringLiteral("Fehlernummer: 2\n").size());
}

TEST(SystemNames, AreTheMachinesAndTheUsers)
{
    EXPECT_FALSE(GetLocalComputerName().isEmpty());
    EXPECT_FALSE(GetLocalUserName().isEmpty());
}

TEST(RandomBetween, DrawsBelowTheUpperBoundInEitherOrder)
{
    EXPECT_EQ(RandomBetween(5, 5), 5);
    std::set<int> drawn;
    // With even draws, the chance that 500 of them miss one of the nine values is about 9 ×
    // (8/9)^500, which is negligible.
    for (int i = 0; i < 500; ++i) {
        const int value = RandomBetween(10, 1);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 9);
        drawn.insert(value);
    }
    EXPECT_EQ(drawn.size(), 9u);
}

TEST(RandomBetween, ASeedGivesTheSameSequence)
{
    Randomize(42);
    const int first = RandomBetween(10000000, 99999999);
    const int second = RandomBetween(10000000, 99999999);
    Randomize(42);
    EXPECT_EQ(RandomBetween(10000000, 99999999), first);
    EXPECT_EQ(RandomBetween(10000000, 99999999), second);
}

} // namespace
