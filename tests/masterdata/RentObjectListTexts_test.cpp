/*
 * Checks the text form in which the lists of a rental object are kept, each in a single database
 * column. Most expected texts are put together by handBuilt, apart from the code under test, so a
 * changed separator, header or column order shows up. The first tests cover storing, loading and
 * the rules for editing rows in memory; the last one writes seven lists to one row and reads them
 * back from the database.
 */
#include "MasterDataFixture.h"

#include "masterdata/RentObjectListTexts.h"

#include <gtest/gtest.h>

namespace {

// A stored list written out by hand: names and values joined by 0x1F, the header closed by 0x1D,
// each record by 0x1E.
QString handBuilt(const QStringList &header, const QList<QStringList> &records)
{
    // Header A, B with one record 1, 2 gives A 0x1F B 0x1D 1 0x1F 2 0x1E. Without records the text
    // ends right after 0x1D, which is the form expected of empty lists.
    QString text = header.join(QChar(0x1F)) + QChar(0x1D);
    for (const QStringList &record : records)
        text += record.join(QChar(0x1F)) + QChar(0x1E);
    return text;
}

// Combines an apostrophe, a non-ASCII letter, a space and a single backslash, characters that
// quoting, encoding or escaping could change on the way.
const QString Awkward = QStringLiteral("O'Brien Straße C:\\Vorlagen");

TEST(RentObjectListTexts, EquipmentKeepsOrderAndFlagsAndMergesOnlyUnknownCatalogueItems)
{
    QList<EquipmentRow> rows{{QStringLiteral("Sauna"), Awkward, true}, {QStringLiteral("TV"), QString(), false}};
    const QString text = storeEquipmentText(rows);
    EXPECT_EQ(text, handBuilt({"NAME", "DESCRIPTION", "ACTIVE"}, {{"Sauna", Awkward, "1"}, {"TV", "", "0"}}));
    const QList<EquipmentRow> loaded = loadEquipmentText(text);
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded[0].description, Awkward);
    EXPECT_TRUE(loaded[0].active);
    EXPECT_FALSE(loaded[1].active);

    // "TV" is already in the list and keeps its inactive flag although the catalogue has it
    // active. "Balkon" is unknown and is appended as the third row.
    mergeEquipmentCatalogue(rows, {{QStringLiteral("TV"), QStringLiteral("neu"), true},
                                   {QStringLiteral("Balkon"), QStringLiteral("Süd"), true}});
    ASSERT_EQ(rows.size(), 3);
    EXPECT_FALSE(rows[1].active);
    EXPECT_EQ(rows[2].name, "Balkon");
}

TEST(RentObjectListTexts, EmptyListsStoreTheirHeaderAlone)
{
    EXPECT_EQ(storeEquipmentText({}), handBuilt({"NAME", "DESCRIPTION", "ACTIVE"}, {}));
    EXPECT_EQ(storeDocumentsText({}), handBuilt({"Name", "Type", "Pfad", "Kopien"}, {}));
    EXPECT_EQ(storeServicesText({}),
              handBuilt({"COUNT", "DESCRIPTION", "CHUNKS", "PRICE", "NET", "MULTIPLICATION"}, {}));
    // The one row given has values but no description, so it is left out and the header remains
    // alone.
    EXPECT_EQ(storeChargesText({{"", "5", "1", "1", "0"}}),
              handBuilt({"DESCRIPTION", "VALUE", "MULTIPLICATION", "TOOWNER", "TOOWNERTAXFREE"}, {}));
    EXPECT_EQ(storePriceClassesText({}), handBuilt({"Name", "Aktiv", "Standard", "ID"}, {}));
    EXPECT_TRUE(loadEquipmentText(QString()).isEmpty());
}

TEST(RentObjectListTexts, DocumentPathsAreStoredWithForwardSlashes)
{
    // The conversion is done by documentPath before the row is built; the store function receives
    // a path that already has forward slashes.
    const QString path = documentPath(QStringLiteral("C:\\Vorlagen\\Miete.sxw"));
    EXPECT_EQ(path, "C:/Vorlagen/Miete.sxw");
    const QString text = storeDocumentsText(
        {{QStringLiteral("Müller's Vertrag"), QStringLiteral("Mietvertrag"), path, QStringLiteral("2")}});
    EXPECT_EQ(text, handBuilt({"Name", "Type", "Pfad", "Kopien"},
                              {{"Müller's Vertrag", "Mietvertrag", "C:/Vorlagen/Miete.sxw", "2"}}));
    EXPECT_EQ(loadDocumentsText(text).first().copies, "2");
}

TEST(RentObjectListTexts, ServicesCountUpUntilAPriceEditMakesASecondRow)
{
    // The catalogue row has no count of its own. The first addition creates the row and the second
    // raises its count to "2" instead of adding another.
    const ServiceRow catalogue{
        QString(), QStringLiteral("Brötchen"), QStringLiteral("Tag"), QStringLiteral("3,50"), QStringLiteral("7"),
        true};
    QList<ServiceRow> rows;
    addDefaultService(rows, catalogue);
    addDefaultService(rows, catalogue);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].count, "2");

    // With "4,00" the row no longer equals the catalogue's "3,50", so the next addition starts a
    // new row at "1" and leaves the edited one at "2".
    rows[0].price = QStringLiteral("4,00");
    addDefaultService(rows, catalogue);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].count, "1");

    rows[1].count = QStringLiteral("zwei"); // stored as typed
    EXPECT_EQ(storeServicesText(rows),
              handBuilt({"COUNT", "DESCRIPTION", "CHUNKS", "PRICE", "NET", "MULTIPLICATION"},
                        {{"2", "Brötchen", "Tag", "4,00", "7", "1"}, {"zwei", "Brötchen", "Tag", "3,50", "7", "1"}}));
    // The count is treated as text in both directions, so a word that is not a number also
    // survives the round trip.
    EXPECT_EQ(loadServicesText(storeServicesText(rows)).at(1).count, "zwei");
}

TEST(RentObjectListTexts, ChargesSkipRowsWithoutDescription)
{
    // Only the description decides: the second row is dropped despite its value, while the third
    // is kept although its value is empty.
    const QList<QStringList> rows{
        {"Hund", "5,00", "1", "0", "1"}, {"", "9", "1", "1", "0"}, {Awkward, "", "0", "1", "0"}};
    const QString text = storeChargesText(rows);
    EXPECT_EQ(text,
              handBuilt({"DESCRIPTION", "VALUE", "MULTIPLICATION", "TOOWNER", "TOOWNERTAXFREE"}, {rows[0], rows[2]}));
    EXPECT_EQ(loadChargesText(text), (QList<QStringList>{rows[0], rows[2]}));
}

// Sorting yields Aktion at index 0, Basis at 1 and Sommer at 2, with ids 9, 5 and 3. The tests
// below address the rows by these positions, so a new or renamed class shifts them. Aktion is the
// only special class.
QList<PriceClassRow> classes()
{
    QList<PriceClassRow> rows{{QStringLiteral("Sommer"), false, QStringLiteral("3")},
                              {QStringLiteral("Aktion"), true, QStringLiteral("9")},
                              {QStringLiteral("Basis"), false, QStringLiteral("5")}};
    sortPriceClassesByName(rows);
    return rows;
}

TEST(RentObjectListTexts, PriceClassesWithoutStandardMakeTheFirstByNameStandard)
{
    QList<PriceClassRow> rows = classes();
    rows[2].checked = true; // Sommer
    rows[1].checked = true; // Basis
    // No row was marked as standard, so Basis, the first checked one by name, is stored with "1"
    // in that column. Aktion sorts before it but is unchecked and does not appear.
    EXPECT_EQ(storePriceClassesText(rows),
              handBuilt({"Name", "Aktiv", "Standard", "ID"}, {{"Basis", "1", "1", "5"}, {"Sommer", "1", "0", "3"}}));
}

TEST(RentObjectListTexts, ASpecialPriceClassCannotBecomeStandard)
{
    QList<PriceClassRow> rows = classes();
    // The refused attempt on Aktion must leave Sommer as the standard. Marking Basis then takes
    // the role from Sommer, which nevertheless stays checked and is therefore still stored, with
    // "0" as its standard flag.
    ASSERT_TRUE(markStandardPriceClass(rows, 2));
    EXPECT_FALSE(markStandardPriceClass(rows, 0)); // Aktion is special
    EXPECT_TRUE(rows[2].standard);
    EXPECT_FALSE(rows[0].standard);
    ASSERT_TRUE(markStandardPriceClass(rows, 1));
    EXPECT_FALSE(rows[2].standard);
    EXPECT_TRUE(rows[2].checked);
    EXPECT_EQ(storePriceClassesText(rows),
              handBuilt({"Name", "Aktiv", "Standard", "ID"}, {{"Basis", "1", "1", "5"}, {"Sommer", "1", "0", "3"}}));
}

TEST(RentObjectListTexts, StoredPriceClassesAreMatchedByIdOrByNameForThreeValueRecords)
{
    QList<PriceClassRow> byId = classes();
    // Id 3 finds Sommer although the stored name is a different one. The second record carries the
    // name Basis but the unknown id 77, so Basis stays unchecked: with an id present, the name is
    // no fallback.
    applyStoredPriceClasses(byId, handBuilt({"Name", "Aktiv", "Standard", "ID"},
                                            {{"alter Name", "1", "1", "3"}, {"Basis", "1", "0", "77"}}));
    EXPECT_TRUE(byId[2].checked && byId[2].standard);
    EXPECT_FALSE(byId[1].checked);

    QList<PriceClassRow> byName = classes();
    // These records end after the standard flag and have no id, so the name has to identify the
    // class.
    applyStoredPriceClasses(byName,
                            handBuilt({"Name", "Aktiv", "Standard"}, {{"Basis", "1", "1"}, {"Sommer", "1", "0"}}));
    EXPECT_TRUE(byName[1].checked && byName[1].standard);
    EXPECT_TRUE(byName[2].checked);
    EXPECT_FALSE(byName[2].standard);
}

// The stored texts travel through every engine byte for byte.
class RentObjectListColumns : public MasterDataTest {};

TEST_P(RentObjectListColumns, TheSevenListsComeBackByteForByte)
{
    // The lists are written with an update, which needs an existing row.
    addRentObject(1, QStringLiteral("Haus"), -1);
    // The keys are dictionary names of columns. Documents and discounts are empty on purpose of
    // the format: a header without records must come back unchanged too.
    const QMap<QString, QString> lists{
        {"ENVIRONMENT", storeEquipmentText({{QStringLiteral("Sauna"), Awkward, true}})},
        {"DOCUMENTS", storeDocumentsText({})},
        {"PICTURES", handBuilt({"NAME", "PICTURE"}, {{"Haus.jpg", "./Bilder//0123456789ABCDEF0123456789ABCDEF.jpg"}})},
        {"SERVICES_DEFAULTS", storeServicesText({{"1", Awkward, "Tag", "3,50", "7", false}})},
        {"ADDCHARGE_DEFAULTS", storeChargesText({{Awkward, "5,00", "1", "0", "1"}})},
        {"DISCOUNT_DEFAULTS", storeChargesText({})},
        {"PRICECLASSES", storePriceClassesText({{QStringLiteral("Basis"), false, QStringLiteral("5"), true, true}})}};
    const DBAdapter &dictionary = DBAdapter::getInstance();
    // QMap returns keys and values in the same key order, so each column lines up with its text in
    // the update.
    QStringList columns;
    for (const QString &key : lists.keys())
        columns << dictionary.getFieldName(DBTables::RO, key);
    const QString where = QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::RO, "ID") + " = 1";
    ASSERT_TRUE(mainSql->Update(dictionary.getTableName(DBTables::RO), columns, lists.values(), where));
    for (const QString &key : lists.keys()) {
        // Comparing with a list of one text also proves that the condition matches exactly one
        // row.
        EXPECT_EQ(
            this->column(dictionary.getTableName(DBTables::RO), dictionary.getFieldName(DBTables::RO, key), where),
            QStringList{lists.value(key)})
            << key.toStdString();
    }
}

BRELVO_INSTANTIATE_ENGINE_TESTS(RentObjectListColumns);

} // namespace
