/*
 * Sets up the tables and rental objects, builds two stations on them and reads back what an edit
 * left behind. A test adds its rows first and then calls load(), which paints both charts from
 * them; later changes reach a chart when it is painted again after a full redraw is requested.
 * Edits go through a station's interaction or commands, and their effects are read from the lock
 * table, the event queue of each session, the recorded messages and the scripted dialogs. The
 * dialog service and the modal runner are global instances, installed in SetUp() and withdrawn in
 * TearDown().
 */
#pragma once

// Two workstations (two charts, each with its own NetControl session and dialog factory) on one
// database, for the chart's edit and assignment commands.
#include "ChartFakes.h"
#include "ChartGrid.h"
#include "ChartRows.h"
#include "ChartSessions.h"
#include "chart/BelegungsPlanInteraction.h"
#include "chart/ChartAssignmentCommands.h"
#include "chart/ChartEditCommands.h"
#include "db/Minidb.h"
#include "net/NetControl.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "support/MainConnectionTest.h"
#include "widgets/LabeledEdit.h"
#include "widgets/ModalDialog.h"
#include "widgets/WidgetPictures.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <stdexcept>

#include <gtest/gtest.h>

// Four rows and room below the last one.
constexpr int Height = CellsTop + 5 * Cell;

// The index is the chart's row and one less than the object's id: Objects[2] is row 2 and id 3.
// The quotes in that name exercise the SQL as well as the texts.
inline const QString Objects[] = {QStringLiteral("Haus A"), QStringLiteral("Haus B"), QStringLiteral("Haus 'Möwe'"),
                                  QStringLiteral("Haus C")};

// A point in the left or the right half of the cell of a day on a row.
inline QPoint cellPoint(int64_t date, int row, bool rightHalf = false)
{
    // 5 June is column 26, so row 0 gives x 675 in the left half and x 685 in the right, both at y
    // 90.
    return {CellsLeft + Cell * columnOf(date) + (rightHalf ? 15 : 5), CellsTop + Cell * row + 10};
}

inline QPoint namePoint(int row)
{
    return {50, CellsTop + Cell * row + 10};
}

inline QString bookingHeld(const QString &name)
{
    return QStringLiteral("Buchung/Reservierung wird von \"") + name + QStringLiteral("\" bearbeitet!");
}

// One workstation: its chart on the four objects with the edit commands, its own dialog factory
// and its own session.
struct Station {
    // The database, session and factory are attached before the closing paint(), because that
    // first paint loads the bookings.
    Station(KxSQL &sql, NetControl &net)
        : chart(FakeApps({{Objects[0], Objects[1], Objects[2], Objects[3]}}), 1, day(5, 10)),
          interaction(chart.model, chart.settings, &chart.host, timer), commands(interaction,
                                                                                 [this] {
                                                                                     ++paintsAsked;
                                                                                     paint();
                                                                                 }),
          assignments(interaction, commands)
    {
        interaction.setDatabase(&sql, &DBAdapter::getInstance());
        interaction.setNetControl(&net);
        interaction.setDialogFactory(&factory);
        chart.model.setInteraction(&interaction);
        chart.model.setDatabase(&sql, &DBAdapter::getInstance());
        paint();
    }

    void paint() { chart.paint(Width, Height); }
    void press(QPoint point)
    {
        chart.model.state().mouseDownX = point.x();
        chart.model.state().mouseDownY = point.y();
    }
    ChartInteractionState &state() { return chart.model.state(); }

    // Members are built in this order and destroyed in reverse: the interaction is given the
    // chart's model and the timer, and both command objects are given the interaction.
    QTimer timer;
    ChartBench chart;
    FakeDialogs factory;
    BelegungsPlanInteraction interaction;
    ChartEditCommands commands;
    ChartAssignmentCommands assignments;
    // Counts the repaints the commands ask for through their callback, not direct calls of
    // paint().
    int paintsAsked = 0;
};

class ChartEditFixture : public WithChartSessions<> {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        // After an early return first and second stay null, which the reset() calls in TearDown()
        // accept.
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::AS, DBTables::RO, DBTables::PA, DBTables::CU, DBTables::OW, DBTables::PC,
                              DBTables::TG, DBTables::NC, DBTables::NCI, DBTables::NCA, DBTables::NCE, DBTables::NCS})
            createTable(table);
        openTickedSessions();
        for (int i = 0; i < 4; ++i)
            insertRow(DBTables::RO, {{"N:ID", num(i + 1)}, {"NAME", Objects[i]}, {"OWNER_ID", "3"}});
        // An object the chart does not show.
        insertRow(DBTables::RO, {{"N:ID", "5"}, {"NAME", "Haus D"}});
        DialogService::setInstance(&dialogs);
        ModalRunner::setInstance(&runner);
    }

    void TearDown() override
    {
        ModalRunner::setInstance(nullptr);
        DialogService::setInstance(nullptr);
        // The stations work on the connection and the sessions of the base class, so they go
        // before its TearDown().
        first.reset();
        second.reset();
        WithChartSessions::TearDown();
    }

    void addBooking(int id, int object, int64_t start, int64_t end, int type = 1, Columns more = {})
    {
        insertRow(DBTables::AS, bookingRow(id, object, start, end, type, more));
    }

    // Both workstations' charts, loaded from what the database holds now.
    void load()
    {
        // Both charts share one connection and differ in their session, which is what tells the
        // two workstations apart.
        first = std::make_unique<Station>(*mainSql, *own);
        second = std::make_unique<Station>(*mainSql, *other);
    }

    // Deletes each event it reads, other kinds too, so a call counts the redraws since the
    // previous one.
    int redrawsOf(NetControl &net)
    {
        int count = 0;
        for (const NetEvent &event : net.getEvents()) {
            if (event.event == QStringLiteral("BPLANREDRAW"))
                ++count;
            net.deleteEvent(event.eventId);
        }
        return count;
    }

    // Counts the lock rows of all sessions. EXPECT is used because ASSERT needs a function that
    // returns void.
    int locks()
    {
        EXPECT_TRUE(mainSql->Query(QStringLiteral("SELECT COUNT(*) FROM ") +
                                   DBAdapter::getInstance().getTableName(DBTables::NCA)));
        return mainSql->getDataSet().field(0).asInteger();
    }

    QString description(int id)
    {
        const DBAdapter &d = DBAdapter::getInstance();
        EXPECT_TRUE(mainSql->Select(d.getTableName(DBTables::AS), d.getFieldName(DBTables::AS, "DESCRIPTION"),
                                    "WHERE " + d.getFieldName(DBTables::AS, "ID") + " = " + num(id)));
        return mainSql->getDataSet().field(0).asString();
    }

    // A failed ASSERT leaves just this function; the calling test runs on.
    void exec(const QString &statement) { ASSERT_TRUE(mainSql->Execute(statement)) << statement.toStdString(); }

    QStringList messages() const { return dialogs.texts(); }

    // The second workstation tries the same edit while the first has its dialog open.
    void secondTries(const std::function<void(Station &)> &edit)
    {
        // Exactly one lock is expected, the first workstation's, so this must be called while its
        // dialog is open and no other lock exists.
        EXPECT_EQ(locks(), 1);
        edit(*second);
    }

    void expectNoErrors()
    {
        EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
        EXPECT_TRUE(netErrors.tags().isEmpty()) << netErrors.told();
    }

    RecordingDialogService dialogs;
    ScriptedModalRunner runner;
    std::unique_ptr<Station> first;
    std::unique_ptr<Station> second;
};
