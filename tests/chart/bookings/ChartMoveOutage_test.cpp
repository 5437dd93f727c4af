// A move the database stops answering between two of its writes, on the database engines.
#include "ChartMoveFixture.h"
#include "support/OutageBetweenWrites.h"

namespace {

class ChartMoveOutage : public ChartMoveTest {
protected:
    QString field(const char *key) const
    {
        return DBAdapter::getInstance().getFieldName(DBTables::AS, QString::fromLatin1(key));
    }

    // Days and amounts of booking 10 as another workstation reads them.
    QStringList seenElsewhere(KxSQL &otherStation) const
    {
        const QStringList columns{field("START_DATE"), field("END_DATE"), field("AMOUNT"), field("OW_AMOUNT")};
        if (!otherStation.Query("SELECT " + columns.join(", ") + " FROM " +
                                DBAdapter::getInstance().getTableName(DBTables::AS) + " WHERE " + field("ID") +
                                " = 10") ||
            !otherStation.isDataAvailable())
            return {"<not read>"};
        KxDataSet &row = otherStation.getDataSet();
        row.first();
        QStringList values;
        for (int column = 0; column < columns.size(); ++column)
            values << row.field(column).asString();
        return values;
    }

    // Booking 10 dragged from 1.–8. to 3.–10. June of its object.
    void dragAlong()
    {
        load();
        moved(10, range(day(6, 1), day(6, 8), 0), range(day(6, 3), day(6, 10), 0));
    }
};

BRELVO_INSTANTIATE_ENGINE_TESTS(ChartMoveOutage);

// The recalculation stores the amounts of the new period, as the booking calculation does. The
// database stops answering after the row's days are written or after its amounts: the move stops
// with the outage told and nothing besides, every workstation sees the booking with its old days
// and amounts, no lock of the move is left once the session's clean-up has run, and the same move
// made again stores days and amounts together.
TEST_P(ChartMoveOutage, AnOutageBetweenTheMovesWritesKeepsTheBookingWholeAndTheMoveWorksAfterIt)
{
    const QString table = DBAdapter::getInstance().getTableName(DBTables::AS);
    ErrorRecorder otherErrors;
    std::unique_ptr<KxSQL> otherStation = connect(otherErrors);
    const QStringList before{num(day(6, 1)), num(day(6, 8)), "100,00", "60,00"};
    const QStringList after{num(day(6, 3)), num(day(6, 10)), "150,00", "90,00"};
    factory.whileRecalculating = [&](int) {
        mainSql->Update(table, {field("AMOUNT"), field("OW_AMOUNT")}, {"150,00", "90,00"},
                        "WHERE " + field("ID") + " = 10");
    };
    const struct {
        const char *what;
        QString marker;
    } writes[] = {
        {"after the days", field("START_DATE")},
        {"after the amounts", field("OW_AMOUNT")},
    };
    for (const auto &write : writes) {
        SCOPED_TRACE(write.what);
        storeBooking(1, {{"AMOUNT", "100,00"}, {"OW_AMOUNT", "60,00"}});
        dialogs.clear();
        redrawsOfOther();
        {
            OutageBetweenWrites outage(*db, *mainSql, write.marker);
            dragAlong();
            const QString told = toldByOutage([&] { drag->updateBooking(); });
            EXPECT_TRUE(outage.begun());
            EXPECT_TRUE(outage.tells(told)) << told.toStdString();
        }
        EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
        expectNoErrors();
        EXPECT_EQ(seenElsewhere(*otherStation), before);
        own->tick();
        EXPECT_EQ(locks(), 0);
        EXPECT_TRUE(state().borderRects.empty());

        dragAlong();
        drag->updateBooking();
        EXPECT_EQ(seenElsewhere(*otherStation), after);
        EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
        EXPECT_EQ(locks(), 0);
    }
    factory.whileRecalculating = nullptr;
    EXPECT_TRUE(otherErrors.tags().isEmpty()) << otherErrors.told();
    expectNoErrors();
}

} // namespace
