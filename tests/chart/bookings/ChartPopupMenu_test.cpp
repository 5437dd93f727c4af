// The chart's popup menu on the database engines: which menu a right press opens where, and
// which entries the owner test, the tourist-tax test and the invoice id enable.
#include "ChartFakes.h"
#include "ChartGrid.h"
#include "ChartRows.h"
#include "chart/BelegungsPlanInteraction.h"
#include "chart/ChartPopupMenu.h"
#include "support/MainConnectionTest.h"
#include "widgets/WidgetPictures.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Leaves room for four rows, one for each object of the fixture, so a point at Height + 5 lies
// below the last of them.
constexpr int Height = CellsTop + 4 * Cell;

// The vertical middle of the row's name, left of the day cells: row 2 gives CellsTop + 2.5 cells.
// Rows count from 0 in the order of the names given to FakeApps, so row 2 is the object with ID 3.
QPoint nameOf(int row)
{
    return {40, CellsTop + Cell * row + Cell / 2};
}

// A menu as lines: a separator "-", a submenu its caption and its entries in braces, a disabled
// entry marked " (aus)".
QStringList linesOf(const QMenu &menu)
{
    QStringList lines;
    for (const QAction *action : menu.actions()) {
        QString line = action->isSeparator() ? QStringLiteral("-") : action->text();
        // A submenu goes through the same function and ends up in one line,
        // "Kurtaxe{Kurtaxenmeldeschein drucken|Kurkarte drucken}", so a test compares texts, order
        // and enabled state of all levels at once. The mark of a disabled submenu would follow its
        // closing brace.
        if (action->menu())
            line += QLatin1Char('{') + linesOf(*action->menu()).join(QLatin1Char('|')) + QLatin1Char('}');
        if (!action->isEnabled())
            line += QStringLiteral(" (aus)");
        lines << line;
    }
    return lines;
}

const QStringList NewEntryMenu{"Buchen...", "Reservieren...", "Kontingent...", "Sperren...", "-", "Suchen..."};
// Holds the templates 1 and 3 of the fixture, whose type is "Sonstige"; template 2 has another
// type and must not show up here. The captions put the template's name in quotes.
const QString Misc = QStringLiteral("Sonstige{\"Hausordnung\" drucken|\"Anfahrt\" drucken|-|Dokument wählen..}");
const QString Assign =
    QStringLiteral("Zuweisen{Gast...|Eigentümer...|Preisklasse...|Kurtaxe...|Firma...|-|Mwst ändern...}");

// The flag reaches only the last entry. The entry of the same caption in the assign submenu stays
// enabled without a tourist-tax group.
QString editSubmenu(bool touristTax)
{
    return QStringLiteral("Bearbeiten{Gast...|Eigentümer...|Preisklasse...|Kurtaxe...%1}")
        .arg(touristTax ? QString() : QStringLiteral(" (aus)"));
}

// The flag says when the entry is enabled, so the mark is added for false. The captions carry
// umlauts and are therefore read as UTF-8.
QString off(const char *caption, bool enabled)
{
    return QString::fromUtf8(caption) + (enabled ? QString() : QStringLiteral(" (aus)"));
}

// The invoice switches two entries against each other: without one the booking can be cancelled,
// with one only its invoice can, so exactly one of the two is marked. The owner decides about the
// owner's statement alone.
QStringList bookingMenu(bool owner, bool invoiced, bool touristTax)
{
    return {"Buchung bearbeiten...",
            "-",
            editSubmenu(touristTax),
            Assign,
            "-",
            "Buchungsbestätigung drucken",
            "Mietvertrag drucken",
            "Rechnung drucken",
            "Rechnung+Details drucken",
            off("Eigentümerabrechnung drucken", owner),
            "Kurtaxe{Kurtaxenmeldeschein drucken|Kurkarte drucken}",
            Misc,
            "-",
            off("Stornieren...", !invoiced),
            off("Rechnung stornieren...", invoiced),
            "-",
            "Info"};
}

// No entry depends on an owner or an invoice, so reservation 11 expects this menu although its
// object has owner 2.
QStringList reservationMenu(bool touristTax)
{
    return {"Buchen...",
            "Reservierung bearbeiten...",
            "-",
            editSubmenu(touristTax),
            Assign,
            "-",
            "Reservierungsbestätigung drucken",
            "Mietvertrag drucken",
            Misc,
            "-",
            "Löschen...",
            "Freigabedatum ändern...",
            "-",
            "Info"};
}

QStringList cancellationMenu(bool touristTax)
{
    return {"Buchung zurückholen...",
            "Stornierung bearbeiten...",
            "-",
            editSubmenu(touristTax),
            Assign,
            "-",
            "Löschen...",
            "-",
            "Info"};
}

// An OWNER_ID of 0 counts as no owner: Haus B expects the second entry disabled, Haus A with owner
// 2 enabled.
QStringList nameMenu(bool owner)
{
    return {"Vermietobjekt bearbeiten...", off("Eigentümer bearbeiten...", owner), "-", "Preisklasse bearbeiten..."};
}

// Haus A (owner 2): reservation 11 departs on 1 June, when invoiced booking 10 with a tourist-tax
// group arrives (to 8 June). Haus B (OWNER_ID 0): booking 20, 1–5 June, no invoice, no group.
// Haus 'Möwe' (owner 4): allotment 1–3 June, block 5–7 June, cancellation 10–12 June. Haus C free.
class ChartPopupMenuTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        // A skip or failure in the base only leaves the base's own SetUp, so it has to be asked
        // for here; otherwise the rows below would be written without a usable connection.
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::AS, DBTables::RO, DBTables::PA, DBTables::DC})
            createTable(table);
        addObject(1, "Haus A", "2");
        addObject(2, "Haus B", "0");
        addObject(3, "Haus 'Möwe'", "4");
        addObject(4, "Haus C", "0");
        addBooking(11, 1, day(5, 25), day(6, 1), 2);
        // The one row with an invoice and a tourist-tax group; with the owner of Haus A it turns
        // on all three flags of bookingMenu. It starts on the day reservation 11 ends, which makes
        // 1 June a changeover day.
        addBooking(10, 1, day(6, 1), day(6, 8), 1, {{"N:INVOICE_ID", "5"}, {"N:CURE_CHARGE_ID", "3"}});
        addBooking(20, 2, day(6, 1), day(6, 5), 1);
        addBooking(30, 3, day(6, 1), day(6, 3), 3);
        addBooking(31, 3, day(6, 5), day(6, 7), 4);
        addBooking(32, 3, day(6, 10), day(6, 12), 5);
        addTemplate(1, "Hausordnung", "Sonstige");
        addTemplate(2, "Rechnung", "Rechnung");
        addTemplate(3, "Anfahrt", "Sonstige");
        chart = std::make_unique<ChartBench>(FakeApps({{"Haus A", "Haus B", "Haus 'Möwe'", "Haus C"}}), 1, day(5, 10));
        interaction = std::make_unique<BelegungsPlanInteraction>(chart->model, chart->settings, &chart->host, timer);
        interaction->setDatabase(mainSql.get(), &DBAdapter::getInstance());
        chart->model.setInteraction(interaction.get());
        chart->model.setDatabase(mainSql.get(), &DBAdapter::getInstance());
        popup = std::make_unique<ChartPopupMenu>(*interaction);
        popup->setMenu(&menu, nullptr);
        // The opener reaches the popup through the fixture, so no press may be sent once TearDown
        // has reset it.
        interaction->setPopupOpener([this](int x, int y) { popup->open(x, y); });
        chart->paint(Width, Height);
    }

    void TearDown() override
    {
        // Also runs after a skipped SetUp, when the pointers are still null and the resets do
        // nothing. The popup goes before the interaction it refers to, and that before the chart
        // whose model, settings and host it was built with.
        menu.hide();
        popup.reset();
        interaction.reset();
        chart.reset();
        MainConnectionTest::TearDown();
    }

    void addObject(int id, const QString &name, const QString &owner)
    {
        insertRow(DBTables::RO, {{"N:ID", num(id)}, {"NAME", name}, {"N:OWNER_ID", owner}});
    }

    void addBooking(int id, int object, int64_t start, int64_t end, int type, Columns more = {})
    {
        insertRow(DBTables::AS, bookingRow(id, object, start, end, type, more));
    }

    void addTemplate(int id, const QString &name, const QString &type)
    {
        insertRow(DBTables::DC, {{"N:ID", num(id)}, {"NAME", name}, {"TYPE", type}, {"PATH", "/v/" + name + ".odt"}});
    }

    // The right press as the chart forwards it; the menu as it opened, or nothing.
    std::optional<QStringList> rightPress(QPoint point)
    {
        // Hidden first, so that being visible afterwards can only come from this press. The entry
        // added next would appear in the lines if opening did not clear the menu.
        menu.hide();
        menu.addAction(QStringLiteral("left over"));
        interaction->MouseDown(Qt::RightButton, {}, point.x(), point.y());
        if (!menu.isVisible())
            return std::nullopt;
        // A menu opened without entries gives an empty list, which differs from the nullopt of a
        // press that opens nothing.
        return linesOf(menu);
    }

    QTimer timer;
    std::unique_ptr<ChartBench> chart;
    std::unique_ptr<BelegungsPlanInteraction> interaction;
    std::unique_ptr<ChartPopupMenu> popup;
    QMenu menu;
};

BRELVO_INSTANTIATE_ENGINE_TESTS(ChartPopupMenuTest);

struct MenuCase {
    const char *what;
    QPoint point;
    std::optional<QStringList> menu;
};

TEST_P(ChartPopupMenuTest, TheMenuFollowsThePlaceAndTheBookingPressed)
{
    // Booking 20 runs from 1 to 5 June and takes the right half of its arrival day and the left
    // half of its departure day; the other halves are free. On the changeover day of Haus A both
    // halves expect reservation 11, although booking 10 arrives then.
    const std::vector<MenuCase> cases{
        {"a free day", centre(day(5, 20), 3), NewEntryMenu},
        {"the free half before an arrival", leftPart(day(6, 1), 1), NewEntryMenu},
        {"the arrival day's booked half", rightPart(day(6, 1), 1), bookingMenu(false, false, false)},
        {"the free half after a departure", rightPart(day(6, 5), 1), NewEntryMenu},
        {"the departure day's booked half", leftPart(day(6, 5), 1), bookingMenu(false, false, false)},
        {"an invoiced booking with a tourist-tax group", centre(day(6, 4), 0), bookingMenu(true, true, true)},
        {"a changeover day's right half: the departing reservation", rightPart(day(6, 1), 0), reservationMenu(false)},
        {"a changeover day's left half", leftPart(day(6, 1), 0), reservationMenu(false)},
        {"an allotment", centre(day(6, 2), 2), QStringList{"Kontingent bearbeiten...", "-", "Kontingent löschen..."}},
        {"a block", centre(day(6, 6), 2), QStringList{"Sperrung bearbeiten...", "-", "Sperrung aufheben/löschen..."}},
        {"a cancellation", centre(day(6, 11), 2), cancellationMenu(false)},
        {"the name of an object with an owner", nameOf(0), nameMenu(true)},
        {"the name of an object with OWNER_ID 0", nameOf(1), nameMenu(false)},
        {"the quoted name of an object with an owner", nameOf(2), nameMenu(true)},
        {"the day header", QPoint(300, 50), std::nullopt},
        {"the corner", QPoint(20, 20), std::nullopt},
        {"below the rows", QPoint(300, Height + 5), std::nullopt},
    };
    for (const MenuCase &c : cases) {
        EXPECT_EQ(rightPress(c.point), c.menu) << c.what;
        // The press point is stored even where no menu opens, as at the corner.
        EXPECT_EQ(chart->model.state().mouseDownX, c.point.x()) << c.what;
        EXPECT_EQ(chart->model.state().mouseDownY, c.point.y()) << c.what;
    }
    // Covers the lookups by name too, among them the one with apostrophes in Haus 'Möwe'.
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// After Ctrl selections of several records no single booking is meant; other kinds still offer
// their menu.
TEST_P(ChartPopupMenuTest, ABookingAfterSeveralSelectionsOpensAnEmptyMenu)
{
    // Sets the state of two selected records directly instead of clicking them; it stays in force
    // for all three checks.
    chart->model.state().borderRects.resize(2);
    chart->model.state().activeRectIndex = 2;
    EXPECT_EQ(popup->entriesAt(centre(day(6, 4), 0).x(), centre(day(6, 4), 0).y()), std::vector<ChartMenuEntry>{});
    EXPECT_EQ(rightPress(centre(day(6, 4), 0)), QStringList{}) << "opened, without entries";
    EXPECT_EQ(rightPress(centre(day(5, 20), 3)), NewEntryMenu);
}

// A click runs the handler bound to the entry's name; entries without one do nothing. The
// template entries tell their template by the hint.
TEST_P(ChartPopupMenuTest, EntriesRunTheHandlersBoundByName)
{
    QStringList ran;
    popup->bind("OnBookingClick", [&] { ran << "booking"; });
    popup->bind("OnPrintMiscListClick", [&] { ran << "misc " + popup->clickedHint(); });
    ASSERT_TRUE(rightPress(centre(day(5, 20), 3)));
    // Entry 0 is "Buchen...", which has a handler; entry 1, "Reservieren...", has none bound and
    // must add nothing to the list.
    menu.actions().at(0)->trigger();
    menu.actions().at(1)->trigger();
    ASSERT_TRUE(rightPress(centre(day(6, 4), 0)));
    const QList<QAction *> entries = menu.actions();
    // Looked up by caption in the newly filled menu, so the test does not depend on the submenu's
    // position.
    const auto misc = std::find_if(entries.begin(), entries.end(),
                                   [](const QAction *a) { return a->text() == QStringLiteral("Sonstige"); });
    ASSERT_NE(misc, entries.end());
    // The second template entry, "Anfahrt". Both template entries share one handler name, so only
    // the hint read during the click tells them apart.
    QAction *second = (*misc)->menu()->actions().at(1);
    EXPECT_EQ(second->toolTip(), "Anfahrt");
    second->trigger();
    EXPECT_EQ(ran, QStringList({"booking", "misc Anfahrt"}));
}

TEST_P(ChartPopupMenuTest, PicturesOfTheMenus)
{
    if (GetParam() != TestDatabase::SQLite)
        GTEST_SKIP() << "one set of pictures";
    const std::vector<std::pair<const char *, QPoint>> menus{{"chart_menu_booking", centre(day(6, 4), 0)},
                                                             {"chart_menu_reservation", centre(day(5, 28), 0)},
                                                             {"chart_menu_new_entry", centre(day(5, 20), 3)}};
    for (const auto &[name, point] : menus) {
        // Stops here if nothing opened, since the picture would then show the left-over entry.
        ASSERT_TRUE(rightPress(point)) << name;
        keepPicture(menu.grab().toImage(), QString::fromLatin1(name));
    }
}

} // namespace
