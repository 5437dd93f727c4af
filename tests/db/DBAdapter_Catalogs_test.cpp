/*
 * Checks what the dictionary tells about columns: the attributes of table columns, of the columns
 * inside list fields and of the fields of manual groups. Each request fills a FieldCatalog, a map
 * from key to named attributes, which the tests search through attribute() or compare as a whole.
 * The parameterised test picks one of the three requests by the case's source, while the others
 * count entries, look at unknown keys and old contents, and derive captions from other captions.
 * They share one constant dictionary and no catalog, so they can run in any order.
 */
#include "db/DBAdapter.h"

#include <QSet>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::IsEmpty;

// The dictionary is built on the first call and then kept for the whole run, so the many
// parameterised cases don't each build one. It is handed out as const, which keeps a test from
// changing it for the next.
const DBAdapter &dictionary()
{
    static const DBAdapter instance;
    return instance;
}

// A missing key or attribute comes back as a marker text instead of raising. A failed comparison
// then shows which of the two was missing, and neither can be mistaken for an attribute that
// exists but is empty.
QString attribute(const FieldCatalog &catalog, const QString &key, const QString &name)
{
    const auto entry = catalog.find(key);
    if (entry == catalog.end())
        return QStringLiteral("<no entry>");
    const auto value = entry->second.find(name);
    return value == entry->second.end() ? QStringLiteral("<no attribute>") : value->second;
}

// One expected attribute. The source decides which other members count: Table leaves catalogKey
// unused, Manual leaves the table unused, and List needs both.
struct AttributeCase {
    enum Source { Table, List, Manual } source;
    DBTable table;
    const char *catalogKey; // list field or manual group
    const char *entry;
    const char *attribute;
    const char *expected;
};

// GoogleTest finds this by the argument's type and uses it to name the failing case; without it
// the struct would be printed as raw bytes. The expected value is left out because the comparison
// prints it anyway.
void PrintTo(const AttributeCase &c, std::ostream *out)
{
    *out << int(c.table) << ' ' << c.catalogKey << ' ' << c.entry << ' ' << c.attribute;
}

// Turns a case into the one dictionary request that answers it. A source added to the enum needs a
// branch here, or its cases would look into an empty catalog and report "<no entry>".
FieldCatalog catalogOf(const AttributeCase &c)
{
    FieldCatalog catalog;
    switch (c.source) {
    case AttributeCase::Table:
        dictionary().getFieldCatalog(c.table, catalog);
        break;
    case AttributeCase::List:
        dictionary().getMiniDBFieldCatalog(c.table, c.catalogKey, catalog);
        break;
    case AttributeCase::Manual:
        dictionary().getManualFieldCatalog(catalog, c.catalogKey);
        break;
    }
    return catalog;
}

class CatalogAttributes : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(CatalogAttributes, EntryCarriesTheAttribute)
{
    const AttributeCase &c = GetParam();
    // The expected texts are UTF-8 literals with umlauts, so they are decoded explicitly before
    // the comparison.
    EXPECT_EQ(attribute(catalogOf(c), c.entry, c.attribute), QString::fromUtf8(c.expected));
}

// Short names for the enumerators, which would otherwise need their struct's name in every row
// below.
constexpr auto Table = AttributeCase::Table;
constexpr auto List = AttributeCase::List;
constexpr auto Manual = AttributeCase::Manual;

// Attributes of list columns carry the prefix MDB, except IDENTIFIER, which holds the list's own
// key: ACTIVE in ENVIRONMENT answers "ENVIRONMENT". As an example, the row for FROM in CURE_CHARGE
// fetches that list's catalog for AS, finds the entry FROM and expects "DATE" as its MDBTYPE. The
// same key may differ between lists: ID is "Kundennummer" in GUEST_DATA and "Eigentümernummer" in
// OWNER_DATA.
INSTANTIATE_TEST_SUITE_P(
    Types, CatalogAttributes,
    ::testing::Values(AttributeCase{Table, DBTables::SV, "", "MULTIPLICATION", "TYPE", "BOOL"},
                      AttributeCase{Table, DBTables::SV, "", "AUTO", "TYPE", "intern"},
                      AttributeCase{Table, DBTables::SV, "", "COSTS", "TYPE", "extern"},
                      AttributeCase{Table, DBTables::SV, "", "ID", "TYPE", "extern"},
                      AttributeCase{Table, DBTables::SV, "", "COSTS", "IDENTIFIER", "COSTS"},
                      AttributeCase{Table, DBTables::SV, "", "COSTS", "NAME", "Kosten"},
                      AttributeCase{Table, DBTables::SV, "", "GROUP", "DESCRIPTION", "Leistungsgruppe"},
                      AttributeCase{Table, DBTables::AS, "", "PRICECLASS_SAISONS", "TYPE", "MINIDB"},
                      AttributeCase{Table, DBTables::AS, "", "ASSIGNMENT_DATE", "TYPE", "DATE"},
                      AttributeCase{List, DBTables::AS, "CURE_CHARGE", "SEASON_DATA", "MDBTYPE", "MMINIDB"},
                      AttributeCase{List, DBTables::AS, "CURE_CHARGE", "FROM", "MDBTYPE", "DATE"},
                      AttributeCase{List, DBTables::AS, "CURE_CHARGE", "ID", "MDBTYPE", "extern"},
                      AttributeCase{List, DBTables::AS, "CURE_CHARGE", "SEASON_DATA.PERSON_PRICE_DISCOUNT",
                                    "MDBDESCRIPTION", "Saisondetails Personen-Vergünstigt"},
                      AttributeCase{List, DBTables::AS, "EXTRA_CHARGES", "MULTIPLICATION", "MDBTYPE", "BOOL"},
                      AttributeCase{List, DBTables::AS, "PAYMENTS", "VOUCHER", "MDBNAME", "Belegnummer"},
                      AttributeCase{List, DBTables::AS, "GUEST_DATA", "ID", "MDBTYPE", "intern"},
                      AttributeCase{List, DBTables::AS, "GUEST_DATA", "ID", "MDBNAME", "Kundennummer"},
                      AttributeCase{List, DBTables::OI, "OWNER_DATA", "ID", "MDBNAME", "Eigentümernummer"},
                      AttributeCase{List, DBTables::AI, "GROSS_TOTAL", "VAT", "MDBDESCRIPTION", "Mwst"},
                      AttributeCase{List, DBTables::RO, "ENVIRONMENT", "ACTIVE", "IDENTIFIER", "ENVIRONMENT"},
                      AttributeCase{Manual, 0, "SRES", "RENTOBJECT", "NAME", "Vermietobjekt"},
                      AttributeCase{Manual, 0, "SRES", "FREEDATE", "NAME", "Freigabedatum"},
                      AttributeCase{Manual, 0, "SOI", "END", "TYPE", "DATE"},
                      AttributeCase{Manual, 0, "SOI", "START", "TYPE", "extern"},
                      AttributeCase{Manual, 0, "DEFAULT", "VAR.DATE", "NAME", "Aktuelles Datum"},
                      AttributeCase{Manual, 0, "DEFAULT", "VAR.DATE", "IDENTIFIER", "VAR.DATE"},
                      AttributeCase{Manual, 0, "SBOOK", "SUM_RENTVAL", "NAME", "Summe Mietwert"},
                      AttributeCase{Manual, 0, "SINV", "DUR_CURE_CHARGE", "NAME", "Durchschnitt Kurabgabe"}));

TEST(MiniDBFieldCatalog, CureChargeHasItsEighteenColumnsAllNamingTheList)
{
    FieldCatalog catalog;
    dictionary().getMiniDBFieldCatalog(DBTables::AS, "CURE_CHARGE", catalog);
    EXPECT_EQ(catalog.size(), 18u);
    for (const auto &[key, attributes] : catalog) {
        // The two identifiers point to different levels: IDENTIFIER to the list that holds the
        // column, MDBIDENTIFIER to the column itself, which is also the key of the entry.
        EXPECT_EQ(attributes.at("IDENTIFIER"), "CURE_CHARGE") << key.toStdString();
        EXPECT_EQ(attributes.at("MDBIDENTIFIER"), key);
        // An exact count, so an attribute added to or dropped from a column is noticed even if no
        // case above asks for it.
        EXPECT_EQ(attributes.size(), 5u);
    }
}

// The booking's catalog is the reference. Comparing whole catalogs covers keys and attributes
// alike, so changing a caption in one of the three tables alone fails here.
TEST(MiniDBFieldCatalog, SnapshotsAreAlikeInBookingsInvoicesAndOwnerStatements)
{
    for (const char *list : {"GUEST_DATA", "OWNER_DATA"}) {
        FieldCatalog booking;
        dictionary().getMiniDBFieldCatalog(DBTables::AS, list, booking);
        EXPECT_EQ(booking.size(), QString(list) == "GUEST_DATA" ? 28u : 29u) << list;
        for (DBTable table : {DBTables::AI, DBTables::OI}) {
            FieldCatalog other;
            dictionary().getMiniDBFieldCatalog(table, list, other);
            EXPECT_EQ(other, booking) << list << ' ' << int(table);
        }
    }
}

// An unknown key is no error: both the catalog and the field request answer with nothing.
TEST(MiniDBFieldCatalog, KeysWithoutDefinitionsGiveEmptyCatalogs)
{
    struct Case {
        DBTable table;
        const char *list;
    };
    // List keys must match in case, so "cure_charge" finds nothing although "CURE_CHARGE" has 18
    // columns. ASR defines none of the tried lists even though AS has them, and 25 is one past the
    // last table number.
    for (const Case &c : {Case{DBTables::AS, "cure_charge"}, Case{DBTables::ASR, "GUEST_DATA"},
                          Case{DBTables::ASR, "PRICECLASS_SAISONS"}, Case{DBTables::AS, "UNKNOWN"},
                          Case{DBTables::CU, "GUEST_DATA"}, Case{25, "GUEST_DATA"}}) {
        // A new catalog per round, so that a round can't inherit entries from the one before it.
        FieldCatalog catalog;
        dictionary().getMiniDBFieldCatalog(c.table, c.list, catalog);
        EXPECT_THAT(catalog, IsEmpty()) << int(c.table) << ' ' << c.list;
        EXPECT_THAT(dictionary().getMiniDBFields(c.table, c.list), IsEmpty());
    }
}

// Callers may reuse a catalog: whatever it held is gone after a request, even one that finds
// nothing.
TEST(FieldCatalogs, EveryCatalogIsEmptiedBeforeItIsFilled)
{
    const FieldCatalog stale = {{"STALE", {{"IDENTIFIER", "STALE"}}}};
    FieldCatalog catalog = stale;
    dictionary().getFieldCatalog(DBTables::SG, catalog);
    // SG has two columns; had the old entry survived, the size would be 3.
    EXPECT_EQ(catalog.size(), 2u);
    EXPECT_EQ(catalog.count("STALE"), 0u);

    catalog = stale;
    dictionary().getManualFieldCatalog(catalog, "SRES");
    EXPECT_EQ(catalog.size(), 7u);
    EXPECT_EQ(catalog.count("STALE"), 0u);

    catalog = stale;
    dictionary().getMiniDBFieldCatalog(DBTables::AS, "PERSONS", catalog);
    EXPECT_EQ(catalog.size(), 2u);

    // Clearing must not depend on a group being found. "sres" differs from the existing "SRES"
    // only in case and still counts as unknown.
    for (const char *group : {"UNKNOWN", "sres", ""}) {
        catalog = stale;
        dictionary().getManualFieldCatalog(catalog, group);
        EXPECT_THAT(catalog, IsEmpty()) << group;
    }
    catalog = stale;
    dictionary().getMiniDBFieldCatalog(DBTables::AS, "UNKNOWN", catalog);
    EXPECT_THAT(catalog, IsEmpty());
    catalog = stale;
    dictionary().getFieldCatalog(25, catalog);
    EXPECT_THAT(catalog, IsEmpty());
}

// The number of columns expected for one list of one table.
struct ListSize {
    DBTable table;
    const char *list;
    size_t columns;
};

TEST(MiniDBFieldDefinitions, EveryListHasItsColumnsEachWithACaption)
{
    const std::vector<MiniDBField> definitions = miniDBFieldDefinitions();
    // The sizes listed below add up to 184. The guest and owner lists left out there are those
    // measured in the snapshot test, 28 + 29 twice, or 114 columns, which gives 298. A column
    // added to a list therefore changes this total as well as the list's own size.
    EXPECT_EQ(definitions.size(), 298u);
    for (const MiniDBField &field : definitions) {
        EXPECT_FALSE(field.caption.isEmpty()) << field.listField.toStdString() << '.' << field.key.toStdString();
        EXPECT_FALSE(field.description.isEmpty()) << field.listField.toStdString() << '.' << field.key.toStdString();
    }
    for (const ListSize &c :
         {ListSize{DBTables::AS, "PRICECLASS_SAISONS", 16}, ListSize{DBTables::AS, "PERSONS", 2},
          ListSize{DBTables::AS, "EXTRA_CHARGES", 8}, ListSize{DBTables::AS, "EXTRA_DISCOUNTS", 8},
          ListSize{DBTables::AS, "OWNER_EXPENSES", 4}, ListSize{DBTables::AS, "OW_EXTRA_CHARGES", 8},
          ListSize{DBTables::AS, "OW_EXTRA_CHARGES_ADD", 4}, ListSize{DBTables::AS, "OW_EXTRA_DISCOUNTS", 8},
          ListSize{DBTables::AS, "OW_EXTRA_DISCOUNTS_ADD", 4}, ListSize{DBTables::AS, "PAYMENTS", 4},
          ListSize{DBTables::AS, "SERVICES", 15}, ListSize{DBTables::AS, "SERVICES_TOTAL", 4},
          ListSize{DBTables::AS, "GROSS_TOTAL", 4}, ListSize{DBTables::AI, "GROSS_TOTAL", 4},
          ListSize{DBTables::AS, "CURE_CHARGE", 18}, ListSize{DBTables::AS, "RENTOBJECT_DATA", 13},
          ListSize{DBTables::AI, "GUEST_DATA", 28}, ListSize{DBTables::OI, "OWNER_DATA", 29},
          ListSize{DBTables::RO, "ENVIRONMENT", 3}}) {
        EXPECT_EQ(dictionary().getMiniDBFields(c.table, c.list).size(), c.columns) << int(c.table) << ' ' << c.list;
    }
}

// Counts the same fields twice, once as raw definitions and once through the catalogs. The totals
// differ by four, 265 against 261, because a catalog can hold a key only once per group; both have
// to be adjusted when fields are added.
TEST(ManualFieldDefinitions, NineteenGroupsHold261FieldsEachWithACaption)
{
    const std::vector<ManualField> definitions = manualFieldDefinitions();
    EXPECT_EQ(definitions.size(), 265u);
    QStringList groups;
    for (const ManualField &field : definitions) {
        EXPECT_FALSE(field.caption.isEmpty()) << field.group.toStdString() << '.' << field.key.toStdString();
        // Keeps each group once, so that its catalog is added only once to the sum below.
        if (!groups.contains(field.group))
            groups << field.group;
    }
    EXPECT_EQ(groups.size(), 19);

    size_t fields = 0;
    for (const QString &group : groups) {
        FieldCatalog catalog;
        dictionary().getManualFieldCatalog(catalog, group);
        fields += catalog.size();
    }
    EXPECT_EQ(fields, 261u);
}

// A total or average without a caption of its own is named after the column it sums up.
TEST(ManualFieldDefinitions, TotalsAndAveragesAreNamedAfterTheirColumn)
{
    // Totals and averages whose caption doesn't follow the rule. The group is part of the name
    // because the same key may occur in several groups, as SUM_PERSONS does in SBOOK and SINV.
    const QSet<QString> ownCaptions = {"SBOOK.SUM_PERSONS",         "SBOOK.DUR_PERSONS",
                                       "SBOOK.SUM_AMOUNT",          "SBOOK.SUM_AMOUNT_NET",
                                       "SBOOK.SUM_AMOUNT_VAT",      "SBOOK.DUR_AMOUNT",
                                       "SBOOK.DUR_AMOUNT_NET",      "SBOOK.DUR_AMOUNT_VAT",
                                       "SINV.SUM_PAYMENTS",         "SINV.DUR_PAYMENTS",
                                       "SINV.SUM_PERSONS",          "SINV.DUR_PERSONS",
                                       "SINV.SUM_AMOUNT",           "SINV.DUR_AMOUNT",
                                       "SPAY.SUM_PAYMENTS",         "SPAY.SUM_AMOUNT",
                                       "SPAY.SUM_REM_AMOUNT",       "SPAY.DUR_PAYMENTS",
                                       "SPAY.DUR_AMOUNT",           "SPAY.DUR_REM_AMOUNT",
                                       "SOI.DUR_EXTRA_CHARGES_VAL", "SOI.DUR_EXTRA_DISCOUNTS_VAL"};
    int checked = 0;
    for (const char *group : {"SBOOK", "SINV", "SPAY", "SOI"}) {
        FieldCatalog catalog;
        dictionary().getManualFieldCatalog(catalog, group);
        for (const auto &[key, attributes] : catalog) {
            // Both prefixes are four characters long, so left(4) gives the kind and mid(4) the
            // column: SUM_RENTVAL splits into "SUM_" and "RENTVAL", and "Summe Mietwert" is
            // expected from the column's caption "Mietwert".
            const QString prefix = key.left(4);
            if ((prefix != "SUM_" && prefix != "DUR_") || ownCaptions.contains(QString::fromLatin1(group) + u'.' + key))
                continue;
            // The summed column has to be in the same group. If it isn't, the marker "<no entry>"
            // ends up in the expected caption and the comparison fails.
            const QString summed = attribute(catalog, key.mid(4), "NAME");
            const QString word = prefix == "SUM_" ? "Summe " : "Durchschnitt ";
            EXPECT_EQ(attributes.at("NAME"), word + summed) << group << '.' << key.toStdString();
            ++checked;
        }
    }
    // Without this count the loop would also pass if it checked nothing. A new total or average
    // that follows the rule, or a name taken out of ownCaptions, raises the number.
    EXPECT_EQ(checked, 42);
}

} // namespace
