/*
 * Writes bookings with texts of chosen lengths to the database and checks that the chart's load
 * gives them back unchanged. The set-up makes the bookings and objects tables with a single
 * object. The test then inserts one booking per length, selects them with the field list and
 * condition of BookingLoad, and compares each row read from the connection's data set with the
 * text generated again from the same length.
 */
#include "chart/BookingLoad.h"
#include "support/InlineTextLengths.h"
#include "support/MainConnectionTest.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// Midnight UTC in seconds, so the stored days don't depend on the time zone of the machine.
qint64 at(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
}

class ChartLoadTextsTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so it is
        // tested here before the tables are made.
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::AS);
        createTable(DBTables::RO);
        insertRow(DBTables::RO, {{"N:ID", "1"}, {"NAME", "Seeblick"}});
    }
};

// The guest's and the owner's texts of every length around the lengths Firebird reads inline are
// loaded whole on every engine, the longer ones apart from their rows, and every other value of a
// row stays in its place.
TEST_P(ChartLoadTextsTest, EveryBookingsTextsAreLoadedWhole)
{
    const QList<InlineTextLength> lengths = inlineTextLengths();
    QList<QVariantList> rows;
    for (qsizetype index = 0; index < lengths.size(); ++index) {
        const QString text = inlineText(lengths[index]);
        // Bound, as a literal of 64 KB passes the servers' statement limits.
        rows << QVariantList{index + 1,
                             1,
                             at(2025, 6, 10),
                             at(2025, 6, 12),
                             QStringLiteral("1"),
                             text,
                             QString(text).append(u'o'),
                             QStringLiteral("Info ") + QString::number(index + 1)};
    }
    ASSERT_TRUE(mainSql->ExecutePrepared(
        QStringLiteral("INSERT INTO a (assignment_id, rentobject, start_date, end_date, type_val, guest_data, "
                       "owner_data, information) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        rows))
        << mainErrors.told();

    const DBAdapter &dictionary = DBAdapter::getInstance();
    const InlineTexts fields = BookingLoad::fieldList(mainSql->dialect(), dictionary);
    ASSERT_TRUE(fields.select(*mainSql, dictionary.getTableName(DBTables::AS),
                              BookingLoad::condition(*mainSql, dictionary, {1}, at(2025, 6, 1), at(2025, 6, 30))))
        << mainErrors.told();
    KxDataSet &result = mainSql->getDataSet();
    // Fatal, as the loop uses the row's position as index into the lengths.
    ASSERT_EQ(result.recordCount(), lengths.size());
    qsizetype index = 0;
    for (result.first(); !result.eof(); result.next(), ++index) {
        SCOPED_TRACE(lengths[index].name.toStdString());
        const sBookingDates_t booking = BookingLoad::readRow(*mainSql);
        const QString text = inlineText(lengths[index]);
        // Ids count from 1 in insert order, so this also checks that the row is paired with its
        // own length.
        EXPECT_EQ(booking.id, index + 1);
        // Compared inside EXPECT_TRUE so that a failure prints the two sizes instead of the long
        // texts.
        EXPECT_TRUE(booking.guestData == text) << booking.guestData.size() << " of " << text.size();
        EXPECT_TRUE(booking.ownerData == text + u'o') << booking.ownerData.size() << " of " << text.size() + 1;
        EXPECT_EQ(booking.information, QStringLiteral("Info ") + QString::number(index + 1));
        EXPECT_EQ(booking.appName, "Seeblick");
        EXPECT_EQ(booking.rentObjectId, 1);
        EXPECT_EQ(booking.type, 1);
    }
    EXPECT_TRUE(mainErrors.errors().isEmpty()) << mainErrors.told();
}

} // namespace

BRELVO_INSTANTIATE_ENGINE_TESTS(ChartLoadTextsTest);
