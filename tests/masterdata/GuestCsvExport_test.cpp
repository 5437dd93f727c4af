#include "GuestSearchTest.h"

#include "masterdata/GuestCsvExport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GuestCsv : public GuestSearchTest {
protected:
    void SetUp() override
    {
        GuestSearchTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        add(1, "Müller");
        add(2, "Nowak");
    }

    QStringList lines(const QStringList &keys, bool header, const QString &separator, const QStringList &ids)
    {
        return GuestCsvExport(*mainSql, DBAdapter::getInstance())
            .lines(keys, header, separator, ids,
                   [this](int position, int count) { progress << QStringLiteral("%1/%2").arg(position).arg(count); });
    }

    QStringList progress;
};

TEST_P(GuestCsv, HeaderOfKeysAndValuesEachFollowedByTheSeparator)
{
    mainSql->Update("cu", QStringLiteral("firstname"), QStringLiteral("Jürgen"), "WHERE guest_id=1");
    EXPECT_THAT(lines({"FIRSTNAME", "NAME"}, true, "|", {"1"}), ElementsAre("FIRSTNAME|NAME|", "Jürgen|Müller|"));
    EXPECT_THAT(lines({"NAME", "ID", "ASSIGNMENT_DATE"}, false, "", {"2", "1"}),
                ElementsAre("Nowak2" + QString::number(civilSecondsOf(QDate(2020, 1, 1), QTime(12, 0))),
                            "Müller1" + QString::number(civilSecondsOf(QDate(2020, 1, 1), QTime(12, 0)))));
    EXPECT_THAT(lines({"NAME", "BIRTHDAY"}, false, " ; ", {"2"}), ElementsAre("Nowak ;  ; "));
    EXPECT_THAT(mainErrors.tags(), IsEmpty());
}

TEST_P(GuestCsv, AGuestDeletedAfterTheSearchGetsNoLine)
{
    mainSql->Delete("cu", "WHERE guest_id=1");
    EXPECT_THAT(lines({"NAME"}, true, "|", {"1", "2", "x"}), ElementsAre("NAME|", "Nowak|"));
    EXPECT_THAT(progress, ElementsAre("0/3", "1/3", "2/3"));
}

TEST_P(GuestCsv, ASeparatorOrLineBreakInsideAValueIsWrittenUnchanged)
{
    mainSql->Update("cu", QStringLiteral("name"), QStringLiteral("A|B"), "WHERE guest_id=2");
    EXPECT_THAT(lines({"NAME"}, false, "|", {"2"}), ElementsAre("A|B|"));
}

TEST(GuestCsvFile, Windows1252WithCrLfAfterEveryLineAndNoByteOrderMark)
{
    const QByteArray bytes = csvFileBytes({"FIRSTNAME|NAME|", "Jürgen|Müller|", "Łukasz|"});
    EXPECT_EQ(bytes, QByteArray("FIRSTNAME|NAME|\r\nJ\xFCrgen|M\xFCller|\r\n?ukasz|\r\n"));
    EXPECT_EQ(csvFileBytes({}), QByteArray());
}

TEST(GuestCsvFile, ReplacesTheFileWholeAndReportsWhatFails)
{
    QTemporaryDir folder;
    const QString name = folder.filePath("gaeste.csv");
    QFile old(name);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("a much longer earlier content of the file\r\n");
    old.close();
    EXPECT_EQ(writeCsvFile(name, "A|\r\n"), std::nullopt);
    QFile written(name);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("A|\r\n"));
    const std::optional<QString> error = writeCsvFile(folder.filePath("fehlt/gaeste.csv"), "A|\r\n");
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->isEmpty());
}

BRELVO_INSTANTIATE_ENGINE_TESTS(GuestCsv);

} // namespace
