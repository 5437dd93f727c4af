#include "db/MiniDbReader.h"
#include "db/Minidb.h"
#include "db/minidb/TableNotation.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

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
    for (qsizetype index = -1; index <= reader.recordCount() + 1; ++index) {
        const QStringList values = table.GetRecordText(index);
        ASSERT_EQ(texts(reader.record(index)), values) << index;
        for (qsizetype field = -1; field <= values.size(); ++field)
            ASSERT_EQ(reader.value(index, field).toString(), values.value(field)) << index << ' ' << field;
    }
}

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
    static const char16_t characters[] = {GroupSeperator, RecordSeperator, UnitSeperator, u'a', u'B', u'ä', u'€', u' '};
    QRandomGenerator random(20261214);
    for (int run = 0; run < 5000; ++run) {
        QString text;
        for (int length = random.bounded(40); length > 0; --length)
            text += QChar(characters[random.bounded(static_cast<int>(std::size(characters)))]);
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

} // namespace
