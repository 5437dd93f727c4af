/*
 * Makes ids under a clock that the test sets by hand and looks up captions in a list model. An id
 * is sixteen hex digits, a colon and the clock's seconds in hex, so the fixture installs its clock
 * before an id is made.
 */
#include "app/AppGlobals.h"
#include "platform/Clock.h"

#include <QRegularExpression>
#include <QSet>
#include <QStandardItemModel>
#include <gtest/gtest.h>

namespace {

class UniqueIds : public ::testing::Test {
protected:
    void SetUp() override { Clock::setInstance(&clock); }
    // Takes the clock out before the fixture that owns it is destroyed.
    void TearDown() override { Clock::setInstance(nullptr); }

    ManualClock clock;
    TAppGlobals globals;
};

TEST_F(UniqueIds, AThousandMadeInOneSecondAreAllDifferentAndWellFormed)
{
    clock.setCivilSeconds(1735689600); // 2025-01-01 00:00
    // 1735689600 is 67748580 in hex, padded with zeros to ten digits. With sixteen digits and the
    // colon this makes the 27 characters checked below.
    static const QRegularExpression form(QStringLiteral("^[0-9A-F]{16}:0067748580$"));
    QSet<QString> ids;
    // The clock stands still here, so the ids can differ only in the part before the colon.
    for (int i = 0; i < 1000; ++i) {
        const QString id = globals.createUniqueId();
        ASSERT_TRUE(form.match(id).hasMatch()) << id.toStdString();
        ASSERT_EQ(id.size(), 27);
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 1000);
}

TEST_F(UniqueIds, TheTimeBehindTheColonGrowsWithTheClock)
{
    clock.setCivilSeconds(1735689600);
    const QString earlier = globals.createUniqueId().section(u':', 1);
    clock.advanceSeconds(17);
    EXPECT_EQ(globals.createUniqueId().section(u':', 1).toLongLong(nullptr, 16), earlier.toLongLong(nullptr, 16) + 17);
    // Eleven hex digits: ten is the least width, and a longer time is not cut.
    clock.setCivilSeconds(0x123456789AB);
    EXPECT_EQ(globals.createUniqueId().section(u':', 1), "123456789AB");
}

TEST(FindListItem, FindsTheFirstCaptionThatEqualsExactly)
{
    QStandardItemModel list;
    for (const char *caption : {"Gast", "Preis", "gast", "Preis"})
        list.appendRow(new QStandardItem(QString::fromLatin1(caption)));
    // A start value that no lookup gives, so the checks show that a hit and a miss both write the
    // index.
    int index = 99;
    EXPECT_TRUE(TAppGlobals::findListItem("Preis", list, index));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(TAppGlobals::findListItem("gast", list, index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(TAppGlobals::findListItem("PREIS", list, index));
    EXPECT_EQ(index, -1);
}

} // namespace
