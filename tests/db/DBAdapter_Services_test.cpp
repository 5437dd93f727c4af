/*
 * Checks the list of services in memory and its way to table sv and back. The list refuses a
 * service equal to one it holds in name, unit and price, and loading rows follows the same rule.
 * Saving depends on two fields: an ID of -1 asks for an insert, and a STATE of 1 marks a stored
 * service as changed, while deleting looks for a STATE of -1. Prices are stored as text with the
 * current decimal separator, so the format settings must be the same for saving and loading.
 */
#include "StorageFixture.h"
#include "db/DBAdapterError.h"
#include "db/Leistungen.h"
#include "platform/FormatSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A new service, not yet stored: the ID is -1, and group, description and tax are fixed because
// the tests vary only name, price and unit.
std::unique_ptr<TLeistung> service(const QString &name, float costs, const QString &chunks = "Stück")
{
    return CreateLeistung(-1, "Extras", name, "none", chunks, false, costs, 19, false);
}

TEST(TLeistungen, AServiceEqualInNameUnitAndPriceIsRefused)
{
    TLeistungen list;
    EXPECT_TRUE(list.Add("Brötchen", service("Brötchen", 2.5f)));
    struct Case {
        const char *name;
        float costs;
        const char *chunks;
        bool filed;
    };
    // The first case equals the filed service and is refused although group and tax are changed
    // below. The others differ in price, unit or the case of the name, which is enough: three are
    // added to the one, giving 4.
    for (const Case &c : {Case{"Brötchen", 2.50f, "Stück", false}, Case{"Brötchen", 2.6f, "Stück", true},
                          Case{"Brötchen", 2.5f, "Tag", true}, Case{"brötchen", 2.5f, "Stück", true}}) {
        auto candidate = service(c.name, c.costs, c.chunks);
        candidate->GROUP = "Andere";
        candidate->TAX = 7;
        EXPECT_EQ(list.Add(c.name, std::move(candidate)), c.filed) << c.name << ' ' << c.costs << ' ' << c.chunks;
    }
    EXPECT_EQ(list.Count(), 4);
    // Four services have the indexes 0 to 3; an index outside them gives null instead of failing.
    EXPECT_EQ(list.Get(4), nullptr);
    EXPECT_EQ(list.Get(-1), nullptr);
    EXPECT_EQ(list.Get(1)->COSTS, 2.6f);
    EXPECT_EQ(list.FindEqual("Brötchen", "Stück", 2.5f), list.Get(0));
    EXPECT_EQ(list.FindEqual("Brötchen", "Stück", 2.7f), nullptr);
    EXPECT_EQ(list.Clear(), 4);
    EXPECT_EQ(list.Clear(), 0);
}

TEST(TLeistungen, RemoveTakesTheFirstFiledUnderTheKeyInAnyCase)
{
    struct Case {
        const char *key;
        QStringList left; // units of the services left, in order
    };
    // All three spellings remove the service counted in Stück, since it was filed first; even
    // "handtuch" does not prefer the exact match in second place. A key that was not filed removes
    // nothing.
    for (const Case &c : {Case{"HANDTUCH", {"Tag", "Woche"}}, Case{"handtuch", {"Tag", "Woche"}},
                          Case{"Handtuch", {"Tag", "Woche"}}, Case{"Bademantel", {"Stück", "Tag", "Woche"}}}) {
        TLeistungen list;
        list.Add("Handtuch", service("Handtuch", 3, "Stück"));
        list.Add("handtuch", service("handtuch", 3, "Tag"));
        list.Add("Handtuch", service("Handtuch", 3, "Woche"));
        list.Remove(c.key);
        QStringList units;
        for (int i = 0; i < list.Count(); ++i)
            units << list.Get(i)->CHUNKS;
        EXPECT_EQ(units, c.left) << c.key;
    }
}

TEST(TLeistungen, RemoveItemTakesExactlyThatService)
{
    TLeistungen list;
    list.Add("Handtuch", service("Handtuch", 3, "Stück"));
    list.Add("Handtuch", service("Handtuch", 4, "Stück"));
    const TLeistung *second = list.Get(1);
    // Both services share the key, so Remove would take the first; here the address decides, and
    // the one costing 3 stays.
    list.RemoveItem(second);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Get(0)->COSTS, 3.0f);
    TLeistung stranger;
    list.RemoveItem(&stranger);
    EXPECT_EQ(list.Count(), 1);
}

struct SeparatorCase {
    QChar separator;
    const char *costs;
};

class ServiceStorage : public StorageTest {
protected:
    // The format settings outlive a test. Without the reset, the point set by the price test would
    // still hold when a later test reads "3,5".
    void TearDown() override
    {
        FormatSettings::setCurrent(FormatSettings());
        StorageTest::TearDown();
    }

    // Writes past saveServices, so a row can hold price text that a save would not produce, such
    // as "zehn". A failed assertion leaves only this helper; the calling test runs on.
    void insertRow(int id, const QString &name, const QString &costs, const QString &chunks = "Stück")
    {
        ASSERT_TRUE(sql->Insert("sv",
                                {"N:services_id", "name", "description", "chunks", "auto_val", "costs", "service_group",
                                 "tax", "multiplication"},
                                {QString::number(id), name, "", chunks, "0", costs, "", "19", "0"}, {}));
    }
};

TEST_P(ServiceStorage, PricesAreStoredInTheGeneralFormAndReadBackAsTheSameSingle)
{
    // The single nearest to 12.3 is 12.30000019073486..., which 15 significant digits give as
    // 12.3000001907349. That is precise enough to read back the same single, whereas 7.5 is exact
    // and stays short.
    for (const SeparatorCase &c : {SeparatorCase{u',', "12,3000001907349"}, SeparatorCase{u'.', "12.3000001907349"}}) {
        ASSERT_TRUE(sql->Execute("DELETE FROM sv"));
        FormatSettings settings;
        settings.decimalSeparator = c.separator;
        FormatSettings::setCurrent(settings);
        TLeistungen list;
        list.Add("Frühstück", CreateLeistung(-1, "Essen", "Frühstück", "täglich", "Person", true, 12.3f, 7.5f, true));

        ASSERT_TRUE(dictionary.saveServices(list, *sql));
        EXPECT_THAT(column("SELECT costs FROM sv"), ElementsAre(c.costs));
        EXPECT_THAT(column("SELECT tax FROM sv"), ElementsAre(QString("7") + c.separator + "5"));
        EXPECT_THAT(column("SELECT auto_val FROM sv"), ElementsAre("1"));

        TLeistungen loaded;
        dictionary.loadServices(loaded, *sql);
        ASSERT_EQ(loaded.Count(), 1);
        const TLeistung &read = *loaded.Get(0);
        EXPECT_EQ(read.ID, list.Get(0)->ID);
        EXPECT_EQ(read.COSTS, 12.3f);
        EXPECT_EQ(read.TAX, 7.5f);
        EXPECT_EQ(read.GROUP, "Essen");
        EXPECT_EQ(read.NAME, "Frühstück");
        EXPECT_EQ(read.DESCRIPTION, "täglich");
        EXPECT_EQ(read.CHUNKS, "Person");
        EXPECT_TRUE(read.AUTO);
        EXPECT_TRUE(read.MULTIPLICATION);
        EXPECT_EQ(read.STATE, 0);
    }
    EXPECT_THAT(errors.tags(), IsEmpty());
}

TEST_P(ServiceStorage, RowsEqualInNameUnitAndPriceLoadAsTheFirst)
{
    insertRow(1, "Handtuch", "3,5");
    // Prices are compared as numbers: "3,50" equals the "3,5" of row 1, so this row is dropped and
    // ID 1 is kept.
    insertRow(2, "Handtuch", "3,50");
    insertRow(3, "Handtuch", "4");
    insertRow(4, "Handtuch", "3,5", "Tag");

    TLeistungen loaded;
    loaded.Add("alt", service("alt", 1));
    dictionary.loadServices(loaded, *sql);
    ASSERT_EQ(loaded.Count(), 3);
    EXPECT_EQ(loaded.Get(0)->ID, 1);
    EXPECT_EQ(loaded.Get(1)->ID, 3);
    EXPECT_EQ(loaded.Get(2)->ID, 4);
}

TEST_P(ServiceStorage, APriceThatIsNoNumberLeavesTheListAsItWas)
{
    insertRow(1, "Handtuch", "3,5");
    insertRow(2, "Bettwäsche", "zehn");
    TLeistungen loaded;
    loaded.Add("alt", service("alt", 1));
    // Row 1 is readable, yet it must not show up: the list may change only once all rows have been
    // read.
    EXPECT_THROW(dictionary.loadServices(loaded, *sql), DBAdapterError);
    ASSERT_EQ(loaded.Count(), 1);
    EXPECT_EQ(loaded.Get(0)->NAME, "alt");
}

TEST_P(ServiceStorage, ASecondSaveInsertsNothingAndUpdatesOnlyChangedServices)
{
    TLeistungen list;
    list.Add("Brötchen", service("Brötchen", 0.5f));
    list.Add("Zeitung", service("Zeitung", 2));
    // A new service marked as changed is still just inserted, and the save sets its STATE back to
    // 0.
    list.Get(1)->STATE = 1;
    ASSERT_TRUE(dictionary.saveServices(list, *sql));
    EXPECT_EQ(list.Get(0)->ID, 1);
    EXPECT_EQ(list.Get(1)->ID, 2);
    EXPECT_EQ(list.Get(0)->STATE, 0);
    EXPECT_EQ(list.Get(1)->STATE, 0);

    ASSERT_TRUE(dictionary.saveServices(list, *sql));
    EXPECT_EQ(count("SELECT COUNT(*) FROM sv"), 2);

    // The new name without a STATE of 1 goes unnoticed, so the table keeps "Brötchen"; "Magazin"
    // is written because its service is marked.
    list.Get(0)->NAME = "Croissant";
    list.Get(1)->NAME = "Magazin";
    list.Get(1)->STATE = 1;
    ASSERT_TRUE(dictionary.saveServices(list, *sql));
    EXPECT_THAT(column("SELECT name FROM sv ORDER BY services_id"), ElementsAre("Brötchen", "Magazin"));
    EXPECT_EQ(list.Get(1)->STATE, 0);
    EXPECT_THAT(ids.asked, ElementsAre("sv", "sv"));
    EXPECT_THAT(errors.tags(), IsEmpty());
}

TEST_P(ServiceStorage, OnlyServicesMarkedForDeletionAreDeleted)
{
    insertRow(1, "Handtuch", "3");
    insertRow(2, "Bettwäsche", "8");
    insertRow(3, "Parkplatz", "5");
    TLeistungen list;
    dictionary.loadServices(list, *sql);
    ASSERT_EQ(list.Count(), 3);
    // A changed service is no candidate for deletion, and neither is Parkplatz with its STATE of
    // 0.
    list.Get(0)->STATE = 1;
    list.Get(1)->STATE = -1;

    dictionary.deleteServices(list, *sql);
    EXPECT_THAT(column("SELECT services_id FROM sv ORDER BY services_id"), ElementsAre("1", "3"));
    EXPECT_THAT(errors.tags(), IsEmpty());
}

TEST_P(ServiceStorage, WithoutANewIdNothingIsWrittenAndTheUserIsTold)
{
    insertRow(1, "Handtuch", "3");
    TLeistungen list;
    dictionary.loadServices(list, *sql);
    list.Get(0)->NAME = "Badetuch";
    list.Get(0)->STATE = 1;
    list.Add("Neu", service("Neu", 1));

    ids.failing = true;
    EXPECT_FALSE(dictionary.saveServices(list, *sql));
    EXPECT_THAT(messages(), ElementsAre("Fehler, neuer Index für Tabelle SV konnte nicht erstellt werden!"));
    EXPECT_THAT(column("SELECT name FROM sv"), ElementsAre("Handtuch"));
    EXPECT_EQ(list.Get(1)->ID, -1);
    // The mark must survive the refused save, or a later save would take the new name for stored.
    EXPECT_EQ(list.Get(0)->STATE, 1);
}

BRELVO_INSTANTIATE_ENGINE_TESTS(ServiceStorage);

} // namespace
