/*
 * Covers the two questions asked before a rent object is saved: whether its name is free and
 * whether its e-mail address may stay. The name is compared with the other objects in the database
 * and with the sort groups, so those tests run per engine. Refusals show up as requests in the
 * recording dialog service, whose scripted results also stand for the user's answer.
 */
#include "MasterDataFixture.h"

#include "app/AppSortGroups.h"
#include "masterdata/RentObjectSaveChecks.h"

#include <gtest/gtest.h>

namespace {

using namespace RentObjectSaveChecks;

class RentObjectSaveChecksTest : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it is
        // checked here before the database is used.
        if (IsSkipped() || HasFailure())
            return;
        addRentObject(1, QStringLiteral("Haus Möwe"), -1);
        addRentObject(2, QStringLiteral("O'Neils Hütte"), -1);
        groups.AddGroup(QStringLiteral("Alle"));
        auto item = std::make_unique<TAppItem>();
        item->name = QStringLiteral("Strandkorb");
        // The group must be there before the item. Strandkorb is no rent object in the table, so
        // its refusal can come from the groups alone.
        groups.AddItem(QStringLiteral("Alle"), QStringLiteral("Strandkorb"), std::move(item));
    }

    // Without a request this is an empty text, so a missing message fails the comparison instead
    // of reading the last element of an empty list.
    QString lastText() const { return dialogs.requests().isEmpty() ? QString() : dialogs.requests().last().text; }

    TAppSortGroups groups;
};

TEST_P(RentObjectSaveChecksTest, AnObjectKeepsItsOwnNameButCannotTakeAnothers)
{
    // The id leaves the object's own row out of the comparison, and the apostrophe must survive on
    // its way into the SQL statement.
    EXPECT_TRUE(nameAccepted(*mainSql, 2, QStringLiteral("O'Neils Hütte"), groups));
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_FALSE(nameAccepted(*mainSql, 2, QStringLiteral("Haus Möwe"), groups));
    EXPECT_TRUE(lastText().contains(QStringLiteral("Das Appartment wurde NICHT verändert!")));
    EXPECT_EQ(dialogs.requests().last().comment, "...Name schon vorhanden!");
}

TEST_P(RentObjectSaveChecksTest, ANewObjectCannotTakeANameOfTheSortGroups)
{
    // An id of -1 stands for an object not yet stored; it also turns the message from "verändert"
    // to "hinzugefügt".
    EXPECT_TRUE(nameAccepted(*mainSql, -1, QStringLiteral("Neubau"), groups));
    EXPECT_FALSE(nameAccepted(*mainSql, -1, QStringLiteral("Strandkorb"), groups));
    EXPECT_TRUE(lastText().contains(QStringLiteral("Das Appartment wurde NICHT hinzugefügt!")));
}

TEST(RentObjectSaveChecksEmail, IgnoreSavesAsTypedAndRetryStops)
{
    RecordingDialogService dialogs;
    DialogService::setInstance(&dialogs);
    EXPECT_TRUE(emailAccepted(QString()));
    EXPECT_TRUE(emailAccepted(QStringLiteral("info@haus-moewe.de")));
    EXPECT_TRUE(dialogs.requests().isEmpty());
    // The answer has to be scripted before the call that opens the dialog. The empty and the
    // well-formed address above open none, so two requests are counted at the end.
    dialogs.scriptResult(MessageButton::Ignore);
    EXPECT_TRUE(emailAccepted(QStringLiteral("kein-at-zeichen")));
    dialogs.scriptResult(MessageButton::Retry);
    EXPECT_FALSE(emailAccepted(QStringLiteral("kein-at-zeichen")));
    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_EQ(dialogs.requests().first().text, "Die von Ihnen angebene E-Mail Adresse ist nicht gültig!");
    EXPECT_EQ(dialogs.requests().first().kind, MessageKind::Error);
    DialogService::setInstance(nullptr);
}

BRELVO_INSTANTIATE_ENGINE_TESTS(RentObjectSaveChecksTest);

} // namespace
