/*
 * Holds MiniDbReader against TMiniDB: both get the same text, and the answers of the table are the
 * expected values, so the cases carry no expected lists of their own. Fixed texts and random ones
 * take the same path through expectReadAsTheTableReads(). The look-up of several field names at
 * once is measured in the same way against fieldIndex(), which has direct expectations of its own.
 */
#include "db/MiniDbReader.h"
#include "db/Minidb.h"
#include "db/minidb/TableNotation.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Turns the views into owned strings, so that they compare with the QStringList the table returns.
QStringList texts(const QList<QStringView> &views)
{
    QStringList copies;
    for (QStringView view : views)
        copies << view.toString();
    return copies;
}

// The reader must read every text as the table reads it: names, record count and each record,
// also of texts that are not well formed.
void expectReadAsTheTableReads(const QString &text)
{
    TMiniDB table;
    table.WriteRawText(text);
    const MiniDbReader reader(text);
    ASSERT_EQ(texts(reader.fieldNames()), table.GetFieldNamesText());
    ASSERT_EQ(reader.recordCount(), table.GetRecordCount());
    ASSERT_EQ(reader.isEmpty(), table.GetRecordCount() == 0);
    // Starts at -1 and ends one beyond the record count, so both sides of the valid range are
    // asked too; there the reader must agree with the table as well.
    for (qsizetype index = -1; index <= reader.recordCount() + 1; ++index) {
        const QStringList values = table.GetRecordText(index);
        ASSERT_EQ(texts(reader.record(index)), values) << index;
        std::vector<qsizetype> fields;
        // Counts down from one past the last value to -1, so values() gets its fields in
        // descending order with an invalid one at each end. A record of two values asks for 2, 1,
        // 0 and -1; QList::value() gives an empty string for the outer two.
        for (qsizetype field = values.size(); field >= -1; --field) {
            ASSERT_EQ(reader.value(index, field).toString(), values.value(field)) << index << ' ' << field;
            fields.push_back(field);
        }
        // Needs one slot for each requested field before the call, as values() fills the slots in
        // the order of the fields.
        std::vector<QStringView> found(fields.size());
        reader.values(index, fields, found);
        for (std::size_t field = 0; field < fields.size(); ++field)
            ASSERT_EQ(found[field].toString(), values.value(fields[field])) << index << ' ' << fields[field];
    }
}

// One pass over the header finds each name where fieldIndex() finds it, the first of equal ones.
void expectFieldsFoundInOnePass(const QString &text, const std::vector<QStringView> &names)
{
    const MiniDbReader reader(text);
    std::vector<qsizetype> indexes(names.size());
    reader.fieldIndexes(names, indexes);
    for (std::size_t name = 0; name < names.size(); ++name)
        ASSERT_EQ(indexes[name], reader.fieldIndex(names[name])) << names[name].toString().toStdString();
}

// The name becomes the suffix of the test's name, so it must be unique and free of spaces and
// punctuation.
struct ReaderCase {
    const char *name;
    const char *notation;
};

// clang-format off
const ReaderCase readerCases[] = {
    {"WellFormed", "NAME|VALUE#Ä|2;B|1;"},
    {"Empty", ""},
    {"HeaderOnly", "NAME|VALUE#"},
    {"NoHeader", "A|2;B|1;"},
    {"RecordClosedByAGroupEnd", "NAME#A#B;"},
    {"ValuesBehindTheLastEnd", "NAME#A;B|C"},
    {"RecordEndInsideTheHeader", "NA;ME#A;"},
    {"EmptyValues", "A|B#||;|;"},
};
// clang-format on

class MiniDbReaderCase : public testing::TestWithParam<ReaderCase> {};

TEST_P(MiniDbReaderCase, ReadsTheTextAsTheTableReadsIt)
{
    expectReadAsTheTableReads(QString::fromUtf8(fromNotation(GetParam().notation)));
}

INSTANTIATE_TEST_SUITE_P(Texts, MiniDbReaderCase, testing::ValuesIn(readerCases),
                         [](const testing::TestParamInfo<ReaderCase> &info) { return info.param.name; });

// Random texts of separators, letters and umlauts, with a fixed seed.
TEST(MiniDbReader, ReadsRandomTextsAsTheTableReadsThem)
{
    // Three of the eight characters are separators, so even short texts are cut into many names,
    // records and values. The umlaut and the euro sign take more than one byte in UTF-8 but one
    // unit in a QString.
    static const char16_t characters[] = {GroupSeperator, RecordSeperator, UnitSeperator, u'a', u'B', u'ä', u'€', u' '};
    QRandomGenerator random(20261214);
    for (int run = 0; run < 5000; ++run) {
        QString text;
        // Gives lengths from 0 to 39, the empty text included.
        for (int length = random.bounded(40); length > 0; --length)
            text += QChar(characters[random.bounded(static_cast<int>(std::size(characters)))]);
        // Shows the run and its text in readable notation when an assertion in the helper fails.
        // Such a failure leaves only the helper, so the later runs still take place.
        SCOPED_TRACE(testing::Message() << "run " << run << ": " << toNotation(text.toUtf8()).constData());
        expectReadAsTheTableReads(text);
    }
}

TEST(MiniDbReader, FindsAFieldWhateverItsLetterCase)
{
    const QString text = QString::fromUtf8(fromNotation("Name|FIRSTNAME|street#"));
    const MiniDbReader reader(text);
    EXPECT_EQ(reader.fieldIndex(u"NAME"), 0);
    EXPECT_EQ(reader.fieldIndex(u"firstname"), 1);
    EXPECT_EQ(reader.fieldIndex(u"Street"), 2);
    EXPECT_EQ(reader.fieldIndex(u"CITY"), -1);
}

TEST(MiniDbReader, FindsSeveralFieldsInOnePassAsOneByOne)
{
    // Asks for "name" and "NAME" together, so two requests must end at the same field, and for a
    // missing and an empty name.
    const std::vector<QStringView> names{u"CITY", u"name", u"Street", u"NAME", u"FIRSTNAME", u""};
    for (const char *notation : {"Name|FIRSTNAME|street|name#", "A;Name|B#x;", "|CITY#", "NAME", ""})
        expectFieldsFoundInOnePass(QString::fromUtf8(fromNotation(notation)), names);
}

} // namespace
