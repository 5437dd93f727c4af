/*
 * Checks that a guard notices when rows it remembered have changed before a save. A test remembers
 * the class row and its detail rows, writes to the database, and asks the guard whether the data
 * is still the same. After its own write an editor has to call refresh, which makes the new state
 * the one compared against. The fixture starts with one class and one detail row, and the second
 * test restores that state before each change.
 */
#include "pricing/SeasonEditorTest.h"

#include "db/SaveGuard.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Two workstations' editors on one price class: each remembers the class row and its detail rows'
// base prices as it loaded them, and the one that saves second finds the first one's write.
class PriceClassSaveGuard : public SeasonEditorTest {
public:
    // These helpers are public because the lambdas in AnotherEditorsWriteIsFound call them through
    // a PriceClassSaveGuard reference. The test class derives from the fixture, and C++ does not
    // let it reach protected members through a reference to the base type.
    QString col(DBTable table, const char *key) { return dictionary.getFieldName(table, QString::fromLatin1(key)); }
    QString table(DBTable table) { return dictionary.getTableName(table); }

    void SetUp() override
    {
        SeasonEditorTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        insertRow(DBTables::PC,
                  {"N:" + col(DBTables::PC, "ID"), col(DBTables::PC, "NAME"), col(DBTables::PC, "DEFAULT_FLAT_PRICE")},
                  {"1", "Sommer", "100"});
        storeDetail(1, 100, "80");
    }
    void storeDetail(int id, int seasonId, const QString &price)
    {
        insertRow(DBTables::PCD,
                  {"N:" + col(DBTables::PCD, "ID"), "N:" + col(DBTables::PCD, "PRICECLASS_IDX"),
                   "N:" + col(DBTables::PCD, "SAISON_IDX"), col(DBTables::PCD, "DEFAULT_PRICE")},
                  {QString::number(id), "1", QString::number(seasonId), price});
    }
    void rememberClass(SaveGuard &guard)
    {
        // The star takes in the whole class row, so a change to any of its columns counts.
        guard.remember(table(DBTables::PC), "*", "WHERE " + col(DBTables::PC, "ID") + " = 1");
        // Only season and base price are remembered for the detail rows. The fixed sort order
        // keeps unchanged rows from looking different when an engine returns them in another
        // order.
        guard.remember(
            table(DBTables::PCD), col(DBTables::PCD, "SAISON_IDX") + "," + col(DBTables::PCD, "DEFAULT_PRICE"),
            "WHERE " + col(DBTables::PCD, "PRICECLASS_IDX") + " = 1 ORDER BY " + col(DBTables::PCD, "SAISON_IDX"));
    }
    // ASSERT_TRUE returns from this helper only, so the calling test runs on after a failed
    // statement, though it is marked as failed.
    void write(const QString &statement) { ASSERT_TRUE(sql->Execute(statement)) << statement.toStdString(); }
};

TEST_P(PriceClassSaveGuard, UnchangedRowsPassAndOwnWritesPassAfterRefresh)
{
    SaveGuard first(*sql);
    rememberClass(first);
    EXPECT_TRUE(first.isUnchanged());
    write("UPDATE " + table(DBTables::PC) + " SET " + col(DBTables::PC, "DEFAULT_FLAT_PRICE") + "='120'");
    // Taking over the new price of 120 must come after the write; the guard would otherwise still
    // compare with 100.
    first.refresh();
    EXPECT_TRUE(first.isUnchanged());
}

TEST_P(PriceClassSaveGuard, AnotherEditorsWriteIsFound)
{
    struct Change {
        const char *what;
        std::function<void(PriceClassSaveGuard &)> apply;
    };
    // Two entries alter a remembered value and two alter the number of detail rows, so the guard
    // has to notice rows that appear or vanish as well.
    const std::vector<Change> changes{
        {"class row",
         [](PriceClassSaveGuard &t) {
             t.write("UPDATE " + t.table(DBTables::PC) + " SET " + t.col(DBTables::PC, "DEFAULT_FLAT_PRICE") + "='90'");
         }},
        {"base price",
         [](PriceClassSaveGuard &t) {
             t.write("UPDATE " + t.table(DBTables::PCD) + " SET " + t.col(DBTables::PCD, "DEFAULT_PRICE") + "='85'");
         }},
        {"new detail row", [](PriceClassSaveGuard &t) { t.storeDetail(2, 101, "60"); }},
        {"deleted detail row", [](PriceClassSaveGuard &t) { t.write("DELETE FROM " + t.table(DBTables::PCD)); }},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.what);
        // Undoes the previous change, such as the extra row with id 2. The delete must come before
        // storeDetail, because detail row 1 already exists in the first round. The guard is
        // created afterwards, so it remembers 100 and 80, which differ from the 90 and 85 written
        // by the updates.
        write("DELETE FROM " + table(DBTables::PCD));
        write("UPDATE " + table(DBTables::PC) + " SET " + col(DBTables::PC, "DEFAULT_FLAT_PRICE") + "='100'");
        storeDetail(1, 100, "80");
        SaveGuard second(*sql);
        rememberClass(second);
        change.apply(*this);
        EXPECT_FALSE(second.isUnchanged());
    }
}

} // namespace

BRELVO_INSTANTIATE_ENGINE_TESTS(PriceClassSaveGuard);
