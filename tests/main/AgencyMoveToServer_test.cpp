// An agency that has worked on its SQLite file moves to a server database a program start has set
// up, through the database tools; the program then started on the server shows what it showed on
// the file.
#include "main/StartUpHarness.h"

#include "app/DatabaseTools.h"
#include "chart/BookingLoad.h"
#include "db/InlineTexts.h"
#include "platform/CivilTime.h"
#include "support/AgencyGenerator.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

const QString AgencyEntry = QStringLiteral("Agentur");
const QString ServerEntry = QStringLiteral("Server");

class AgencyMoveToServer : public EngineTest {
protected:
    // What the chart loads of every booking of the agency's objects over its year and beyond,
    // through the started program's own connection.
    QList<sBookingDates_t> chartBookings()
    {
        KxSQL &sql = harness.mainForm->SQL();
        const DBAdapter &dictionary = harness.dictionary;
        const QList<qint64> objects{1, 2, 3, 4, 5, 6};
        const QString condition = BookingLoad::condition(sql, dictionary, objects, civilSecondsOf(QDate(2022, 12, 1)),
                                                         civilSecondsOf(QDate(2024, 3, 1)));
        const InlineTexts fields = BookingLoad::fieldList(sql.dialect(), dictionary);
        QList<sBookingDates_t> bookings;
        if (!fields.select(sql, dictionary.getTableName(DBTables::AS), condition))
            return bookings;
        KxDataSet &rows = sql.getDataSet();
        for (rows.first(); !rows.eof(); rows.next())
            bookings << BookingLoad::readRow(sql);
        return bookings;
    }

    // The agency's own rows beside what the program's first start on its file wrote.
    void addAgency()
    {
        KxSQL sql;
        ASSERT_EQ(sql.setDBConnectionMode(AgencyEntry), 1);
        AgencyShape shape;
        shape.objects = 6;
        shape.years = 1;
        shape.listColumns = true;
        generateAgency(sql, shape);
    }

    bool move()
    {
        KxSQL source;
        KxSQL target;
        DatabaseTools tools(source, target, [this](const QString &line) { log << line; });
        tools.prepare(AgencyEntry, ServerEntry);
        return tools.transfer();
    }

    StartUpHarness harness;
    QStringList log;
};

TEST_P(AgencyMoveToServer, TheProgramOnTheServerShowsWhatItShowedOnTheFile)
{
    harness.writeConnectionEntry(AgencyEntry, {{"Type", "SQLITE"}, {"Database", "data/agentur.sqlite"}});
    harness.writeConnectionEntry(ServerEntry, *db);
    harness.chooseConnection(AgencyEntry);
    ASSERT_EQ(harness.start().startUpOk(), 1);
    harness.endWindow();
    addAgency();
    harness.dialogs.clear();
    ASSERT_EQ(harness.start().startUpOk(), 1);
    const QList<sBookingDates_t> onTheFile = chartBookings();
    const int objectsOnTheFile = harness.globals->getRentObjectCount();
    const QStringList shownOnTheFile = harness.shownDialogs();
    ASSERT_GT(onTheFile.size(), 50);
    harness.endWindow();
    // The server database as the program's first start on it leaves it.
    harness.chooseConnection(ServerEntry);
    ASSERT_EQ(harness.start().startUpOk(), 1);
    harness.endWindow();

    ASSERT_TRUE(move()) << log.join(u'\n').toStdString();

    harness.dialogs.clear();
    ASSERT_EQ(harness.start().startUpOk(), 1);
    EXPECT_EQ(harness.shownDialogs(), shownOnTheFile);
    EXPECT_EQ(harness.globals->getRentObjectCount(), objectsOnTheFile);
    EXPECT_TRUE(chartBookings() == onTheFile);
    EXPECT_EQ(chartBookings().size(), onTheFile.size());
}

BRELVO_INSTANTIATE_ENGINE_TESTS(AgencyMoveToServer);

} // namespace
