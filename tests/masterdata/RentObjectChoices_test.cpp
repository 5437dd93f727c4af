/*
 * Checks how the choices shown in the rental object's editor turn into stored values and back:
 * owner, company, tax group and the two dates. The plain tests work on texts alone, while the
 * database tests look up two owners and two tax groups whose names contain apostrophes, brackets
 * and umlauts.
 */
#include "MasterDataFixture.h"

#include "masterdata/RentObjectChoices.h"
#include "platform/CivilTime.h"

#include <gtest/gtest.h>

namespace {

using namespace RentObjectChoices;

TEST(RentObjectChoices, TheOwnerIdIsTakenAfterTheLastBracket)
{
    // A text without a bracketed id stores "-1". In the last case "[Büro]" belongs to the name, so
    // only the final bracket may supply the id, 23.
    const QList<std::pair<QString, QString>> cases{
        {"", "-1"}, {" ", "-1"}, {"Meier, Hans", "-1"}, {"Meier, Hans [17]", "17"}, {"Müller [Büro], Eva [23]", "23"}};
    for (const auto &[chosen, id] : cases)
        EXPECT_EQ(storeOwner(chosen), id) << chosen.toStdString();
}

TEST(RentObjectChoices, EveryCompanyIdIsStoredAndOnlyTheEmptyEntryStoresEmpty)
{
    EXPECT_EQ(storeCompany(QStringLiteral("1")), "1");
    EXPECT_EQ(storeCompany(QStringLiteral("12")), "12");
    EXPECT_EQ(storeCompany(QString()), "");
}

TEST(RentObjectChoices, ANewObjectGetsBothDatesAndASavedOneOnlyTheLastChange)
{
    const int64_t today = civilSecondsOf(QDate(2026, 12, 12));
    // 15:00:07 on that day; the stored dates are expected to equal midnight, so the time of day
    // must be cut off.
    const int64_t now = today + 15 * 3600 + 7;
    const Dates created = stampDates({}, now);
    EXPECT_EQ(created.assignment, QString::number(today));
    EXPECT_EQ(created.lastChanged, QString::number(today));
    // The assignment date already present, 86400, survives, and only the last change moves to
    // today.
    const Dates changed = stampDates({QStringLiteral("86400"), QStringLiteral("86400")}, now);
    EXPECT_EQ(changed.assignment, "86400");
    EXPECT_EQ(changed.lastChanged, QString::number(today));
    EXPECT_EQ(dateText(QString::number(today)), "12.12.2026");
    EXPECT_EQ(dateText(QString()), "");
    EXPECT_EQ(dateText(QStringLiteral("gestern")), "");
}

class RentObjectChoicesDb : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::TG);
        addOwner(17, QStringLiteral("O'Neil"), QStringLiteral("Eva"));
        addOwner(23, QStringLiteral("Müller [Büro]"), QStringLiteral("Jörg"));
        insertRow(DBTables::TG, {{"N:ID", "4"}, {"NAME", "Kur'ort Süd"}});
        insertRow(DBTables::TG, {{"N:ID", "5"}, {"NAME", "Stadt"}});
    }

    const DBAdapter &dictionary = DBAdapter::getInstance();
};

TEST_P(RentObjectChoicesDb, OwnersAreListedAndFoundByTheirQuotedId)
{
    // An id without a matching owner comes back unchanged. The apostrophe in the third id must
    // stay part of the value; otherwise the statement would break and leave an entry in
    // mainErrors.
    EXPECT_EQ(loadOwner(*mainSql, dictionary, "17"), "O'Neil, Eva [17]");
    EXPECT_EQ(loadOwner(*mainSql, dictionary, "99"), "99");
    EXPECT_EQ(loadOwner(*mainSql, dictionary, "x' OR 1=1"), "x' OR 1=1");
    QStringList entries = ownerEntries(*mainSql, dictionary);
    // Sorted because the order of the rows is not what is tested; the blank entry then comes
    // first.
    entries.sort();
    EXPECT_EQ(entries, (QStringList{" ", "Müller [Büro], Jörg [23]", "O'Neil, Eva [17]"}));
    EXPECT_EQ(storeOwner(loadOwner(*mainSql, dictionary, "23")), "23");
    EXPECT_TRUE(mainErrors.tags().isEmpty());
}

TEST_P(RentObjectChoicesDb, TaxGroupBlankClearsNoChoiceKeepsAndANameWithAnApostropheWorks)
{
    EXPECT_EQ(loadCureGroup(*mainSql, dictionary, "4"), "Kur'ort Süd");
    EXPECT_EQ(loadCureGroup(*mainSql, dictionary, ""), "");
    QStringList names = cureGroupNames(*mainSql, dictionary);
    names.sort();
    EXPECT_EQ(names, (QStringList{" ", "Kur'ort Süd", "Stadt"}));
    // The last argument is the id stored so far. A blank entry clears it, an empty text keeps "4",
    // and a known name replaces "5" with its own id "4".
    EXPECT_EQ(storeCureGroup(*mainSql, dictionary, " ", "4"), "");
    EXPECT_EQ(storeCureGroup(*mainSql, dictionary, "", "4"), "4");
    EXPECT_EQ(storeCureGroup(*mainSql, dictionary, "Kur'ort Süd", "5"), "4");
    EXPECT_TRUE(mainErrors.tags().isEmpty());
}

BRELVO_INSTANTIATE_ENGINE_TESTS(RentObjectChoicesDb);

} // namespace
