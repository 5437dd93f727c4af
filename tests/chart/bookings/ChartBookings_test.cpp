#include "ChartFakes.h"
#include "ChartRows.h"
#include "LongHistory.h"
#include "chart/BPlanImageKeys.h"
#include "chart/BookingLoad.h"
#include "net/NetControl.h"
#include "support/DatabaseOutage.h"
#include "support/MainConnectionTest.h"
#include "support/SchemaLacks.h"
#include "widgets/WidgetPictures.h"

#include "db/Minidb.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// May 2026 in a chart of 770 pixels with 20-pixel cells: 31 columns, 1 to 31 May; column 0 is
// 1 May.
constexpr int Width = 770;
constexpr int Height = 80 + 4 * 20;

int64_t may(int day)
{
    return civilAt(2026, 5, day);
}

QString num(int64_t value)
{
    return QString::number(value);
}

// The first column of every row the statement selects, in its order.
QStringList firstColumn(KxSQL &sql)
{
    QStringList values;
    KxDataSet &rows = sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        values << rows.field(0).asString();
    return values;
}

class ChartBookingsTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::AS);
        createTable(DBTables::RO);
        createTable(DBTables::PA);
        addObject(1, QStringLiteral("Haus A"));
        addObject(2, QStringLiteral("Haus B"));
        addObject(3, QStringLiteral("O'Brien Hütte"));
        addObject(4, QStringLiteral("Haus C"));
        addObject(5, QStringLiteral("Haus Z"));
        mainSql->OnSelectComplete = [this](KxSQL *, const QString &text) { selects << text; };
    }

    void addObject(int id, const QString &name)
    {
        insertRow(DBTables::RO, {{QStringLiteral("N:ID"), num(id)}, {QStringLiteral("NAME"), name}});
    }

    void addBooking(int id, int object, int64_t start, int64_t end, int type, const Columns &more = {})
    {
        insertRow(DBTables::AS, bookingRow(id, object, start, end, type, more));
    }

    // The chart on the shown groups, loaded once from 1 May 2026.
    std::unique_ptr<ChartBench> load(FakeApps apps, int group = 0)
    {
        auto chart = std::make_unique<ChartBench>(std::move(apps), 1, may(1));
        chart->model.OnComboChange(group);
        chart->model.setDatabase(mainSql.get(), &DBAdapter::getInstance());
        chart->paint(Width, Height);
        return chart;
    }

    // The entries, each with a payment of its own.
    void addHistory(const std::vector<HistoryEntry> &entries)
    {
        for (const HistoryEntry &entry : entries) {
            addBooking(entry.id, entry.object, entry.start, entry.end, entry.type);
            insertRow(DBTables::PA, {{QStringLiteral("N:ID"), num(entry.id)},
                                     {QStringLiteral("N:ASSIGNMENT_ID"), num(entry.id)},
                                     {QStringLiteral("AMOUNT"), QStringLiteral("1")}});
        }
    }

    // The load and its payments read, for periods of one, two and 31 days on and around every
    // entry's days, the rows the condition without the bound on the end reads, in the same order.
    void expectLoadReadsWhatTheUnboundedConditionReads(const std::vector<HistoryEntry> &entries)
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        const QList<qint64> shownObjects = {1, 2, 3, 4};
        const QString objects = " AND a.rentobject IN (SELECT ro.rentobject_id FROM ro WHERE ro.name = 'Haus A' OR "
                                "ro.name = 'Haus B' OR ro.name = 'O''Brien Hütte' OR ro.name = 'Haus C')";
        for (const int64_t first : anchorDays(entries)) {
            for (const int64_t days : {0, 1, 30}) {
                const int64_t last = first + days * 86400;
                SCOPED_TRACE(testing::Message() << first << " to " << last);
                const QString unbounded =
                    " WHERE a.end_date >= " + num(first) + " AND a.start_date <= " + num(last) + objects;
                ASSERT_TRUE(mainSql->Select("a", "a.assignment_id",
                                            BookingLoad::condition(*mainSql, dictionary, shownObjects, first, last)));
                const QStringList loaded = firstColumn(*mainSql);
                ASSERT_TRUE(mainSql->Select("a", "a.assignment_id",
                                            " LEFT JOIN ro ON a.rentobject = ro.rentobject_id" + unbounded +
                                                " ORDER BY a.start_date ASC, a.assignment_id ASC"));
                EXPECT_EQ(loaded, firstColumn(*mainSql));
                ASSERT_TRUE(
                    mainSql->Select("pa", "pa.assignment_id",
                                    BookingLoad::paymentsCondition(*mainSql, dictionary, shownObjects, first, last)));
                const QStringList paid = firstColumn(*mainSql);
                ASSERT_TRUE(mainSql->Select("pa", "pa.assignment_id",
                                            "WHERE pa.assignment_id IN (SELECT a.assignment_id FROM a" + unbounded +
                                                ") ORDER BY pa.payment_id"));
                EXPECT_EQ(paid, firstColumn(*mainSql));
            }
        }
    }

    static FakeApps shown()
    {
        return FakeApps({{QStringLiteral("Haus A"), QStringLiteral("Haus B"), QStringLiteral("O'Brien Hütte"),
                          QStringLiteral("Haus C")},
                         {}});
    }

    std::unique_ptr<ChartBench> chartOfPaidStays();

    QStringList selects;
};

struct CellCase {
    int column;
    int row;
    int8_t first;
    int8_t second;
    uint8_t arrival;
    uint8_t departure;
    int firstId;
    int secondId;
};

const Grid_t &cellAt(const ChartBench &chart, int column, int row)
{
    return chart.model.grid()[static_cast<size_t>(column)][static_cast<size_t>(row)];
}

TEST_P(ChartBookingsTest, EntersEveryBookingOfTheVisibleRowsIntoItsCells)
{
    addBooking(10, 1, may(3), may(10), 1);
    addBooking(11, 2, civilAt(2026, 4, 20), may(5), 2,
               {{QStringLiteral("N:FREEDATE"), num(civilAt(2026, 4, 25))}, {QStringLiteral("N:INVOICE_ID"), "0"}});
    addBooking(12, 2, may(25), civilAt(2026, 6, 5), 3);
    addBooking(13, 4, may(5), may(10), 5);
    addBooking(14, 4, may(10), may(15), 4);
    addBooking(15, 3, may(12), may(12), 1, {{QStringLiteral("N:INVOICE_ID"), "77"}});
    addBooking(16, 1, civilAt(2026, 6, 10), civilAt(2026, 6, 12), 1);
    addBooking(17, 5, may(3), may(4), 1);
    const auto chart = load(shown());
    ASSERT_EQ(chart->model.columnCount(), 31);
    ASSERT_EQ(selects.size(), 3) << "the bookings, their payments and the visible rental objects";
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();

    const std::vector<CellCase> cases{
        // 3 to 10 May in Haus A: arrival on 3, departure on 10, 11 May empty.
        {1, 0, -1, -1, 0, 0, -1, -1},
        {2, 0, 0, -1, 1, 0, 10, -1},
        {5, 0, 0, -1, 0, 0, 10, -1},
        {9, 0, 0, -1, 0, 1, 10, -1},
        {10, 0, -1, -1, 0, 0, -1, -1},
        // From April: drawn from column 0 without arrival; departure on 5 May.
        {0, 1, 1, -1, 0, 0, 11, -1},
        {4, 1, 1, -1, 0, 1, 11, -1},
        {5, 1, -1, -1, 0, 0, -1, -1},
        // Past 31 May: to the last column without departure.
        {24, 1, 2, -1, 1, 0, 12, -1},
        {30, 1, 2, -1, 0, 0, 12, -1},
        // A stay from 12 to 12 May fills only that day.
        {11, 2, 0, -1, 1, 0, 15, -1},
        {12, 2, -1, -1, 0, 0, -1, -1},
        // The cancellation ends and the block begins on 10 May.
        {4, 3, 3, -1, 1, 0, 13, -1},
        {9, 3, 3, 4, 1, 1, 13, 14},
        {14, 3, 4, -1, 0, 1, 14, -1},
    };
    for (const CellCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << ", row " << c.row);
        const Grid_t &cell = cellAt(*chart, c.column, c.row);
        EXPECT_EQ(cell.firstImage, c.first);
        EXPECT_EQ(cell.secondImage, c.second);
        EXPECT_EQ(cell.arrival, c.arrival);
        EXPECT_EQ(cell.departure, c.departure);
        EXPECT_EQ(cell.firstBookingId, c.firstId);
        EXPECT_EQ(cell.secondBookingId, c.secondId);
    }
    EXPECT_EQ(BPlanImageKeys::keyOf(cellAt(*chart, 9, 3)), QStringLiteral("BPLAN_STORNO_BLOCK"));

    const BookingDatesMap &loaded = chart->model.bookingDates();
    ASSERT_EQ(loaded.size(), 6u);
    EXPECT_EQ(loaded.count(16), 0u);
    EXPECT_EQ(loaded.count(17), 0u);
    const sBookingDates_t &reservation = loaded.at(11);
    EXPECT_EQ(reservation.freeDate, QStringLiteral("25.04.2026"));
    EXPECT_EQ(reservation.invoiceId, -1);
    EXPECT_EQ(reservation.type, 2);
    EXPECT_EQ(reservation.typeText, QStringLiteral("die Reservierung"));
    EXPECT_EQ(reservation.rentObjectId, 2);
    EXPECT_EQ(reservation.appName, QStringLiteral("Haus B"));
    EXPECT_EQ(reservation.startDate, civilAt(2026, 4, 20));
    EXPECT_EQ(loaded.at(15).invoiceId, 77);
    EXPECT_EQ(loaded.at(15).appName, QStringLiteral("O'Brien Hütte"));
    EXPECT_EQ(loaded.at(10).freeDate, QString());
    EXPECT_EQ(loaded.at(13).typeText, QStringLiteral("die Stornierung"));
    EXPECT_EQ(loaded.at(14).typeText, QStringLiteral("die Sperrung"));
}

// A load the database does not answer is told, not shown as a chart without bookings that looks
// complete; the next redraw loads them.
TEST_P(ChartBookingsTest, ALoadTheDatabaseDoesNotAnswerIsToldAndTheNextRedrawLoads)
{
    addBooking(10, 1, may(3), may(10), 1);
    ChartBench chart(shown(), 1, may(1));
    chart.model.OnComboChange(0);
    chart.model.setDatabase(mainSql.get(), &DBAdapter::getInstance());
    DatabaseOutage outage(*db, *mainSql);
    const QString told = outage.toldDuring([&] { chart.paint(Width, Height); });
    EXPECT_TRUE(outage.tells(told)) << told.toStdString();
    EXPECT_TRUE(chart.model.bookingDates().empty());
    chart.model.setRedrawFull(true);
    chart.paint(Width, Height);
    EXPECT_EQ(chart.model.bookingDates().count(10), 1u);
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(ChartBookingsTest, AGroupWithoutObjectsRunsNoStatement)
{
    addBooking(10, 1, may(3), may(10), 1);
    const auto chart = load(shown(), 1);
    EXPECT_TRUE(selects.isEmpty());
    EXPECT_TRUE(chart->model.bookingDates().empty());
    EXPECT_FALSE(chart->renderer.gridBitmap().isNull());
}

TEST_P(ChartBookingsTest, ReloadsOnlyOnAFullRedraw)
{
    addBooking(10, 1, may(3), may(10), 1);
    const auto chart = load(shown());
    chart->model.setRedrawFull(false);
    chart->paint(Width, Height);
    EXPECT_EQ(selects.size(), 3);
    chart->model.setRedrawFull(true);
    chart->paint(Width, Height);
    EXPECT_EQ(selects.size(), 6);
    EXPECT_EQ(chart->model.bookingDates().size(), 1u);
}

// A group may list one name twice; the stays of that object fill the first of its rows only, and
// the rows after it keep theirs.
TEST_P(ChartBookingsTest, AStayOfANameShownTwiceFillsItsFirstRow)
{
    addBooking(10, 1, may(3), may(10), 1);
    addBooking(11, 2, may(5), may(8), 2);
    const auto chart = load(FakeApps(
        {{QStringLiteral("Haus A"), QStringLiteral("Haus B"), QStringLiteral("Haus A"), QStringLiteral("Haus C")},
         {}}));
    ASSERT_EQ(chart->model.bookingDates().size(), 2u);
    EXPECT_EQ(cellAt(*chart, 2, 0).firstBookingId, 10);
    EXPECT_EQ(cellAt(*chart, 2, 2).firstBookingId, -1);
    EXPECT_EQ(cellAt(*chart, 4, 1).firstBookingId, 11);
    EXPECT_EQ(cellAt(*chart, 4, 1).firstImage, 1);
}

struct EdgeCase {
    int id;
    int object;
    int64_t start;
    int64_t end;
    bool loaded;
};

// The load reads the stays that overlap 1 to 31 May as the condition of three branches did
// (starts in the days, ends in them, or spans the first), for every stay whose start is not after
// its end, in the same order; so do the payments of those stays.
TEST_P(ChartBookingsTest, TheLoadReadsTheRowsOfTheThreeBranchesInTheirOrder)
{
    const std::vector<EdgeCase> edges{
        {30, 1, civilAt(2026, 4, 20), civilAt(2026, 4, 30), false}, // ends the day before
        {31, 1, civilAt(2026, 4, 25), may(1), true},                // ends on the first day
        {32, 1, may(1), may(1), true},                              // the first day alone
        {33, 2, civilAt(2026, 4, 1), civilAt(2026, 6, 30), true},   // spans every day
        {34, 2, may(31), civilAt(2026, 6, 5), true},                // starts on the last day
        {35, 2, may(31), may(31), true},                            // the last day alone
        {36, 3, civilAt(2026, 6, 1), civilAt(2026, 6, 3), false},   // starts the day after
        {37, 3, may(10), may(12), true},                            // within
        {38, 4, may(10), may(14), true},                            // arriving with 37, inserted first
        {29, 4, may(10), may(20), true},                            //   ... in the order of ids
        {39, 4, may(1) - 1, may(1) - 1, false},                     // a second before the first day
        {40, 4, may(31) + 86399, may(31) + 86399, false},           // within the last day, after its start
        {41, 5, may(3), may(4), false},                             // an object not shown
        {42, 9, may(3), may(4), false},                             // an object that does not exist
    };
    int payment = 0;
    for (const EdgeCase &edge : edges) {
        addBooking(edge.id, edge.object, edge.start, edge.end, 1);
        insertRow(DBTables::PA, {{QStringLiteral("N:ID"), num(++payment)},
                                 {QStringLiteral("N:ASSIGNMENT_ID"), num(edge.id)},
                                 {QStringLiteral("AMOUNT"), QStringLiteral("1")}});
    }
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QList<qint64> shownObjects = {1, 2, 3, 4};
    const int64_t first = may(1);
    const int64_t last = may(31);
    ASSERT_TRUE(mainSql->Select("a", "a.assignment_id",
                                BookingLoad::condition(*mainSql, dictionary, shownObjects, first, last)));
    const QStringList loaded = firstColumn(*mainSql);

    const QString f = num(first);
    const QString l = num(last);
    const QString threeBranches =
        " LEFT JOIN ro ON a.rentobject = ro.rentobject_id WHERE (a.start_date >= " + f + " AND a.start_date <= " + l +
        " OR a.end_date >= " + f + " AND a.end_date <= " + l + " OR a.start_date <= " + f + " AND a.end_date >= " + f +
        ") AND (ro.name = 'Haus A' OR ro.name = 'Haus B' OR ro.name = 'O''Brien Hütte' OR ro.name = 'Haus C')";
    ASSERT_TRUE(mainSql->Select("a", "a.assignment_id", threeBranches + " ORDER BY a.start_date ASC, a.assignment_id"));
    EXPECT_EQ(loaded, firstColumn(*mainSql));
    QStringList expected;
    for (const EdgeCase &edge : edges) {
        if (edge.loaded)
            expected << num(edge.id);
    }
    expected.sort();
    QStringList loadedIds = loaded;
    loadedIds.sort();
    EXPECT_EQ(loadedIds, expected);
    EXPECT_EQ(loaded.mid(loaded.indexOf("29"), 3), QStringList({"29", "37", "38"})) << "arrivals of 10 May";

    ASSERT_TRUE(mainSql->Select("pa", "pa.assignment_id",
                                BookingLoad::paymentsCondition(*mainSql, dictionary, shownObjects, first, last)));
    QStringList paid = firstColumn(*mainSql);
    ASSERT_TRUE(mainSql->Select("pa", "pa.assignment_id",
                                "WHERE pa.assignment_id IN (SELECT a.assignment_id FROM a" + threeBranches +
                                    ") ORDER BY pa.payment_id"));
    EXPECT_EQ(paid, firstColumn(*mainSql));
    paid.sort();
    EXPECT_EQ(paid, expected);
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// The load and its payments read what the condition without the bound on the end reads around a
// long history, before and after blocks reach into the far future.
TEST_P(ChartBookingsTest, TheLoadReadsWhatTheUnboundedConditionReadAroundALongHistory)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QList<qint64> shownObjects = {1, 2, 3, 4};
    std::vector<HistoryEntry> entries = longHistory();
    addHistory(entries);
    expectLoadReadsWhatTheUnboundedConditionReads(entries);
    ASSERT_TRUE(mainSql->Select("a", "a.assignment_id",
                                BookingLoad::condition(*mainSql, dictionary, shownObjects, may(1), may(31))));
    EXPECT_EQ(firstColumn(*mainSql), QStringList({"50", "52", "57", "56", "53"}))
        << "the stay from 2019, the last of April, the malformed entry ending in the period, the longest stay";
    const std::vector<HistoryEntry> blocks = farFutureBlocks();
    addHistory(blocks);
    entries.insert(entries.end(), blocks.begin(), blocks.end());
    expectLoadReadsWhatTheUnboundedConditionReads(entries);
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// Where the index step could not add the column of stay lengths, what keeps it set or its index
// (or a user who may only write rows was refused every statement of the step), the load and its
// payments read what they read on a whole database.
TEST_P(ChartBookingsTest, OnADatabaseLackingTheIndexStepsAdditionsTheLoadReadsTheSame)
{
    const std::vector<HistoryEntry> entries = longHistory();
    addHistory(entries);
    checkOnLackingSchemas(*db, *connection, mainSql, [&] { expectLoadReadsWhatTheUnboundedConditionReads(entries); });
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// The pictures do not depend on the engine: drawn once, on SQLite.
TEST_P(ChartBookingsTest, DrawsTheCellPicturesOfBothThemesAtEveryCellSize)
{
    if (GetParam() != QStringLiteral("SQLite"))
        GTEST_SKIP() << "drawn on SQLite only";
    addBooking(10, 1, may(3), may(10), 1);
    addBooking(11, 2, civilAt(2026, 4, 20), may(5), 2);
    addBooking(12, 2, may(5), may(9), 3);
    addBooking(13, 4, may(5), may(10), 5);
    addBooking(14, 4, may(10), may(15), 4);
    addBooking(15, 3, may(12), may(14), 1);
    for (int height : {0, 1, 2}) {
        for (int theme : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "BPLANHEIGHT " << height << ", theme " << theme);
            auto chart = std::make_unique<ChartBench>(shown(), height, may(1));
            const int size = chart->model.cellRect().width();
            chart->renderer.images().loadBPlanImages({{}, QCoreApplication::applicationDirPath(), theme, size, {}});
            chart->model.setDatabase(mainSql.get(), &DBAdapter::getInstance());
            chart->paint(150 + 31 * size, 4 * size + 4 * size);
            const QImage &picture = chart->renderer.memBitmap();
            keepPicture(picture, QStringLiteral("chart_cells_%1px_theme%2").arg(size).arg(theme));
            const auto centre = [&](int column, int row) {
                return rgbAt(picture, 150 + column * size + size / 2, 4 * size + row * size + size / 2);
            };
            // A day inside the stay of 3 to 10 May: the booking's fill at the cell centre.
            EXPECT_EQ(centre(5, 0), rgbText(QColor(190, 250, 158)));
            EXPECT_EQ(centre(7, 3), rgbText(QColor(184, 184, 184)));
            // Sunday 17 May with no stay: the weekend fill; 11 May a white cell with its grid line.
            EXPECT_EQ(centre(16, 0), rgbOf(ChartColors().colorSunday));
            EXPECT_EQ(centre(10, 0), rgbText(Qt::white));
            EXPECT_EQ(rgbAt(picture, 150 + 10 * size - 1, 4 * size + size / 2), rgbText(QColor(192, 192, 192)));
        }
    }
}

// A full redraw paints over the last picture: after every scroll, back or on, and after a hover
// mark drawn over the picture in between, it shows pixel for pixel what a renderer that never
// drew shows of the same state, with the bookings' pictures and the active booking's outline.
TEST_P(ChartBookingsTest, TheRedrawAfterAScrollShowsWhatAFreshFullPaintShows)
{
    if (GetParam() != QStringLiteral("SQLite"))
        GTEST_SKIP() << "drawn on SQLite only";
    addBooking(10, 1, may(3), may(10), 1);
    addBooking(11, 2, civilAt(2026, 4, 20), may(5), 2);
    addBooking(12, 2, may(5), may(9), 3);
    addBooking(13, 4, may(5), may(10), 5);
    addBooking(14, 3, may(28), civilAt(2026, 6, 12), 1);
    const BPlanImageSource pictures{{}, QCoreApplication::applicationDirPath(), 0, 20, {}};
    const auto chart = load(shown());
    chart->renderer.images().loadBPlanImages(pictures);
    chart->model.setActiveRect(10);
    const std::vector<std::pair<const char *, int>> scrolls{
        {"a day back", -1}, {"a day on", 1}, {"the same days again", 0}, {"a week on", 7}, {"a day on", 1}};
    for (const auto &[what, days] : scrolls) {
        SCOPED_TRACE(what);
        chart->model.state().mouseOverRow = 1;
        chart->paint(Width, Height);
        if (days != 0)
            chart->model.ScrollX(days);
        chart->model.setRedrawFull(true);
        chart->paint(Width, Height);
        BelegungsPlanRenderer fresh;
        fresh.images().loadBPlanImages(pictures);
        chart->model.setRedrawFull(true);
        fresh.rePaint(chart->model, Width, Height, 0, 0);
        EXPECT_EQ(chart->renderer.memBitmap(), fresh.memBitmap());
    }
    keepPicture(chart->renderer.memBitmap(), QStringLiteral("chart_after_scrolls"));
}

BRELVO_INSTANTIATE_ENGINE_TESTS(ChartBookingsTest);

// The outlines of the selection records over a loaded chart: row 0 is Haus A, row 3 Haus C.
TEST_P(ChartBookingsTest, OutlinesTheActiveBookingBetweenTheMiddlesOfItsCells)
{
    addBooking(20, 1, may(3), may(6), 1);
    addBooking(21, 2, civilAt(2026, 4, 28), may(4), 1);
    addBooking(22, 4, may(25), civilAt(2026, 6, 5), 1);
    const auto chart = load(shown());
    ChartInteractionState &state = chart->model.state();
    const auto outline = [&](int booking) {
        chart->model.setActiveRect(booking);
        chart->paint(Width, Height);
        const sBorderRect_t &record = state.borderRects.at(0);
        return std::vector<QPoint>(record.points.begin(), record.points.begin() + 4);
    };
    EXPECT_EQ(outline(20), (std::vector<QPoint>{{190, 100}, {250, 100}, {270, 80}, {210, 80}}));
    const QImage &picture = chart->renderer.memBitmap();
    EXPECT_EQ(rgbAt(picture, 220, 100), rgbOf(chart->renderer.colors().colorMarkedRect));
    EXPECT_TRUE(state.borderRects.at(0).placed);
    EXPECT_EQ(outline(21), (std::vector<QPoint>{{150, 120}, {210, 120}, {230, 100}, {150, 100}}))
        << "from 28 April: a vertical left edge on the first column";
    EXPECT_EQ(outline(22), (std::vector<QPoint>{{630, 160}, {770, 160}, {770, 140}, {650, 140}}))
        << "past 31 May: cut at the right";
}

TEST_P(ChartBookingsTest, AnOutlineOffTheRowsDrawsNothingANewRangeDrawsLeftwardsToo)
{
    const auto chart = load(shown());
    ChartInteractionState &state = chart->model.state();
    const QImage before = chart->renderer.memBitmap();
    sBorderRect_t away;
    away.placed = 1;
    away.points = {QPoint(190, 200), QPoint(250, 200), QPoint(270, 180), QPoint(210, 180)};
    state.borderRects = {away};
    state.activeRectIndex = 1; // not the current one: it keeps its points
    state.activeBookingId = 20;
    chart->model.setRedrawFull(false);
    chart->paint(Width, Height);
    EXPECT_FALSE(chart->model.outlineShown(state.borderRects.at(0)));
    EXPECT_EQ(chart->renderer.memBitmap(), before) << "a row scrolled away draws nothing";

    sBorderRect_t leftwards;
    leftwards.rect = {250, 80, 190, 100}; // dragged from 7 May back to 3 May
    state.borderRects = {leftwards};
    state.activeRectIndex = 0;
    state.activeBookingId = -8;
    chart->paint(Width, Height);
    const sBorderRect_t &drawn = state.borderRects.at(0);
    EXPECT_EQ(chart->interaction.checkedMoves.size(), 1u) << "the drag asks checkMove";
    EXPECT_TRUE(drawn.placed);
    EXPECT_EQ(drawn.points[0], QPoint(250, 100));
    EXPECT_EQ(drawn.points[1], QPoint(170, 100));
    EXPECT_TRUE(chart->model.outlineShown(drawn));
    EXPECT_EQ(rgbAt(chart->renderer.memBitmap(), 210, 100), rgbOf(chart->renderer.colors().colorDragRect));
}

// The guest snapshot a booking stores: 28 fields, one record.
QString guestSnapshot(const QString &id)
{
    QStringList fields{QStringLiteral("NAME"), QStringLiteral("FIRSTNAME"), QStringLiteral("ID"),
                       QStringLiteral("CITY")};
    QStringList values{QStringLiteral("Muster"), QStringLiteral("Max"), id, QStringLiteral("Bonn")};
    while (fields.size() < 28) {
        fields << QStringLiteral("F%1").arg(fields.size());
        values << QString();
    }
    TMiniDB table;
    table.CreateDBText(fields);
    table.NewRecordText(values);
    return QString::fromUtf8(table.RawData());
}

// Booking 20 on the first row, paid 100 and 50,5 by its guest 7 and 999 by another; booking 21
// on the second row, of a guest snapshot without a whole id; a chart whose hints tell payment and
// balance, not yet drawn.
std::unique_ptr<ChartBench> ChartBookingsTest::chartOfPaidStays()
{
    insertRow(DBTables::RO, {{QStringLiteral("N:ID"), "6"},
                             {QStringLiteral("NAME"), QStringLiteral("Chalet d'Or")},
                             {QStringLiteral("STREET"), QStringLiteral("Weg")},
                             {QStringLiteral("STREET_NUMBER"), QStringLiteral("4")},
                             {QStringLiteral("ZIP_CODE"), QStringLiteral("53111")},
                             {QStringLiteral("CITY"), QStringLiteral("Bonn")}});
    addBooking(20, 1, may(3), may(6), 1,
               {{QStringLiteral("AMOUNT"), QStringLiteral("300")}, {QStringLiteral("GUEST_DATA"), guestSnapshot("7")}});
    addBooking(
        21, 6, may(3), may(6), 1,
        {{QStringLiteral("AMOUNT"), QStringLiteral("300")}, {QStringLiteral("GUEST_DATA"), guestSnapshot("x1")}});
    int payment = 0;
    for (const auto &[booking, guest, amount] :
         {std::tuple{20, 7, "100"}, {20, 7, "50,5"}, {20, 8, "999"}, {21, 1, "5"}})
        insertRow(DBTables::PA, {{QStringLiteral("N:ID"), num(++payment)},
                                 {QStringLiteral("N:ASSIGNMENT_ID"), num(booking)},
                                 {QStringLiteral("N:CUSTOMER_ID"), num(guest)},
                                 {QStringLiteral("AMOUNT"), QString::fromLatin1(amount)}});
    auto chart =
        std::make_unique<ChartBench>(FakeApps({{QStringLiteral("Haus A"), QStringLiteral("Chalet d'Or")}}), 1, may(1));
    chart->settings.bookingHintItems.set(QStringLiteral("Zahlung"), true);
    chart->settings.bookingHintItems.set(QStringLiteral("Restbetrag"), true);
    chart->model.setFirstPaymentSource([] { return FirstPaymentSetting{}; });
    chart->model.setDatabase(mainSql.get(), &DBAdapter::getInstance());
    return chart;
}

TEST_P(ChartBookingsTest, HintsShowWhatTheLoadRead)
{
    const std::unique_ptr<ChartBench> chart = chartOfPaidStays();
    chart->paint(Width, Height);
    const qsizetype loaded = selects.size();
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();

    chart->model.showBookingHint(200, 90, false);
    EXPECT_EQ(chart->host.hintText, QStringLiteral("Zahlung: 150,50\r\nRestbetrag: 149,50\r\n"));
    chart->model.showBookingHint(200, 110, false);
    EXPECT_EQ(chart->host.hintText, QStringLiteral("Zahlung: 0.00\r\nRestbetrag: 300,00\r\n"))
        << "a guest id x1 takes no payment";
    chart->model.showBookingHint(400, 110, false);
    EXPECT_EQ(chart->host.hintText, QString()) << "a free cell";
    chart->model.showAppHint(10, 110);
    EXPECT_EQ(chart->host.hintText, QStringLiteral("Weg 4\r\n53111 Bonn\r\n")) << "the object with an apostrophe";
    EXPECT_EQ(selects.size(), loaded);
}

// Until the payments are readable (their indexes still being built) the load reads none and the
// hint tells neither payment nor balance rather than an unpaid booking; made readable, they are
// read at once and the hint of the same booking tells them.
TEST_P(ChartBookingsTest, UntilThePaymentsAreReadableTheHintLeavesThemOut)
{
    const std::unique_ptr<ChartBench> chart = chartOfPaidStays();
    chart->settings.bookingHintItems.set(QStringLiteral("Preis"), true);
    chart->model.setPaymentsReadable(false);
    chart->paint(Width, Height);
    EXPECT_EQ(selects.size(), 2) << "the visible rental objects and the bookings";
    chart->model.showBookingHint(200, 90, false);
    EXPECT_EQ(chart->host.hintText, QStringLiteral("Preis: 300\r\n"));

    chart->model.setPaymentsReadable(true);
    EXPECT_EQ(selects.size(), 3) << "the payments";
    chart->model.showBookingHint(200, 90, false);
    EXPECT_EQ(chart->host.hintText, QStringLiteral("Preis: 300\r\nZahlung: 150,50\r\nRestbetrag: 149,50\r\n"));
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// Another workstation's NetControl and this one's, on the same database.
class ChartLocksTest : public ChartBookingsTest {
protected:
    void SetUp() override
    {
        ChartBookingsTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::NCA);
        own = makeNet(QStringLiteral("OWN"), &ownSql);
        other = makeNet(QStringLiteral("OTHER"), nullptr);
        ownSql->OnSelectComplete = [this](KxSQL *, const QString &text) { lockSelects << text; };
    }
    void TearDown() override
    {
        own.reset();
        other.reset();
        ChartBookingsTest::TearDown();
    }

    std::unique_ptr<NetControl> makeNet(const QString &session, KxSQL **sqlOut)
    {
        std::unique_ptr<KxSQL> sql = connect(netErrors);
        if (sqlOut)
            *sqlOut = sql.get();
        return std::make_unique<NetControl>(
            std::move(sql), clock, [](int) {}, SessionIdentity{session, session + QStringLiteral("/user")});
    }

    std::unique_ptr<ChartBench> loadWithLocks(FakeApps apps, int group = 0)
    {
        auto chart = std::make_unique<ChartBench>(std::move(apps), 1, may(1));
        chart->model.OnComboChange(group);
        chart->model.setNetControl(own.get());
        chart->model.setDatabase(mainSql.get(), &DBAdapter::getInstance());
        chart->paint(Width, Height);
        return chart;
    }

    static std::vector<QPoint> pointsOf(const OutlinePolygon &polygon) { return {polygon.begin(), polygon.end()}; }

    ManualClock clock;
    ErrorRecorder netErrors;
    KxSQL *ownSql = nullptr;
    std::unique_ptr<NetControl> own;
    std::unique_ptr<NetControl> other;
    QStringList lockSelects;
};

TEST_P(ChartLocksTest, LocksOfEveryWorkstationShowAfterTheNextRefresh)
{
    const auto chart = loadWithLocks(shown());
    EXPECT_EQ(chart->model.visibleObjects().size(), 4u);
    EXPECT_FALSE(chart->model.refreshLocks());
    EXPECT_TRUE(chart->model.lockOutlines().empty());

    ASSERT_TRUE(other->lockPeriod(may(3), may(6), 2));
    EXPECT_TRUE(chart->model.refreshLocks());
    ASSERT_EQ(chart->model.lockOutlines().size(), 1u);
    EXPECT_EQ(pointsOf(chart->model.lockOutlines()[0]),
              (std::vector<QPoint>{{190, 120}, {250, 120}, {270, 100}, {210, 100}}));
    chart->model.setRedrawFull(false);
    chart->paint(Width, Height);
    EXPECT_EQ(rgbAt(chart->renderer.memBitmap(), 220, 120), "255,0,0") << "on the red lock edge";

    ASSERT_TRUE(own->lockPeriod(civilAt(2026, 4, 20), may(2), 3));
    EXPECT_TRUE(chart->model.refreshLocks());
    ASSERT_EQ(chart->model.lockOutlines().size(), 2u) << "this workstation's own lock, on O'Brien Hütte";
    EXPECT_EQ(pointsOf(chart->model.lockOutlines()[1]),
              (std::vector<QPoint>{{150, 140}, {170, 140}, {190, 120}, {150, 120}}));

    ASSERT_TRUE(other->unlockPeriod(may(3), may(6), 2));
    ASSERT_TRUE(own->unlockPeriod(civilAt(2026, 4, 20), may(2), 3));
    EXPECT_TRUE(chart->model.refreshLocks());
    EXPECT_TRUE(chart->model.lockOutlines().empty());
    EXPECT_TRUE(netErrors.tags().isEmpty()) << netErrors.told();
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(ChartLocksTest, NoVisibleRowsNoLockQuery)
{
    ASSERT_TRUE(other->lockPeriod(may(3), may(6), 2));
    const auto chart = loadWithLocks(shown(), 1);
    EXPECT_FALSE(chart->model.refreshLocks());
    EXPECT_TRUE(lockSelects.isEmpty());
    EXPECT_TRUE(selects.isEmpty());
}

TEST_P(ChartLocksTest, PaintingRunsNoStatement)
{
    addBooking(20, 1, may(3), may(6), 1);
    ASSERT_TRUE(other->lockPeriod(may(3), may(6), 2));
    const auto chart = loadWithLocks(shown());
    chart->model.setActiveRect(20);
    chart->settings.showInformation = true;
    chart->settings.showHolidays = true;
    chart->model.setFirstPaymentSource([] { return FirstPaymentSetting{QStringLiteral("1"), QStringLiteral("30")}; });
    const qsizetype mainBefore = selects.size();
    const qsizetype netBefore = lockSelects.size();
    ASSERT_EQ(chart->model.lockOutlines().size(), 1u);
    for (int i = 0; i < 50; ++i)
        chart->paint(Width, Height);
    // The pointer over every cell, name and header, as the mouse handling asks for the hints.
    for (int y = 0; y < Height; y += 5) {
        for (int x = 0; x < Width; x += 5) {
            chart->model.showHolidayHint(x, y);
            chart->model.showAppHint(x, y);
            chart->model.showBookingHint(x, y, false);
        }
    }
    EXPECT_EQ(selects.size(), mainBefore);
    EXPECT_EQ(lockSelects.size(), netBefore);
}

BRELVO_INSTANTIATE_ENGINE_TESTS(ChartLocksTest);

} // namespace
