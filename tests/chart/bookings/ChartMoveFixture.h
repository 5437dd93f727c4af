/*
 * Builds the surroundings in which a drag can be committed against a real database: tables,
 * objects, two workstations' sessions, recording dialogs and a painted chart. A test stores its
 * rows, calls load() for a new chart and drag, sets the drag state by hand through moved() or
 * newRange(), and then triggers the commit. The helpers read the results back over the main
 * connection and the other workstation's events. Settings and hooks on the drag have to be set
 * after load(), which replaces both objects. The derived fixture adds booking 10, a target object
 * whose values differ from it, and a remembered copy of the stored row.
 */
#pragma once

// The chart with its drag handling on a database engine, both workstations' sessions and the
// dialogs; and booking 10 of Haus A ready to be moved.
#include "ChartFakes.h"
#include "ChartGrid.h"
#include "ChartRows.h"
#include "ChartSessions.h"
#include "chart/BelegungsPlanInteraction.h"
#include "db/Minidb.h"
#include "net/NetControl.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "support/MainConnectionTest.h"

#include <QTimer>
#include <map>

#include <gtest/gtest.h>

constexpr int Height = CellsTop + 4 * Cell;

// Builds the raw text of a list as it is stored in a column: the field names first, then one
// record per entry, with its values in the order of the fields.
inline QString miniDb(const QStringList &fields, const QList<QStringList> &records)
{
    TMiniDB list;
    list.CreateDBText(fields);
    for (const QStringList &record : records)
        list.NewRecordText(record);
    return list.RawText();
}

class ChartCommitsTest : public WithChartSessions<> {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        // A skip or a fatal failure in the base ends only the base function, so it has to be
        // checked here before the connection is used.
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::AS, DBTables::RO, DBTables::PA, DBTables::PC, DBTables::NC, DBTables::NCI,
                              DBTables::NCA, DBTables::NCE, DBTables::NCS})
            createTable(table);
        openTickedSessions();
        addObject(1, QStringLiteral("Haus A"));
        addObject(2, QStringLiteral("Haus B"));
        // The quotes in this name make a statement fail if it inserts object names without
        // escaping them.
        addObject(3, QStringLiteral("Haus 'Möwe'"));
        addObject(4, QStringLiteral("Haus C"));
        DialogService::setInstance(&dialogs);
        ModalRunner::setInstance(&runner);
    }

    void TearDown() override
    {
        ModalRunner::setInstance(nullptr);
        DialogService::setInstance(nullptr);
        // The drag was built on the chart's model, settings and host, so it goes first; the base,
        // which owns the connection, is torn down last.
        drag.reset();
        chart.reset();
        WithChartSessions::TearDown();
    }

    void addObject(int id, const QString &name, Columns more = {})
    {
        // Prepending twice reverses the order: the row begins with N:ID, then NAME, then the
        // additional columns.
        more.prepend({QStringLiteral("NAME"), name});
        more.prepend({QStringLiteral("N:ID"), num(id)});
        insertRow(DBTables::RO, more);
    }

    void addBooking(int id, int object, int64_t start, int64_t end, int type = 1, Columns more = {})
    {
        insertRow(DBTables::AS, bookingRow(id, object, start, end, type, more));
    }

    // The chart on the four objects with the drag handling, the factory and both workstations.
    void load()
    {
        // Every call builds a new chart whose first visible day is 10 May, so settings, outlines
        // and drag state of an earlier load are gone.
        chart = std::make_unique<ChartBench>(FakeApps({{QStringLiteral("Haus A"), QStringLiteral("Haus B"),
                                                        QStringLiteral("Haus 'Möwe'"), QStringLiteral("Haus C")}}),
                                             1, day(5, 10));
        drag = std::make_unique<BelegungsPlanInteraction>(chart->model, chart->settings, &chart->host, timer);
        drag->setDatabase(mainSql.get(), &DBAdapter::getInstance());
        drag->setNetControl(own.get());
        drag->setDialogFactory(&factory);
        chart->model.setInteraction(drag.get());
        chart->model.setDatabase(mainSql.get(), &DBAdapter::getInstance());
        chart->paint(Width, Height);
    }

    ChartInteractionState &state() { return chart->model.state(); }

    // A new range that passed the free test, as the drag leaves it.
    void newRange(TRect outline)
    {
        sBorderRect_t record;
        record.rect = outline;
        record.placed = 1;
        state().borderRects = {record};
        state().activeRectIndex = 0;
        // The value -8 stands in place of a booking number and, with newRangeDrag, tells a new
        // range from a moved booking.
        state().activeBookingId = -8;
        state().newRangeDrag = true;
    }

    // A booking dragged to the outline from where it was drawn.
    void moved(int bookingId, TRect drawn, TRect outline, bool resize = false)
    {
        sBorderRect_t record;
        record.rect = outline;
        const OutlinePolygon polygon = ChartOutline::polygonOf(drawn.Left, drawn.Top, drawn.Right, Cell, Cell);
        std::copy(polygon.begin(), polygon.end(), record.points.begin());
        record.placed = 1;
        record.changed = 1;
        state().borderRects = {record};
        state().activeRectIndex = 0;
        state().activeBookingId = bookingId;
        state().resizing = resize;
    }

    // Reads and deletes all waiting events of the other workstation but counts only the redraws,
    // so a second call reports what arrived since the first.
    int redrawsOfOther()
    {
        int count = 0;
        for (const NetEvent &event : other->getEvents()) {
            if (event.event == QStringLiteral("BPLANREDRAW"))
                ++count;
            other->deleteEvent(event.eventId);
        }
        return count;
    }

    // Counts the lock rows of all workstations, not just this one's; a test that holds a foreign
    // lock therefore expects 1.
    int locks()
    {
        EXPECT_TRUE(mainSql->Query(QStringLiteral("SELECT COUNT(*) FROM ") +
                                   DBAdapter::getInstance().getTableName(DBTables::NCA)));
        return mainSql->getDataSet().field(0).asInteger();
    }

    QString bookingValue(int id, const char *key)
    {
        const DBAdapter &d = DBAdapter::getInstance();
        const QString column = d.getFieldName(DBTables::AS, QString::fromLatin1(key));
        EXPECT_TRUE(mainSql->Select(d.getTableName(DBTables::AS), column,
                                    QStringLiteral("WHERE ") + d.getFieldName(DBTables::AS, QStringLiteral("ID")) +
                                        QStringLiteral(" = ") + num(id)));
        // A missing row gives a marker, so it can be told from a row whose column is empty.
        return mainSql->isDataAvailable() ? mainSql->getDataSet().field(0).asString() : QStringLiteral("<none>");
    }

    QStringList messages() const { return dialogs.texts(); }

    // Tests that provoke a database error have to clear mainErrors before calling this.
    void expectNoErrors()
    {
        EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
        EXPECT_TRUE(netErrors.tags().isEmpty()) << netErrors.told();
    }

    RecordingDialogService dialogs;
    ScriptedModalRunner runner;
    FakeDialogs factory;
    // Handed to each drag that load() creates; declared before the drag, it is destroyed after it.
    QTimer timer;
    std::unique_ptr<ChartBench> chart;
    std::unique_ptr<BelegungsPlanInteraction> drag;
};

// ---- moved and resized bookings ----

// Booking 10 of Haus A from 1 to 8 June, and Haus B with everything a take-over copies.
class ChartMoveTest : public ChartCommitsTest {
protected:
    void SetUp() override
    {
        ChartCommitsTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        // The base has added both objects with a name only; they are replaced by rows whose
        // company and owner differ from those of booking 10, so that copied values can be
        // recognised.
        removeObject(1);
        removeObject(2);
        addObject(
            1, QStringLiteral("Haus A"),
            {{QStringLiteral("COMPANY_ID"), QStringLiteral("3")}, {QStringLiteral("OWNER_ID"), QStringLiteral("6")}});
        // The standard class is deliberately the second record: taking simply the first one would
        // yield Neben, for which there is no price class row.
        const QString classes =
            miniDb({QStringLiteral("NAME"), QStringLiteral("STANDARD")},
                   {{QStringLiteral("Neben"), QStringLiteral("0")}, {QStringLiteral("Haupt"), QStringLiteral("1")}});
        addObject(2, QStringLiteral("Haus B"),
                  {{QStringLiteral("COMPANY_ID"), QStringLiteral("7")},
                   {QStringLiteral("TIDY_PRICE"), QStringLiteral("35,50")},
                   {QStringLiteral("BROKERAGE"), QStringLiteral("12")},
                   {QStringLiteral("ACCOUNT_MANAGEMENT"), QStringLiteral("15")},
                   {QStringLiteral("TIDY_IN_RENTVAL"), QStringLiteral("1")},
                   {QStringLiteral("TIDY_TO_OWNER"), QStringLiteral("1")},
                   {QStringLiteral("CURE_CHARGE_ID"), QStringLiteral("4")},
                   {QStringLiteral("OWNER_ID"), QStringLiteral("9")},
                   {QStringLiteral("PRICECLASSES"), classes}});
        insertRow(DBTables::PC,
                  {{QStringLiteral("N:ID"), QStringLiteral("33")}, {QStringLiteral("NAME"), QStringLiteral("Haupt")}});
    }

    void removeObject(int id)
    {
        const DBAdapter &d = DBAdapter::getInstance();
        ASSERT_TRUE(mainSql->Execute(QStringLiteral("DELETE FROM ") + d.getTableName(DBTables::RO) +
                                     QStringLiteral(" WHERE ") + d.getFieldName(DBTables::RO, QStringLiteral("ID")) +
                                     QStringLiteral(" = ") + num(id)));
    }

    // Booking 10 as stored before every move.
    void storeBooking(int type, Columns more = {})
    {
        const DBAdapter &d = DBAdapter::getInstance();
        // Empties the whole table, so further bookings have to be added after this call.
        ASSERT_TRUE(mainSql->Execute(QStringLiteral("DELETE FROM ") + d.getTableName(DBTables::AS)));
        more << Columns{{QStringLiteral("COMPANY_ID"), QStringLiteral("1")},
                        {QStringLiteral("PRICECLASS"), QStringLiteral("5")},
                        {QStringLiteral("CLEANING"), QStringLiteral("1,00")},
                        {QStringLiteral("OWNER"), QStringLiteral("2")}};
        addBooking(10, 1, day(6, 1), day(6, 8), type, more);
        // Read back from the database instead of assembled, so later comparisons use the same
        // formatting as row().
        m_stored = row();
    }

    // Drops booking 10, drawn where it is stored, on the outline.
    void drop(TRect outline, bool resize = false)
    {
        // Loads first, so anything that has to be set on the chart or drag beforehand needs the
        // single steps instead.
        load();
        moved(10, range(day(6, 1), day(6, 8), 0), outline, resize);
        drag->updateBooking();
    }

    // Brings the row into a comparable form. The object snapshot is reduced to present or empty,
    // since its content is not checked here.
    std::map<QString, QString> row()
    {
        std::map<QString, QString> values;
        for (const char *key : {"START_DATE", "END_DATE", "RENTOBJECT", "PRICECLASS", "CLEANING_INCLUDED", "CLEANING",
                                "CLEANING_OWNER", "CURE_CHARGE_ID", "OWNER", "BROKERAGE", "COMPANY_ID"})
            values[QString::fromLatin1(key)] = bookingValue(10, key);
        values[QStringLiteral("RENTOBJECT_DATA")] =
            bookingValue(10, "RENTOBJECT_DATA").isEmpty() ? QString() : QStringLiteral("<snapshot>");
        TMiniDB charges;
        charges.WriteRawText(bookingValue(10, "EXTRA_CHARGES"));
        QStringList rows;
        // The first two fields of each record become one entry, so Haustier with 20,00 and further
        // amounts reads Haustier=20,00; entries are joined by semicolons.
        for (qsizetype r = 0; r < charges.GetRecordCount(); ++r)
            rows << charges.GetRecordText(r).mid(0, 2).join(QLatin1Char('='));
        values[QStringLiteral("EXTRA_CHARGES")] = rows.join(QLatin1Char(';'));
        return values;
    }

    // The row as storeBooking left it.
    const std::map<QString, QString> &stored() const { return m_stored; }

    std::map<QString, QString> m_stored;
};
