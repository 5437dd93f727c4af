/*
 * Saves lists of seasons to table sa through the fixture's dictionary, loads them back and
 * compares both. A save names a group and a civil year: the group's number is looked up in table
 * sg, and a season without an id gets one from the fixture's counter. The id written back into the
 * list turns the next save of that season into an update. A refused save is judged by its result,
 * the rows in sa and the ids in the list.
 */
#include "StorageFixture.h"
#include "db/Saison.h"
#include "support/QueryFailure.h"
#include "support/RefusalStop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// 1 January 2025 00:00 and the hour before it, in civil seconds.
constexpr int64_t NewYear2025 = 1735689600;
constexpr int64_t LastHourOf2024 = 1735686000;
constexpr int64_t Day = 86400;

// A plain copy of a season's values, so that whole lists can be compared. The id counts too: a
// loaded season equals the saved one only if the save wrote the row's id into the list.
struct Season {
    QString name;
    int64_t start;
    int64_t end;
    bool special;
    int id;

    bool operator==(const Season &) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Season's namespace;
// without it a failed comparison prints raw bytes.
void PrintTo(const Season &season, std::ostream *out)
{
    *out << season.name.toStdString() << ' ' << season.start << '-' << season.end << (season.special ? " special" : "")
         << " id " << season.id;
}

// Leaves the id as TSaison sets it; the tests expect -1 there until a save has stored the season.
std::unique_ptr<TSaison> makeSeason(const QString &name, int64_t start, int64_t end, bool special = false)
{
    auto season = std::make_unique<TSaison>();
    season->name = name;
    season->start = start;
    season->end = end;
    season->special = special;
    return season;
}

std::vector<Season> contentOf(const TSaisonList &list)
{
    std::vector<Season> seasons;
    for (int i = 0; i < list.getCount(); ++i) {
        const TSaison &s = *list.getSaison(i);
        seasons.push_back({s.name, s.start, s.end, s.special, s.id});
    }
    return seasons;
}

TEST(TSaison, YearIsTheCivilYearOfTheStart)
{
    TSaison season;
    EXPECT_EQ(season.getYear(), 1970);
    season.start = NewYear2025;
    EXPECT_EQ(season.getYear(), 2025);
    season.start = LastHourOf2024;
    EXPECT_EQ(season.getYear(), 2024);
    // One second before 1970 belongs to 1969, so the year must be rounded down; cutting towards
    // zero would give 1970.
    season.start = -1;
    EXPECT_EQ(season.getYear(), 1969);
}

using SeasonStorage = StorageTest;

TEST_P(SeasonStorage, NamedAndStandardGroupsLoadBackEqualInTheOrderOfTheirStart)
{
    ASSERT_TRUE(sql->Insert("sg", {"N:idx", "name"}, {"7", "Ostsee"}, {}));
    TSaisonList named;
    named.addSaison(makeSeason("Sommer", NewYear2025 + 180 * Day, NewYear2025 + 240 * Day - 1));
    named.addSaison(makeSeason("Winter", NewYear2025, NewYear2025 + 90 * Day - 1));
    named.addSaison(makeSeason("Pfingsten", NewYear2025 + 150 * Day, NewYear2025 + 155 * Day, true));
    TSaisonList standard;
    standard.addSaison(makeSeason("Ganzjahr", NewYear2025, NewYear2025 + 365 * Day - 1));

    EXPECT_EQ(dictionary.saveSeasons(named, "Ostsee", *sql, 2025), RecordWrite::Written);
    EXPECT_EQ(dictionary.saveSeasons(standard, "Standard", *sql, 2025), RecordWrite::Written);
    EXPECT_THAT(errors.tags(), IsEmpty());
    EXPECT_THAT(ids.asked, ElementsAre("sa", "sa", "sa", "sa"));
    // Ids follow the order of saving: the three named seasons come first, then the standard one,
    // whose group number is left open.
    EXPECT_THAT(column("SELECT sgroup_idx FROM sa ORDER BY saison_id"), ElementsAre("7", "7", "7", ::testing::_));

    TSaisonList loaded;
    dictionary.loadSeasons(loaded, "Ostsee", *sql);
    // By start, Winter is on day 0, Pfingsten on day 150 and Sommer on day 180: entries 1, 2 and 0
    // of the saved list.
    EXPECT_THAT(contentOf(loaded), ElementsAre(contentOf(named)[1], contentOf(named)[2], contentOf(named)[0]));
    // A null name reads the standard group too. The list still holds the previous load, so
    // equality also shows that a load replaces the content.
    for (const QString &standardName : {QStringLiteral("Standard"), QString()}) {
        dictionary.loadSeasons(loaded, standardName, *sql);
        EXPECT_EQ(contentOf(loaded), contentOf(standard)) << standardName.toStdString();
    }
}

TEST_P(SeasonStorage, ASaveWritesOnlyTheSeasonsOfItsCivilYear)
{
    TSaisonList list;
    list.addSaison(makeSeason("Neujahr", NewYear2025, NewYear2025 + Day));
    list.addSaison(makeSeason("Silvester", LastHourOf2024, NewYear2025 - 1));

    EXPECT_EQ(dictionary.saveSeasons(list, "Standard", *sql, 2024), RecordWrite::Written);
    EXPECT_THAT(column("SELECT saisonname FROM sa"), ElementsAre("Silvester"));
    EXPECT_THAT(column("SELECT year_val FROM sa"), ElementsAre("2024"));
    // Neujahr starts in 2025 and was passed over; without an id it is still due for insertion by
    // that year's save.
    EXPECT_EQ(list.getSaison(0)->id, -1);
    EXPECT_EQ(list.getSaison(1)->id, 1);

    EXPECT_EQ(dictionary.saveSeasons(list, "Standard", *sql, 2025), RecordWrite::Written);
    EXPECT_THAT(column("SELECT year_val FROM sa ORDER BY start_val"), ElementsAre("2024", "2025"));
    EXPECT_THAT(errors.tags(), IsEmpty());
}

TEST_P(SeasonStorage, ANewSeasonSavedTwiceIsInsertedOnceAndThenUpdated)
{
    TSaisonList list;
    list.addSaison(makeSeason("Haupt", NewYear2025, NewYear2025 + 10 * Day));
    ASSERT_EQ(dictionary.saveSeasons(list, "", *sql, 2025), RecordWrite::Written);
    const int id = list.getSaison(0)->id;
    EXPECT_GT(id, 0);

    list.getSaison(0)->name = "Hauptsaison";
    list.getSaison(0)->end = NewYear2025 + 20 * Day;
    ASSERT_EQ(dictionary.saveSeasons(list, "", *sql, 2025), RecordWrite::Written);
    EXPECT_EQ(list.getSaison(0)->id, id);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sa"), 1);
    EXPECT_THAT(column("SELECT saisonname FROM sa"), ElementsAre("Hauptsaison"));
    EXPECT_THAT(column("SELECT end_val FROM sa"), ElementsAre(QString::number(NewYear2025 + 20 * Day)));
    EXPECT_THAT(errors.tags(), IsEmpty());
}

TEST_P(SeasonStorage, AnUnknownGroupLoadsEverySeasonAndQuotesDoNoHarm)
{
    ASSERT_TRUE(sql->Insert("sg", {"N:idx", "name"}, {"3", "Nord'see"}, {}));
    TSaisonList quoted;
    quoted.addSaison(makeSeason("Nord", NewYear2025 + Day, NewYear2025 + 2 * Day));
    TSaisonList unknown;
    unknown.addSaison(makeSeason("Fremd", NewYear2025, NewYear2025 + Day));

    EXPECT_EQ(dictionary.saveSeasons(quoted, "Nord'see", *sql, 2025), RecordWrite::Written);
    // A group that table sg lacks is stored like the standard group.
    EXPECT_EQ(dictionary.saveSeasons(unknown, "Gibt's nicht", *sql, 2025), RecordWrite::Written);
    EXPECT_THAT(errors.tags(), IsEmpty());
    // Fremd starts a day before Nord and so comes first; its number is left open, while Nord
    // carries the 3 of its group.
    EXPECT_THAT(column("SELECT sgroup_idx FROM sa ORDER BY start_val"), ElementsAre(::testing::_, "3"));

    TSaisonList loaded;
    dictionary.loadSeasons(loaded, "Nord'see", *sql);
    EXPECT_EQ(contentOf(loaded), contentOf(quoted));
    dictionary.loadSeasons(loaded, "Standard", *sql);
    EXPECT_EQ(contentOf(loaded), contentOf(unknown));
    // When loading, an unknown name does not filter: both seasons come back, although saving under
    // that name files a season with the standard group.
    dictionary.loadSeasons(loaded, "Gibt's nicht", *sql);
    EXPECT_EQ(loaded.getCount(), 2);
    dictionary.loadSeasons(loaded, "x' OR '1'='1", *sql);
    EXPECT_EQ(loaded.getCount(), 2);
    EXPECT_THAT(errors.tags(), IsEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM sg"), 1);
}

TEST_P(SeasonStorage, WithoutANewIdNothingIsWrittenAndTheUserIsTold)
{
    TSaisonList list;
    list.addSaison(makeSeason("Alt", NewYear2025, NewYear2025 + Day));
    ASSERT_EQ(dictionary.saveSeasons(list, "", *sql, 2025), RecordWrite::Written);
    // This season has an id and needs no new one; its unsaved change shows whether a save that
    // fails on Neu still writes part of the list.
    list.getSaison(0)->name = "Geändert";
    list.addSaison(makeSeason("Neu", NewYear2025 + 2 * Day, NewYear2025 + 3 * Day));

    ids.failing = true;
    EXPECT_EQ(dictionary.saveSeasons(list, "", *sql, 2025), RecordWrite::Refused);
    EXPECT_THAT(messages(), ElementsAre("Fehler, neuer Index für Tabelle SA konnte nicht erstellt werden!"));
    EXPECT_EQ(dialogs.requests().at(0).kind, MessageKind::Error);
    EXPECT_THAT(column("SELECT saisonname FROM sa"), ElementsAre("Alt"));
    EXPECT_EQ(list.getSaison(1)->id, -1);
}

TEST_P(SeasonStorage, ASeasonKeepsItsNewIdOnlyOnceItsRowIsWritten)
{
    TSaisonList list;
    list.addSaison(makeSeason("Verloren", NewYear2025, NewYear2025 + Day));
    // The counter still answers, so the save fails at the table and not for want of an id.
    // Clearing the errors afterwards leaves the tags below to the save alone.
    ASSERT_TRUE(sql->Execute("DROP TABLE sa"));
    errors.clear();

    EXPECT_EQ(dictionary.saveSeasons(list, "", *sql, 2025), RecordWrite::Refused);
    EXPECT_THAT(errors.tags(), ::testing::Not(IsEmpty()));
    EXPECT_EQ(list.getSaison(0)->id, -1);
}

TEST_P(SeasonStorage, ARefusedReadOfTheGroupStopsTheSaveBeforeASeasonIsStoredAsTheStandardGroups)
{
    ASSERT_TRUE(sql->Insert("sg", {"N:idx", "name"}, {"7", "Ostsee"}, {}));
    TSaisonList named;
    named.addSaison(makeSeason("Sommer", NewYear2025 + 180 * Day, NewYear2025 + 240 * Day - 1));
    errors.attachStoppingTo(*sql);

    const std::optional<KxSqlRefusal> refusal = stoppedByRefusal([&] {
        // Lives only inside the lambda, so it is gone when the rows are counted below.
        const SelectFailure refused(*sql, QStringLiteral("Ostsee"));
        dictionary.saveSeasons(named, "Ostsee", *sql, 2025);
    });

    ASSERT_TRUE(refusal);
    EXPECT_THAT(errors.tags(), ElementsAre("KXSQL: SELECT"));
    errors.attachTo(*sql);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sa"), 0);
    // The group is read before an id is drawn, so a stop there uses up no number of the counter.
    EXPECT_THAT(ids.asked, IsEmpty());
    EXPECT_EQ(named.getSaison(0)->id, -1);
}

BRELVO_INSTANTIATE_ENGINE_TESTS(SeasonStorage);

} // namespace
