/*
 * Checks the store of named groups, each holding variables with a list of texts. The table cases
 * fill a fresh store, look one variable up and then walk its group, so they see both the value
 * returned and what the lookup left behind. Two separate tests cover walks of a group that was
 * never filled and the single process-wide instance. Apart from that last one, the tests use local
 * stores and share no state.
 */
#include "documents/VarManager.h"

#include <QList>
#include <QPair>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Variables = QList<QPair<QString, QStringList>>;

// Copies a group into a list in the order the walk visits it, so that comparing two results checks
// names, values and order at once.
Variables variablesOf(const VarManager &store, const QString &group)
{
    Variables seen;
    store.forEachVariable(group, [&](const QString &name, const QStringList &values) { seen.append({name, values}); });
    return seen;
}

// One row of the table; the initialisers below give the members in this order.
struct StoreCase {
    const char *name;
    // Brings the empty store into the state the lookup starts from; it may touch groups other than
    // the one looked up.
    std::function<void(VarManager &)> fill;
    QString group;
    QString variable;
    // An empty text here cannot tell a variable without values from one whose value is empty. The
    // expected group does: {} for the first, {""} for the second.
    QString expectedValue;
    // The group as a walk sees it after the lookup.
    Variables expectedGroup;
};

// googletest finds this by argument-dependent lookup and prints the case's name in messages
// instead of the raw bytes of the struct.
void PrintTo(const StoreCase &storeCase, std::ostream *out)
{
    *out << storeCase.name;
}

class VarManagerCases : public ::testing::TestWithParam<StoreCase> {};

TEST_P(VarManagerCases, LookupAndWhatTheGroupHolds)
{
    const StoreCase &storeCase = GetParam();
    VarManager store;
    storeCase.fill(store);

    // The lookup must come before the walk, because getValue adds a missing variable to the group
    // without values. In the case that fills nothing, the walk finds AS.START_DATE with an empty
    // list only because of this line.
    EXPECT_EQ(store.getValue(storeCase.group, storeCase.variable), storeCase.expectedValue);
    EXPECT_EQ(variablesOf(store, storeCase.group), storeCase.expectedGroup);
}

// The function at the end turns each case's name into the test's name, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Store, VarManagerCases,
    ::testing::Values(StoreCase{"NeverFilledGroupIsLeftBehindWithTheVariable",
                                [](VarManager &) {},
                                "Booking",
                                "AS.START_DATE",
                                "",
                                {{"AS.START_DATE", {}}}},
                      StoreCase{"TheFirstValueAddedIsTheValue",
                                [](VarManager &store) {
                                    store.addValue("Booking", "AS.START_DATE", "01.02.2007");
                                    // The second value is appended to the list, not put in place
                                    // of the first; getValue goes on returning 01.02.2007 while
                                    // the walk shows both.
                                    store.addValue("Booking", "AS.START_DATE", "03.04.2008");
                                },
                                "Booking",
                                "AS.START_DATE",
                                "01.02.2007",
                                {{"AS.START_DATE", {"01.02.2007", "03.04.2008"}}}},
                      StoreCase{"ClearListKeepsTheVariableWithoutValues",
                                [](VarManager &store) {
                                    store.addValue("Booking", "AS.ID", "7");
                                    // Empties the list of values but leaves the name in the group.
                                    store.clearList("Booking", "AS.ID");
                                },
                                "Booking",
                                "AS.ID",
                                "",
                                {{"AS.ID", {}}}},
                      StoreCase{"ClearGroupEmptiesTheGroup",
                                [](VarManager &store) {
                                    store.addValue("Booking", "AS.ID", "7");
                                    store.addValue("Booking", "CU.NAME", "Größer");
                                    // Both variables go. CU.NAME is missing from the expected
                                    // group, while AS.ID is there again only because the lookup
                                    // put it back.
                                    store.clearGroup("Booking");
                                },
                                "Booking",
                                "AS.ID",
                                "",
                                {{"AS.ID", {}}}},
                      StoreCase{"AnEmptyTextIsAValue",
                                [](VarManager &store) { store.addValue("Invoice", "AI.TEXT", ""); },
                                "Invoice",
                                "AI.TEXT",
                                "",
                                {{"AI.TEXT", {""}}}},
                      StoreCase{"NamesDifferingInCaseAreTwoVariables",
                                [](VarManager &store) {
                                    store.addValue("Report", "SEARCH.TYPE", "S:Anreise");
                                    // Were the names compared without regard to case, this would
                                    // append to SEARCH.TYPE and the lookup would return S:Anreise.
                                    store.addValue("Report", "Search.Type", "other");
                                },
                                "Report",
                                "Search.Type",
                                "other",
                                {{"SEARCH.TYPE", {"S:Anreise"}}, {"Search.Type", {"other"}}}},
                      StoreCase{"GroupNamesDifferingInCaseAreTwoGroups",
                                [](VarManager &store) {
                                    store.addValue("Customer", "CU.NAME", "Meier");
                                    store.addValue("customer", "CU.NAME", "Schulz");
                                },
                                "customer",
                                "CU.NAME",
                                "Schulz",
                                {{"CU.NAME", {"Schulz"}}}},
                      StoreCase{"FillingOneGroupLeavesAnotherAlone",
                                [](VarManager &store) {
                                    store.addValue("Customer", "CU.NAME", "Meier");
                                    // Clearing a group that was never filled is allowed and must
                                    // not touch Customer.
                                    store.clearGroup("Booking");
                                    store.addValue("Booking", "AS.ID", "7");
                                },
                                "Customer",
                                "CU.NAME",
                                "Meier",
                                {{"CU.NAME", {"Meier"}}}},
                      StoreCase{"VariablesWalkInByteOrderAndAPrefixFirst",
                                [](VarManager &store) {
                                    // Added out of order on purpose. By UTF-8 bytes B (0x42) comes
                                    // before b (0x62), b before the longer bb, and ä, which starts
                                    // with 0xC3, comes last. The lookup of the empty name adds an
                                    // entry that sorts ahead of them all.
                                    store.addValue("List", "b", "2");
                                    store.addValue("List", "ä", "3");
                                    store.addValue("List", "B", "1");
                                    store.addValue("List", "bb", "4");
                                },
                                "List",
                                "",
                                "",
                                {{"", {}}, {"B", {"1"}}, {"b", {"2"}}, {"bb", {"4"}}, {"ä", {"3"}}}}),
    [](const ::testing::TestParamInfo<StoreCase> &info) { return std::string(info.param.name); });

TEST(VarManagerWalk, AWalkOfAMissingGroupCreatesNothing)
{
    VarManager store;
    EXPECT_TRUE(variablesOf(store, "Missing").isEmpty());
    store.addValue("Other", "X", "1");
    // Walked again now that the store holds another group, so the result does not rest on the
    // store being empty.
    EXPECT_TRUE(variablesOf(store, "Missing").isEmpty());
    // Comes last because a lookup, unlike a walk, adds the variable it asks for.
    EXPECT_EQ(store.getValue("Missing", "X"), "");
}

TEST(VarManagerWalk, TheStoreIsOneForTheProcess)
{
    // Compares addresses, as equal contents would not prove that it is one object.
    EXPECT_EQ(&VarManager::getInstance(), &VarManager::getInstance());
}

} // namespace
