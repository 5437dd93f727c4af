/*
 * Checks how rental objects are loaded into groups, how the user's sort file adds further groups,
 * and the small lookups for names, counts, guests and document templates. SetUp fills the tables
 * with three owners and six objects whose owner references cover the special cases, and a
 * recording dialog service catches warnings. The group tests write the sort file first if they
 * need one, then call load, then compare the groups through ListedItem copies. The lookup tests
 * query globals directly on the same rows.
 */
#include "AppDatabaseTest.h"

#include "app/AppSortGroups.h"
#include "platform/DialogService.h"
#include "support/ProgramFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct ListedItem {
    QString name;
    QString owner;
    QString size;
    QString persons;

    // The defaulted comparison covers all four texts and lets whole lists be compared; PrintTo
    // below is found by googletest and makes a mismatch readable.
    bool operator==(const ListedItem &) const = default;
};

void PrintTo(const ListedItem &item, std::ostream *out)
{
    *out << item.name.toStdString() << " / " << item.owner.toStdString() << " / " << item.size.toStdString() << " / "
         << item.persons.toStdString();
}

class RentObjects : public AppDatabaseTest {
protected:
    void SetUp() override
    {
        AppDatabaseTest::SetUp();
        // Without a working database the inserts below make no sense. TearDown still runs after
        // this early return, so it must cope with a SetUp that stopped here.
        if (IsSkipped() || HasFailure())
            return;
        DialogService::setInstance(&dialogs);
        insertRow(DBTables::OW, {{"N:ID", "1"}, {"NAME", "Meier"}, {"FIRSTNAME", "Anna"}});
        insertRow(DBTables::OW, {{"N:ID", "2"}, {"NAME", "Schulz"}});
        insertRow(DBTables::OW, {{"N:ID", "3"}, {"NAME", ""}, {"FIRSTNAME", "Otto"}});
        addRentObject(10, "Haus 'See'", "N:1");
        addRentObject(11, "Alpenblick", "N:2");
        addRentObject(12, "Bergblick", "N:3");
        addRentObject(13, "Dünenhaus", QString());
        addRentObject(14, "Eckhaus", "N:0");
        addRentObject(15, "Fischerhaus", "N:99");
    }

    void TearDown() override
    {
        // The service points at a member of this fixture, so it has to be withdrawn before the
        // fixture is destroyed.
        DialogService::setInstance(nullptr);
        AppDatabaseTest::TearDown();
    }

    // ownerId "N:<number>", or empty for none (NULL).
    void addRentObject(int id, const QString &name, const QString &ownerId)
    {
        // Size and persons are derived from the id so that rows can be told apart: id 10 gives 50
        // and 10 % 4 + 2 = 4, id 11 gives 55 and 5.
        Columns columns{{"N:ID", QString::number(id)},
                        {"NAME", name},
                        {"SIZE", QString::number(id * 5)},
                        {"PERSONS", QString::number(id % 4 + 2)}};
        // The N: prefix belongs to the column name here, so mid(2) cuts it off the value: N:99 is
        // stored as 99. With an empty ownerId the column is left out altogether.
        if (!ownerId.isEmpty())
            columns << std::pair(QStringLiteral("N:OWNER_ID"), ownerId.mid(2));
        insertRow(DBTables::RO, columns);
    }

    void writeSortFile(const QByteArray &contents) { connection->folder().writeFile("data/sortierung.ini", contents); }

    QList<ListedItem> group(int index) const
    {
        QList<ListedItem> items;
        const TAppSortItems &group = groups.Items(index);
        for (int i = 0; i < group.Count(); ++i) {
            const TAppItem &item = group.Object(i);
            // Names and objects are parallel lists and must agree at each index. An ASSERT is not
            // possible here, because googletest allows it only in functions returning void.
            EXPECT_EQ(group.Names()[i], item.name);
            items << ListedItem{item.name, item.owner, item.size, item.persons};
        }
        return items;
    }

    void load()
    {
        globals->loadApps(groups);
        globals->loadAppSorting(groups);
    }

    QString sortFile() const { return connection->folder().filePath("data/sortierung.ini"); }

    RecordingDialogService dialogs;
    TAppSortGroups groups;
};

TEST_P(RentObjects, AllRentalObjectsStandInGroupZeroInNameOrderWithTheirOwners)
{
    // A load must replace what the groups held before, so this one may not survive.
    groups.AddGroup("left over from an earlier load");
    load();
    ASSERT_EQ(groups.Names(), QStringList{"<MAIN-GROUP>"});
    // The owner reads "name, first name", and the comma stays when the first name is missing
    // (Schulz). An owner with an empty name (3) or without a row (99) appears as its number; no
    // owner and owner 0 both give an empty text.
    const QList<ListedItem> expected = {
        {"Alpenblick", "Schulz, ", "55", "5"}, {"Bergblick", "3", "60", "2"},
        {"Dünenhaus", "", "65", "3"},          {"Eckhaus", "", "70", "4"},
        {"Fischerhaus", "99", "75", "5"},      {"Haus 'See'", "Meier, Anna", "50", "4"}};
    EXPECT_EQ(group(0), expected);
    EXPECT_EQ(groups.Items(0).Object(5).id, "10");
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST_P(RentObjects, TheSortFileAddsTheUsersGroupsInItsOrder)
{
    // Sections become groups, and their values are object ids. Meer lists 10 before 13, so it must
    // show Haus 'See' before Dünenhaus, against the alphabet.
    writeSortFile("[Meer]\n000=10\n001=13\n002=77\n[Berge]\n000=11\n001=10\n");
    load();
    EXPECT_EQ(groups.Names(), QStringList({"<MAIN-GROUP>", "Meer", "Berge"}));
    EXPECT_EQ(groups.Items(1).Names(), QStringList({"Haus 'See'", "Dünenhaus"})); // 77 no longer exists
    EXPECT_EQ(group(2),
              QList<ListedItem>({{"Alpenblick", "Schulz, ", "55", "5"}, {"Haus 'See'", "Meier, Anna", "50", "4"}}));
    // Object 10 stands in all three groups, at index 5, 0 and 1. The differing addresses show that
    // each group has an object of its own.
    EXPECT_NE(&groups.Items(1).Object(0), &groups.Items(2).Object(1));
    EXPECT_NE(&groups.Items(0).Object(5), &groups.Items(1).Object(0));
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_TRUE(QFile::exists(sortFile()));

    EXPECT_EQ(globals->getAppList(groups, 0),
              QStringList({"Alpenblick", "Bergblick", "Dünenhaus", "Eckhaus", "Fischerhaus", "Haus 'See'"}));
    EXPECT_EQ(globals->getAppList(groups, 2), QStringList({"Alpenblick", "Haus 'See'"}));
    // Index 3 lies past the last group (0 to 2) and yields all names, in no promised order, hence
    // the sort before comparing.
    QStringList inTableOrder = globals->getAppList(groups, 3);
    inTableOrder.sort();
    EXPECT_EQ(inTableOrder, globals->getAppList(groups, 0));
}

TEST_P(RentObjects, ADamagedSortFileIsReportedOnceDeletedAndReadNoFurther)
{
    // 12a is not a number. What was read before it stays, so Berge keeps object 11; the valid
    // 002=12 and the whole group Später after it are dropped.
    writeSortFile("[Meer]\n000=10\n001=13\n[Berge]\n000=11\n001=12a\n002=12\n[Später]\n000=14\n");
    load();
    EXPECT_EQ(groups.Names(), QStringList({"<MAIN-GROUP>", "Meer", "Berge"}));
    EXPECT_EQ(groups.Items(1).Names(), QStringList({"Haus 'See'", "Dünenhaus"}));
    EXPECT_EQ(groups.Items(2).Names(), QStringList{"Alpenblick"});
    ASSERT_EQ(dialogs.requests().size(), 1);
    const DialogRequest &warning = dialogs.requests().first();
    EXPECT_EQ(warning.kind, MessageKind::Warning);
    EXPECT_EQ(warning.buttons, buttonBit(MessageButton::Ok));
    EXPECT_EQ(warning.text, "Achtung! Falsches Format für die Appartementsortierung vorgefunden!\n"
                            "Bitte sortieren Sie ihre Vermietobjekte neu.");
    EXPECT_FALSE(QFile::exists(sortFile()));

    // The file is gone now, so the second load leaves just the main group and adds no second
    // warning.
    load();
    EXPECT_EQ(groups.Count(), 1);
    EXPECT_EQ(dialogs.requests().size(), 1);
}

TEST_P(RentObjects, AnEmptyValueInTheSortFileIsDamageToo)
{
    writeSortFile("[Meer]\n000=\n");
    load();
    // The group was already created when the empty value turned up, so it exists without entries.
    EXPECT_EQ(groups.Items(1).Count(), 0);
    EXPECT_EQ(dialogs.requests().size(), 1);
}

TEST_P(RentObjects, NamesAreLookedUpWithTheirQuotesAndCounted)
{
    // The id names the object to leave out of the search: 10 ignores its own row, 11 still meets
    // object 10, and -1 leaves out none.
    EXPECT_TRUE(globals->isRentObjectNameUnique("Haus 'See'", 10));
    EXPECT_FALSE(globals->isRentObjectNameUnique("Haus 'See'", 11));
    EXPECT_FALSE(globals->isRentObjectNameUnique("Haus 'See'", -1));
    // True only if the whole text, quotes included, is compared as a name.
    EXPECT_TRUE(globals->isRentObjectNameUnique("Haus 'See' OR '1'='1", -1));

    const Lookups::RentObjectName found = globals->getRentObjectNameById(10);
    EXPECT_EQ(found.name, "Haus 'See'");
    EXPECT_EQ(found.id, 10);
    const Lookups::RentObjectName missing = globals->getRentObjectNameById(77);
    EXPECT_EQ(missing.name, QString());
    EXPECT_EQ(missing.id, -1);

    EXPECT_EQ(globals->getRentObjectCount(), 6);
    EXPECT_EQ(globals->getOwnerCount(), 3);
    EXPECT_EQ(globals->getCustomerCount(), 0);
    EXPECT_EQ(globals->getDuplicateRentObjectNames(), QString());

    // Bergblick now exists three times and Eckhaus twice, yet each name is reported once. The
    // order is not fixed, so the lines are sorted first.
    addRentObject(20, "Bergblick", QString());
    addRentObject(21, "Bergblick", QString());
    addRentObject(22, "Eckhaus", QString());
    QStringList duplicates = globals->getDuplicateRentObjectNames().split("\r\n");
    duplicates.sort();
    EXPECT_EQ(duplicates, QStringList({"Bergblick", "Eckhaus"}));
}

TEST_P(RentObjects, AGuestIsFoundByItsUniqueIdOrTheCallersValuesStay)
{
    insertRow(DBTables::CU, {{"N:ID", "5"}, {"NAME", "O'Neil"}, {"FIRSTNAME", "Sean"}, {"UNIQUEID", "AB'CD:1"}});
    // Marker values that no row contains. The failed lookup has to come first, since the
    // successful one overwrites them.
    QString firstName = "vorher";
    int id = -7;
    QString name = "vorher";
    globals->getCustomerByUniqueId("XY:2", firstName, id, name);
    EXPECT_EQ(firstName, "vorher");
    EXPECT_EQ(id, -7);
    globals->getCustomerByUniqueId("AB'CD:1", firstName, id, name);
    EXPECT_EQ(firstName, "Sean");
    EXPECT_EQ(id, 5);
    EXPECT_EQ(name, "O'Neil");
}

TEST_P(RentObjects, DocumentTemplatesGiveTheirPathAndCopiesOnTheGivenConnection)
{
    insertRow(DBTables::DC,
              {{"N:ID", "1"}, {"TYPE", "Rechnung"}, {"PATH", "vorlagen/2024/rechnung.odt"}, {"COPYS", "2"}});
    // An apostrophe in the type and a copy count that is no number: the count reads as 0, the same
    // as for a template that does not exist.
    insertRow(DBTables::DC, {{"N:ID", "2"}, {"TYPE", "Eigentümer's"}, {"PATH", "e.odt"}, {"COPYS", "zwei"}});
    EXPECT_EQ(globals->getDocumentPath(*mainSql, "Rechnung"), "vorlagen\\2024\\rechnung.odt");
    EXPECT_EQ(globals->getDocumentCopies(*mainSql, "Rechnung"), 2);
    EXPECT_EQ(globals->getDocumentPath(*mainSql, "Eigentümer's"), "e.odt");
    EXPECT_EQ(globals->getDocumentCopies(*mainSql, "Eigentümer's"), 0);
    EXPECT_EQ(globals->getDocumentPath(*mainSql, "Mietvertrag"), QString());
    EXPECT_EQ(globals->getDocumentCopies(*mainSql, "Mietvertrag"), 0);
    // Neither the apostrophe nor the unknown type may leave an SQL error behind.
    EXPECT_TRUE(mainErrors.errors().isEmpty());
}

BRELVO_INSTANTIATE_ENGINE_TESTS(RentObjects);

} // namespace
