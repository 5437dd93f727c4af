/*
 * Checks three operations on person types, which are stored as the text of small tables. One drops
 * the persons whose type is flagged as ignored, one lays a list of charges over its defaults, and
 * one fills the rows of an editor. Most cases are tables of input and expected rows, built with
 * miniTable and read back with recordsOf. The remaining tests cover empty texts, where a table
 * without rows and an empty text are two different results.
 */
#include "app/PersonTypes.h"
#include "db/Minidb.h"
#include "support/MiniTables.h"

#include <gtest/gtest.h>

namespace {

using PersonTypes::FlagColumn;

// The flags are found through these column names; some cases below leave columns out to show that
// a missing flag drops nobody.
const QStringList TypeFields = {"Description", "IgnoreInCureCharge", "IgnoreInPriceClass"};
// A merged table has these columns in this order, whatever the defaults call theirs.
const QStringList ChargeFields = {"DESCRIPTION", "VALUE", "MULTIPLICATION", "TOOWNER", "TOOWNERTAXFREE"};

// A counts everywhere, B is left out of the tourist tax, C out of both.
const QString AbcTypes = miniTable(TypeFields, {{"A", "0", "0"}, {"B", "1", "0"}, {"C", "1", "1"}});

// The rows in kept are expected in the order of persons, with their values unchanged.
struct FilterCase {
    const char *name;
    QString types;
    QList<QStringList> persons;
    FlagColumn flag;
    QList<QStringList> kept;
};

class FilterPersons : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterPersons, DropsOnlyRowsOfTypesWhoseFlagIsOne)
{
    const FilterCase &c = GetParam();
    const QString result = PersonTypes::filterPersons(miniTable({"NAME", "VALUE"}, c.persons), c.types, c.flag);
    EXPECT_EQ(recordsOf(result), c.kept) << c.name;
    // The rows alone do not show whether the header survived, so the text is parsed again for its
    // field names.
    TMiniDB produced;
    produced.WriteRawText(result);
    EXPECT_EQ(produced.GetFieldNamesText(), QStringList({"NAME", "VALUE"})) << c.name;
}

// For the tourist tax the types read A 0, B 1 and C 1, so only A stays; for the price class they
// read 0, 0 and 1, so A and B stay. Names are compared with their case, so "c" is not the type C
// and is kept like the unknown X. A flag counts only as the exact text "1"; "01" and " 1" do not
// drop the row.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterPersons,
    ::testing::Values(
        FilterCase{"tourist tax", AbcTypes, {{"A", "2"}, {"B", "1"}, {"C", "1"}}, FlagColumn::CureCharge, {{"A", "2"}}},
        FilterCase{"price class",
                   AbcTypes,
                   {{"A", "2"}, {"B", "1"}, {"C", "1"}},
                   FlagColumn::PriceClass,
                   {{"A", "2"}, {"B", "1"}}},
        FilterCase{"unknown type and other case stay",
                   AbcTypes,
                   {{"X", "3"}, {"c", "1"}},
                   FlagColumn::CureCharge,
                   {{"X", "3"}, {"c", "1"}}},
        FilterCase{"types without flag columns",
                   miniTable({"Description"}, {{"C"}}),
                   {{"C", "1"}},
                   FlagColumn::CureCharge,
                   {{"C", "1"}}},
        FilterCase{"types without the price-class column",
                   miniTable({"Description", "IgnoreInCureCharge"}, {{"C", "1"}}),
                   {{"C", "1"}},
                   FlagColumn::PriceClass,
                   {{"C", "1"}}},
        FilterCase{"only exactly 1 is set",
                   miniTable(TypeFields, {{"A", "01", " 1"}}),
                   {{"A", "2"}},
                   FlagColumn::PriceClass,
                   {{"A", "2"}}},
        FilterCase{"every row dropped leaves the header", AbcTypes, {{"C", "4"}}, FlagColumn::CureCharge, {}}),
    [](const auto &info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "tourist tax"
        // becomes "tourist_tax". Two cases must still differ after that, as duplicate names are
        // refused.
        std::string name = info.param.name;
        for (char &c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(FilterPersonsTexts, EmptyTextsComeBackUnchangedAndAListWithoutRowsGivesAnEmptyText)
{
    const QString persons = miniTable({"NAME", "VALUE"}, {{"C", "1"}});
    EXPECT_EQ(PersonTypes::filterPersons(persons, QString(), FlagColumn::CureCharge), persons);
    EXPECT_EQ(PersonTypes::filterPersons(QString(), AbcTypes, FlagColumn::CureCharge), QString());
    // A person list that had no rows to begin with gives an empty text, unlike one whose rows were
    // all dropped.
    EXPECT_EQ(PersonTypes::filterPersons(miniTable({"NAME", "VALUE"}, {}), AbcTypes, FlagColumn::CureCharge),
              QString());
    EXPECT_EQ(PersonTypes::filterPersons(persons, AbcTypes, FlagColumn::CureCharge),
              miniTable({"NAME", "VALUE"}, {})); // a header without rows, not an empty text
}

struct MergeCase {
    const char *name;
    QString list;
    QString defaults;
    QList<QStringList> merged;
};

class MergeWithDefaults : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeWithDefaults, LaysTheListOverTheDefaultsByDescription)
{
    const MergeCase &c = GetParam();
    const QString result = PersonTypes::mergeWithDefaults(c.list, c.defaults);
    EXPECT_EQ(recordsOf(result), c.merged) << c.name;
    TMiniDB produced;
    produced.WriteRawText(result);
    EXPECT_EQ(produced.GetFieldNamesText(), ChargeFields) << c.name;
}

// In the first case R is in both tables: the list's 8, 1, 1, 0 replaces the default's 5, 0, 0, 1
// completely, and N and P come from one side each. The misspelt column must still deliver its 1
// under the right name. In the byte order case "Bett" and "bett" are two entries, and "Ü" sorts
// last because its first UTF-8 byte lies above all ASCII letters.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeWithDefaults,
    ::testing::Values(MergeCase{"sorted, the list's row replacing the default as a whole",
                                miniTable(ChargeFields, {{"R", "8", "1", "1", "0"}, {"N", "10", "0", "0", "0"}}),
                                miniTable(ChargeFields, {{"P", "40", "0", "0", "0"}, {"R", "5", "0", "0", "1"}}),
                                {{"N", "10", "0", "0", "0"}, {"P", "40", "0", "0", "0"}, {"R", "8", "1", "1", "0"}}},
                      MergeCase{"discount defaults with the misspelt column",
                                miniTable(ChargeFields, {{"Stamm", "5", "0", "0", "0"}}),
                                miniTable({"DESCRIPTION", "VALUE", "MULTIPLICATON", "TOOWNER", "TOOWNERTAXFREE"},
                                          {{"Frueh", "3", "1", "0", "0"}}),
                                {{"Frueh", "3", "1", "0", "0"}, {"Stamm", "5", "0", "0", "0"}}},
                      MergeCase{"the later of two equal descriptions wins",
                                miniTable(ChargeFields, {{"R", "1", "0", "0", "0"}, {"R", "2", "1", "1", "1"}}),
                                miniTable(ChargeFields, {{"R", "9", "0", "0", "0"}}),
                                {{"R", "2", "1", "1", "1"}}},
                      MergeCase{"byte order: upper case before lower, umlaut last",
                                miniTable(ChargeFields, {{"Übernachtung", "1", "", "", ""}, {"bett", "2", "", "", ""}}),
                                miniTable(ChargeFields, {{"Z", "3", "", "", ""}, {"Bett", "4", "", "", ""}}),
                                {{"Bett", "4", "", "", ""},
                                 {"Z", "3", "", "", ""},
                                 {"bett", "2", "", "", ""},
                                 {"Übernachtung", "1", "", "", ""}}},
                      MergeCase{"short rows read as empty values",
                                miniTable(ChargeFields, {{"K", "7"}}),
                                miniTable(ChargeFields, {{"A"}}),
                                {{"A", "", "", "", ""}, {"K", "7", "", "", ""}}}));

TEST(MergeWithDefaultsTexts, AnEmptySideGivesTheOtherByteForByte)
{
    // The field names differ from the usual ones on purpose: had the list been parsed and written
    // anew, its header would have changed.
    const QString ownList =
        miniTable({"x", "y", "z", "u", "v"}, {{"R", "8", "1", "1", "0"}, {"N", "10", "0", "0", "0"}});
    const QString defaults = miniTable(ChargeFields, {{"P", "40", "0", "0", "0"}});
    EXPECT_EQ(PersonTypes::mergeWithDefaults(ownList, QString()), ownList);
    EXPECT_EQ(PersonTypes::mergeWithDefaults(QString(), defaults), defaults);
    // Two headers without rows merge to an empty text, not to a header.
    EXPECT_EQ(PersonTypes::mergeWithDefaults(miniTable(ChargeFields, {}), miniTable(ChargeFields, {})), QString());
}

TEST(FillPersonTypeEditor, KeepsTheShownValuesOfTheTypesInNameOrder)
{
    // K is listed twice but gives one row. Its value 3 is taken over from the shown "k", so case
    // does not matter here, unlike in filterPersons. E had no shown value and stays blank, and
    // "Alt" disappears because it is not a type.
    const QString types = miniTable(TypeFields, {{"K", "0", "0"}, {"E", "1", "0"}, {"K", "1", "1"}});
    const PersonTypes::NameValueRows shown = {{"k", "3"}, {"Alt", "9"}};
    const PersonTypes::NameValueRows expected = {{"E", ""}, {"K", "3"}};
    EXPECT_EQ(PersonTypes::fillPersonTypeEditor(types, shown), expected);
}

TEST(FillPersonTypeEditor, WithoutPersonTypesTheEditorHasNoRows)
{
    // Values already shown are dropped as well when there are no types to hang them on.
    EXPECT_TRUE(PersonTypes::fillPersonTypeEditor(QString(), {{"A", "1"}}).isEmpty());
}

} // namespace
