/*
 * Checks the texts that getOwnerData, getCustomerData and getRentObjectData build from a single
 * database row. A test inserts a row through the fixture, asks globals for the text, lets read
 * parse it with a TMiniDB and compares field names and values, order included. One key list drives
 * both sides: everyColumn turns it into the row to insert, expectedValues into the values that
 * must come back. Columns outside the list are inserted as well, to prove that they stay out of
 * the text.
 */
#include "AppDatabaseTest.h"

#include "db/Minidb.h"

#include <gtest/gtest.h>

namespace {

struct Snapshot {
    QStringList fields;
    QStringList values;
    qsizetype records = 0;
};

Snapshot read(const QString &text)
{
    TMiniDB table;
    table.WriteRawText(text);
    // Record 0 is fetched whatever the count is, so read is meant for texts that hold a record;
    // the test for missing records compares the raw text instead.
    return {table.GetFieldNamesText(), table.GetRecordText(0), table.GetRecordCount()};
}

// The order counts, because the tests compare whole lists. Owners and guests share these 23 names
// and append their own behind them, so an index such as 19 for FAX is the same in both.
const QStringList PersonFields = {"TITLE",
                                  "NAME",
                                  "FIRSTNAME",
                                  "ID",
                                  "COMPANY",
                                  "BIRTHDAY",
                                  "STREET",
                                  "STREET_NUMBER",
                                  "ZIP_CODE",
                                  "CITY",
                                  "STATE",
                                  "COUNTRY",
                                  "PHONE_PRIVATE_PREFIX",
                                  "PHONE_PRIVATE",
                                  "PHONE_BUSINESS_PREFIX",
                                  "PHONE_BUSINESS",
                                  "PHONE_MOBILE_PREFIX",
                                  "PHONE_MOBILE",
                                  "FAX_PREFIX",
                                  "FAX",
                                  "POBOX",
                                  "SALUTATION",
                                  "EMAIL"};

// Every text column gets a value of its own: its key in lower case.
AppDatabaseTest::Columns everyColumn(const QStringList &keys, const QString &id)
{
    AppDatabaseTest::Columns columns;
    // Only the name of ID changes, to the N:ID that the insert uses; the snapshot itself says ID.
    // Each key gives exactly one column, so a key's index in keys is also its index in the result.
    for (const QString &key : keys)
        columns << std::pair(key == "ID" ? QStringLiteral("N:ID") : key, key == "ID" ? id : key.toLower());
    return columns;
}

QStringList expectedValues(const QStringList &keys, const QString &id)
{
    QStringList values;
    for (const QString &key : keys)
        values << (key == "ID" ? id : key.toLower());
    return values;
}

class RecordSnapshots : public AppDatabaseTest {};

TEST_P(RecordSnapshots, AnOwnerIsCopiedFieldByFieldWithNullEmptyAndLeadingZerosKept)
{
    const QStringList fields = PersonFields + QStringList{"ACCOUNT_RECEIVER",  "ACCOUNT_BANK",      "ACCOUNT_NUMBER",
                                                          "ACCOUNT_BANK_CODE", "REGISTRATION_CITY", "TAX_NR"};
    Columns columns = everyColumn(fields, "7");
    // ZIP_CODE has to go before it is added again below, or the insert would name it twice. FAX is
    // not put back, so the row has no value for it. From here on the indexes of columns no longer
    // match those of fields.
    columns.removeIf([](const auto &column) { return column.first == "FAX" || column.first == "ZIP_CODE"; });
    columns << std::pair(QStringLiteral("ZIP_CODE"), QStringLiteral("01067"))
            << std::pair(QStringLiteral("COMMENT"), QStringLiteral("not in the snapshot"));
    insertRow(DBTables::OW, columns);

    const Snapshot owner = read(globals->getOwnerData(7));
    QStringList expected = expectedValues(fields, "7");
    expected[fields.indexOf("ZIP_CODE")] = "01067";
    expected[fields.indexOf("FAX")] = QString(); // NULL
    EXPECT_EQ(owner.fields, fields);
    EXPECT_EQ(owner.values, expected);
    EXPECT_EQ(owner.records, 1);
    // 23 shared names and 6 of the owner's own; pins the list so that index 19 below is still FAX.
    ASSERT_EQ(fields.size(), 29);
    EXPECT_EQ(owner.values[19], QString());
}

TEST_P(RecordSnapshots, AGuestKeepsLineBreaksSemicolonsAndQuotesUnchanged)
{
    const QStringList fields = PersonFields + QStringList{"EMAIL_SECONDARY", "ACCOUNT_RECEIVER", "ACCOUNT_BANK",
                                                          "ACCOUNT_NUMBER", "ACCOUNT_BANK_CODE"};
    Columns columns = everyColumn(fields, "12");
    // Indexing by fields works here because nothing has been removed from columns since
    // everyColumn built it.
    columns[fields.indexOf("STREET")].second = "Zeile 1\r\nZeile 2; O'Brien \"Hof\" \\ Ecke";
    columns << std::pair(QStringLiteral("UNIQUEID"), QStringLiteral("not in the snapshot"));
    insertRow(DBTables::CU, columns);

    const Snapshot guest = read(globals->getCustomerData(12));
    QStringList expected = expectedValues(fields, "12");
    expected[fields.indexOf("STREET")] = "Zeile 1\r\nZeile 2; O'Brien \"Hof\" \\ Ecke";
    EXPECT_EQ(guest.fields, fields);
    EXPECT_EQ(guest.values, expected);
    ASSERT_EQ(fields.size(), 28);
}

TEST_P(RecordSnapshots, ARentalObjectHoldsItsOwnThirteenFieldsOnly)
{
    const QStringList fields = {"NAME", "CATEGORY",   "SIZE",   "PERSONS",       "FLOOR",    "NUMBER", "BEDS",
                                "TYPE", "HOUSE_NAME", "STREET", "STREET_NUMBER", "ZIP_CODE", "CITY"};
    // The list has no ID key, so the empty id is never used. The row's real N:ID and N:OWNER_ID
    // are added by hand and must not show up in the snapshot.
    Columns columns = everyColumn(fields, QString());
    columns << std::pair(QStringLiteral("N:ID"), QStringLiteral("3"))
            << std::pair(QStringLiteral("N:OWNER_ID"), QStringLiteral("7"));
    columns[fields.indexOf("NAME")].second = "Haus 'See'";
    columns[fields.indexOf("SIZE")].second = "065";
    insertRow(DBTables::RO, columns);

    const Snapshot rentObject = read(globals->getRentObjectData(3));
    QStringList expected = expectedValues(fields, QString());
    expected[0] = "Haus 'See'";
    expected[2] = "065";
    EXPECT_EQ(rentObject.fields, fields);
    EXPECT_EQ(rentObject.values, expected);
}

TEST_P(RecordSnapshots, AMissingRecordOrAFailedSelectGivesAnEmptyText)
{
    insertRow(DBTables::CU, {{"N:ID", "1"}, {"NAME", "Gast"}});
    // Qt treats a null and an empty QString as equal, so these checks accept either. Number 1
    // exists as a guest only, which is why the owner lookup for 1 must find nothing.
    EXPECT_EQ(globals->getCustomerData(2), QString());
    EXPECT_EQ(globals->getCustomerData(0), QString());
    EXPECT_EQ(globals->getOwnerData(1), QString());

    // The drop must succeed, since a table without the record would give an empty text too. The
    // last recorded statement then shows that the select was really tried.
    ASSERT_TRUE(mainSql->Execute("DROP TABLE ro"));
    EXPECT_EQ(globals->getRentObjectData(1), QString());
    EXPECT_TRUE(statements.last().startsWith("select: SELECT * FROM"));
}

// TEST_P only defines the test bodies; without an instantiation none of them would run.
BRELVO_INSTANTIATE_ENGINE_TESTS(RecordSnapshots);

} // namespace
