/*
 * Runs the tourist tax tables through groups, seasons, yearly copies, person prices and the
 * assignment to a booking. The cases seed rows with the fixture's helpers, call the class through
 * tables, and read the result back as text with groupNames(), chain() and storedPrices() or with a
 * select of their own. New rows take their ids from ids, which starts at 100 here, notes the tag
 * of each draw in drawn and can be told to fail, so seeded rows use small ids that cannot collide.
 * A season's chain is ordered by its start, and most expectations are about how a change to one
 * season moves the dates of its neighbours.
 */
#include "TouristTaxFixture.h"

#include <gtest/gtest.h>

// Stands outside the unnamed namespace so that GoogleTest finds it by argument-dependent lookup. A
// failed comparison of price lists then prints each row as description|price|discount instead of
// raw bytes.
void PrintTo(const PersonPriceRow &row, std::ostream *out)
{
    *out << (row.description + u'|' + row.price + u'|' + row.discount).toStdString();
}

namespace {

using TouristTaxTables_ = TouristTaxTest;

// The outcome for a taken name is handed in by the caller, so the check itself does not know
// whether it looks at groups or seasons. An empty answer is reported, while "-1" ends without a
// message. The comparison is case-sensitive: "harz" is free although "Harz" is listed.
TEST(TaxNames, EmptyCancelledTakenAndFree)
{
    const QStringList listed = {"Ostsee", "Harz"};
    struct Case {
        QString answer;
        TaxOutcome outcome;
    };
    for (const Case &c :
         {Case{"", TaxOutcome::NoName}, Case{"-1", TaxOutcome::Silent}, Case{"Harz", TaxOutcome::GroupNameTaken},
          Case{"harz", TaxOutcome::Done}, Case{"Eifel", TaxOutcome::Done}})
        EXPECT_EQ(TouristTaxTables::checkNewName(c.answer, listed, TaxOutcome::GroupNameTaken), c.outcome)
            << c.answer.toStdString();
}

// The order is by id and not by name: "Zugspitze" with id 7 stays ahead of "Harz" with id 101. The
// name with an apostrophe, quotes and a semicolon must come back unchanged, which would fail if it
// reached the SQL text unescaped.
TEST_P(TouristTaxTables_, GroupsAreAddedRenamedAndListedById)
{
    addGroup(7, "Zugspitze");
    ASSERT_TRUE(tables->addGroup("O'Brien \"Ost\"; Bad"));
    EXPECT_EQ(ids.drawn, QStringList({"TG"}));
    ASSERT_TRUE(tables->addGroup("Harz"));
    EXPECT_EQ(groupNames(), QStringList({"7:Zugspitze", "100:O'Brien \"Ost\"; Bad", "101:Harz"}));

    tables->renameGroup("101", "Hochharz");
    EXPECT_EQ(groupNames().last(), "101:Hochharz");

    // Without an id no row may be written: the call returns false, the three groups stay, and no
    // error is reported through mainErrors.
    ids.failing = true;
    EXPECT_FALSE(tables->addGroup("Eifel"));
    EXPECT_EQ(groupNames().size(), 3);
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// The group's seasons of 2024 and 2025 both go, although the season functions otherwise work on a
// single year. The season of group 6 must survive.
TEST_P(TouristTaxTables_, DeletingAGroupRemovesItsSeasonsOfEveryYearOnly)
{
    addGroup(5, "Ostsee");
    addGroup(6, "Harz");
    addSeason(1, 5, "A", at(2024, 1, 1), at(2024, 12, 31));
    addSeason(2, 5, "B", at(2025, 1, 1), at(2025, 12, 31));
    addSeason(3, 6, "C", at(2025, 1, 1), at(2025, 12, 31));
    // A booking that refers to the group about to be deleted.
    insertRow(DBTables::AS, {{"N:ID", "1"}, {"N:CURE_CHARGE_ID", "5"}});

    tables->deleteGroup("5");

    EXPECT_EQ(groupNames(), QStringList({"6:Harz"}));
    EXPECT_TRUE(chain(5).isEmpty());
    EXPECT_EQ(chain(6).size(), 1);
    // Deleting a group does not touch the bookings, so this one keeps the id 5 of a group that no
    // longer exists.
    ASSERT_TRUE(mainSql->Select("a", "cure_charge_id", "WHERE assignment_id = 1"));
    EXPECT_EQ(mainSql->getDataSet().field(0).asString(), "5");
}

TEST_P(TouristTaxTables_, AddingSeasonsKeepsTheChainOfTheYear)
{
    addGroup(5, "Ostsee");
    // Reads the seasons anew for each call, because addSeason works from the list it is given. A
    // list read before the previous call would lack the season just added and carry the old end of
    // its neighbour.
    auto add = [this](const QString &name, const QString &day, const QString &month) {
        return tables->addSeason("5", 2025, name, day, month, tables->seasonsOfYear("5", 2025));
    };

    // The first season of an empty year runs to 31 December, stored as that day's midnight.
    ASSERT_EQ(add("Jahr", "01", "01"), TaxOutcome::Done);
    EXPECT_EQ(chain(5), QStringList({"Jahr 01.01.2025 00:00:00 – 31.12.2025 00:00:00"}));

    // Day and month are accepted without leading zeros. The new last season takes the rest of the
    // year, and the one before it is cut to one second before the new start: 01.07. 00:00:00 less
    // one second is 30.06. 23:59:59.
    ASSERT_EQ(add("Sommer", "1", "7"), TaxOutcome::Done);
    EXPECT_EQ(chain(5), QStringList({"Jahr 01.01.2025 00:00:00 – 30.06.2025 23:59:59",
                                     "Sommer 01.07.2025 00:00:00 – 31.12.2025 00:00:00"}));

    // Inserted between two seasons, the new one ends one second before the next start. Its
    // predecessor here ends at midnight of the day before, 30.04. 00:00:00, and not at 23:59:59 as
    // when a season is appended, so both forms of an end occur in one chain.
    ASSERT_EQ(add("Mai", "01", "05"), TaxOutcome::Done);
    EXPECT_EQ(chain(5), QStringList({"Jahr 01.01.2025 00:00:00 – 30.04.2025 00:00:00",
                                     "Mai 01.05.2025 00:00:00 – 30.06.2025 23:59:59",
                                     "Sommer 01.07.2025 00:00:00 – 31.12.2025 00:00:00"}));
    // One id for each added season; cutting a neighbour short updates its row and draws none.
    EXPECT_EQ(ids.drawn, QStringList({"TS", "TS", "TS"}));
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// With no earlier season there is no end to move. The new season fills the time up to "Sommer",
// which keeps its dates, and January and February stay without a season.
TEST_P(TouristTaxTables_, ASeasonBeforeTheFirstShortensNothing)
{
    addGroup(5, "Ostsee");
    addSeason(1, 5, "Sommer", at(2025, 7, 1), at(2025, 12, 31));
    ASSERT_EQ(tables->addSeason("5", 2025, "Frühjahr", "01", "03", tables->seasonsOfYear("5", 2025)), TaxOutcome::Done);
    EXPECT_EQ(chain(5), QStringList({"Frühjahr 01.03.2025 00:00:00 – 30.06.2025 23:59:59",
                                     "Sommer 01.07.2025 00:00:00 – 31.12.2025 00:00:00"}));
}

TEST_P(TouristTaxTables_, RefusedSeasonsWriteNothing)
{
    addGroup(5, "Ostsee");
    // "Harz" in group 6 and "Alt" in 2024 both start on 1 March. They are there to be ignored when
    // group 5 is checked for 2025.
    addGroup(6, "Harz");
    addSeason(1, 5, "Jahr", at(2025, 1, 1), at(2025, 12, 31));
    addSeason(2, 6, "Harz", at(2025, 3, 1), at(2025, 12, 31));
    addSeason(3, 5, "Alt", at(2024, 3, 1), at(2024, 12, 31));
    const QStringList before = chain(5);
    struct Case {
        QString name, day, month;
        TaxOutcome outcome;
    };
    // Each case breaks one rule only. "Jahr" comes with the free start 01.03. so that only its
    // name can refuse it, and "Neu" on 01.01. only its start. 31.02. has both parts filled in but
    // is no day of the calendar.
    for (const Case &c :
         {Case{"", "01", "03", TaxOutcome::NoName}, Case{"Jahr", "01", "03", TaxOutcome::SeasonNameTaken},
          Case{"Neu", "01", "01", TaxOutcome::StartTaken}, Case{"Neu", "31", "02", TaxOutcome::IncorrectDate},
          Case{"Neu", "", "03", TaxOutcome::IncorrectDate}, Case{"Neu", "01", "", TaxOutcome::IncorrectDate}})
        EXPECT_EQ(tables->addSeason("5", 2025, c.name, c.day, c.month, tables->seasonsOfYear("5", 2025)), c.outcome)
            << c.name.toStdString() << ' ' << c.day.toStdString() << '.' << c.month.toStdString();
    EXPECT_EQ(chain(5), before);
    // The checks come before the id is drawn, so a refused season uses up no number.
    EXPECT_TRUE(ids.drawn.isEmpty());

    // The input is valid this time and only the id is missing. "Jahr" must still reach to 31.12.:
    // were it cut to 30.06. before the id is known, the second half of the year would be left
    // without a season.
    ids.failing = true;
    EXPECT_EQ(tables->addSeason("5", 2025, "Neu", "01", "07", tables->seasonsOfYear("5", 2025)), TaxOutcome::Silent);
    EXPECT_EQ(chain(5), before);

    // The same start or name in another group or year is free.
    ids.failing = false;
    EXPECT_EQ(tables->addSeason("5", 2025, "Harz", "01", "03", tables->seasonsOfYear("5", 2025)), TaxOutcome::Done);
    EXPECT_EQ(tables->addSeason("5", 2025, "Alt", "01", "04", tables->seasonsOfYear("5", 2025)), TaxOutcome::Done);
}

// deleteSeason takes the year's list and a position in it, not an id. The list is read again
// before each call, since every deletion shifts the positions and changes a neighbour's dates.
TEST_P(TouristTaxTables_, DeletingASeasonClosesItsGap)
{
    addGroup(5, "Ostsee");
    addSeason(1, 5, "Jahr", at(2025, 1, 1), at(2025, 4, 30));
    // 86399 seconds after midnight is 23:59:59 of the same day, the end that addSeason writes for
    // a season followed by another.
    addSeason(2, 5, "Mai", at(2025, 5, 1), at(2025, 6, 30) + 86399);
    addSeason(3, 5, "Sommer", at(2025, 7, 1), at(2025, 12, 31));

    // Position 1 is "Mai". The season before it is stretched over the gap up to 30.06., stored as
    // midnight although "Mai" ended at 23:59:59.
    tables->deleteSeason(tables->seasonsOfYear("5", 2025), 1);
    EXPECT_EQ(chain(5), QStringList({"Jahr 01.01.2025 00:00:00 – 30.06.2025 00:00:00",
                                     "Sommer 01.07.2025 00:00:00 – 31.12.2025 00:00:00"}));

    // The first season has no predecessor to stretch, so the next one is moved forward instead:
    // "Sommer" now starts on 01.01., where "Jahr" began.
    tables->deleteSeason(tables->seasonsOfYear("5", 2025), 0);
    EXPECT_EQ(chain(5), QStringList({"Sommer 01.01.2025 00:00:00 – 31.12.2025 00:00:00"}));

    // The only season of the year leaves no neighbour to adjust, and that must not raise an error.
    tables->deleteSeason(tables->seasonsOfYear("5", 2025), 0);
    EXPECT_TRUE(chain(5).isEmpty());
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// The season is addressed by its id as text, and both ends of its range stay as they were.
TEST_P(TouristTaxTables_, RenamingASeasonChangesOnlyItsName)
{
    addGroup(5, "Ostsee");
    addSeason(1, 5, "Jahr", at(2025, 1, 1), at(2025, 12, 31));
    tables->renameSeason("1", "Ganzjahr");
    EXPECT_EQ(chain(5), QStringList({"Ganzjahr 01.01.2025 00:00:00 – 31.12.2025 00:00:00"}));
}

TEST_P(TouristTaxTables_, CopyingAYearBuildsTheSameChainInTheNext)
{
    addGroup(5, "Ostsee");
    addSeason(1, 5, "Winter", at(2025, 1, 1), at(2025, 4, 30));
    addSeason(2, 5, "Sommer", at(2025, 5, 1), at(2025, 9, 30));
    addSeason(3, 5, "Herbst", at(2025, 10, 1), at(2025, 12, 31));
    const QString prices = priceTable({"Description", "Price", "Discount"}, {{"Erwachsene", "2,50", "10"}});
    // Only season 2 gets prices. The other two keep the state of a season whose prices were never
    // saved.
    setPrices(2, prices);

    // The loop's list is read once, before the first copy. The copies are made in order of start
    // and so draw the ids 100, 101 and 102.
    for (const TaxSeasonRow &row : tables->seasonsOfYear("5", 2025))
        EXPECT_EQ(tables->copySeasonToYear(row.id, 2026), TaxOutcome::Done);

    // The chain spans all years, so the first three entries are the sources of 2025.
    EXPECT_EQ(chain(5).mid(3), QStringList({"Winter 01.01.2026 00:00:00 – 30.04.2026 00:00:00",
                                            "Sommer 01.05.2026 00:00:00 – 30.09.2026 00:00:00",
                                            "Herbst 01.10.2026 00:00:00 – 31.12.2026 00:00:00"}));
    // 101 is the second copy, that of "Sommer". Its price table must be the stored text unchanged,
    // umlauts and separators included.
    EXPECT_EQ(storedPrices(101), prices);
    EXPECT_EQ(storedPrices(101).toUtf8(), prices.toUtf8());
    EXPECT_EQ(storedPrices(100), ""); // never saved: copied as an empty table

    // A second copy is refused by its name before its start.
    EXPECT_EQ(tables->copySeasonToYear("1", 2026), TaxOutcome::SeasonNameTaken);
    EXPECT_EQ(chain(5).size(), 6);
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// The copy is made by calendar date and not by adding a fixed number of days: 365 days after
// 01.01.2024 would be 31.12.2024, because that year has 366. Only 29 February has no counterpart
// in a common year and becomes the 28th.
TEST_P(TouristTaxTables_, ACopyKeepsDayAndMonth)
{
    addGroup(5, "Ostsee");
    struct Case {
        qint64 start;
        int target;
        QString expected;
    };
    int id = 1;
    for (const Case &c : {Case{at(2023, 1, 1), 2024, "01.01.2024"}, Case{at(2025, 3, 1), 2024, "01.03.2024"},
                          Case{at(2024, 1, 1), 2025, "01.01.2025"}, Case{at(2024, 2, 29), 2025, "28.02.2025"},
                          Case{at(2024, 3, 1), 2023, "01.03.2023"}}) {
        const QString name = QStringLiteral("S%1").arg(id);
        // Start and end are the same moment, as only the start of the copy is looked at.
        addSeason(id, 5, name, c.start, c.start);
        ASSERT_EQ(tables->copySeasonToYear(QString::number(id), c.target), TaxOutcome::Done) << name.toStdString();
        // Source and copy share the name, so the copy is found as the row with that name and
        // another id.
        ASSERT_TRUE(
            mainSql->Select("ts", "start_date", QStringLiteral("WHERE name = '%1' AND idx <> %2").arg(name).arg(id)));
        EXPECT_EQ(when(mainSql->getDataSet().field(0).asLargeInt()), c.expected + " 00:00:00") << name.toStdString();
        // Copies have ids from 100 on and sources from 1 to 5. Removing the copies keeps them from
        // becoming neighbours of a later case's copy in the same target year.
        ASSERT_TRUE(mainSql->Delete("ts", "WHERE idx >= 100"));
        ++id;
    }
}

TEST_P(TouristTaxTables_, ACopyBeforeALaterSeasonEndsOneSecondBeforeIt)
{
    addGroup(5, "Ostsee");
    addSeason(1, 5, "Winter", at(2026, 1, 1), at(2026, 12, 31));
    addSeason(2, 5, "Herbst", at(2026, 10, 1), at(2026, 12, 31));
    addSeason(3, 5, "Sommer", at(2025, 5, 1), at(2025, 12, 31));
    // Brings "Winter" down from 31.12. to the day before "Herbst", so that the target year is a
    // chain without overlap before the copy goes in.
    ASSERT_TRUE(mainSql->Update("ts", QStringList{"N:end_date"}, {QString::number(at(2026, 9, 30))}, "WHERE idx = 1"));

    EXPECT_EQ(tables->copySeasonToYear("3", 2026), TaxOutcome::Done);

    // The source of 2025 comes first and is skipped. The copy does not keep its source's end of
    // 31.12.: "Herbst" starts on 01.10., so it ends at 30.09. 23:59:59, and "Winter" is cut back
    // to 30.04.
    EXPECT_EQ(chain(5).mid(1), QStringList({"Winter 01.01.2026 00:00:00 – 30.04.2026 00:00:00",
                                            "Sommer 01.05.2026 00:00:00 – 30.09.2026 23:59:59",
                                            "Herbst 01.10.2026 00:00:00 – 31.12.2026 00:00:00"}));
}

TEST_P(TouristTaxTables_, RefusedOrFailedCopiesLeaveTheTargetYear)
{
    addGroup(5, "Ostsee");
    addSeason(1, 5, "Winter", at(2025, 1, 1), at(2025, 12, 31));
    addSeason(2, 5, "Sommer", at(2025, 6, 1), at(2025, 12, 31));
    addSeason(3, 5, "Anders", at(2026, 6, 1), at(2026, 12, 31));
    addSeason(4, 5, "Winter", at(2026, 1, 1), at(2026, 5, 31));
    const QStringList before = chain(5);

    // The name "Sommer" is free in 2026, but "Anders" already starts on 01.06. there.
    EXPECT_EQ(tables->copySeasonToYear("2", 2026), TaxOutcome::StartTaken);
    // An empty id, "-1" and an id without a row all end without a message.
    EXPECT_EQ(tables->copySeasonToYear("", 2026), TaxOutcome::Silent);
    EXPECT_EQ(tables->copySeasonToYear("-1", 2026), TaxOutcome::Silent);
    EXPECT_EQ(tables->copySeasonToYear("99", 2026), TaxOutcome::Silent);
    ids.failing = true;
    ASSERT_TRUE(mainSql->Update("ts", "name", "Sommer2", "WHERE idx = 2"));
    // Moves the source to 1 July, which is free in 2026. Otherwise the copy would again be refused
    // for its start and never get as far as the failing id.
    ASSERT_TRUE(mainSql->Update("ts", QStringList{"N:start_date"}, {QString::number(at(2025, 7, 1))}, "WHERE idx = 2"));
    // A new snapshot is needed because the two updates themselves changed the chain. The last
    // expectation confirms that they did.
    const QStringList renamed = chain(5);
    EXPECT_EQ(tables->copySeasonToYear("2", 2026), TaxOutcome::Silent);
    EXPECT_EQ(chain(5), renamed);
    EXPECT_NE(before, renamed);
}

TEST_P(TouristTaxTables_, PriceGridListsTheCountedTypesWithTheirStoredPrices)
{
    addGroup(5, "Ostsee");
    // The id also serves as the month, which gives every season a start of its own.
    for (int id = 1; id <= 5; ++id)
        addSeason(id, 5, QStringLiteral("S%1").arg(id), at(2025, id, 1), at(2025, id, 1));
    setPrices(2, "");
    // A table without a discount field; the missing value is read as "0".
    setPrices(3, priceTable({"Description", "Price"}, {{"Kinder", "1,20"}}));
    // Holds a type listed twice, one that the grid does not show and a price that is no number.
    // The price "kostenlos" becomes "0,00", while the discount "x" is passed on as it stands.
    setPrices(4, priceTable({"Description", "Price", "Discount"}, {{"Erwachsene", "1.50", "5"},
                                                                   {"Erwachsene", "9,00", "7"},
                                                                   {"Senioren", "3,00", "1"},
                                                                   {"Kinder", "kostenlos", "x"}}));
    const QString types = globals->getTravelerGroup();
    // The grid's rows come from the person types and not from the season: each counted type has a
    // row, with zeros where nothing is stored.
    const QList<PersonPriceRow> zero = {{"Erwachsene", "0,00", "0"}, {"Kinder", "0,00", "0"}};

    EXPECT_EQ(tables->personPrices("1", types), zero); // NULL
    EXPECT_EQ(tables->personPrices("2", types), zero); // empty
    EXPECT_EQ(tables->personPrices("3", types),
              QList<PersonPriceRow>({{"Erwachsene", "0,00", "0"}, {"Kinder", "1,20", "0"}}));
    EXPECT_EQ(tables->personPrices("4", types),
              QList<PersonPriceRow>({{"Erwachsene", "9,00", "7"}, {"Kinder", "0,00", "x"}})); // the last record wins
    // Without a season there is no grid, not even one of zeros, and without types there are no
    // rows to fill.
    EXPECT_TRUE(tables->personPrices("", types).isEmpty());
    EXPECT_TRUE(tables->personPrices("1", QString()).isEmpty());

    // A renamed type lost its row; saving writes exactly the grid, separators dropped.
    tables->savePersonPrices("4", {{"Erwachsene", "1,5\x1f", "5\x1e"}, {"Jugendliche", "0,00", "0"}});
    // The whole table is replaced: the four earlier records are gone, including "Senioren" and
    // "Kinder", which the saved grid did not contain.
    EXPECT_EQ(storedPrices(4), priceTable({"Description", "Price", "Discount"},
                                          {{"Erwachsene", "1,5", "5"}, {"Jugendliche", "0,00", "0"}}));
    // An empty season id writes nothing. Season 1 is still NULL, which also shows that reading its
    // prices above stored no zeros.
    tables->savePersonPrices("", {{"Erwachsene", "1,00", "0"}});
    EXPECT_EQ(storedPrices(1), "<NULL>");
}

// Only the flag "0" counts a type; "2" leaves it out just as "1" does. A table without the flag
// field counts all its types, and an empty text gives none.
TEST(CountedPersonTypes, FlagZeroOrNoFlagField)
{
    TMiniDB types;
    types.CreateDBText({"Description", "IgnoreInCureCharge"});
    types.NewRecordText({"A", "0"});
    types.NewRecordText({"B", "1"});
    types.NewRecordText({"C", "2"});
    EXPECT_EQ(countedPersonTypes(types.RawText()), QStringList({"A"}));
    TMiniDB old;
    old.CreateDBText({"Description"});
    old.NewRecordText({"A"});
    old.NewRecordText({"B"});
    EXPECT_EQ(countedPersonTypes(old.RawText()), QStringList({"A", "B"}));
    EXPECT_TRUE(countedPersonTypes(QString()).isEmpty());
}

TEST_P(TouristTaxTables_, AssigningAGroupWritesOnlyTheBookingsGroup)
{
    insertRow(DBTables::AS,
              {{"N:ID", "1"}, {"N:CURE_CHARGE_ID", "9"}, {"CURE_CHARGE", "vorher"}, {"CURE_CHARGE_VAL", "1,00"}});
    // A booking id of -1 and an empty group id are both refused, and the booking keeps group 9.
    EXPECT_EQ(tables->assignToBooking(-1, "5"), RecordWrite::Refused);
    EXPECT_EQ(tables->assignToBooking(1, ""), RecordWrite::Refused);
    ASSERT_TRUE(mainSql->Select("a", "cure_charge_id,cure_charge,cure_charge_val", "WHERE assignment_id = 1"));
    EXPECT_EQ(mainSql->getDataSet().field(0).asString(), "9");

    // This test adds no group 5: the id is written without a check that such a group exists. The
    // charge's text and amount stay those of the earlier group, as assigning does not recalculate
    // them.
    EXPECT_EQ(tables->assignToBooking(1, "5"), RecordWrite::Written);
    ASSERT_TRUE(mainSql->Select("a", "cure_charge_id,cure_charge,cure_charge_val", "WHERE assignment_id = 1"));
    EXPECT_EQ(mainSql->getDataSet().field(0).asString(), "5");
    EXPECT_EQ(mainSql->getDataSet().field(1).asString(), "vorher");
    EXPECT_EQ(mainSql->getDataSet().field(2).asString(), "1,00");
}

// The TEST_P cases above run only through this instantiation, whereas the plain TEST cases need
// none. A new case that uses the tables belongs to the suite named here, or it is not run by it.
BRELVO_INSTANTIATE_ENGINE_TESTS(TouristTaxTables_);

} // namespace
