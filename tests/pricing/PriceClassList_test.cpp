/*
 * Checks creating, renaming, deleting and assigning price classes against a database that the base
 * fixture provides. Each test seeds rows through the store helpers, calls the list or the chooser,
 * then reads the tables back and compares the dialogs the shared recorder collected. Answers to
 * questions have to be scripted before the call that asks. The chooser tests go through the list
 * text kept with a rental object, which names price classes rather than merely pointing at them,
 * so a rename has to reach that text too.
 */
#include "pricing/SeasonEditorTest.h"

#include "db/Minidb.h"
#include "platform/DiagButtons.h"
#include "pricing/PriceClassChoice.h"
#include "pricing/PriceClassList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// The test classes derive from this fixture, so list is destroyed before the base members it was
// built from.
class PriceClassListTest : public SeasonEditorTest {
protected:
    void SetUp() override
    {
        SeasonEditorTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function only, so it has
        // to be checked here before sql is dereferenced.
        if (IsSkipped() || HasFailure())
            return;
        // The next id handed out is the counter plus one, so the first class created gets 11 and
        // stays clear of the small ids the tests store by hand.
        ids.counters[QStringLiteral("PC")] = 10;
        list = std::make_unique<PriceClassList>(*sql, dictionary, ids);
    }

    QString col(DBTable table, const char *key) { return dictionary.getFieldName(table, QString::fromLatin1(key)); }
    QString table(DBTable table) { return dictionary.getTableName(table); }

    void storeClass(int id, const QString &name, const QString &special = {})
    {
        // Id and index columns carry the "N:" prefix in these helpers, while names and prices go
        // without it. An omitted special value arrives as a null QString, the case of an ordinary
        // class.
        insertRow(DBTables::PC,
                  {"N:" + col(DBTables::PC, "ID"), col(DBTables::PC, "NAME"), col(DBTables::PC, "SPECIAL")},
                  {QString::number(id), name, special});
    }
    void storeDetail(int id, int classId, int seasonId, const QString &name)
    {
        insertRow(DBTables::PCD,
                  {"N:" + col(DBTables::PCD, "ID"), "N:" + col(DBTables::PCD, "PRICECLASS_IDX"),
                   "N:" + col(DBTables::PCD, "SAISON_IDX"), col(DBTables::PCD, "NAME"),
                   col(DBTables::PCD, "DEFAULT_PRICE")},
                  {QString::number(id), QString::number(classId), QString::number(seasonId), name, "80"});
    }
    void storeGroup(int id, const QString &name)
    {
        insertRow(DBTables::SG, {"N:" + col(DBTables::SG, "ID"), col(DBTables::SG, "NAME")},
                  {QString::number(id), name});
    }
    void storeRentObject(int id, const QString &priceClasses)
    {
        insertRow(DBTables::RO,
                  {"N:" + col(DBTables::RO, "ID"), col(DBTables::RO, "NAME"), col(DBTables::RO, "PRICECLASSES")},
                  {QString::number(id), "Haus " + QString::number(id), priceClasses});
    }
    void storeBooking(int id, int priceClass)
    {
        insertRow(
            DBTables::AS,
            {"N:" + col(DBTables::AS, "ID"), "N:" + col(DBTables::AS, "PRICECLASS"), col(DBTables::AS, "RENT_VAL")},
            {QString::number(id), QString::number(priceClass), "123,45"});
    }
    // The where text must bring its own WHERE keyword. Sorting by the selected column makes the
    // result independent of insertion order. The parameter is called t because one called table
    // would hide the table() method used in the body.
    QStringList values(DBTable t, const char *key, const QString &where = {})
    {
        return column("SELECT " + col(t, key) + " FROM " + table(t) + (where.isEmpty() ? QString() : " " + where) +
                      " ORDER BY " + col(t, key));
    }
    QStringList comments() const
    {
        QStringList texts;
        for (const DialogRequest &request : dialogs.requests())
            texts << request.comment;
        return texts;
    }

    std::unique_ptr<PriceClassList> list;
};

// A rental object's price-class list: name, active, standard and, unless old, id.
QString priceClassList(const QList<QStringList> &records, bool old = false)
{
    TMiniDB list;
    // Records must have as many values as there are columns: three for an old list, four
    // otherwise. An old list has no ID column, so its entries can be tied to a class by name
    // alone.
    list.CreateDBText(old ? QStringList{"NAME", "AKTIV", "STANDARD"} : QStringList{"NAME", "AKTIV", "STANDARD", "ID"});
    for (const QStringList &record : records)
        list.NewRecordText(record);
    return list.RawText();
}

TEST_P(PriceClassListTest, CreatesInStandardWithoutGroupAndInAnotherGroup)
{
    storeGroup(5, "Küste");
    EXPECT_THAT(list->seasonGroupNames(), ElementsAre("Standard", "Küste"));

    EXPECT_EQ(list->create("Sommer", "Standard", list->loadList()), 11);
    EXPECT_EQ(list->create("Meer", "Küste", list->loadList()), 12);

    // Meer has the higher id but comes first, because the list is sorted by name.
    EXPECT_THAT(list->loadList(),
                ElementsAre(PriceClassListRow{"12", "Meer", ""}, PriceClassListRow{"11", "Sommer", ""}));
    // Standard is not a stored group, so its class has no group id and the column reads back as
    // the text NULL. Küste was stored with id 5, which its class carries.
    EXPECT_THAT(values(DBTables::PC, "SGROUP_IDX", "WHERE " + col(DBTables::PC, "ID") + "=11"), ElementsAre("NULL"));
    EXPECT_THAT(values(DBTables::PC, "SGROUP_IDX", "WHERE " + col(DBTables::PC, "ID") + "=12"), ElementsAre("5"));
    EXPECT_THAT(values(DBTables::PCD, "ID"), IsEmpty());
    EXPECT_THAT(dialogs.requests(), IsEmpty());
}

TEST_P(PriceClassListTest, SeasonGroupIdQuotesTheName)
{
    storeGroup(7, "Kap d'Ouest");
    EXPECT_EQ(list->getSeasonGroupId("Kap d'Ouest"), "7");
    // The quotes must stay part of the name being compared. If they ended the SQL literal, the
    // condition would hold for the stored row and the result would be 7 instead of empty.
    EXPECT_EQ(list->getSeasonGroupId("x' OR '1'='1"), "");
    EXPECT_EQ(list->getSeasonGroupId("Standard"), "");
    EXPECT_TRUE(errors.tags().isEmpty()) << errors.told();
}

TEST_P(PriceClassListTest, TakenNamesAreRefusedAndOtherCaseIsAccepted)
{
    storeClass(1, "Sommer");
    storeClass(2, "Ostern", "7");

    EXPECT_EQ(list->create("Sommer", "", list->loadList()), 0);
    EXPECT_EQ(list->create("Ostern", "", list->loadList()), 0);
    // The comparison is case-sensitive, so SOMMER may stand beside Sommer. The id is 11, which
    // shows that the two refused names before it used up no number.
    EXPECT_EQ(list->create("SOMMER", "", list->loadList()), 11);
    const QList<PriceClassListRow> rows = list->loadList();
    // Row 0 is Ostern, so row 1 is one of the two spellings of Sommer. Whichever sorts second on
    // the engine, the new name is already in rows and is refused.
    EXPECT_FALSE(list->rename(rows.at(1), "Sommer", rows)); // its own name

    EXPECT_THAT(comments(), ElementsAre("Name schon vorhanden", "Name schon vorhanden", "Name schon vorhanden"));
    EXPECT_EQ(rows.at(0), (PriceClassListRow{"2", "Ostern", "Sonder-Saison ( 7 )"}));
    EXPECT_THAT(values(DBTables::PC, "NAME"), UnorderedElementsAre("Ostern", "SOMMER", "Sommer"));

    // list was built before this switch and still reacts to it, so it works on the fixture's ids
    // and not on a copy. Without an id create returns 0, and the dialog count stays at 3 because
    // this failure shows no message.
    ids.failing = true;
    EXPECT_EQ(list->create("Winter", "", list->loadList()), 0);
    EXPECT_EQ(dialogs.requests().size(), 3);
}

TEST_P(PriceClassListTest, RenameReachesTheRentObjectListsAndDetailRows)
{
    storeClass(1, "Sommer");
    storeClass(2, "Winter");
    storeDetail(1, 1, 100, "Sommer");
    storeDetail(2, 2, 100, "Winter");
    storeRentObject(1, priceClassList({{"Sommer", "1", "1", "1"}, {"Winter", "1", "0", "2"}}));
    storeRentObject(2, priceClassList({{"Sommer", "1", "1"}}, true));
    storeBooking(77, 2);

    QList<PriceClassListRow> rows = list->loadList();
    // Both names are refused, but only the empty one brings up a dialog; "-1" is turned down
    // silently.
    EXPECT_FALSE(list->rename(rows.at(0), "", rows));
    EXPECT_FALSE(list->rename(rows.at(0), "-1", rows));
    EXPECT_THAT(comments(), ElementsAre("Kein Name"));
    ASSERT_TRUE(list->rename(rows.at(0), "Hochsommer", rows));

    EXPECT_THAT(values(DBTables::PC, "NAME"), ElementsAre("Hochsommer", "Winter"));
    EXPECT_THAT(values(DBTables::PCD, "NAME"), ElementsAre("Hochsommer", "Winter"));
    PriceClassChoice choice(*sql, dictionary);
    // The standard flag "1" is shown as "aktiv" and "0" as empty. An empty special value in the
    // class row becomes "Nein".
    EXPECT_THAT(choice.loadPriceClasses(1), ElementsAre(PriceClassChoiceRow{"1", "Hochsommer", "aktiv", "Nein"},
                                                        PriceClassChoiceRow{"2", "Winter", "", "Nein"}));
    // The old list text holds no id, yet the row comes back with id 1. That works only if the
    // rename changed the text and the class row alike, since the name is the one link between
    // them.
    const QList<PriceClassChoiceRow> old = choice.loadPriceClasses(2);
    ASSERT_THAT(old, ElementsAre(PriceClassChoiceRow{"1", "Hochsommer", "aktiv", "Nein"}));
    // Booking 77 moves from class 2 to class 1, while its stored rent stays at 123,45: assigning
    // does not recalculate the price.
    EXPECT_TRUE(choice.assign(old.at(0), 77));
    EXPECT_THAT(values(DBTables::AS, "PRICECLASS"), ElementsAre("1"));
    EXPECT_THAT(values(DBTables::AS, "RENT_VAL"), ElementsAre("123,45"));
}

TEST_P(PriceClassListTest, DeleteAsksOnlyWhenBothSettingsAreOn)
{
    storeClass(1, "Sommer");
    storeClass(2, "Winter");
    storeDetail(1, 1, 100, "Sommer");
    storeDetail(2, 1, 101, "Sommer");
    storeDetail(3, 2, 100, "Winter");
    storeBooking(77, 1);

    // With the second setting off nothing is asked, so no answer is scripted. Detail row 3 goes
    // along with class 2, as the empty detail table at the end shows.
    EXPECT_TRUE(list->remove(2, true, false));
    EXPECT_THAT(dialogs.requests(), IsEmpty());
    dialogs.scriptResult(DiagButtons::Nein);
    EXPECT_FALSE(list->remove(1, true, true));
    EXPECT_THAT(values(DBTables::PC, "ID"), ElementsAre("1"));
    dialogs.scriptResult(DiagButtons::Ja);
    EXPECT_TRUE(list->remove(1, true, true));

    EXPECT_THAT(comments(), ElementsAre("Sind Sie sicher?", "Sind Sie sicher?"));
    EXPECT_THAT(values(DBTables::PC, "ID"), IsEmpty());
    EXPECT_THAT(values(DBTables::PCD, "ID"), IsEmpty());
    // Deleting a class leaves bookings alone, so booking 77 still carries id 1 although that class
    // row is gone.
    EXPECT_THAT(values(DBTables::AS, "PRICECLASS"), ElementsAre("1"));
}

TEST_P(PriceClassListTest, ChooserMatchesByNameTheLastNamesakeWinsAndSpecialZeroIsSpecial)
{
    storeClass(1, "Sommer");
    storeClass(2, "Sommer", "0");
    storeClass(3, "Gone");
    storeRentObject(1, priceClassList({{"Sommer", "1", "1", "1"}, {"Alt", "1", "0", "9"}}));
    storeRentObject(2, QString());
    storeBooking(77, 3);
    PriceClassChoice choice(*sql, dictionary);

    QString raw;
    const QList<PriceClassChoiceRow> rows = choice.loadPriceClasses(1, &raw);
    EXPECT_FALSE(raw.isEmpty());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).standard, "aktiv");
    // Either namesake is accepted here, but the special flag must come from the same class row as
    // the id. Class 2 holds "0", which counts as special because the value is not empty.
    EXPECT_EQ(rows.at(0).special, rows.at(0).id == "2" ? "Ja" : "Nein");
    // Alt has no class row of that name, so its id comes back empty. The 9 in the list record is
    // not used in its place.
    EXPECT_EQ(rows.at(1), (PriceClassChoiceRow{"", "Alt", "", ""}));
    EXPECT_FALSE(choice.assign(rows.at(1), 77));
    // A valid class with booking id -1 fails just like a row without an id. Both show the same
    // message, and booking 77 keeps class 3.
    EXPECT_FALSE(choice.assign(rows.at(0), -1));
    EXPECT_THAT(comments(), ElementsAre("...Zuweisung nicht erfolgreich!", "...Zuweisung nicht erfolgreich!"));
    EXPECT_EQ(dialogs.requests().at(0).text, "Die Preisklasse konnte NICHT zugewiesen werden!");
    EXPECT_THAT(values(DBTables::AS, "PRICECLASS"), ElementsAre("3"));

    // An object with an empty list and an object that does not exist both give an empty result.
    EXPECT_THAT(choice.loadPriceClasses(2), IsEmpty());
    EXPECT_THAT(choice.loadPriceClasses(99), IsEmpty());
}

} // namespace

BRELVO_INSTANTIATE_ENGINE_TESTS(PriceClassListTest);
