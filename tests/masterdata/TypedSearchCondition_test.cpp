/*
 * Checks the SQL conditions that the guest, owner and rental-object lists build from typed search
 * text. One test compares condition strings for searches from the start and anywhere, where the
 * expected text depends on the engine under test. Another fixes the conditions before a first
 * search. The last one stores names full of wildcards, quotes and backslashes and loads them back
 * through the guest list, so the escaping is also tried on the database itself.
 */
#include "MasterDataFixture.h"

#include "db/DBAdapter.h"
#include "masterdata/GuestPickerList.h"
#include "masterdata/OwnerList.h"
#include "masterdata/RentObjectPickerList.h"

#include <gtest/gtest.h>

namespace {

using SearchConditions = MasterDataTest;

enum class List { Guests, Owners, RentObjects };

// A case fills either fromStart alone or both likeAnywhere and containing. The test uses fromStart
// when it isn't empty and otherwise picks one of the other two by engine, so a case with all three
// empty would expect an empty condition.
struct ConditionCase {
    List list;
    bool exactSearch;
    QString text;
    // Expected condition: from the start, or anywhere as LIKE and as CONTAINING.
    QString fromStart;
    QString likeAnywhere;
    QString containing;
};

// Builds a new list on every call, so no case inherits the search of the one before. The column
// numbers belong to each list: 1 is the name for guests, 4 the city for owners and 0 the name for
// rental objects.
QString conditionOf(List list, bool exactSearch, const QString &text, KxSQL &sql)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    switch (list) {
    case List::Guests: {
        GuestPickerList guests(sql, dictionary);
        guests.search(1, text, listSearchMatch(exactSearch));
        return guests.condition(true);
    }
    case List::Owners: {
        OwnerList owners(sql, dictionary);
        owners.search(4, text, listSearchMatch(exactSearch));
        return owners.condition();
    }
    case List::RentObjects: {
        RentObjectPickerList objects(sql, dictionary);
        objects.search(0, text, rentObjectSearchMatch(exactSearch));
        return objects.condition();
    }
    }
    return {};
}

TEST_P(SearchConditions, FollowExactSearchAndTheEngine)
{
    // "!" is the escape sign, so the typed "%" becomes "!%" and the "%" after it is the wildcard;
    // the apostrophe is doubled for the SQL literal. QString::arg replaces only "%" followed by a
    // digit, so the wildcards here survive it and just %1 takes the column.
    const QString anywhere =
        QStringLiteral("(%1 LIKE '%O''N!%%' ESCAPE '!' OR %1 LIKE 'O''N!%%' ESCAPE '!' OR %1 LIKE 'O''N!%' ESCAPE '!' "
                       "OR %1 LIKE '%O''N!%' ESCAPE '!')");
    const QString guestOrder = QStringLiteral(" ORDER BY name  ASC");
    const QString ownerOrder = QStringLiteral("ORDER BY ow.name ASC");
    const QString objectOrder = QStringLiteral(" ORDER BY name  ASC");
    // clang-format off
    const QList<ConditionCase> cases = {
        {List::Guests, true, "O'N%", "WHERE name LIKE 'O''N!%%' ESCAPE '!'" + guestOrder, {}, {}},
        {List::Guests, false, "O'N%", {}, "WHERE " + anywhere.arg("name") + guestOrder,
         "WHERE name CONTAINING 'O''N%'" + guestOrder},
        {List::Guests, true, "", "WHERE name LIKE '%' ESCAPE '!'" + guestOrder, {}, {}},
        {List::Owners, true, "O'N%", "WHERE city LIKE 'O''N!%%' ESCAPE '!'" + ownerOrder, {}, {}},
        {List::Owners, false, "O'N%", {}, "WHERE " + anywhere.arg("city") + ownerOrder,
         "WHERE city CONTAINING 'O''N%'" + ownerOrder},
        {List::Owners, true, "", "WHERE city LIKE '%' ESCAPE '!'" + ownerOrder, {}, {}},
        // The rental-object picker reads the setting the other way round.
        {List::RentObjects, false, "O'N%", "WHERE name LIKE 'O''N!%%' ESCAPE '!'" + objectOrder, {}, {}},
        {List::RentObjects, true, "O'N%", {}, "WHERE " + anywhere.arg("name") + objectOrder,
         "WHERE name CONTAINING 'O''N%'" + objectOrder},
        {List::RentObjects, false, "", "WHERE name LIKE '%' ESCAPE '!'" + objectOrder, {}, {}},
    };
    // clang-format on
    const bool firebird = GetParam() == TestDatabase::Firebird;
    for (const ConditionCase &c : cases) {
        // For the guests' "O'N%" with exactSearch false, fromStart is empty, so Firebird expects
        // the CONTAINING text, which needs no escaping, and other engines the LIKE alternatives.
        const QString expected = !c.fromStart.isEmpty() ? c.fromStart : firebird ? c.containing : c.likeAnywhere;
        EXPECT_EQ(conditionOf(c.list, c.exactSearch, c.text, *mainSql), expected)
            << static_cast<int>(c.list) << " exact " << c.exactSearch << " '" << c.text.toStdString() << "'";
    }
}

TEST_P(SearchConditions, BeforeAnySearchListEverythingOrderedByName)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    GuestPickerList guests(*mainSql, dictionary);
    EXPECT_EQ(guests.condition(true), " ORDER BY cu.name  ASC");
    // "Mitreisende anzeigen" off hides the fellow travellers.
    EXPECT_EQ(guests.condition(false), "WHERE cu.type_val != '1' ORDER BY cu.name  ASC");
    // A search replaces the qualified cu.name by the plain column in the ordering too, and the
    // filter on fellow travellers is now joined with AND instead of opening the WHERE.
    guests.search(1, "M", SearchMatch::FromStart);
    EXPECT_EQ(guests.condition(false), "WHERE name LIKE 'M%' ESCAPE '!' AND cu.type_val != '1' ORDER BY name  ASC");
    EXPECT_EQ(OwnerList(*mainSql, dictionary).condition(), "ORDER BY ow.name ASC");
    EXPECT_EQ(RentObjectPickerList(*mainSql, dictionary).condition(), " ORDER BY ro.name  ASC");
}

TEST_P(SearchConditions, TypedTextMatchesLiterallyOnTheEngine)
{
    const QStringList stored = {"O'Neil",      "Oxford",    "Müller",     "Thomüs",    "Back\\slash",
                                "100% Ferien", "1000 Tage", "Snake_Case", "SnakeCase", "Snake-Case",
                                "Hallo!",      "Ha!llo",    "Zitat \"a\"", "C:\\_neu",  "C:\\Xneu"};
    for (int i = 0; i < stored.size(); ++i)
        addGuest(i + 1, stored.at(i), "Vorname");
    const DBAdapter &dictionary = DBAdapter::getInstance();
    GuestPickerList guests(*mainSql, dictionary);
    // The one list is reused, so each search has to replace the condition of the last. Column 1 of
    // a row is the name, and the names keep the order in which they were loaded.
    auto names = [&](const QString &text, SearchMatch match) {
        guests.search(1, text, match);
        QStringList found;
        for (const GuestPickerRow &row : guests.load(true))
            found << row.at(1);
        return found;
    };
    // The expected lists are in name order. "O_" finds nothing although "Oxford" is stored, which
    // shows that "_" isn't read as a wildcard; likewise "Snake_" leaves out "SnakeCase" and
    // "Snake-Case".
    const struct {
        QString text;
        QStringList fromStart;
        QStringList anywhere;
    } cases[] = {
        {"O'N", {"O'Neil"}, {"O'Neil"}},
        {"Mü", {"Müller"}, {"Müller", "Thomüs"}},
        {"Back\\", {"Back\\slash"}, {"Back\\slash"}},
        {"\\s", {}, {"Back\\slash"}},
        {"C:\\_", {"C:\\_neu"}, {"C:\\_neu"}},
        {"100%", {"100% Ferien"}, {"100% Ferien"}},
        {"%", {}, {"100% Ferien"}},
        {"Snake_", {"Snake_Case"}, {"Snake_Case"}},
        {"_", {}, {"C:\\_neu", "Snake_Case"}},
        {"O_", {}, {}},
        {"!", {}, {"Ha!llo", "Hallo!"}},
        {"Ha!", {"Ha!llo"}, {"Ha!llo"}},
        {"\"a\"", {}, {"Zitat \"a\""}},
        {"t \"", {}, {"Zitat \"a\""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(names(c.text, SearchMatch::FromStart), c.fromStart);
        EXPECT_EQ(names(c.text, SearchMatch::Anywhere), c.anywhere);
    }
    // A statement refused by the engine could also give an empty list and so pass the cases that
    // expect no names; the error record rules that out.
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

BRELVO_INSTANTIATE_ENGINE_TESTS(SearchConditions);

} // namespace
