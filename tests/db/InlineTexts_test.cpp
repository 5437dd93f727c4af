#include "db/InlineTexts.h"
#include "db/KxField.h"
#include "db/SqlDialect.h"
#include "support/InlineTextLengths.h"
#include "support/MainConnectionTest.h"

namespace {

// Bookings whose three long texts hold one length's text each, and a guest whose long text two
// bookings share.
class InlineTextsTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::AS);
        createTable(DBTables::CU);
        lengths = inlineTextLengths();
        QList<QVariantList> rows;
        for (qsizetype index = 0; index < lengths.size(); ++index) {
            const QString text = inlineText(lengths[index]);
            // Bound, as a literal of 64 KB passes the servers' statement limits.
            rows << QVariantList{index + 1, text, text, text, index % 2 == 0 ? SharingGuest : OtherGuest};
        }
        // One row of NULL texts.
        rows << QVariantList{lengths.size() + 1, QVariant(), QVariant(), QVariant(), OtherGuest};
        ASSERT_TRUE(mainSql->ExecutePrepared(
            QStringLiteral("INSERT INTO a (assignment_id, guest_data, owner_data, persons_val, customer) "
                           "VALUES (?, ?, ?, ?, ?)"),
            rows))
            << mainErrors.told();
        ASSERT_TRUE(mainSql->ExecutePrepared(QStringLiteral("INSERT INTO cu (guest_id, stays) VALUES (?, ?)"),
                                             {{SharingGuest, QString(40000, u'p')}, {OtherGuest, QStringLiteral("q")}}))
            << mainErrors.errors().value(0).message.toStdString();
    }

    // The rows of the current result: each cell's text, "NULL" for a null value.
    QList<QStringList> rowsRead()
    {
        QList<QStringList> rows;
        KxDataSet &result = mainSql->getDataSet();
        for (result.first(); !result.eof(); result.next()) {
            QStringList row;
            for (int column = 0; column < result.fieldCount(); ++column) {
                const QVariant &value = result.value(column);
                row << (value.isNull() ? QStringLiteral("NULL") : KxField::textOf(value));
            }
            rows << row;
        }
        return rows;
    }

    static constexpr int SharingGuest = 7;
    static constexpr int OtherGuest = 8;
    QList<InlineTextLength> lengths;
};

const QString Tail = QStringLiteral(" LEFT JOIN cu ON a.customer = cu.guest_id ORDER BY a.assignment_id");

// With one, two and three long texts in a row the texts read inline and apart are the same values,
// in the same columns, as the blob read of the columns themselves, the null ones included; a guest's
// long text two rows share is read once for both.
TEST_P(InlineTextsTest, EveryTextIsReadAsTheBlobReadReadsIt)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QList<QStringList> textColumns{
        {"guest_data"}, {"guest_data", "owner_data"}, {"guest_data", "owner_data", "persons_val"}};
    for (const QStringList &columns : textColumns) {
        SCOPED_TRACE(columns.join(u',').toStdString());
        InlineTexts fields(mainSql->dialect());
        QStringList plain;
        fields.add(QStringLiteral("a.assignment_id"));
        plain << QStringLiteral("a.assignment_id");
        for (const QString &column : columns) {
            fields.addColumn(dictionary, DBTables::AS, column);
            plain << QStringLiteral("a.") + column;
        }
        fields.addColumn(dictionary, DBTables::CU, QStringLiteral("stays"), QStringLiteral("earlier_stays"));
        plain << QStringLiteral("cu.stays AS earlier_stays");
        fields.add(QStringLiteral("a.customer"));
        plain << QStringLiteral("a.customer");

        ASSERT_TRUE(mainSql->Select(QStringLiteral("a"), plain.join(u','), Tail));
        const QList<QStringList> blobRead = rowsRead();
        const QStringList blobNames = mainSql->getDataSet().fieldNames();
        int readsApart = 0;
        mainSql->OnQueryComplete = [&readsApart](KxSQL *, const QString &) { ++readsApart; };
        ASSERT_TRUE(fields.select(*mainSql, QStringLiteral("a"), Tail)) << mainErrors.told();
        mainSql->OnQueryComplete = nullptr;
        // One read per column of the rows whose texts did not fit: every column has such rows.
        EXPECT_EQ(readsApart, mainSql->dialect().inlineTextChars(1) > 0 ? columns.size() + 1 : 0);
        EXPECT_EQ(mainSql->getDataSet().fieldCount(), blobNames.size());
        EXPECT_EQ(mainSql->getDataSet().fieldIndex(u"earlier_stays"), columns.size() + 1);
        const QList<QStringList> read = rowsRead();
        ASSERT_EQ(read.size(), lengths.size() + 1);
        EXPECT_EQ(read.last().mid(1, columns.size()), QStringList(columns.size(), QStringLiteral("NULL")));
        for (qsizetype row = 0; row < lengths.size(); ++row) {
            SCOPED_TRACE(lengths[row].name.toStdString());
            const QString text = inlineText(lengths[row]);
            EXPECT_EQ(text.toUcs4().size(), lengths[row].characters);
            EXPECT_TRUE(read[row] == blobRead[row]);
            for (qsizetype column = 1; column <= columns.size(); ++column)
                EXPECT_TRUE(read[row][column] == text) << read[row][column].size() << " of " << text.size();
        }
    }
    EXPECT_TRUE(mainErrors.errors().isEmpty()) << mainErrors.told();
}

// A refused read of the texts that did not fit leaves the read refused, as the select's own
// refusal would.
TEST_P(InlineTextsTest, ARefusedReadOfTheLongTextsRefusesTheRead)
{
    InlineTexts fields(mainSql->dialect());
    fields.add(QStringLiteral("a.assignment_id"));
    fields.addLongText(QStringLiteral("a.guest_data"), QStringLiteral("no_such_table"),
                       QStringLiteral("a.assignment_id"));
    const bool selected = fields.select(*mainSql, QStringLiteral("a"), Tail);
    if (mainSql->dialect().inlineTextChars(1) == 0) {
        EXPECT_TRUE(selected);
        return;
    }
    EXPECT_FALSE(selected);
    EXPECT_FALSE(mainErrors.errors().isEmpty());
}

// The texts read apart are those of the list's own snapshot: a text another workstation changes
// and commits between the list's two reads comes back as it stood when the list was read.
TEST_P(InlineTextsTest, ATextChangedBetweenTheTwoReadsComesAsOfTheList)
{
    const qsizetype row = std::find_if(lengths.begin(), lengths.end(),
                                       [](const InlineTextLength &length) { return length.characters == 65536; }) -
                          lengths.begin();
    ASSERT_LT(row, lengths.size());
    const QString listed = inlineText(lengths[row]);
    const QString changed = QString(listed).replace(0, 1, u'X');
    ErrorRecorder otherErrors;
    const std::unique_ptr<KxSQL> other = connect(otherErrors);
    ASSERT_TRUE(other);
    InlineTexts fields(mainSql->dialect());
    fields.add(QStringLiteral("a.assignment_id"));
    fields.addColumn(DBAdapter::getInstance(), DBTables::AS, QStringLiteral("guest_data"));
    bool changedBetween = false;
    mainSql->OnSelectComplete = [&](KxSQL *, const QString &) {
        changedBetween = other->ExecutePrepared(QStringLiteral("UPDATE a SET guest_data = ? WHERE assignment_id = ?"),
                                                {{changed, row + 1}});
    };
    const bool selected = fields.select(*mainSql, QStringLiteral("a"), Tail);
    mainSql->OnSelectComplete = nullptr;

    ASSERT_TRUE(selected) << mainErrors.told();
    ASSERT_TRUE(changedBetween) << otherErrors.told();
    const QList<QStringList> read = rowsRead();
    ASSERT_EQ(read.size(), lengths.size() + 1);
    EXPECT_TRUE(read[row][1] == listed) << read[row][1].left(3).toStdString();
    ASSERT_TRUE(
        other->Query(QStringLiteral("SELECT guest_data FROM a WHERE assignment_id = ") + QString::number(row + 1)));
    EXPECT_TRUE(KxField::textOf(other->getDataSet().value(0)) == changed);
}

} // namespace

BRELVO_INSTANTIATE_ENGINE_TESTS(InlineTextsTest);
