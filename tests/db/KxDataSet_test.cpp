/*
 * Fills data sets by hand, with no database behind them, and reads them back by name, by index and
 * row by row. The values go in as one flat list, cut into rows by the number of column names, and
 * texts may be kept beside them under the same cell numbers. Opening stands on the first row,
 * closing makes reads throw, and the memory of one result can be handed on to the next.
 */
#include "db/KxDataSet.h"
#include "db/KxField.h"
#include "db/KxSqlError.h"

#include <gtest/gtest.h>

namespace {

struct LookupCase {
    QString request;
    QString foundField; // empty: not found
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LookupCase; without it a failing case would print as raw bytes.
void PrintTo(const LookupCase &c, std::ostream *out)
{
    *out << c.request.toStdString();
}

class KxDataSetLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(KxDataSetLookup, FindsColumnsRegardlessOfCaseAndTablePrefix)
{
    KxDataSet data;
    data.open({"ID", "cu.NAME", "Street", "ro.ID"}, {1, "Anna", "Weg 1", 7});
    const LookupCase &c = GetParam();
    // An unknown name is a plain false from hasField but an exception from fieldByName, so the
    // case must end before the last check.
    if (c.foundField.isEmpty()) {
        EXPECT_FALSE(data.hasField(c.request));
        EXPECT_THROW(data.fieldByName(c.request), KxSqlError);
        return;
    }
    EXPECT_EQ(data.fieldByName(c.request).fieldName(), c.foundField);
}

// An exact prefixed match wins, so "ro.id" finds "ro.ID" although "ID" comes first. Otherwise a
// prefix is ignored only where the column has none: "cu.id" falls back to "ID", but "ro.NAME" does
// not find "cu.NAME".
INSTANTIATE_TEST_SUITE_P(Names, KxDataSetLookup,
                         ::testing::Values(LookupCase{"ID", "ID"}, LookupCase{"id", "ID"}, LookupCase{"cu.id", "ID"},
                                           LookupCase{"CU.NAME", "cu.NAME"}, LookupCase{"name", "cu.NAME"},
                                           LookupCase{"ro.NAME", ""}, LookupCase{"x.street", "Street"},
                                           LookupCase{"ro.id", "ro.ID"}, LookupCase{"nothing", ""}));

TEST(KxDataSet, WalksRowsAndStaysOnTheLastAtTheEnd)
{
    KxDataSet data;
    data.open({"N", "M"}, {1, "a", 2, "b", 3, "c"});
    QStringList seen;
    for (data.first(); !data.eof(); data.next())
        seen << data.fieldByName("N").asString() + data.fieldByName("M").asString();
    EXPECT_EQ(seen, QStringList({"1a", "2b", "3c"}));
    // The last next() sets eof without leaving row three, so N still reads 3.
    EXPECT_EQ(data.fieldByName("N").asInteger(), 3);
    EXPECT_EQ(data.recordCount(), 3);
}

// Rows are read by names in a fixed order, often each twice; any other order and any spelling
// of a name still finds its column.
TEST(KxDataSet, NamesInAnyOrderAndSpellingFindTheirColumns)
{
    KxDataSet data;
    data.open({"N", "M", "O"}, {1, "a", "x", 2, "b", "y"});
    // No first() is needed after open(): one next() already reaches the second row, 2, b, y.
    data.next();
    const QString m = QStringLiteral("M");
    EXPECT_EQ(data.fieldByName("N").asString(), "2");
    EXPECT_EQ(data.fieldByName("N").asString(), "2");
    EXPECT_EQ(data.fieldByName(m).asString(), "b");
    EXPECT_EQ(data.fieldByName(QLatin1String("O")).asString(), "y");
    EXPECT_EQ(data.fieldByName(u"n").asString(), "2");
    EXPECT_EQ(data.fieldByName("m").asString(), "b");
    EXPECT_EQ(data.fieldByName(QLatin1String("m")).asString(), "b");
    EXPECT_EQ(data.fieldIndex("O"), 2);
    // Unlike fieldByName, fieldIndex answers an unknown name with -1 and does not throw.
    EXPECT_EQ(data.fieldIndex(u"P"), -1);
    EXPECT_EQ(data.fieldIndex(u"N"), 0);
}

// A closed data set keeps the memory of its values and texts for the next result, never the
// values or texts.
TEST(KxDataSet, AResultAfterALargerOneHoldsItsOwnRowsOnly)
{
    KxDataSet data;
    SqliteRowTexts texts;
    for (qsizetype cell = 0; cell < 4; ++cell)
        texts.keep(cell, QByteArray("old ") + QByteArray::number(cell));
    // One column and four values make four rows, so cells 0 to 3 each have an old text that could
    // leak into the next result.
    data.open({"N"}, {QVariant(), QVariant(), QVariant(), QVariant()}, std::move(texts));
    KxDataSet::Memory memory = data.takeMemory();
    EXPECT_TRUE(memory.values.isEmpty());
    EXPECT_TRUE(memory.texts.isEmpty());
    memory.texts.keep(1, "e");
    // Two columns turn 5 and the null into one row. M is cell 1, whose value is null, so its text
    // comes from the kept "e"; "old 1" here would mean that the old texts survived.
    data.open({"N", "M"}, memory.values << 5 << QVariant(), std::move(memory.texts));
    EXPECT_EQ(data.recordCount(), 1);
    EXPECT_EQ(data.fieldByName("N").asInteger(), 5);
    EXPECT_EQ(data.fieldByName("M").asString(), "e");
    data.close();
    EXPECT_FALSE(data.isActive());
    memory = data.takeMemory();
    EXPECT_EQ(memory.values.size(), 0);
    EXPECT_TRUE(memory.texts.isEmpty());
}

TEST(KxDataSet, ACellsTextIsTheTextOfItsValue)
{
    // Kept texts (UTF-8, Windows-1252, empty) beside values the engine typed, and a null.
    KxDataSet data;
    SqliteRowTexts texts;
    texts.keep(0, "Müller");
    // The lone byte FC is not valid UTF-8, so this text can only become "Müller" when read as
    // Windows-1252.
    texts.keep(1, "M\xfcller");
    texts.keep(2, "");
    data.open({"A", "B", "C", "D", "E", "F", "G"},
              {QVariant(), QVariant(), QVariant(), QVariant(qlonglong(42)), QVariant(2.5),
               QVariant(QMetaType::fromType<QString>()), QVariant(QByteArray("blob"))},
              std::move(texts));
    data.first();
    for (int index = 0; index < data.fieldCount(); ++index)
        EXPECT_EQ(data.text(index), KxField::textOf(data.value(index))) << index;
    // The loop compares two ways of reading with each other; this pins the result itself, in case
    // both are wrong alike.
    EXPECT_EQ(data.text(1), QStringLiteral("Müller"));
    EXPECT_THROW(data.text(7), KxSqlError);
}

TEST(KxDataSet, EmptyResultReadsNullAndClosedResultThrows)
{
    KxDataSet data;
    // A column without rows can still be looked up, and its field reads as null.
    data.open({"N"}, {});
    EXPECT_TRUE(data.eof());
    EXPECT_TRUE(data.isEmpty());
    EXPECT_TRUE(data.fieldByName("N").isNull());

    data.close();
    EXPECT_FALSE(data.isActive());
    EXPECT_THROW(data.first(), KxSqlError);
    EXPECT_THROW(data.recordCount(), KxSqlError);
    EXPECT_THROW(data.fieldByName("N"), KxSqlError);
}

// Null reads as an empty text or 0, and blanks around a number are ignored, but "4x" gives 0 and
// not 4. 4102444800 is above 2147483647, the largest 32-bit int, so it needs asLargeInt.
TEST(KxField, ReadsValuesTheWaysTheProgramReadsThem)
{
    EXPECT_EQ(KxField("a", QVariant()).asString(), "");
    EXPECT_EQ(KxField("a", QVariant()).asInteger(), 0);
    EXPECT_EQ(KxField("a", QByteArray("Grüße")).asString(), "Grüße");
    EXPECT_EQ(KxField("a", QString(" 42 ")).asInteger(), 42);
    EXPECT_EQ(KxField("a", QString("4x")).asInteger(), 0);
    EXPECT_EQ(KxField("a", qlonglong(4102444800)).asLargeInt(), 4102444800);
    EXPECT_EQ(KxField("a", QString("4102444800")).asLargeInt(), 4102444800);
    EXPECT_DOUBLE_EQ(KxField("a", QString("12.50")).asFloat(), 12.5);
    EXPECT_EQ(KxField("a", 7).asString(), "7");
}

} // namespace
