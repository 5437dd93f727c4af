/*
 * Checks how the dictionary finds tables by number and columns by key, and what it answers when
 * there is no such table or column. The tests go from number to key, physical name and column map,
 * from a column key to its name, type and flags, and back from a physical name to the key. Others
 * walk the column maps to compare their order and definitions across tables. Apart from the last
 * test, which asks for the shared instance, each test case builds its own dictionary, so switching
 * on table prefixes in one can't reach another.
 */
#include "db/DBAdapter.h"
#include "db/DBAdapterError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

// Keeps the order in which the map is walked, which the test of the key order relies on.
QStringList keysOf(const DBFieldMap &fields)
{
    QStringList keys;
    for (const auto &[key, field] : fields)
        keys << key;
    return keys;
}

// Gives the message of the error raised for a column name, or a marker if none was raised, so that
// both outcomes can be compared as text. An exception of another type passes through and fails the
// test.
QString errorOf(const DBAdapter &dictionary, DBTable table, const QString &key)
{
    try {
        dictionary.getFieldName(table, key);
    } catch (const DBAdapterError &error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

// What one table number must give. A number without a table is expected to give empty texts and no
// columns.
struct TableCase {
    int number;
    const char *key;
    const char *name;
    size_t columns;
};

class DBAdapterTables : public ::testing::TestWithParam<TableCase> {};

// The three queries must agree on a number, and none of them may raise for one that has no table.
TEST_P(DBAdapterTables, NumberGivesKeyNameAndColumns)
{
    const TableCase &table = GetParam();
    const DBAdapter dictionary;
    EXPECT_EQ(dictionary.getTableKey(table.number), QString::fromLatin1(table.key));
    EXPECT_EQ(dictionary.getTableName(table.number), QString::fromLatin1(table.name));
    EXPECT_EQ(dictionary.getTableFields(table.number).size(), table.columns);
}

// Tables are numbered from 0 to 24 without gaps. The last rows try the numbers just outside that
// range and the two ends of a signed eight-bit number. A column added to a table has to be counted
// here too.
INSTANTIATE_TEST_SUITE_P(
    AllTables, DBAdapterTables,
    ::testing::Values(TableCase{0, "AS", "a", 91}, TableCase{1, "AI", "ai", 18}, TableCase{2, "ASR", "ar", 93},
                      TableCase{3, "CU", "cu", 38}, TableCase{4, "OW", "ow", 32}, TableCase{5, "OI", "oi", 38},
                      TableCase{6, "RO", "ro", 39}, TableCase{7, "SA", "sa", 7}, TableCase{8, "SV", "sv", 9},
                      TableCase{9, "PA", "pa", 9}, TableCase{10, "PC", "pc", 28}, TableCase{11, "PCD", "pcd", 8},
                      TableCase{12, "EN", "en", 4}, TableCase{13, "DC", "dc", 5}, TableCase{14, "GL", "gl", 2},
                      TableCase{15, "EVENT", "event", 4}, TableCase{16, "TG", "tg", 2}, TableCase{17, "TS", "ts", 6},
                      TableCase{18, "SG", "sg", 2}, TableCase{19, "RE", "re", 22}, TableCase{20, "NC", "nc", 2},
                      TableCase{21, "NCI", "nci", 3}, TableCase{22, "NCA", "nca", 4}, TableCase{23, "NCE", "nce", 7},
                      TableCase{24, "NCS", "ncs", 7},
                      // Numbers that name no table.
                      TableCase{25, "", "", 0}, TableCase{-1, "", "", 0}, TableCase{127, "", "", 0},
                      TableCase{-128, "", "", 0}));

// The case of the key is ignored, but the answer is the physical name, which may be a different
// word: ID gives "assignment_id" and TYPE gives "type_val".
TEST(DBAdapterDictionary, ColumnKeysAreFoundInAnyCase)
{
    const DBAdapter dictionary;
    EXPECT_EQ(dictionary.getFieldName(DBTables::AS, "start_date"), "start_date");
    EXPECT_EQ(dictionary.getFieldName(DBTables::AS, "START_DATE"), "start_date");
    EXPECT_EQ(dictionary.getFieldName(DBTables::AS, "Start_Date"), "start_date");
    EXPECT_EQ(dictionary.getFieldName(DBTables::AS, "ID"), "assignment_id");
    EXPECT_EQ(dictionary.getFieldName(DBTables::AS, "type"), "type_val");
    EXPECT_EQ(dictionary.getFieldCaption(DBTables::AS, "start_date"), "Anreisedatum");
    EXPECT_EQ(dictionary.getFieldSQLType(DBTables::AS, "persons"), SqlType::LongText);
}

// The message names the key in upper case however the caller wrote it, so "id" and "ID" give the
// same text.
TEST(DBAdapterDictionary, UnknownColumnRaisesWithTableKeyAndUpperCasedKey)
{
    const DBAdapter dictionary;
    EXPECT_EQ(errorOf(dictionary, DBTables::NCA, "ID"), "DBADAPTER: EMPTY_KEY: NCA.ID");
    EXPECT_EQ(errorOf(dictionary, DBTables::NCA, "id"), "DBADAPTER: EMPTY_KEY: NCA.ID");
    // A number without a table has an empty table key, which leaves nothing before the dot.
    EXPECT_EQ(errorOf(dictionary, 25, "ID"), "DBADAPTER: EMPTY_KEY: .ID");
    // Full Unicode upper-casing would turn "ß" into "SS"; here the letter stays as it is while
    // those around it change.
    EXPECT_EQ(errorOf(dictionary, DBTables::AS, "straße"), "DBADAPTER: EMPTY_KEY: AS.STRAßE");
    EXPECT_THROW(dictionary.getFullFieldName(DBTables::NCA, "ID"), DBAdapterError);
}

// Only the name queries raise. These four answer with a neutral value, so a caller can't always
// tell an unknown column from a real one: UnlimitedText is also the type of SA.YEAR, and 0 is also
// the flags value of NC.ID.
TEST(DBAdapterDictionary, QueriesOtherThanTheNameAnswerUnknownKeysQuietly)
{
    const DBAdapter dictionary;
    EXPECT_EQ(dictionary.getFieldCaption(DBTables::NCA, "ID"), "");
    EXPECT_EQ(dictionary.getFieldSQLType(DBTables::AS, "NO_SUCH_COLUMN"), SqlType::UnlimitedText);
    EXPECT_EQ(dictionary.getFieldFlags(25, "ID"), 0);
    EXPECT_EQ(dictionary.getFieldKey(DBTables::AS, "no_such_column"), "");
}

TEST(DBAdapterDictionary, ReverseLookupFindsTheKeyOfAPhysicalName)
{
    const DBAdapter dictionary;
    // The answer depends on the table: "assignment_id" belongs to ORIG_ID among the removed
    // bookings, but to ID among the bookings.
    EXPECT_EQ(dictionary.getFieldKey(DBTables::ASR, "assignment_id"), "ORIG_ID");
    EXPECT_EQ(dictionary.getFieldKey(DBTables::ASR, "remove_id"), "ID");
    // A table prefix before the dot is dropped and the case is ignored.
    EXPECT_EQ(dictionary.getFieldKey(DBTables::AS, "a.ASSIGNMENT_ID"), "ID");
    EXPECT_EQ(dictionary.getFieldKey(DBTables::NCA, "App"), "RENTOBJECT");
    // The whole name has to match; "start" is merely the beginning of "start_date".
    EXPECT_EQ(dictionary.getFieldKey(DBTables::AS, "start"), "");
    EXPECT_EQ(dictionary.getFieldKey(25, "assignment_id"), "");
}

TEST(DBAdapterDictionary, TablePrefixesPrecedeTheColumnOnceSwitchedOn)
{
    // Not const, unlike in the other tests, because the prefix setting changes the dictionary.
    DBAdapter dictionary;
    EXPECT_EQ(dictionary.getFullFieldName(DBTables::CU, "name"), "name");
    dictionary.setUseTablePrefix();
    EXPECT_EQ(dictionary.getFullFieldName(DBTables::CU, "name"), "cu.name");
    EXPECT_EQ(dictionary.getFullFieldName(DBTables::NCA, "rentobject"), "nca.app");
    // The switch affects the full name alone; getFieldName still gives the bare column.
    EXPECT_EQ(dictionary.getFieldName(DBTables::CU, "name"), "name");
}

// The flags of ID differ from table to table, so code can't conclude them from the key's name. GL
// has no ID column at all; its KEY column carries flags of its own.
TEST(DBAdapterDictionary, OnlyTheIdColumnsFlagsDecideThePrimaryKey)
{
    const DBAdapter dictionary;
    EXPECT_EQ(dictionary.getFieldFlags(DBTables::AS, "ID"), 2);
    EXPECT_EQ(dictionary.getFieldFlags(DBTables::ASR, "ID"), 1);
    EXPECT_EQ(dictionary.getFieldFlags(DBTables::NC, "ID"), 0);
    EXPECT_EQ(dictionary.getFieldFlags(DBTables::GL, "KEY"), 3);
    EXPECT_EQ(dictionary.getTableFields(DBTables::GL).count("ID"), 0u);
}

// Code that walks a column map gets this order, so it must not depend on a locale or on the order
// of definition.
TEST(DBAdapterDictionary, ColumnsAreWalkedInByteOrderOfTheirKeys)
{
    const DBAdapter dictionary;
    EXPECT_THAT(keysOf(dictionary.getTableFields(DBTables::SA)),
                ElementsAre("END", "ID", "NAME", "SGROUP_IDX", "SPECIAL", "START", "YEAR"));
    // "N" sorts before "_": OWNER before OW_AMOUNT.
    const QStringList bookingKeys = keysOf(dictionary.getTableFields(DBTables::AS));
    EXPECT_THAT(bookingKeys.mid(0, 2), ElementsAre("AMOUNT", "ASSIGNMENT_DATE"));
    EXPECT_LT(bookingKeys.indexOf("OWNER_INVOICE_ID"), bookingKeys.indexOf("OW_AMOUNT"));
    // Compares neighbours in every table. The strict comparison also rules out a key that occurs
    // twice.
    for (DBTable table = 0; table < DBTables::Count; ++table) {
        const QStringList keys = keysOf(dictionary.getTableFields(table));
        for (qsizetype i = 1; i < keys.size(); ++i)
            EXPECT_LT(keys[i - 1].toLatin1(), keys[i].toLatin1()) << dictionary.getTableKey(table).toStdString();
    }
}

// Every booking key, ID included, also exists among the removed bookings, so their 93 columns are
// the 91 of the bookings and two more. A column added to one table has to be added to the other.
TEST(DBAdapterDictionary, RemovedBookingsRepeatTheBookingColumnsButFour)
{
    const DBAdapter dictionary;
    const DBFieldMap &bookings = dictionary.getTableFields(DBTables::AS);
    const DBFieldMap &removed = dictionary.getTableFields(DBTables::ASR);
    QStringList differing;
    for (const auto &[key, booking] : bookings) {
        // ID is left out because its column differs by design, "remove_id" against
        // "assignment_id", and would stop the test at the first assertion below.
        if (key == u"ID")
            continue;
        const DBField &copy = removed.at(key);
        ASSERT_EQ(copy.column, booking.column);
        ASSERT_EQ(copy.caption, booking.caption);
        ASSERT_EQ(copy.description, booking.description);
        // Differences are collected instead of failing at once, so a failure shows the complete
        // list of differing keys, in the order of the map.
        if (copy.sqlType != booking.sqlType || copy.kind != booking.kind || copy.flags != booking.flags ||
            copy.loadIntoForm != booking.loadIntoForm || copy.saveFromForm != booking.saveFromForm ||
            copy.mandatory != booking.mandatory)
            differing << key;
    }
    EXPECT_THAT(differing, ElementsAre("CLEANING_INCLUDED", "CLEANING_OWNER", "NET", "PASSENGERS"));
    EXPECT_EQ(removed.at("CLEANING_INCLUDED").kind, FieldKind::Internal);
    EXPECT_EQ(bookings.at("CLEANING_INCLUDED").kind, FieldKind::Text);
    EXPECT_EQ(removed.at("CLEANING_OWNER").kind, FieldKind::Internal);
    EXPECT_TRUE(bookings.at("NET").loadIntoForm);
    EXPECT_FALSE(removed.at("NET").loadIntoForm);
    EXPECT_TRUE(bookings.at("PASSENGERS").saveFromForm);
    EXPECT_FALSE(removed.at("PASSENGERS").loadIntoForm || removed.at("PASSENGERS").saveFromForm);
    EXPECT_EQ(removed.at("ID").column, "remove_id");
    EXPECT_EQ(removed.at("ORIG_ID").column, "assignment_id");
    EXPECT_EQ(removed.at("REMOVEDATE").kind, FieldKind::Date);
}

// Definitions the rest of the program leans on.
TEST(DBAdapterDictionary, ColumnTypesThatDifferFromTheirNamesakes)
{
    // The type belongs to the table and key together: ASSIGNMENT_DATE is unlimited text in OW and
    // an integer in CU. Nor does a name tell the kind, as SETTLEMENT_DATE in OI is a Number.
    const DBAdapter dictionary;
    EXPECT_EQ(dictionary.getFieldSQLType(DBTables::OW, "ASSIGNMENT_DATE"), SqlType::UnlimitedText);
    EXPECT_EQ(dictionary.getFieldSQLType(DBTables::CU, "ASSIGNMENT_DATE"), SqlType::Integer);
    EXPECT_EQ(dictionary.getFieldSQLType(DBTables::OI, "DATE"), SqlType::Text30);
    EXPECT_EQ(dictionary.getTableFields(DBTables::OI).at("SETTLEMENT_DATE").kind, FieldKind::Number);
    EXPECT_EQ(dictionary.getFieldSQLType(DBTables::SA, "SPECIAL"), SqlType::UnlimitedText);
    EXPECT_EQ(dictionary.getFieldSQLType(DBTables::SA, "YEAR"), SqlType::UnlimitedText);
    EXPECT_EQ(dictionary.getFieldSQLType(DBTables::NC, "ID"), SqlType::Text255);
    EXPECT_EQ(dictionary.getFieldSQLType(DBTables::NCS, "ID"), SqlType::Text255);
    EXPECT_EQ(dictionary.getFieldSQLType(DBTables::AS, "DESCRIPTION"), SqlType::Text255);
    for (const char *key : {"REQ_DATE", "REQ_TIME", "START", "END"})
        EXPECT_EQ(dictionary.getFieldSQLType(DBTables::RE, key), SqlType::Text30) << key;
    EXPECT_EQ(dictionary.getFieldName(DBTables::NCA, "RENTOBJECT"), "app");
    EXPECT_EQ(dictionary.getFieldName(DBTables::GL, "KEY"), "identifier");
    EXPECT_EQ(dictionary.getFieldName(DBTables::AS, "USER"), "user_fields");
}

TEST(DBAdapterDictionary, YesNoKindAndIdFormBindingAreWhereExpected)
{
    const DBAdapter dictionary;
    QStringList yesNo;
    for (DBTable table = 0; table < DBTables::Count; ++table) {
        for (const auto &[key, field] : dictionary.getTableFields(table)) {
            if (field.kind == FieldKind::YesNo)
                yesNo << dictionary.getTableName(table) + u'.' + field.column;
        }
    }
    // In all the tables there is a single yes/no column, so a second one has to be entered here
    // deliberately.
    EXPECT_THAT(yesNo, ElementsAre("sv.multiplication"));
    for (DBTable table : {DBTables::CU, DBTables::OW, DBTables::RO}) {
        // Both sides are true for ID alone: it is loaded into the form but not saved from it. Any
        // other column that is loaded must be saved as well, or an edit in the form would be lost.
        for (const auto &[key, field] : dictionary.getTableFields(table))
            EXPECT_EQ(field.loadIntoForm && !field.saveFromForm, key == u"ID") << key.toStdString();
    }
    EXPECT_TRUE(dictionary.getTableFields(DBTables::CU).at("CITY").mandatory);
    EXPECT_FALSE(dictionary.getTableFields(DBTables::CU).at("EMAIL").mandatory);
}

TEST(DBAdapterDictionary, TheProgramSharesOneDictionary)
{
    // Compares addresses, not contents, so two equal but separate dictionaries would fail.
    EXPECT_EQ(&DBAdapter::getInstance(), &DBAdapter::getInstance());
}

} // namespace
