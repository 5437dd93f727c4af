// The commits of a released drag on the database engines, with this workstation's and another
// one's NetControl: a new range opens its dialog under a period lock, a moved or resized booking
// is stored and recalculated, a search marking opens the free-object search.
#include "ChartFakes.h"
#include "chart/BelegungsPlanInteraction.h"
#include "db/Minidb.h"
#include "net/NetControl.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "support/MainConnectionTest.h"

#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

// From 10 May 2026 in a chart of 1050 pixels with 20-pixel cells: names 150 pixels wide, 45 day
// columns (10 May to 23 June), the cells from y 80, one row per object.
constexpr int Width = 1050;
constexpr int Height = 80 + 4 * 20;
constexpr int Cell = 20;
constexpr int CellsLeft = 150;
constexpr int CellsTop = 80;

const QString Taken = QStringLiteral("Zeitraum schon belegt von anderem Brelvo!");

int64_t day(int month, int dayOfMonth)
{
    return civilAt(2026, month, dayOfMonth);
}

int columnOf(int64_t date)
{
    return static_cast<int>((date - day(5, 10)) / SecondsPerDay);
}

// The outline of the days first to last on a row.
TRect range(int64_t first, int64_t last, int row)
{
    return {CellsLeft + Cell * columnOf(first), CellsTop + Cell * row, CellsLeft + Cell * (columnOf(last) + 1),
            CellsTop + Cell * (row + 1)};
}

QString num(int64_t value)
{
    return QString::number(value);
}

QString miniDb(const QStringList &fields, const QList<QStringList> &records)
{
    TMiniDB list;
    list.CreateDBText(fields);
    for (const QStringList &record : records)
        list.NewRecordText(record);
    return list.RawText();
}

class ChartCommitsTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::AS, DBTables::RO, DBTables::PA, DBTables::PC, DBTables::NC, DBTables::NCI,
                              DBTables::NCA, DBTables::NCE, DBTables::NCS})
            createTable(table);
        clock.setUtcSeconds(1'800'000'000);
        own = makeNet(QStringLiteral("OWN"));
        other = makeNet(QStringLiteral("OTHER"));
        own->tick();
        other->tick();
        addObject(1, QStringLiteral("Haus A"));
        addObject(2, QStringLiteral("Haus B"));
        addObject(3, QStringLiteral("Haus 'Möwe'"));
        addObject(4, QStringLiteral("Haus C"));
        DialogService::setInstance(&dialogs);
        ModalRunner::setInstance(&runner);
    }

    void TearDown() override
    {
        ModalRunner::setInstance(nullptr);
        DialogService::setInstance(nullptr);
        drag.reset();
        chart.reset();
        own.reset();
        other.reset();
        MainConnectionTest::TearDown();
    }

    std::unique_ptr<NetControl> makeNet(const QString &session)
    {
        return std::make_unique<NetControl>(connect(netErrors), clock, [](int) {},
                                            SessionIdentity{session, session + QStringLiteral("/user")});
    }

    void addObject(int id, const QString &name, Columns more = {})
    {
        more.prepend({QStringLiteral("NAME"), name});
        more.prepend({QStringLiteral("N:ID"), num(id)});
        insertRow(DBTables::RO, more);
    }

    void addBooking(int id, int object, int64_t start, int64_t end, int type = 1, Columns more = {})
    {
        more.prepend({QStringLiteral("TYPE"), num(type)});
        more.prepend({QStringLiteral("N:END_DATE"), num(end)});
        more.prepend({QStringLiteral("N:START_DATE"), num(start)});
        more.prepend({QStringLiteral("N:RENTOBJECT"), num(object)});
        more.prepend({QStringLiteral("N:ID"), num(id)});
        insertRow(DBTables::AS, more);
    }

    // The chart on the four objects with the drag handling, the factory and both workstations.
    void load()
    {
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
        return mainSql->isDataAvailable() ? mainSql->getDataSet().field(0).asString() : QStringLiteral("<none>");
    }

    QStringList messages() const
    {
        QStringList texts;
        for (const DialogRequest &request : dialogs.requests())
            texts << request.text;
        return texts;
    }

    void expectNoErrors()
    {
        EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.tags().join(", ").toStdString();
        EXPECT_TRUE(netErrors.tags().isEmpty()) << netErrors.tags().join(", ").toStdString();
    }

    ManualClock clock;
    ErrorRecorder netErrors;
    std::unique_ptr<NetControl> own;
    std::unique_ptr<NetControl> other;
    RecordingDialogService dialogs;
    ScriptedModalRunner runner;
    FakeDialogs factory;
    QTimer timer;
    std::unique_ptr<ChartBench> chart;
    std::unique_ptr<BelegungsPlanInteraction> drag;
};

BRELVO_INSTANTIATE_ENGINE_TESTS(ChartCommitsTest);

struct NewRangeCase {
    const char *what;
    TRect outline;
    std::function<void()> before;
    bool result;
    bool dialog;
    int64_t arrival;
    int64_t departure;
    QStringList messages;
    int redraws;
};

TEST_P(ChartCommitsTest, ANewRangeOpensItsDialogUnderALockOnlyWhenTheDaysAreFree)
{
    const auto otherLocks = [this](int64_t from, int64_t to) {
        return [this, from, to] { ASSERT_TRUE(other->lockPeriod(from, to, 1)); };
    };
    const auto stored = [this](int64_t from, int64_t to, int type) {
        return [this, from, to, type] { addBooking(50 + type, 1, from, to, type); };
    };
    const std::vector<NewRangeCase> cases{
        {"7 to 10 June", range(day(6, 7), day(6, 10), 0), {}, true, true, day(6, 7), day(6, 10), {}, 2},
        {"10 back to 7 June",
         {range(day(6, 10), day(6, 10), 0).Left, CellsTop, range(day(6, 7), day(6, 7), 0).Right, CellsTop + Cell},
         {},
         true,
         true,
         day(6, 7),
         day(6, 10),
         {},
         2},
        {"Left 110: two days before the first visible one",
         {110, CellsTop, range(day(5, 12), day(5, 12), 0).Right, CellsTop + Cell},
         {},
         true,
         true,
         day(5, 8),
         day(5, 12),
         {},
         2},
        {"a single day", range(day(6, 7), day(6, 7), 0), {}, false, false, 0, 0, {}, 0},
        {"another lock sharing a night", range(day(6, 7), day(6, 10), 0), otherLocks(day(6, 5), day(6, 8)), true,
         false, 0, 0, {Taken}, 0},
        {"another lock ending on the first day", range(day(6, 7), day(6, 10), 0), otherLocks(day(6, 5), day(6, 7)),
         true, true, day(6, 7), day(6, 10), {}, 2},
        {"a stored allotment sharing a night", range(day(6, 7), day(6, 10), 0), stored(day(6, 9), day(6, 12), 3), true,
         false, 0, 0, {}, 2},
        {"a stored cancellation sharing a night", range(day(6, 7), day(6, 10), 0), stored(day(6, 1), day(6, 8), 5),
         true, false, 0, 0, {}, 2},
        {"a booking departing on the first day", range(day(6, 7), day(6, 10), 0), stored(day(6, 1), day(6, 7), 1), true,
         true, day(6, 7), day(6, 10), {}, 2},
    };
    for (const NewRangeCase &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(mainSql->Execute(QStringLiteral("DELETE FROM ") +
                                     DBAdapter::getInstance().getTableName(DBTables::AS)));
        if (c.before)
            c.before();
        load();
        dialogs.clear();
        factory.openedRanges.clear();
        bool lockedWhileOpen = false;
        factory.whileOpen = [&](const FakeDialogs::OpenedRange &) {
            lockedWhileOpen = other->isPeriodLocked(c.arrival, c.departure, 1);
        };
        newRange(c.outline);
        EXPECT_EQ(drag->addBooking(), c.result);
        EXPECT_TRUE(state().borderRects.empty());
        EXPECT_EQ(state().activeRectIndex, 0);
        ASSERT_EQ(factory.openedRanges.size(), c.dialog ? 1u : 0u);
        if (c.dialog) {
            const IChartDialogFactory::NewRangeSetup &setup = factory.openedRanges[0].setup;
            EXPECT_EQ(setup.arrival, c.arrival);
            EXPECT_EQ(setup.departure, c.departure);
            EXPECT_EQ(setup.rentObjectName, QStringLiteral("Haus A"));
            EXPECT_EQ(setup.rentObjectId, 1);
            EXPECT_TRUE(lockedWhileOpen) << "the other workstation sees the lock while the dialog is open";
        }
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(redrawsOfOther(), c.redraws);
        if (c.redraws > 0)
            EXPECT_TRUE(chart->model.redrawFull()) << "the chart reloads";
        other->unlockPeriod(day(6, 5), day(6, 8), 1);
        other->unlockPeriod(day(6, 5), day(6, 7), 1);
        EXPECT_EQ(locks(), 0);
    }
    expectNoErrors();
}

TEST_P(ChartCommitsTest, ADialogThatThrowsStillGivesTheLockBack)
{
    load();
    factory.whileOpen = [](const FakeDialogs::OpenedRange &) { throw std::runtime_error("dialog failed"); };
    newRange(range(day(6, 7), day(6, 10), 2));
    EXPECT_THROW(drag->addBooking(), std::runtime_error);
    EXPECT_EQ(locks(), 0);
    EXPECT_EQ(redrawsOfOther(), 2);
    EXPECT_TRUE(chart->model.redrawFull());
    ASSERT_EQ(factory.openedRanges.size(), 1u);
    EXPECT_EQ(factory.openedRanges[0].setup.rentObjectName, QStringLiteral("Haus 'Möwe'"));
    expectNoErrors();
}

TEST_P(ChartCommitsTest, AnUnknownRowObjectEndsWithoutLockOrEvent)
{
    ASSERT_TRUE(mainSql->Execute(QStringLiteral("DELETE FROM ") + DBAdapter::getInstance().getTableName(DBTables::RO) +
                                 QStringLiteral(" WHERE ") +
                                 DBAdapter::getInstance().getFieldName(DBTables::RO, QStringLiteral("ID")) +
                                 QStringLiteral(" = 4")));
    load();
    newRange(range(day(6, 7), day(6, 10), 3));
    EXPECT_TRUE(drag->addBooking());
    EXPECT_TRUE(factory.openedRanges.empty());
    EXPECT_EQ(redrawsOfOther(), 0);
    EXPECT_EQ(chart->model.repaintPending(), 1) << "the emptied selection is repainted";
    expectNoErrors();
}

struct ModeCase {
    int mode;
    const char *dialog; // nullptr: none
};

TEST_P(ChartCommitsTest, EachModeOpensItsDialogSetUp)
{
    const QString classes = miniDb({QStringLiteral("NAME"), QStringLiteral("STANDARD")},
                                   {{QStringLiteral("Saison"), QStringLiteral("1")},
                                    {QStringLiteral("Neben"), QStringLiteral("0")},
                                    {QStringLiteral("Haupt"), QStringLiteral("1")}});
    addObject(5, QStringLiteral("Haus D"), {{QStringLiteral("PRICECLASSES"), classes}});
    load();
    chart->apps.groups[0][3] = QStringLiteral("Haus D");
    chart->model.setRedrawFull(true);
    chart->paint(Width, Height);
    const std::vector<ModeCase> cases{
        {1, "booking"}, {2, "reservation"}, {3, "allotment"}, {4, "block"}, {5, nullptr}};
    for (const ModeCase &c : cases) {
        SCOPED_TRACE(c.mode);
        factory.openedRanges.clear();
        chart->model.SetBookingType(c.mode);
        newRange(range(day(6, 7), day(6, 10), 3));
        EXPECT_TRUE(drag->addBooking());
        if (!c.dialog) {
            EXPECT_TRUE(factory.openedRanges.empty());
            continue;
        }
        ASSERT_EQ(factory.openedRanges.size(), 1u);
        const FakeDialogs::OpenedRange &opened = factory.openedRanges[0];
        EXPECT_EQ(opened.dialog, QString::fromLatin1(c.dialog));
        EXPECT_EQ(opened.setup.rentObjectId, 5);
        EXPECT_EQ(opened.setup.rentObjectName, QStringLiteral("Haus D"));
        const bool withClasses = c.mode <= 2;
        const QStringList expected = withClasses ? QStringList{"Saison", "Neben", "Haupt"} : QStringList{};
        EXPECT_EQ(opened.setup.priceClasses, expected);
        EXPECT_EQ(opened.setup.standardPriceClass, withClasses ? 2 : -1) << "the last one marked";
    }
    EXPECT_EQ(locks(), 0);
    expectNoErrors();
}

struct SearchCase {
    const char *what;
    int firstColumn;
    int lastColumn;
    Qt::KeyboardModifiers modifiers;
    std::vector<std::pair<int64_t, int64_t>> searches;
};

// No database: the marking's days come from the visible columns.
TEST(ChartSearch, AMarkingOfSeveralDaysOpensTheSearchWithItsFirstAndLastDay)
{
    ChartBench bench(FakeApps::sized({4}), 1, day(5, 10));
    QTimer timer;
    BelegungsPlanInteraction drag(bench.model, bench.settings, &bench.host, timer);
    FakeDialogs factory;
    drag.setDialogFactory(&factory);
    bench.model.setInteraction(&drag);
    bench.model.SetBookingType(5);
    bench.paint(Width, Height);
    ScriptedModalRunner runner;
    ModalRunner::setInstance(&runner);
    factory.searchFrame = [](QWidget *host) {
        auto *frame = new QWidget(host);
        frame->setObjectName(QStringLiteral("TFreieObjekteFrame"));
        frame->resize(400, 300);
        return frame;
    };
    const std::vector<SearchCase> cases{
        {"12 back to 9 June", columnOf(day(6, 12)), columnOf(day(6, 9)), {}, {{day(6, 9), day(6, 12)}}},
        {"started left of the visible days", -2, 3, {}, {{day(5, 8), day(5, 13)}}},
        {"a single day", 5, 5, {}, {}},
        {"with Ctrl", 5, 9, Qt::ControlModifier, {}},
    };
    for (const SearchCase &c : cases) {
        SCOPED_TRACE(c.what);
        factory.searches.clear();
        bench.model.state().searching = true;
        bench.model.state().searchStartColumn = c.firstColumn;
        bench.model.state().searchEndColumn = c.lastColumn;
        QStringList shown;
        runner.addStep([&shown](QDialog &host) {
            auto *close = host.findChild<QPushButton *>(QStringLiteral("Button1"));
            shown << host.windowTitle() << close->text()
                  << (host.findChild<QPushButton *>(QStringLiteral("Button2"))->isHidden() ? "hidden" : "shown")
                  << (host.findChild<QWidget *>(QStringLiteral("TFreieObjekteFrame")) ? "frame" : "none");
            close->click();
            return host.result();
        });
        drag.MouseUp(Qt::LeftButton, c.modifiers, CellsLeft + 5, 60);
        EXPECT_EQ(factory.searches, c.searches);
        if (c.searches.empty()) {
            EXPECT_EQ(runner.stepsLeft(), 1);
            runner = ScriptedModalRunner();
        } else {
            EXPECT_EQ(shown, (QStringList{"Freie Objekte", "Schließen", "hidden", "frame"}));
        }
        EXPECT_FALSE(bench.model.state().searching);
        EXPECT_EQ(bench.model.state().searchStartColumn, -1);
        EXPECT_EQ(bench.model.state().searchEndColumn, -1);
    }
    ModalRunner::setInstance(nullptr);
}

} // namespace
