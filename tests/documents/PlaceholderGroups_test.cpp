/*
 * Checks the groups of placeholders offered for document templates, which map a display name
 * within a group to a variable name. The fixture builds the groups from the real data dictionary
 * before each test, and the tests take most expected names from that same dictionary's catalogues,
 * so they follow its wording. The last test needs no groups: it checks how a variable name is
 * shortened for display.
 */
#include "documents/PlaceholderGroups.h"

#include "db/DBAdapter.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

class Placeholders : public ::testing::Test {
protected:
    void SetUp() override { groups.buildFieldGroups(); }

    // Display name -> variable name of one group, in the group's order.
    QList<std::pair<QString, QString>> entries(const QString &group) const
    {
        // A list of pairs keeps the order in which the group gives its names; a map would sort
        // them and hide a wrong order.
        QList<std::pair<QString, QString>> found;
        for (const QString &display : groups.displayNames(group))
            found.append({display, groups.variableName(group, display)});
        return found;
    }

    // Must stay declared before groups: members are initialised in the order of declaration, and
    // groups takes this reference.
    const DBAdapter &dictionary = DBAdapter::getInstance();
    PlaceholderGroups groups{dictionary};
};

TEST_F(Placeholders, TwentyTwoGroupsInTheOrderOfTheirFirstStep)
{
    EXPECT_EQ(groups.groups(), (QStringList{"Gast",
                                            "Vermietobjekt",
                                            "Eigentümer",
                                            "Belegung",
                                            "Zahlungen",
                                            "Rechnung",
                                            "Eigentümerrechnung",
                                            "Allgemein",
                                            "Suche Allgemein",
                                            "Suche->freigeg. Reservierungen",
                                            "Suche->Freie Objekte",
                                            "Suche->An-/Abreise",
                                            "Suche->Buchungsliste",
                                            "Suche->Rechnungsliste",
                                            "Suche->Zahlungsliste",
                                            "Suche->Freie Zeiträume",
                                            "Suche->Personen pro Tag",
                                            "Suche->Beherbergungsstatistik",
                                            "Suche->Gastaufenthalte",
                                            "Suche->Leistungsliste",
                                            "Suche->Appauslastung",
                                            "Suche->ungedruckte Rechnungen"}));
    // Building again starts afresh.
    groups.buildFieldGroups();
    // The second build has to replace the first, so the count stays at 22 and does not grow.
    EXPECT_EQ(groups.groups().size(), 22);
}

TEST_F(Placeholders, BookingGroupHoldsColumnsFellowTravellersAndManualFieldsInByteOrder)
{
    const auto booking = entries("Belegung");
    QStringList displays;
    for (const auto &[display, variable] : booking)
        displays << display;
    // Sorting a copy must change nothing if the group already keeps this order.
    QStringList sorted = displays;
    std::sort(sorted.begin(), sorted.end(), ByteOrderLess());
    EXPECT_EQ(displays, sorted);

    FieldCatalog bookingColumns;
    dictionary.getFieldCatalog(DBTables::AS, bookingColumns);
    const auto &start = bookingColumns.at("START_DATE");
    EXPECT_EQ(groups.variableName("Belegung", start.at("NAME")), "AS.START_DATE");

    FieldCatalog guestColumns;
    dictionary.getFieldCatalog(DBTables::CU, guestColumns);
    // Fellow travellers reuse the guest table's columns: the display name gets "Mitreisende." in
    // front, and the variable runs under AS.PASSENGERS instead of CU.
    EXPECT_EQ(groups.variableName("Belegung", "Mitreisende." + guestColumns.at("NAME").at("NAME")),
              "AS.PASSENGERS.NAME");

    // A display name two steps give keeps the later step's variable: the manual fields come last.
    FieldCatalog manual;
    dictionary.getManualFieldCatalog(manual, "AS");
    // Keyed by display name, so if two manual fields share one, the later overwrites the earlier
    // here as well, which is the rule the groups are held to.
    std::map<QString, QString> expected;
    for (const auto &[identifier, field] : manual)
        expected[field.at("NAME")] = "AS." + identifier;
    // An empty catalogue would let the loop below pass without checking anything.
    ASSERT_FALSE(expected.empty());
    for (const auto &[display, variable] : expected)
        EXPECT_EQ(groups.variableName("Belegung", display), variable) << display.toStdString();
    EXPECT_EQ(groups.variableName("Belegung", "Tage"), "AS.CALC.DAYS");
}

TEST_F(Placeholders, AListColumnIsOfferedOnlyThroughItsSubFields)
{
    QStringList guestData;
    for (const auto &[display, variable] : entries("Belegung")) {
        // The column itself must not be offered, just names below it such as
        // AS.GUEST_DATA.FIRSTNAME. The prefix test that follows gathers these.
        EXPECT_NE(variable, "AS.GUEST_DATA");
        if (variable.startsWith("AS.GUEST_DATA"))
            guestData << display + " -> " + variable;
    }
    FieldCatalog subFields;
    dictionary.getMiniDBFieldCatalog(DBTables::AS, "GUEST_DATA", subFields);
    // Equal counts mean that no sub-field is lost, for instance by sharing its display name with
    // another entry of the group.
    EXPECT_EQ(guestData.size(), static_cast<qsizetype>(subFields.size()));
    EXPECT_TRUE(guestData.contains("Gastdaten.Vorname -> AS.GUEST_DATA.FIRSTNAME"))
        << guestData.join("\n").toStdString();
    EXPECT_EQ(groups.variableName("Belegung", "Gastdaten"), "");
}

TEST_F(Placeholders, ManualGroupsNameTheirPrefixAndUnknownNamesGiveNothing)
{
    FieldCatalog manual;
    dictionary.getManualFieldCatalog(manual, "SFOBJ");
    for (const auto &[identifier, field] : manual)
        EXPECT_EQ(groups.variableName("Suche->Freie Objekte", field.at("NAME")), "SFOBJ." + identifier);
    // A lookup that finds nothing gives an empty text, whether the field or the whole group is
    // unknown.
    EXPECT_EQ(groups.variableName("Suche->Freie Objekte", "kein Feld"), "");
    EXPECT_EQ(groups.variableName("keine Gruppe", "Tage"), "");
    EXPECT_TRUE(groups.displayNames("keine Gruppe").isEmpty());
}

TEST(PlaceholderContent, ShowsShortNamesWholeAndTheEndOfLongerOnes)
{
    // Ten characters, as in "CU.COUNTRY", still show whole. Of the longer names here the last ten
    // remain behind three dots: "AS.CALC.DAYS" has twelve, loses "AS" and keeps ".CALC.DAYS",
    // which is why four dots stand in a row.
    const struct {
        const char *name;
        const char *shown;
    } cases[] = {
        {"SJD.ID", "SJD.ID"},
        {"CU.COUNTRY", "CU.COUNTRY"},
        {"SFOBJ.PERSON_COUNT", "...RSON_COUNT"},
        {"AS.CALC.DAYS", "....CALC.DAYS"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlaceholderGroups::content(c.name), c.shown) << c.name;
}

} // namespace
