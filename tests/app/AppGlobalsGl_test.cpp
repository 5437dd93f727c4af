/*
 * Tests the shared settings of the services object against a database: plain and cached access by
 * key, the joint load of the invoice settings, and the filtering and merging of person and charge
 * tables. The fixture's object runs on its own clone of the main connection, and only that clone
 * records statements. Short-lived second objects play other workstations, so their writes bypass
 * both the record and the caches under test. Taking the statement kinds also empties the record,
 * which is why tests do so just before the steps they count.
 */
#include "AppDatabaseTest.h"
#include "support/MiniTables.h"

#include "db/Minidb.h"

#include <gtest/gtest.h>

namespace {

// Wraps raw table text for the setters that take a table instead of a string.
TMiniDB miniDb(const QString &text)
{
    TMiniDB table;
    table.WriteRawText(text);
    return table;
}

class SharedSettings : public AppDatabaseTest {
protected:
    // The stored rows of a key, read through the main connection as another workstation would.
    QStringList storedValues(const QString &key)
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        const QString valueColumn = dictionary.getFieldName(DBTables::GL, "VALUE");
        // The key is escaped because the condition is put together as text; a key with a quote in
        // it would otherwise end the literal early.
        mainSql->Select("gl", valueColumn,
                        "WHERE " + dictionary.getFieldName(DBTables::GL, "KEY") + "='" + mainSql->addSlashes(key) +
                            "'");
        QStringList values;
        KxDataSet &rows = mainSql->getDataSet();
        // No row gives an empty list, while a row with an empty value gives a list holding one
        // empty string. Tests rely on this difference.
        if (!mainSql->isDataAvailable())
            return values;
        for (rows.first(); !rows.eof(); rows.next())
            values << rows.fieldByName(valueColumn).asString();
        return values;
    }

    // Another workstation changes a key behind this object's back.
    void storeElsewhere(const QString &key, const QString &value)
    {
        // This object clones the main connection for itself and is gone when the helper returns,
        // so nothing it caches can reach the object under test.
        TAppGlobals other;
        other.initSQL(*mainSql);
        other.setGlobalValue(key, value);
    }
};

TEST_P(SharedSettings, AMissingKeyIsInsertedAndAnExistingOneUpdatedInEveryRow)
{
    globals->setGlobalValue("CALCALL1090_DONE", "1");
    // The setter first looks for the key and then chooses between insert and update, hence two
    // statements for each write.
    EXPECT_EQ(takeStatementKinds(), QStringList({"select", "insert"}));
    EXPECT_EQ(storedValues("CALCALL1090_DONE"), QStringList{"1"});

    insertRow(DBTables::GL, {{"KEY", "CALCALL1090_DONE"}, {"VALUE", "x"}}); // a second row of the same key
    globals->setGlobalValue("CALCALL1090_DONE", "2");
    EXPECT_EQ(takeStatementKinds(), QStringList({"select", "update"}));
    // The update goes by key and not by row, so both the "1" and the "x" become "2".
    EXPECT_EQ(storedValues("CALCALL1090_DONE"), QStringList({"2", "2"}));
    EXPECT_EQ(globals->getGlobalValue("CALCALL1090_DONE"), "2");
}

TEST_P(SharedSettings, KeysAndValuesReachTheDatabaseUnchanged)
{
    const QString key = R"(O'Neil; "x" \ 'y')";
    const QString value = "it's \\ \"quoted\"; -- ' OR '1'='1\x1F\x1E";
    globals->setGlobalValue(key, value);
    // The second write must find the row of the first under the same awkward key. If escaping
    // differed between lookup and insert, a second row would appear below.
    globals->setGlobalValue(key, value + "!");
    EXPECT_EQ(storedValues(key), QStringList{value + "!"});
    EXPECT_EQ(globals->getGlobalValue(key), value + "!");
    // "O" is the part of the key before its first quote; finding nothing there shows that the key
    // was not cut short.
    EXPECT_EQ(globals->getGlobalValue("O"), QString());
}

TEST_P(SharedSettings, VersionAndPendingUpdateAreReadAfreshOnEveryCall)
{
    EXPECT_EQ(globals->getDBVersion(), QString());
    globals->setDBVersion("1.0.8");
    globals->setNeedUpdate("OWNER_EXPENSES_1.0.5");
    // Replaces the version after this object has set it, so a getter answering from memory would
    // still return "1.0.8".
    storeElsewhere("APPE_DBVERSION", "1.0.9.0");
    takeStatementKinds();
    EXPECT_EQ(globals->getDBVersion(), "1.0.9.0");
    EXPECT_EQ(globals->getNeedUpdate(), "OWNER_EXPENSES_1.0.5");
    EXPECT_EQ(takeStatementKinds(), QStringList({"select", "select"}));
}

TEST_P(SharedSettings, ACachedKeyIsReadAgainOnlyWhileItIsEmpty)
{
    EXPECT_EQ(globals->getTravelerGroup(), QString());
    EXPECT_EQ(globals->getTravelerGroup(), QString());
    // An empty result does not count as cached, so the second call asks the database again.
    EXPECT_EQ(takeStatementKinds(), QStringList({"select", "select"}));

    const QString types =
        miniTable({"Description", "IgnoreInCureCharge", "IgnoreInPriceClass"}, {{"Erwachsener", "0", "0"}});
    globals->setTravelerGroup(miniDb(types));
    EXPECT_EQ(takeStatementKinds(), QStringList({"select", "insert"}));
    EXPECT_EQ(globals->getTravelerGroup(), types);
    // The setter has filled the cache with a non-empty value, so this getter needed no statement.
    EXPECT_EQ(takeStatementKinds(), QStringList());

    // Another workstation's change stays unseen by the cached getter, not by the plain one.
    storeElsewhere("TRAVELER_GROUP", "changed");
    EXPECT_EQ(globals->getTravelerGroup(), types);
    EXPECT_EQ(globals->getGlobalValue("TRAVELER_GROUP"), "changed");
}

TEST_P(SharedSettings, AStoredValueIsCachedOnItsFirstRead)
{
    storeElsewhere("ADDCHARGE_DEFAULTS", "charges");
    storeElsewhere("DISCOUNT_DEFAULTS", "discounts");
    takeStatementKinds();
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ(globals->getAddChargeDefaults(), "charges");
        EXPECT_EQ(globals->getDiscountDefaults(), "discounts");
    }
    // Four getter calls cause two selects: the first round reads each key once, the second is
    // answered from memory.
    EXPECT_EQ(takeStatementKinds(), QStringList({"select", "select"}));
}

TEST_P(SharedSettings, AnEmptyStoredValueIsStoredAndReadAgainEachTime)
{
    globals->setDefaultTravelerType("Kind");
    globals->setDefaultTravelerType("");
    // The row remains and holds an empty value; setting an empty string does not delete the key.
    EXPECT_EQ(storedValues("DEFAULT_TRAVELER_TYPE"), QStringList{""});
    takeStatementKinds();
    EXPECT_EQ(globals->getDefaultTravelerType(), QString());
    EXPECT_EQ(globals->getDefaultTravelerType(), QString());
    EXPECT_EQ(takeStatementKinds(), QStringList({"select", "select"}));
}

TEST_P(SharedSettings, ASetterKeepsItsValueEvenWhenTheStatementFails)
{
    TAppGlobals unconnected; // no connection was ever cloned
    const QString discounts = miniTable({"DESCRIPTION", "VALUE", "MULTIPLICATION", "TOOWNER", "TOOWNERTAXFREE"},
                                        {{"Stamm", "5", "0", "0", "0"}});
    unconnected.setDiscountDefaults(miniDb(discounts));
    // The cached getter returns what the setter kept in memory, while getGlobalValue below has to
    // ask a database and comes back empty.
    EXPECT_EQ(unconnected.getDiscountDefaults(), discounts);
    EXPECT_EQ(unconnected.getGlobalValue("DISCOUNT_DEFAULTS"), QString());
    EXPECT_EQ(unconnected.getOwnerData(1), QString());
}

TEST_P(SharedSettings, TheFirstConnectionClonedStays)
{
    KxSQL &own = globals->connection();
    KxSQL other;
    globals->initSQL(other);
    // Compares addresses: a later initSQL with another connection leaves the existing clone in
    // place, so references to it stay valid.
    EXPECT_EQ(&globals->connection(), &own);
    EXPECT_EQ(&TAppGlobals::getInstance(), &TAppGlobals::getInstance());
}

// Only the main connection the services were cloned from releases them; they then read nothing
// until a main connection is given again, and keep nothing read before.
TEST_P(SharedSettings, TheMainConnectionClonedFromReleasesTheServices)
{
    storeElsewhere("TRAVELER_GROUP", "Erwachsene");
    // Fills the cache before the release. Without this read, the empty result after it would not
    // show that cached values are dropped.
    EXPECT_EQ(globals->getTravelerGroup(), "Erwachsene");
    KxSQL &own = globals->connection();
    KxSQL other;
    // A connection the services were not cloned from releases nothing.
    globals->releaseSQL(other);
    EXPECT_EQ(&globals->connection(), &own);

    globals->releaseSQL(*mainSql);
    EXPECT_EQ(globals->getTravelerGroup(), QString());
    // Writing still works here because the helper clones the main connection itself and does not
    // use the released object.
    storeElsewhere("TRAVELER_GROUP", "Kinder");
    globals->initSQL(*mainSql);
    EXPECT_EQ(globals->getTravelerGroup(), "Kinder");
}

TEST_P(SharedSettings, TheVatHistoryLoadsFromItsKeyAndSurvivesAMissingRow)
{
    globals->loadInvoiceSettings();
    // No row has been stored and nothing loaded before, so there is no rate to return.
    EXPECT_EQ(globals->getGlobalTax(1167609600), QString());

    // The stored table has columns but no rows, yet the load yields rates of 16 and 19; they do
    // not come from the row. The change takes effect exactly at 1167609600: one less still gives
    // 16. A value before the first entry, such as 725846399, gives an empty rate.
    storeElsewhere("GLOBALTAX", miniTable({"DATE", "VALUE"}, {}));
    globals->loadInvoiceSettings();
    EXPECT_EQ(globals->getGlobalTax(946684800), "16");
    EXPECT_EQ(globals->getGlobalTax(1167609599), "16");
    EXPECT_EQ(globals->getGlobalTax(1167609600), "19");
    EXPECT_EQ(globals->getGlobalTax(725846399), QString());

    ASSERT_TRUE(
        mainSql->Delete("gl", "WHERE " + DBAdapter::getInstance().getFieldName(DBTables::GL, "KEY") + "='GLOBALTAX'"));
    // With the row gone, the load leaves the history from the previous load in place.
    globals->loadInvoiceSettings();
    EXPECT_EQ(globals->getGlobalTax(1167609600), "19");

    // A row that exists but is empty is treated differently from a missing one: it clears the
    // history.
    storeElsewhere("GLOBALTAX", "");
    globals->loadInvoiceSettings();
    EXPECT_EQ(globals->getGlobalTax(1167609600), QString());
}

TEST_P(SharedSettings, FirstPaymentDefaultsAreWhatTheirKeysHeldAtTheLastLoad)
{
    storeElsewhere("GLOBALFIRSTPAYMENTTYPE", "1");
    storeElsewhere("GLOBALFIRSTPAYMENTVAL", "30,5");
    storeElsewhere("GLOBALFIRSTPAYMENTUNTIL", "14");
    storeElsewhere("GLOBALFIRSTPAYMENTOPTION", "0");
    globals->loadInvoiceSettings();
    // Changed after the load and not loaded again, so the getter must still answer "1".
    storeElsewhere("GLOBALFIRSTPAYMENTTYPE", "2");
    EXPECT_EQ(globals->getFirstPaymentType(), "1");
    EXPECT_EQ(globals->getFirstPaymentVal(), "30,5");
    EXPECT_EQ(globals->getFirstPaymentUntil(), "14");
    // No row was stored for this value, which reads as empty rather than failing the load.
    EXPECT_EQ(globals->getFirstPaymentTill(), QString());
    EXPECT_EQ(globals->getFirstPaymentOption(), "0");
}

// The start and the invoice settings load the VAT history and the first-payment defaults together,
// in one read: a missing key reads empty, and a VAT row gone since keeps the history loaded before.
TEST_P(SharedSettings, TheInvoiceSettingsLoadInOneRead)
{
    storeElsewhere("GLOBALTAX", miniTable({"DATE", "VALUE"}, {}));
    storeElsewhere("GLOBALFIRSTPAYMENTTYPE", "1");
    storeElsewhere("GLOBALFIRSTPAYMENTVAL", "30,5");
    storeElsewhere("GLOBALFIRSTPAYMENTUNTIL", "");
    storeElsewhere("GLOBALFIRSTPAYMENTOPTION", "0");
    // The order of the passes matters: the first loads the history that the second must keep once
    // the row is deleted. Both use the same services object.
    for (const bool vatRowGone : {false, true}) {
        SCOPED_TRACE(vatRowGone ? "the VAT row gone" : "every row there but one");
        if (vatRowGone) {
            ASSERT_TRUE(mainSql->Delete("gl", "WHERE " + DBAdapter::getInstance().getFieldName(DBTables::GL, "KEY") +
                                                  "='GLOBALTAX'"));
            storeElsewhere("GLOBALFIRSTPAYMENTTYPE", "2");
        }
        takeStatementKinds();

        globals->loadInvoiceSettings();

        // One select covers the VAT history and all first-payment keys together.
        EXPECT_EQ(takeStatementKinds(), QStringList{"select"});
        EXPECT_EQ(globals->getGlobalTax(725846399), QString());
        EXPECT_EQ(globals->getGlobalTax(946684800), "16");
        EXPECT_EQ(globals->getGlobalTax(1167609600), "19");
        // The new type in the second pass proves that the load really ran, so the unchanged rates
        // are not just the result of a skipped load.
        EXPECT_EQ(globals->getFirstPaymentType(), vatRowGone ? "2" : "1");
        EXPECT_EQ(globals->getFirstPaymentVal(), "30,5");
        EXPECT_EQ(globals->getFirstPaymentUntil(), QString());
        EXPECT_EQ(globals->getFirstPaymentTill(), QString());
        EXPECT_EQ(globals->getFirstPaymentOption(), "0");
    }
}

TEST_P(SharedSettings, PersonsAndChargesAreFilteredAndMergedWithTheStoredTypesAndDefaults)
{
    // The two flags work independently: "Kind" is left out of the cure charge only, "Baby" out of
    // both. The cure charge therefore keeps only "Erwachsener", and the price class keeps
    // "Erwachsener" and "Kind".
    storeElsewhere("TRAVELER_GROUP", miniTable({"Description", "IgnoreInCureCharge", "IgnoreInPriceClass"},
                                               {{"Erwachsener", "0", "0"}, {"Kind", "1", "0"}, {"Baby", "1", "1"}}));
    const QString persons = miniTable({"NAME", "VALUE"}, {{"Erwachsener", "2"}, {"Kind", "1"}, {"Baby", "1"}});
    EXPECT_EQ(globals->getPersonsForCureCharge(persons), miniTable({"NAME", "VALUE"}, {{"Erwachsener", "2"}}));
    EXPECT_EQ(globals->getPersonsForPriceClass(persons),
              miniTable({"NAME", "VALUE"}, {{"Erwachsener", "2"}, {"Kind", "1"}}));

    const QStringList chargeFields = {"DESCRIPTION", "VALUE", "MULTIPLICATION", "TOOWNER", "TOOWNERTAXFREE"};
    storeElsewhere("ADDCHARGE_DEFAULTS", miniTable(chargeFields, {{"Hund", "5", "1", "0", "0"}}));
    const QString ownCharges = miniTable(chargeFields, {{"Bettwäsche", "8", "0", "1", "0"}});
    // The stored defaults are appended behind the object's own charges, whose order and values
    // stay as they were.
    EXPECT_EQ(globals->getAddChargesWithDefaults(ownCharges),
              miniTable(chargeFields, {{"Bettwäsche", "8", "0", "1", "0"}, {"Hund", "5", "1", "0", "0"}}));
    EXPECT_EQ(globals->getDiscountsWithDefaults(ownCharges), ownCharges); // no discount defaults stored
    // With 3 as the second argument nothing is added, although charge defaults are stored.
    EXPECT_EQ(globals->mergeWithDefaults(ownCharges, 3), ownCharges);

    const PersonTypes::NameValueRows shown = {{"kind", "2"}, {"Senior", "1"}};
    // The rows follow the stored types in alphabetical order, not the order shown. "kind" matches
    // "Kind" regardless of case and passes on its "2" under the stored spelling, "Senior" is
    // dropped as it is no stored type, and types without a match get an empty value.
    const PersonTypes::NameValueRows filled = {{"Baby", ""}, {"Erwachsener", ""}, {"Kind", "2"}};
    EXPECT_EQ(globals->fillPersonTypeEditor(shown), filled);
}

// A TEST_P body runs only for the parameters an instantiation supplies, so without this line none
// of the tests above would run.
BRELVO_INSTANTIATE_ENGINE_TESTS(SharedSettings);

} // namespace
