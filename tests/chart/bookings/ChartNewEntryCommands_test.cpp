// The popup menu's new entries on the database engines: what each dialog opens with, the input
// mode around the allotment and block dialogs, and the free-object search of the pressed day.
#include "ChartFakes.h"
#include "ChartGrid.h"
#include "chart/BelegungsPlanInteraction.h"
#include "chart/ChartNewEntryCommands.h"
#include "platform/ModalRunner.h"
#include "support/MainConnectionTest.h"

#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

constexpr int Height = CellsTop + 4 * Cell;

class ChartNewEntryCommandsTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::AS);
        createTable(DBTables::RO);
        createTable(DBTables::PA);
        addObject(1, "Haus A");
        addObject(3, "Haus 'Möwe'");
        // Two rows of one name: the last one counts.
        addObject(4, "Haus C");
        addObject(7, "Haus C");
        chart = std::make_unique<ChartBench>(FakeApps({{"Haus A", "Haus 'Möwe'", "Haus C", "Haus ohne Zeile"}}), 1,
                                             day(5, 10));
        interaction = std::make_unique<BelegungsPlanInteraction>(chart->model, chart->settings, &chart->host, timer);
        interaction->setDatabase(mainSql.get(), &DBAdapter::getInstance());
        interaction->setDialogFactory(&factory);
        chart->model.setInteraction(interaction.get());
        chart->model.setDatabase(mainSql.get(), &DBAdapter::getInstance());
        chart->paint(Width, Height);
        ModalRunner::setInstance(&runner);
    }

    void TearDown() override
    {
        ModalRunner::setInstance(nullptr);
        interaction.reset();
        chart.reset();
        MainConnectionTest::TearDown();
    }

    void addObject(int id, const QString &name)
    {
        insertRow(DBTables::RO, {{"N:ID", QString::number(id)}, {"NAME", name}});
    }

    // The popup opened at the point: its commands read the press point.
    void pressAt(QPoint point)
    {
        chart->model.state().mouseDownX = point.x();
        chart->model.state().mouseDownY = point.y();
    }

    QTimer timer;
    FakeDialogs factory;
    ScriptedModalRunner runner;
    std::unique_ptr<ChartBench> chart;
    std::unique_ptr<BelegungsPlanInteraction> interaction;
};

BRELVO_INSTANTIATE_ENGINE_TESTS(ChartNewEntryCommandsTest);

struct BookingCase {
    const char *what;
    QPoint point;
    bool reservation;
    int64_t arrival;
    int rentObjectId;
};

// The booking dialog opens on the cell's day to the next one, also from the last visible day,
// with dates and object open to change and the object found by its quoted name; it holds no lock.
TEST_P(ChartNewEntryCommandsTest, BookingsOpenOnThePressedDayAndObject)
{
    ChartNewEntryCommands commands(*interaction);
    const std::vector<BookingCase> cases{
        {"Buchen...", centre(day(5, 20), 0), false, day(5, 20), 1},
        {"Reservieren...", centre(day(5, 20), 0), true, day(5, 20), 1},
        {"a quoted name", centre(day(6, 2), 1), false, day(6, 2), 3},
        {"the last visible day", centre(day(6, 23), 1), true, day(6, 23), 3},
        {"a name of two objects", centre(day(5, 10), 2), false, day(5, 10), 7},
        {"a name without an object", centre(day(5, 10), 3), false, day(5, 10), -1},
    };
    for (const BookingCase &c : cases) {
        factory.bookingRequests.clear();
        pressAt(c.point);
        if (c.reservation)
            commands.OnBookedClick();
        else
            commands.OnBookingClick();
        ASSERT_EQ(factory.bookingRequests.size(), 1u) << c.what;
        const NewBookingRequest &request = factory.bookingRequests.front();
        EXPECT_EQ(request.arrival, c.arrival) << c.what;
        EXPECT_EQ(request.departure, c.arrival + SecondsPerDay) << c.what;
        EXPECT_EQ(request.rentObjectId, c.rentObjectId) << c.what;
        EXPECT_EQ(request.reservation, c.reservation) << c.what;
        EXPECT_TRUE(request.periodChoice) << c.what;
        EXPECT_FALSE(request.heldLock.has_value()) << c.what;
    }
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(ChartNewEntryCommandsTest, WithoutACellNothingOpens)
{
    ChartNewEntryCommands commands(*interaction);
    pressAt({40, 20});
    commands.OnBookingClick();
    commands.OnBookedClick();
    commands.OnContingentClick();
    commands.OnBlockedClick();
    commands.OnSearchClick();
    EXPECT_TRUE(factory.bookingRequests.empty());
    EXPECT_TRUE(factory.openedRanges.empty());
    EXPECT_TRUE(factory.searches.empty());
}

// The allotment and block dialogs store the chart's mode as their kind: it is 3 or 4 while they
// are open and the user's again afterwards, however they close.
TEST_P(ChartNewEntryCommandsTest, TheModeIsTheDialogsWhileItIsOpen)
{
    ChartNewEntryCommands commands(*interaction);
    chart->model.SetBookingType(2);
    std::vector<int> modesWhileOpen;
    bool fail = false;
    factory.whileOpen = [&](const FakeDialogs::OpenedRange &) {
        modesWhileOpen.push_back(chart->model.GetBookingType());
        if (fail)
            throw std::runtime_error("dialog failed");
    };
    pressAt(centre(day(6, 2), 1));
    commands.OnContingentClick();
    EXPECT_EQ(chart->model.GetBookingType(), 2);
    commands.OnBlockedClick();
    EXPECT_EQ(chart->model.GetBookingType(), 2);
    fail = true;
    EXPECT_THROW(commands.OnBlockedClick(), std::runtime_error);
    EXPECT_EQ(chart->model.GetBookingType(), 2) << "restored on the way out of an exception";
    EXPECT_EQ(modesWhileOpen, std::vector<int>({3, 4, 4}));
    ASSERT_EQ(factory.openedRanges.size(), 3u);
    const FakeDialogs::OpenedRange &allotment = factory.openedRanges.front();
    EXPECT_EQ(allotment.dialog, "enter allotment");
    EXPECT_EQ(factory.openedRanges[1].dialog, "enter block");
    EXPECT_EQ(allotment.setup.arrival, day(6, 2));
    EXPECT_EQ(allotment.setup.departure, day(6, 3));
    EXPECT_EQ(allotment.setup.rentObjectName, "Haus 'Möwe'");
    EXPECT_EQ(allotment.setup.rentObjectId, 3);
}

// The search starts on the pressed day, not on the first visible one, in the host "Freie Objekte".
TEST_P(ChartNewEntryCommandsTest, TheSearchStartsOnThePressedDay)
{
    ChartNewEntryCommands commands(*interaction);
    QStringList shown;
    factory.searchFrame = [](QWidget *host) { return new QWidget(host); };
    runner.addStep([&](QDialog &host) {
        shown << host.windowTitle() << host.findChild<QPushButton *>(QStringLiteral("Button1"))->text()
              << QString::number(host.findChild<QPushButton *>(QStringLiteral("Button2"))->isVisibleTo(&host));
        return 2;
    });
    pressAt(centre(day(6, 2), 1));
    commands.OnSearchClick();
    ASSERT_EQ(factory.searches.size(), 1u);
    EXPECT_EQ(factory.searches.front(), std::make_pair(day(6, 2), day(6, 3)));
    EXPECT_EQ(shown, QStringList({"Freie Objekte", "Schließen", "0"}));
}

} // namespace
