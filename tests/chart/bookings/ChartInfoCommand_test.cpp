// The chart's "Info" on the database engines: what the information dialog shows of a booking in
// the cell under the menu's point.
#include "ChartFakes.h"
#include "app/AppConstants.h"
#include "chart/BelegungsPlanInteraction.h"
#include "chart/ChartInfoCommand.h"
#include "chart/Fo_info.h"
#include "db/Minidb.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "support/MainConnectionTest.h"
#include "widgets/ValueListEditor.h"
#include "widgets/WidgetPictures.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// From 27 July 2026 in a chart of 1050 pixels with 20-pixel cells: names 150 pixels wide, the
// cells from y 80, one row per object.
constexpr int Width = 1050;
// Room for the day headers and exactly two rows, Haus A and Haus B.
constexpr int Height = 80 + 2 * 20;

int64_t day(int month, int dayOfMonth)
{
    return civilAt(2026, month, dayOfMonth);
}

// Builds the text form in which a booking row carries its snapshots. The values of a record follow
// the order of the field names, so {"NAME", "VALUE"} with {"Kinder", "1"} is one traveller line.
QString miniDb(const QStringList &fields, const QList<QStringList> &records)
{
    TMiniDB list;
    list.CreateDBText(fields);
    for (const QStringList &record : records)
        list.NewRecordText(record);
    return list.RawText();
}

// What the information dialog showed when it ran.
struct Shown {
    QString guest;
    QString rentObject;
    QString period;
    QStringList persons;
    QString title;
    QSize size;
    // Starts as true, so a false in a test can only have been read from the dialog.
    bool personsEnabled = true;
};

// One chart of two objects and a scripted dialog. A test adds its single booking, which also
// paints the chart, and then runs the command at a point; the values are copied out while the
// dialog exists, because it is gone when the command returns.
class ChartInfoTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::AS);
        createTable(DBTables::RO);
        DialogService::setInstance(&dialogs);
        ModalRunner::setInstance(&runner);
        // The chart comes first, as the interaction is built on its model and settings; the model
        // then gets a plain pointer back to the interaction.
        chart = std::make_unique<ChartBench>(FakeApps({{QStringLiteral("Haus A"), QStringLiteral("Haus B")}}), 1,
                                             day(7, 27));
        interaction = std::make_unique<BelegungsPlanInteraction>(chart->model, chart->settings, &chart->host, timer);
        interaction->setDatabase(mainSql.get(), &DBAdapter::getInstance());
        chart->model.setDatabase(mainSql.get(), &DBAdapter::getInstance());
        chart->model.setInteraction(interaction.get());
        insertRow(DBTables::RO, {{"N:ID", "2"}, {"NAME", "Haus B"}});
    }

    void TearDown() override
    {
        ModalRunner::setInstance(nullptr);
        DialogService::setInstance(nullptr);
        // The interaction works on the chart's model, so it is destroyed before the chart.
        interaction.reset();
        chart.reset();
        MainConnectionTest::TearDown();
    }

    void addBooking(const QString &guestData, const QString &persons)
    {
        // The snapshot's object name, "Alter Name", differs on purpose from the row's "Haus B", so
        // a test can tell which of the two the dialog shows.
        insertRow(DBTables::AS, {{"N:ID", "9"},
                                 {"N:RENTOBJECT", "2"},
                                 {"N:START_DATE", QString::number(day(8, 1))},
                                 {"N:END_DATE", QString::number(day(8, 8))},
                                 {"N:TYPE", "1"},
                                 {"GUEST_DATA", guestData},
                                 {"PERSONS", persons},
                                 {"RENTOBJECT_DATA", miniDb({"NAME"}, {{"Alter Name"}})}});
        // This paint loads the new booking into the chart; without it the cell under the point
        // would hold none.
        chart->paint(Width, Height);
    }

    // Runs "Info" with the menu opened at the point and returns what the dialog showed.
    std::optional<Shown> infoAt(int x, int y)
    {
        // Stays empty unless the dialog runs, so the result also tells whether one was opened.
        std::optional<Shown> shown;
        runner.addStep([&shown, this](QDialog &dialog) {
            auto &info = static_cast<TInfoForm &>(dialog);
            // The step activates the form itself before reading it, since activation fills the
            // list of travellers.
            info.FormActivate();
            info.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&info));
            if (!pictureName.isEmpty())
                keepPicture(pictureOf(info), pictureName);
            shown = Shown{info.Label8()->text(),      info.Label4()->text(), info.Label6()->text(),
                          info.Persons()->strings(),  info.windowTitle(),    info.size(),
                          info.Persons()->isEnabled()};
            return ModalResult::Cancel;
        });
        chart->model.state().mouseDownX = x;
        chart->model.state().mouseDownY = y;
        ChartInfoCommand(*interaction).OnInfoClick();
        // If no dialog opened, the step is still waiting and refers to the local variable above.
        // Replacing the runner's content drops it, while the installed pointer stays valid because
        // the object is the same.
        runner = ScriptedModalRunner();
        return shown;
    }

    // The cell of 3 August on Haus B's row.
    std::optional<Shown> infoOnBooking() { return infoAt(150 + 7 * 20 + 10, 80 + 20 + 10); }

    // Where the dialog's picture is kept; none when empty.
    QString pictureName;
    RecordingDialogService dialogs;
    ScriptedModalRunner runner;
    // Declared before the interaction that is given it, so it is destroyed later.
    QTimer timer;
    std::unique_ptr<ChartBench> chart;
    std::unique_ptr<BelegungsPlanInteraction> interaction;
};

// The guest line is put together from the snapshot as NAME, FIRSTNAME, then a comma and CITY, and
// each traveller record becomes NAME=VALUE. The point used is 3 August, column 7 of a chart
// starting on 27 July, inside the stay from 1 to 8 August.
TEST_P(ChartInfoTest, ShowsTheGuestOfTheSnapshotTheRowsObjectThePeriodAndTheTravellers)
{
    addBooking(miniDb({"ID", "NAME", "FIRSTNAME", "CITY"}, {{"12", "Muster", "Erika", "Berlin"}}),
               miniDb({"NAME", "VALUE"}, {{"Erwachsene", "2"}, {"Kinder", "1"}}));
    pictureName = QStringLiteral("InfoForm");
    const std::optional<Shown> shown = infoOnBooking();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "Info...");
    EXPECT_EQ(shown->size, QSize(249, 203));
    EXPECT_EQ(shown->guest, "Muster Erika, Berlin");
    EXPECT_EQ(shown->rentObject, "Haus B") << "the chart's row, not the booking's snapshot";
    EXPECT_EQ(shown->period, "01.08.2026 - 08.08.2026");
    EXPECT_THAT(shown->persons, ElementsAre("Erwachsene=2", "Kinder=1"));
    EXPECT_FALSE(shown->personsEnabled);
    EXPECT_THAT(dialogs.requests(), IsEmpty());
}

// A booking without these data still opens the dialog; the guest label keeps the dots it was
// designed with and the list has no rows.
TEST_P(ChartInfoTest, WithoutSnapshotAndPersonsTheDesignTextsStay)
{
    addBooking(QString(), QString());
    const std::optional<Shown> shown = infoOnBooking();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->guest, "...........");
    EXPECT_THAT(shown->persons, IsEmpty());
}

// Activation can happen more than once in a dialog's life, so filling the list must not append the
// rows again. The form is used directly here, with its table written by hand instead of by the
// command.
TEST_P(ChartInfoTest, TheDialogShowsItsRowsOnceWhateverItsActivations)
{
    TInfoForm form;
    form.personsTable.WriteRawText(miniDb({"NAME", "VALUE"}, {{"Erwachsene", "2"}}));
    form.FormActivate();
    form.FormActivate();
    EXPECT_THAT(form.Persons()->strings(), ElementsAre("Erwachsene=2"));
    EXPECT_EQ(form.objectName(), "InfoForm");
}

// The row is deleted after the chart was painted, so the cell still leads to booking 9 and only
// the command's own read finds it gone. The error then takes the place of the information dialog,
// which leaves the scripted step unused and the result empty.
TEST_P(ChartInfoTest, ABookingDeletedMeanwhileGivesTheErrorDialog)
{
    addBooking(QString(), QString());
    ASSERT_TRUE(mainSql->Delete(DBAdapter::getInstance().getTableName(DBTables::AS), QString()));
    EXPECT_FALSE(infoOnBooking());
    ASSERT_EQ(dialogs.requests().size(), 1);
    const DialogRequest &error = dialogs.requests().first();
    EXPECT_EQ(error.type, DialogRequest::Type::ShowDiag);
    EXPECT_EQ(error.title, AppConstants::ApplicationTitle);
    EXPECT_EQ(error.header, "Fehler...");
    EXPECT_EQ(error.comment, "...keine Daten gefunden!");
    EXPECT_EQ(error.text, "Es können keine Information angezeigt werden. Die Buchungsnummer wurde in der Datenbank "
                          "nicht gefunden.");
    EXPECT_EQ(error.icon, 0);
    EXPECT_EQ(error.buttons, 4);
}

// The point lies outside the chart on both axes. Recording starts after addBooking() has painted,
// so the queries of that load are not counted and the empty list shows that the command itself
// asked the database nothing.
TEST_P(ChartInfoTest, NoCellUnderThePointDoesNothing)
{
    addBooking(QString(), QString());
    QStringList statements;
    mainSql->OnSelectComplete = [&statements](KxSQL *, const QString &text) { statements << text; };
    EXPECT_FALSE(infoAt(-5, -5));
    // The handler refers to a local list, so it is taken off before the connection is used again
    // or the test ends.
    mainSql->OnSelectComplete = nullptr;
    EXPECT_THAT(statements, IsEmpty());
    EXPECT_THAT(dialogs.requests(), IsEmpty());
}

BRELVO_INSTANTIATE_ENGINE_TESTS(ChartInfoTest);

} // namespace
