/*
 * Pins the stored format of TMiniDB and the rules for reading and changing it, mostly through
 * tables of cases. Cases are written in a notation where '|' stands for the unit separator, ';'
 * for the record separator and '#' for the group separator that ends the header; tableOf() turns
 * it into a table and toNotation() turns the result back. Malformed data has defined results too,
 * and so has the write position, which reading methods move as well. The last tests cover progress
 * reports and the removal of separators from texts.
 */
#include "db/Minidb.h"
#include "db/minidb/TableNotation.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// The bytes are written as they are, without any check, so malformed tables can be built. The
// write position is left at the end.
TMiniDB tableOf(const char *notation)
{
    TMiniDB table;
    table.WriteRawData(fromNotation(notation));
    return table;
}

// Serves every case struct with a name member. Names must be unique within their suite and consist
// of letters, digits and underscores.
template <typename Case> std::string caseName(const testing::TestParamInfo<Case> &info)
{
    return info.param.name;
}

// --- The stored format ---------------------------------------------------------------------

TEST(MiniDbFormat, TheNameValueExampleIsNineteenBytesAndReadsBack)
{
    TMiniDB table;
    table.CreateDB({"NAME", "VALUE"});
    table.NewRecord({"A", "2"});
    table.NewRecord({"B", "1"});

    // The literal is split after each separator because a hex escape takes all hex digits that
    // follow: "\x1DA" would be read as one escape.
    const QByteArray expected = QByteArray("NAME\x1F"
                                           "VALUE\x1D"
                                           "A\x1F"
                                           "2\x1E"
                                           "B\x1F"
                                           "1\x1E");
    // The header takes 4 + 1 + 5 + 1 = 11 bytes and each of the two records 1 + 1 + 1 + 1 = 4.
    ASSERT_EQ(expected.size(), 19);
    EXPECT_EQ(table.RawData(), expected);
    EXPECT_EQ(table.GetSize(), 19);

    TMiniDB read;
    read.WriteRawData(expected);
    EXPECT_EQ(read.GetFieldNames(), QByteArrayList({"NAME", "VALUE"}));
    EXPECT_EQ(read.GetFieldCount(), 2);
    EXPECT_EQ(read.GetRecordCount(), 2);
    EXPECT_EQ(read.GetRecord(0), QByteArrayList({"A", "2"}));
    EXPECT_EQ(read.Get(1), QByteArrayList({"B", "1"}));
    EXPECT_EQ(read.RawData(), expected);
}

TEST(MiniDbFormat, ANewTableIsEmpty)
{
    const TMiniDB table;
    EXPECT_EQ(table.GetFieldCount(), 0);
    EXPECT_EQ(table.GetRecordCount(), 0);
    EXPECT_TRUE(table.GetFieldNames().isEmpty());
    EXPECT_TRUE(table.GetRecord(0).isEmpty());
    EXPECT_TRUE(table.RawData().isEmpty());
}

TEST(MiniDbFormat, HeaderAndRecordBytesFollowEachOther)
{
    TMiniDB table;
    table.CreateDB({"A", "B"});
    EXPECT_EQ(table.RawData(), QByteArray("A\x1F"
                                          "B\x1D"));
    table.NewRecord({"1", "2"});
    EXPECT_EQ(table.RawData(), QByteArray("A\x1F"
                                          "B\x1D"
                                          "1\x1F"
                                          "2\x1E"));
    table.NewRecord({"C", ""});
    // Skips the 4 bytes of the header and the 4 of the first record. An empty last value leaves
    // its unit separator directly in front of the record separator.
    EXPECT_EQ(table.RawData().sliced(8), QByteArray("C\x1F\x1E"));
}

TEST(MiniDbFormat, StoredBytesReadBackUnchanged)
{
    // The lengths are given because the second literal contains a zero byte, where a QByteArray
    // made without a length would stop.
    const QByteArray stored =
        QByteArray("Name\x1FText\x1D", 10) + QByteArray("a\0b\x1F\r\n\xff\xfe\x1E", 9) + QByteArray("\x1F\x1E", 2);
    TMiniDB table;
    table.WriteRawData(stored);
    // Zero bytes, line breaks and bytes that are not valid UTF-8 belong to the value like any
    // others.
    EXPECT_EQ(table.GetRecord(0), QByteArrayList({QByteArray("a\0b", 3), "\r\n\xff\xfe"}));
    EXPECT_EQ(table.GetRecord(1), QByteArrayList({"", ""}));
    EXPECT_EQ(table.RawData(), stored);
}

TEST(MiniDbFormat, TextTwinsStoreUtf8)
{
    TMiniDB table;
    table.CreateDBText({"Straße", "Größe"});
    table.NewRecordText({"Müller €", "日本"});
    // Moves the first record to index 1, where the next line replaces it. That is why "Müller €"
    // is missing from the expected bytes.
    table.InsertRecordText(0, {"Ä", ""});
    table.EditRecordText(1, {"Ö", "ü"});

    // No split is needed here, as none of the letters behind the escapes is a hex digit.
    const QByteArray expected = QStringLiteral("Straße\x1FGröße\x1DÄ\x1F\x1EÖ\x1Fü\x1E").toUtf8();
    EXPECT_EQ(table.RawData(), expected);
    EXPECT_EQ(table.RawText(), QString::fromUtf8(expected));

    TMiniDB read;
    read.WriteRawText(table.RawText());
    EXPECT_EQ(read.GetFieldNamesText(), QStringList({"Straße", "Größe"}));
    EXPECT_EQ(read.GetRecordText(0), QStringList({"Ä", ""}));
    EXPECT_EQ(read.GetRecordText(1), QStringList({"Ö", "ü"}));
}

// --- Header and counts, also of malformed text ------------------------------------------------

struct HeaderCase {
    // The data is in notation, while the expected names are raw bytes, so a separator inside a
    // name is written as an escape.
    const char *name;
    const char *data;
    qsizetype fieldCount;
    QByteArrayList fieldNames;
    qsizetype recordCount;
};

class MiniDbHeader : public testing::TestWithParam<HeaderCase> {};

// With a header, the field count is the number of unit separators in front of the first group
// separator, plus one: "A||B#" has 3. Without one, all unit separators count and nothing is added,
// so "A|B" has 1 field and "A|B;1|2;" has 2. Records are counted by record separators wherever
// they stand: "A;B|C#1|2;" has 2, one of them inside the header.
TEST_P(MiniDbHeader, FieldsAndRecordsAreCountedByTheirSeparators)
{
    const HeaderCase &c = GetParam();
    const TMiniDB table = tableOf(c.data);
    EXPECT_EQ(table.GetFieldCount(), c.fieldCount);
    EXPECT_EQ(table.GetFieldNames(), c.fieldNames);
    EXPECT_EQ(table.GetRecordCount(), c.recordCount);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, MiniDbHeader,
    testing::Values(
        HeaderCase{"Empty", "", 0, {}, 0},
        HeaderCase{"OneEmptyName", "#", 1, {""}, 0},
        HeaderCase{"TwoNamesAndRecords", "A|B#1|2;3|4;", 2, {"A", "B"}, 2},
        HeaderCase{"EmptyNameBetween", "A||B#", 3, {"A", "", "B"}, 0},
        HeaderCase{"NoHeaderCountsEveryUnitSeperator", "A|B;1|2;", 2, {}, 2},
        HeaderCase{"UnclosedHeader", "A|B", 1, {}, 0},
        HeaderCase{"RecordSeperatorInHeaderIsPartOfAName", "A;B|C#1|2;", 2, {"A\x1E" "B", "C"}, 2},
        HeaderCase{"OnlyTheFirstGroupSeperatorEndsTheHeader", "A#B|C#", 1, {"A"}, 0}),
    caseName<HeaderCase>);
// clang-format on

// --- Reading records, also of malformed text --------------------------------------------------

struct ReadCase {
    // An empty list of values means that no record was found; a record with one empty value is a
    // list with one empty entry.
    const char *name;
    const char *data;
    qsizetype index;
    QByteArrayList values;
};

class MiniDbRead : public testing::TestWithParam<ReadCase> {};

// Record and group separators both close a piece of data. The first such piece is taken as the
// header, and index 0 is the piece behind it. In "A#1|2#3;" the closing bytes are at 1, 5 and 7,
// so index 0 covers "1|2#" and keeps the group separator in its last value, and index 1 is "3".
// Bytes behind the last closing separator are no record.
TEST_P(MiniDbRead, RecordIsTheBytesBetweenTwoSeparators)
{
    const ReadCase &c = GetParam();
    // The record count is not the limit here: "A##" counts no records, yet index 0 finds the one
    // closed by the second group separator.
    EXPECT_EQ(tableOf(c.data).GetRecord(c.index), c.values);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, MiniDbRead,
    testing::Values(
        ReadCase{"First", "NAME|VALUE#A|2;B|1;", 0, {"A", "2"}},
        ReadCase{"Last", "NAME|VALUE#A|2;B|1;", 1, {"B", "1"}},
        ReadCase{"AtCount", "NAME|VALUE#A|2;B|1;", 2, {}},
        ReadCase{"Negative", "NAME|VALUE#A|2;B|1;", -1, {}},
        ReadCase{"Huge", "NAME|VALUE#A|2;B|1;", std::numeric_limits<qsizetype>::max(), {}},
        ReadCase{"EmptyData", "", 0, {}},
        ReadCase{"HeaderOnly", "A|B#", 0, {}},
        ReadCase{"OneEmptyValue", "A#;", 0, {""}},
        ReadCase{"EmptyValues", "A|B#|;", 0, {"", ""}},
        ReadCase{"MoreValuesThanFields", "A|B#1|2|3;", 0, {"1", "2", "3"}},
        ReadCase{"FewerValuesThanFields", "A|B#1;", 0, {"1"}},
        ReadCase{"LineBreaksInValues", "A#a\r\nb;", 0, {"a\r\nb"}},
        ReadCase{"NoHeaderFirstRecordEndsTheHeader", "x;y;", 0, {"y"}},
        ReadCase{"NoHeaderBeyond", "x;y;", 1, {}},
        ReadCase{"UnclosedLastRecord", "A#1;2", 1, {}},
        ReadCase{"GroupSeperatorClosesARecordAndStaysInTheValue", "A#1|2#3;", 0, {"1", "2\x1D"}},
        ReadCase{"RecordAfterSecondGroupSeperator", "A#1|2#3;", 1, {"3"}},
        ReadCase{"RecordOfAGroupSeperatorAlone", "A##", 0, {"\x1D"}}),
    caseName<ReadCase>);
// clang-format on

// --- Changes: insert, edit, put, delete -------------------------------------------------------

struct ChangeCase {
    // Before and after are both in notation. A change that must be refused has the same text in
    // both.
    const char *name;
    const char *before;
    std::function<void(TMiniDB &)> change;
    const char *after;
};

class MiniDbChange : public testing::TestWithParam<ChangeCase> {};

// Insert accepts indexes from 0 to the count, edit, put and delete only those below it. Insert,
// edit and put also require as many values as the header has fields, not as many as the record
// holds: "A|B#1|2|3;" can be edited with two values but not with three. Appending takes any
// number. Whatever is refused leaves the bytes unchanged, without an exception.
TEST_P(MiniDbChange, ChangesTheBytesAsTheRulesSay)
{
    const ChangeCase &c = GetParam();
    TMiniDB table = tableOf(c.before);
    // Delete removes a record together with the separator that closes it, whichever of the two it
    // is: "A#1#2;" without record 0 is "A#2;".
    c.change(table);
    EXPECT_EQ(toNotation(table.RawData()), QByteArray(c.after));
}

// Two fields and two records, the smallest table that tells first, last, middle and beyond apart.
// Many cases use it both as start and as expected result, so changing it affects all of them.
const char *const Two = "A|B#1|2;3|4;";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, MiniDbChange,
    testing::Values(
        ChangeCase{"CreateDropsRecords", Two, [](TMiniDB &t) { t.CreateDB({"C"}); }, "C#"},
        ChangeCase{"CreateWithoutNamesHasOneEmptyField", "", [](TMiniDB &t) { t.CreateDB({}); }, "#"},
        ChangeCase{"ClearDropsEverything", Two, [](TMiniDB &t) { t.ClearDB(); }, ""},
        ChangeCase{"NewAppends", Two, [](TMiniDB &t) { t.NewRecord({"5", "6"}); }, "A|B#1|2;3|4;5|6;"},
        ChangeCase{"NewTakesAnyValueCount", "A|B#", [](TMiniDB &t) { t.NewRecord({"1", "2", "3"}); }, "A|B#1|2|3;"},
        ChangeCase{"NewOneEmptyValue", "A#", [](TMiniDB &t) { t.NewRecord({""}); }, "A#;"},
        ChangeCase{"InsertFirst", Two, [](TMiniDB &t) { t.InsertRecord(0, {"x", "y"}); }, "A|B#x|y;1|2;3|4;"},
        ChangeCase{"InsertMiddle", Two, [](TMiniDB &t) { t.InsertRecord(1, {"x", "y"}); }, "A|B#1|2;x|y;3|4;"},
        ChangeCase{"InsertAtCountAppends", Two, [](TMiniDB &t) { t.InsertRecord(2, {"x", "y"}); },
                   "A|B#1|2;3|4;x|y;"},
        ChangeCase{"InsertIntoHeaderOnly", "A|B#", [](TMiniDB &t) { t.InsertRecord(0, {"x", "y"}); }, "A|B#x|y;"},
        ChangeCase{"InsertBeyondCount", Two, [](TMiniDB &t) { t.InsertRecord(3, {"x", "y"}); }, Two},
        ChangeCase{"InsertNegative", Two, [](TMiniDB &t) { t.InsertRecord(-1, {"x", "y"}); }, Two},
        ChangeCase{"InsertTooFewValues", Two, [](TMiniDB &t) { t.InsertRecord(0, {"x"}); }, Two},
        ChangeCase{"InsertTooManyValues", Two, [](TMiniDB &t) { t.InsertRecord(0, {"x", "y", "z"}); }, Two},
        ChangeCase{"EditFirst", Two, [](TMiniDB &t) { t.EditRecord(0, {"x", "y"}); }, "A|B#x|y;3|4;"},
        ChangeCase{"EditLast", Two, [](TMiniDB &t) { t.EditRecord(1, {"x", ""}); }, "A|B#1|2;x|;"},
        ChangeCase{"EditAtCount", Two, [](TMiniDB &t) { t.EditRecord(2, {"x", "y"}); }, Two},
        ChangeCase{"EditNegative", Two, [](TMiniDB &t) { t.EditRecord(-1, {"x", "y"}); }, Two},
        ChangeCase{"EditWrongValueCount", Two, [](TMiniDB &t) { t.EditRecord(0, {"x", "y", "z"}); }, Two},
        ChangeCase{"EditLongRecordWithFieldCountValues", "A|B#1|2|3;",
                   [](TMiniDB &t) { t.EditRecord(0, {"x", "y"}); }, "A|B#x|y;"},
        ChangeCase{"EditLongRecordWithItsOwnValueCount", "A|B#1|2|3;",
                   [](TMiniDB &t) { t.EditRecord(0, {"x", "y", "z"}); }, "A|B#1|2|3;"},
        ChangeCase{"PutFieldCountLines", Two, [](TMiniDB &t) { t.Put(1, {"x", "y"}); }, "A|B#1|2;x|y;"},
        ChangeCase{"PutOtherLineCount", Two, [](TMiniDB &t) { t.Put(1, {"x"}); }, Two},
        ChangeCase{"DeleteFirst", Two, [](TMiniDB &t) { t.DelteRecord(0); }, "A|B#3|4;"},
        ChangeCase{"DeleteLast", Two, [](TMiniDB &t) { t.DelteRecord(1); }, "A|B#1|2;"},
        ChangeCase{"DeleteTheOnlyRecord", "A#x;", [](TMiniDB &t) { t.DelteRecord(0); }, "A#"},
        ChangeCase{"DeleteAtCount", Two, [](TMiniDB &t) { t.DelteRecord(2); }, Two},
        ChangeCase{"DeleteNegative", Two, [](TMiniDB &t) { t.DelteRecord(-1); }, Two},
        ChangeCase{"DeleteHuge", Two, [](TMiniDB &t) { t.DelteRecord(std::numeric_limits<qsizetype>::max()); },
                   Two},
        ChangeCase{"DeleteFromEmpty", "", [](TMiniDB &t) { t.DelteRecord(0); }, ""},
        // Without a header the first record closes where a header would: it cannot be reached.
        ChangeCase{"DeleteWithoutHeaderRemovesTheSecond", "x;y;z;", [](TMiniDB &t) { t.DelteRecord(0); }, "x;z;"},
        ChangeCase{"DeleteLastWithoutHeaderFindsNothing", "x;y;", [](TMiniDB &t) { t.DelteRecord(1); }, "x;y;"},
        ChangeCase{"DeleteRecordClosedByGroupSeperator", "A#1#2;", [](TMiniDB &t) { t.DelteRecord(0); }, "A#2;"}),
    caseName<ChangeCase>);
// clang-format on

// --- Where WriteRawData writes ---------------------------------------------------------------

struct PositionCase {
    // The last member is the whole table after "xy" was written, which shows where the position
    // stood.
    const char *name;
    const char *before;
    std::function<void(TMiniDB &)> operation;
    const char *afterWritingXy;
};

class MiniDbPosition : public testing::TestWithParam<PositionCase> {};

// Writing overwrites from the current position instead of inserting. After GetFieldNames() the
// position in "A|B#1|2;3|4;" is 4, so "xy" replaces "1|" and gives "A|B#xy2;3|4;". Had the
// position been at the end, "xy" would follow the last record.
TEST_P(MiniDbPosition, WriteRawDataWritesWhereTheLastOperationLeftOff)
{
    const PositionCase &c = GetParam();
    TMiniDB table = tableOf(c.before);
    c.operation(table);
    table.WriteRawData("xy");
    EXPECT_EQ(toNotation(table.RawData()), QByteArray(c.afterWritingXy));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, MiniDbPosition,
    testing::Values(
        PositionCase{"FieldNamesStopBehindTheHeader", Two, [](TMiniDB &t) { t.GetFieldNames(); }, "A|B#xy2;3|4;"},
        PositionCase{"SizeKeepsThePosition", Two,
                     [](TMiniDB &t) {
                         // Moves the position away from the end first, where tableOf() left it;
                         // otherwise a GetSize() that went to the end would not show.
                         t.GetFieldNames();
                         t.GetSize();
                     },
                     "A|B#xy2;3|4;"},
        PositionCase{"WritingPastTheEndExtends", "A#1;", [](TMiniDB &t) { t.GetFieldNames(); }, "A#xy"},
        PositionCase{"FieldNamesWithoutHeaderGoToTheEnd", "x;", [](TMiniDB &t) { t.GetFieldNames(); }, "x;xy"},
        PositionCase{"ClearStartsAfresh", Two, [](TMiniDB &t) { t.ClearDB(); }, "xy"},
        PositionCase{"FieldCountGoesToTheEnd", Two, [](TMiniDB &t) { t.GetFieldCount(); }, "A|B#1|2;3|4;xy"},
        PositionCase{"RecordCountGoesToTheEnd", Two, [](TMiniDB &t) { t.GetRecordCount(); }, "A|B#1|2;3|4;xy"},
        PositionCase{"RecordGoesToTheEnd", Two,
                     [](TMiniDB &t) {
                         // Again a start behind the header, so that the move to the end is the
                         // work of GetRecord().
                         t.GetFieldNames();
                         t.GetRecord(0);
                     },
                     "A|B#1|2;3|4;xy"},
        PositionCase{"RawDataGoesToTheEnd", Two,
                     [](TMiniDB &t) {
                         t.GetFieldNames();
                         t.RawData();
                     },
                     "A|B#1|2;3|4;xy"},
        PositionCase{"RefusedEditGoesToTheEnd", Two,
                     [](TMiniDB &t) {
                         t.GetFieldNames();
                         // One value for two fields is refused, yet the position moves to the end
                         // all the same.
                         t.EditRecord(0, {"1"});
                     },
                     "A|B#1|2;3|4;xy"},
        PositionCase{"DeleteGoesToTheEnd", Two,
                     [](TMiniDB &t) {
                         t.GetFieldNames();
                         t.DelteRecord(0);
                     },
                     "A|B#3|4;xy"}),
    caseName<PositionCase>);
// clang-format on

TEST(MiniDbPosition, WritesConcatenateOnANewTableAndStartAfreshAfterClear)
{
    TMiniDB table;
    table.WriteRawData(fromNotation("A#"));
    // Continues where the first write ended, so a table can be filled in pieces. ClearDB() sets
    // the position back to the start along with dropping the bytes.
    table.WriteRawData(fromNotation("1;"));
    EXPECT_EQ(toNotation(table.RawData()), "A#1;");
    table.ClearDB();
    table.WriteRawData(fromNotation("B#"));
    EXPECT_EQ(toNotation(table.RawData()), "B#");
}

// --- Progress while counting ------------------------------------------------------------------

TEST(MiniDbProgress, ReportsEveryByteReadWhileCounting)
{
    // The handler is set only afterwards, so filling the table cannot add calls to the list.
    TMiniDB table = tableOf("A#1;2;");
    QList<std::pair<qint64, qint64>> calls;
    table.OnProgress = [&](const TMiniDB &sender, qint64 position, qint64 size) {
        // The handler must receive the table itself, not a copy.
        EXPECT_EQ(&sender, &table);
        calls.append({position, size});
    };
    EXPECT_EQ(table.GetRecordCount(), 2);
    // One call for each of the 6 bytes, made after the byte was read, so positions run from 1 to
    // 6. The extra parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(calls, (QList<std::pair<qint64, qint64>>{{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}}));
}

TEST(MiniDbProgress, AHandlerThatChangesTheTableDoesNotDisturbTheCount)
{
    TMiniDB table = tableOf("A#1;2;3;");
    table.OnProgress = [&table](const TMiniDB &, qint64, qint64) {
        // Runs at the first byte, while the count is still going on. The result must nevertheless
        // be the 3 records that were there at the start, and the table is empty afterwards.
        table.ClearDB();
        // Has to stay the last statement: it drops the handler that is running, and the captured
        // reference to the table may be gone with it.
        table.OnProgress = nullptr;
    };
    EXPECT_EQ(table.GetRecordCount(), 3);
    EXPECT_EQ(table.GetSize(), 0);
}

TEST(WithoutSeparators, DropsTheThreeSeparatorBytesAndKeepsEverythingElse)
{
    // 0x1C lies directly below the three separators and must survive, which catches a range that
    // is one too wide. A null text stays as an entry, so the list keeps its length and the values
    // stay with their fields.
    const QStringList texts = {QStringLiteral("Bad\x1EReinigung"), QStringLiteral("Kind\x1F"),
                               QStringLiteral("\x1D\x1C Ä"), QString()};
    EXPECT_EQ(withoutSeparators(texts),
              QStringList({QStringLiteral("BadReinigung"), QStringLiteral("Kind"), QStringLiteral("\x1C Ä"), QString()}));

    TMiniDB table;
    table.CreateDBText({"NAME", "VALUE"});
    // With its separator left in, the first value would end the record early and the count would
    // be 2.
    table.NewRecordText(withoutSeparators({QStringLiteral("Bad\x1EReinigung"), QStringLiteral("12,00")}));
    EXPECT_EQ(table.GetRecordCount(), 1);
    EXPECT_EQ(table.GetRecordText(0), QStringList({"BadReinigung", "12,00"}));
}

} // namespace
