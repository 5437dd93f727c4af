#include "ChartFakes.h"
#include "chart/BPlanImageKeys.h"
#include "support/MainConnectionTest.h"
#include "widgets/WidgetPictures.h"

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

class ChartBookingsTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::AS);
        createTable(DBTables::RO);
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
        Columns columns{{QStringLiteral("N:ID"), num(id)},
                        {QStringLiteral("N:RENTOBJECT"), num(object)},
                        {QStringLiteral("N:START_DATE"), num(start)},
                        {QStringLiteral("N:END_DATE"), num(end)},
                        {QStringLiteral("TYPE"), num(type)}};
        columns.append(more);
        insertRow(DBTables::AS, columns);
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

    static FakeApps shown()
    {
        return FakeApps({{QStringLiteral("Haus A"), QStringLiteral("Haus B"), QStringLiteral("O'Brien Hütte"),
                          QStringLiteral("Haus C")},
                         {}});
    }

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
    ASSERT_EQ(selects.size(), 1);
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.tags().join(", ").toStdString();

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
    EXPECT_EQ(selects.size(), 1);
    chart->model.setRedrawFull(true);
    chart->paint(Width, Height);
    EXPECT_EQ(selects.size(), 2);
    EXPECT_EQ(chart->model.bookingDates().size(), 1u);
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

BRELVO_INSTANTIATE_ENGINE_TESTS(ChartBookingsTest);

} // namespace
