// The go-to-booking dialog on the database engines: the statements of its four keys, the list of
// a guest's bookings, and how it moves a real chart and opens the booking through the chart.
#include "ChartFakes.h"
#include "ChartGrid.h"
#include "ChartRows.h"
#include "app/AppConstants.h"
#include "chart/BelegungsPlan.h"
#include "chart/BookingsResevations.h"
#include "chart/GeheZuBuchungForm.h"
#include "db/Minidb.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "support/MainConnectionTest.h"
#include "widgets/ModalResult.h"
#include "widgets/WidgetPictures.h"
#include "widgets/XPWizardHeader.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// 20-pixel cells under an 80-pixel header: one visible row, so the first row is free to move.
constexpr int ChartHeight = 100;
// Widths that give 60 and 4 day columns, as MovesTheChartAndOpensTheBookingThroughIt asserts; they
// decide whether a fifteenth column exists.
constexpr int SixtyColumns = 1380;
constexpr int FourColumns = 240;

const QString NotFound = QStringLiteral("Leider wurde keine Buchung mit Ihren Angaben gefunden...");

// Builds the text form in which a booking row holds its persons and its object snapshot.
QString miniDb(const QStringList &fields, const QList<QStringList> &records)
{
    TMiniDB list;
    list.CreateDBText(fields);
    for (const QStringList &record : records)
        list.NewRecordText(record);
    return list.RawText();
}

QStringList columnTexts(const QTreeWidget &list, int column)
{
    QStringList texts;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        texts << list.topLevelItem(row)->text(column);
    return texts;
}

// Gives each test a real chart on the database and replaces the clock, the message dialogs and the
// modal runner for the whole program. Those replacements are members of the fixture, so TearDown
// has to take them out before the fixture is destroyed. Objects and bookings are stored before the
// chart is made, and tests get their dialog from makeForm.
class GoToBookingTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        // Leaves chart empty, and perhaps mainSql too; TearDown copes with both.
        if (IsSkipped() || HasFailure())
            return;
        // The chart's load reads the payments and price classes too.
        for (DBTable table : {DBTables::AS, DBTables::RO, DBTables::PA, DBTables::PC})
            createTable(table);
        // Noon on 27 March 2026 becomes the chart's work date, which tests compare with to see
        // that the chart has not moved. It has to be in place before makeChart.
        clock.setCivilSeconds(civilAt(2026, 3, 27, 12));
        Clock::setInstance(&clock);
        DialogService::setInstance(&dialogs);
        ModalRunner::setInstance(&runner);
        addObject(1, QStringLiteral("Haus A"));
        addObject(2, QStringLiteral("Haus B"));
        addObject(3, QStringLiteral("Haus 'Möwe'"));
        addObject(4, QStringLiteral("Haus C"));
        addObject(5, QStringLiteral("Haus D"));
        // 17 on Haus C, third object of the selected group; 23 on Haus A, outside it.
        addBooking(17, 4, day(8, 1), day(8, 8), 1);
        // The invoice number equals the id of the booking above, so a search for 17 shows which
        // column was asked: the booking page finds 17, the invoice page 23.
        addBooking(23, 1, day(8, 15), day(8, 22), 1, {{QStringLiteral("N:INVOICE_ID"), QStringLiteral("17")}});
        addBooking(31, 3, day(9, 5), day(9, 12), 2);
        settings.bplanHeight = 1;
        // Group 1 leaves Haus A out: Haus B is index 0, Haus 'Möwe' 1, Haus C 2 and Haus D 3.
        settings.appGroup = 1;
        makeChart(SixtyColumns);
        // Set after makeChart, so the first loading is not recorded; a chart made later in a test
        // can be, which is why the search test clears the list.
        mainSql->OnSelectComplete = [this](KxSQL *, const QString &statement) { statements << statement; };
    }

    void TearDown() override
    {
        // The callback holds this fixture, and mainSql may be null when SetUp stopped early.
        if (mainSql)
            mainSql->OnSelectComplete = nullptr;
        // The chart goes while the clock, the connection and the settings it was made with still
        // exist.
        chart.reset();
        ModalRunner::setInstance(nullptr);
        DialogService::setInstance(nullptr);
        Clock::setInstance(nullptr);
        MainConnectionTest::TearDown();
    }

    void addObject(int id, const QString &name) { insertRow(DBTables::RO, {{"N:ID", num(id)}, {"NAME", name}}); }

    void addBooking(int id, int object, int64_t start, int64_t end, int type, Columns more = {})
    {
        insertRow(DBTables::AS, bookingRow(id, object, start, end, type, more));
    }

    // A chart of the given width on the database, painted once, its edit command recorded.
    void makeChart(int width)
    {
        // The old chart must be gone before its interaction is overwritten; the new
        // FakeInteraction starts with no edited bookings.
        chart.reset();
        interaction = FakeInteraction();
        chart = std::make_unique<TBelegungsPlan>(nullptr, settings, apps, nullptr);
        chart->setDatabase(mainSql.get(), &DBAdapter::getInstance());
        chart->model().setInteraction(&interaction);
        chart->resize(width, ChartHeight);
        chart->rePaint(0, 0);
    }

    std::unique_ptr<TGeheZuBuchungForm> makeForm(int mode)
    {
        auto fake = std::make_unique<FakeDialogs>();
        // The form takes the fake over, so chooser is valid just as long as the form returned
        // here.
        chooser = fake.get();
        auto form = std::make_unique<TGeheZuBuchungForm>(
            GoToBookingServices{*mainSql, DBAdapter::getInstance(), apps, settings, *chart}, std::move(fake));
        // The page has to be set first, as FormShow turns to it. FormShow is called directly, so
        // the form can be used without being shown.
        form->SearchMode = mode;
        form->FormShow();
        return form;
    }

    template <typename T> static T *control(QWidget &form, const char *name)
    {
        T *found = form.findChild<T *>(QLatin1String(name));
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QString column(const char *key) const
    {
        return DBAdapter::getInstance().getFieldName(DBTables::AS, QString::fromLatin1(key));
    }

    int notFoundMessages() const
    {
        int count = 0;
        for (const DialogRequest &request : dialogs.requests())
            count += request.text == NotFound ? 1 : 0;
        return count;
    }

    const BelegungsPlanModel &model() const { return chart->model(); }

    ManualClock clock;
    RecordingDialogService dialogs;
    ScriptedModalRunner runner;
    WorkstationSettings settings;
    FakeApps apps{{{QStringLiteral("Haus A"), QStringLiteral("Haus B"), QStringLiteral("Haus 'Möwe'"),
                    QStringLiteral("Haus C"), QStringLiteral("Haus D")},
                   {QStringLiteral("Haus B"), QStringLiteral("Haus 'Möwe'"), QStringLiteral("Haus C"),
                    QStringLiteral("Haus D")}}};
    FakeInteraction interaction;
    // Declared after the settings, objects and interaction it refers to, so it is destroyed before
    // them.
    std::unique_ptr<TBelegungsPlan> chart;
    FakeDialogs *chooser = nullptr;
    QStringList statements;
};

// ---- the dialog ----

TEST_P(GoToBookingTest, OpensWithTheControlsOfTheDialog)
{
    for (const bool openDirect : {false, true}) {
        settings.openBookingDirect = openDirect;
        const auto form = makeForm(0);
        EXPECT_EQ(form->windowTitle(), "Gehe zu Buchung");
        EXPECT_EQ(form->CustomerId, 0);
        EXPECT_EQ(control<QCheckBox>(*form, "cbOpenDirect")->text(), "Buchung sofort öffnen");
        EXPECT_EQ(control<QCheckBox>(*form, "cbOpenDirect")->isChecked(), openDirect);
        EXPECT_THAT(control<TXPWizardHeader>(*form, "glWizardHeader1")->captions(),
                    ElementsAre("Gehe zu Buchung über..."));
        auto *pages = control<QTabWidget>(*form, "SearchFor");
        ASSERT_EQ(pages->count(), 4);
        EXPECT_THAT((QStringList{pages->tabText(0), pages->tabText(1), pages->tabText(2), pages->tabText(3)}),
                    ElementsAre("Buchungsnummer", "Rechnungsnummer", "Appartment / Anreisedatum", "Gast"));
        EXPECT_EQ(control<QPushButton>(*form, "BitBtn2")->text(), "Ok");
        EXPECT_EQ(form->cancelButton(), control<QPushButton>(*form, "BitBtn1"));
        EXPECT_EQ(control<QPushButton>(*form, "BitBtn1")->text(), "Abbrechen");
        auto *objects = control<QComboBox>(*form, "cmbApp");
        QStringList items;
        for (int i = 0; i < objects->count(); ++i)
            items << objects->itemText(i);
        EXPECT_EQ(items, apps.groups[0]) << "all rental objects, in the order of group 0";
        // No object is preset, so an untouched form searches nothing on this page.
        EXPECT_TRUE(objects->currentText().isEmpty());
        auto *arrival = control<QDateEdit>(*form, "dtStartdate");
        EXPECT_EQ(arrival->date(), QDate(2026, 3, 27));
        EXPECT_EQ(arrival->displayFormat(), "dd.MM.yyyy");
        // The guest is set through the chooser and cannot be typed.
        EXPECT_TRUE(control<QLineEdit>(*form, "EDTGast")->isReadOnly());
    }
}

TEST_P(GoToBookingTest, TheHeaderNamesTheActivePage)
{
    const auto form = makeForm(2);
    auto *header = control<TXPWizardHeader>(*form, "glWizardHeader1");
    auto *pages = control<QTabWidget>(*form, "SearchFor");
    EXPECT_EQ(pages->currentIndex(), 2);
    EXPECT_THAT(header->comments(), ElementsAre("Appartment / Anreisedatum"));
    // Changing the page by hand must update the header as well, not just opening the form.
    pages->setCurrentIndex(3);
    EXPECT_THAT(header->comments(), ElementsAre("Gast"));
    pages->setCurrentIndex(0);
    EXPECT_THAT(header->comments(), ElementsAre("Buchungsnummer"));
}

TEST_P(GoToBookingTest, PicturesOfTheFourPages)
{
    for (int page = 0; page < 4; ++page) {
        const auto form = makeForm(page);
        if (page == 3)
            control<QLineEdit>(*form, "EDTGast")->setText(QStringLiteral("Muster, Erika"));
        form->show();
        // The picture is taken once the window is on screen, as before that it may not be laid out
        // or painted.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        EXPECT_EQ(control<QTabWidget>(*form, "SearchFor")->currentIndex(), page);
        keepPicture(pictureOf(*form), QStringLiteral("GeheZuBuchungForm_page%1").arg(page));
        form->hide();
    }
}

// ---- the statements of the search ----

struct SearchCase {
    const char *name;
    int page;
    QString text;
    // An invalid date leaves the form's own, the day of the clock.
    QDate arrival;
    // The condition the statement carries; empty: no statement runs.
    std::function<QString()> condition;
    int found; // -1: the not-found message
};

TEST_P(GoToBookingTest, EachKeyRunsItsStatementOrNone)
{
    // These helpers return functions, not texts: the loop calls them later, and an empty result
    // means that no statement may run.
    const auto bookingId = [this](const QString &value) {
        return [this, value] { return "WHERE " + column("ID") + " = '" + value + "'"; };
    };
    const auto none = [] { return QString(); };
    const DBAdapter &d = DBAdapter::getInstance();
    const QString a = d.getTableName(DBTables::AS);
    const QString ro = d.getTableName(DBTables::RO);
    // The object is found by its name through a join, so the quotes in Haus 'Möwe' have to be
    // quoted for the engine at hand.
    const auto atArrival = [&] {
        return "LEFT JOIN " + ro + " ON " + a + "." + column("RENTOBJECT") + " = " + ro + "." +
               d.getFieldName(DBTables::RO, "ID") + " WHERE " + ro + "." + d.getFieldName(DBTables::RO, "NAME") +
               " = " + mainSql->quotedValue("Haus 'Möwe'") + " AND " + a + "." + column("START_DATE") + " = " +
               num(day(9, 5));
    };
    // The booking number is compared as quoted text, the invoice number as a bare number, and a
    // text that is no number, such as 17 OR 1=1, gives no statement for either. Blanks around 17
    // are cut off. The last two cases differ: on another day the condition is left unchecked and
    // nothing is found, while without an object no statement runs.
    const QList<SearchCase> cases{
        {"booking number, quoted", 0, "17", {}, bookingId("17"), 17},
        {"booking number with blanks", 0, " 17 ", {}, bookingId("17"), 17},
        {"booking number without a row", 0, "99", {}, bookingId("99"), -1},
        {"invoice number, bare", 1, "17", {}, [this] { return "WHERE " + column("INVOICE_ID") + " = 17"; }, 23},
        {"booking number with SQL", 0, "17 OR 1=1", {}, none, -1},
        {"invoice number with SQL", 1, "17 OR 1=1", {}, none, -1},
        {"invoice number with a letter", 1, "1x", {}, none, -1},
        {"empty booking number", 0, "", {}, none, -1},
        {"empty invoice number", 1, "", {}, none, -1},
        {"object with a quote, by its arrival", 2, "Haus 'Möwe'", QDate(2026, 9, 5), atArrival, 31},
        {"object on another day", 2, "Haus 'Möwe'", QDate(2026, 9, 6), {}, -1},
        {"no object", 2, "", QDate(2026, 9, 5), none, -1},
    };
    for (const SearchCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new chart has no active booking, so the id seen below comes from this case's search.
        makeChart(SixtyColumns);
        dialogs.clear();
        const auto form = makeForm(c.page);
        // The same text goes into all three fields; only that of the page in use may be searched.
        control<QLineEdit>(*form, "ED_Buchungsnummer")->setText(c.text);
        control<QLineEdit>(*form, "ED_Rechnungsnummer")->setText(c.text);
        control<QComboBox>(*form, "cmbApp")->setEditText(c.text);
        if (c.arrival.isValid())
            control<QDateEdit>(*form, "dtStartdate")->setDate(c.arrival);
        // Forgets what making the chart and the form has read.
        statements.clear();
        control<QPushButton>(*form, "BitBtn2")->click();
        // Three outcomes: no function means the statement is not checked, an empty text that none
        // may run, another text that the first statement has to contain it.
        const QString condition = c.condition ? c.condition() : QString();
        if (c.condition && condition.isEmpty()) {
            EXPECT_THAT(statements, IsEmpty());
        } else if (c.condition) {
            ASSERT_FALSE(statements.isEmpty());
            // The first statement is the search; later ones can come from the chart as it moves.
            // The leading blank keeps the condition from matching in the middle of a longer word.
            EXPECT_TRUE(statements.first().contains(" " + condition)) << statements.first().toStdString();
        }
        EXPECT_EQ(model().state().activeBookingId, c.found);
        EXPECT_EQ(notFoundMessages(), c.found == -1 ? 1 : 0);
        EXPECT_THAT(runner.dialogsRun(), IsEmpty());
        EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
    }
}

TEST_P(GoToBookingTest, TheNotFoundMessageIsANotice)
{
    const auto form = makeForm(0);
    // The number field is empty, so the search fails without a statement; the form still closes,
    // with Cancel.
    control<QPushButton>(*form, "BitBtn2")->click();
    ASSERT_EQ(dialogs.requests().size(), 1);
    const DialogRequest &message = dialogs.requests().first();
    EXPECT_EQ(message.type, DialogRequest::Type::ShowDiag);
    EXPECT_EQ(message.title, AppConstants::ApplicationTitle);
    EXPECT_EQ(message.header, "Suche fehlgeschlagen...");
    EXPECT_EQ(message.comment, "...es wurde keine Buchung gefunden!");
    EXPECT_EQ(message.text, NotFound);
    EXPECT_EQ(message.icon, 3);
    EXPECT_EQ(message.buttons, 4);
    EXPECT_EQ(form->modalResult(), ModalResult::Cancel) << "closed";
}

TEST_P(GoToBookingTest, EnterSearchesFromTheTextFieldsOnly)
{
    const auto form = makeForm(0);
    // The fields are all empty, so each search ends in one not-found message and counting those
    // counts the searches. The combo box and its inner line edit are both tried, as either may
    // receive the key.
    const QList<QWidget *> fields{control<QLineEdit>(*form, "ED_Buchungsnummer"),
                                  control<QLineEdit>(*form, "ED_Rechnungsnummer"), control<QComboBox>(*form, "cmbApp"),
                                  control<QComboBox>(*form, "cmbApp")->lineEdit()};
    int searches = 0;
    for (QWidget *field : fields) {
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(notFoundMessages(), ++searches) << field->objectName().toStdString();
    }
    QTest::keyClick(control<QLineEdit>(*form, "ED_Buchungsnummer"), Qt::Key_Enter);
    EXPECT_EQ(notFoundMessages(), ++searches) << "the keypad's Enter too";
    // Neither the date nor the read-only guest field starts a search, so the count stays at 5.
    for (QWidget *other : {static_cast<QWidget *>(control<QDateEdit>(*form, "dtStartdate")),
                           static_cast<QWidget *>(control<QLineEdit>(*form, "EDTGast"))}) {
        QTest::keyClick(other, Qt::Key_Return);
        EXPECT_EQ(notFoundMessages(), searches) << other->objectName().toStdString();
    }
}

TEST_P(GoToBookingTest, EnterInTheBookingNumberGoesToTheBooking)
{
    const auto form = makeForm(0);
    auto *number = control<QLineEdit>(*form, "ED_Buchungsnummer");
    number->setText(QStringLiteral("17"));
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(model().state().activeBookingId, 17);
    EXPECT_THAT(dialogs.requests(), IsEmpty());
}

// ---- moving the chart ----

struct PositionCase {
    const char *name;
    int width;
    int booking;
    bool openDirect;
    // Index within the selected group of the object shown in the first row.
    int appStart;
    int64_t workDate;
    // Bookings that the chart handed to its interaction for editing.
    std::vector<int> edited;
};

TEST_P(GoToBookingTest, MovesTheChartAndOpensTheBookingThroughIt)
{
    const int64_t unmoved = civilAt(2026, 3, 27, 12);
    const int64_t fourteenBefore = day(7, 18);
    // Booking 17 arrives on 1 August, and 14 days before is 18 July, which puts the arrival in the
    // fifteenth column. Four columns would not reach it, so there the chart starts on the arrival
    // itself. Haus A is not in the group: the chart stays where it is unless the booking is
    // opened, and then it goes to 1 August, 14 days before 15 August, with the first row
    // unchanged.
    const QList<PositionCase> cases{
        {"in the group, 60 days", SixtyColumns, 17, false, 2, fourteenBefore, {}},
        {"in the group, opened", SixtyColumns, 17, true, 2, fourteenBefore, {17}},
        {"in the group, 4 days", FourColumns, 17, false, 2, day(8, 1), {}},
        {"outside the group", SixtyColumns, 23, false, 0, unmoved, {}},
        {"outside the group, opened", SixtyColumns, 23, true, 0, day(8, 1), {23}},
    };
    for (const PositionCase &c : cases) {
        SCOPED_TRACE(c.name);
        makeChart(c.width);
        ASSERT_EQ(model().columnCount(), c.width == SixtyColumns ? 60 : 4);
        const auto form = makeForm(0);
        control<QCheckBox>(*form, "cbOpenDirect")->setChecked(c.openDirect);
        control<QLineEdit>(*form, "ED_Buchungsnummer")->setText(num(c.booking));
        control<QPushButton>(*form, "BitBtn2")->click();
        EXPECT_EQ(model().state().activeBookingId, c.booking);
        EXPECT_EQ(model().appStart(), c.appStart);
        EXPECT_EQ(model().workDate(), c.workDate);
        EXPECT_EQ(interaction.editedBookings, c.edited);
        EXPECT_THAT(dialogs.requests(), IsEmpty());
    }
}

TEST_P(GoToBookingTest, TheObjectsRowBecomesTheFirstShown)
{
    const auto form = makeForm(0);
    control<QLineEdit>(*form, "ED_Buchungsnummer")->setText(QStringLiteral("17"));
    control<QPushButton>(*form, "BitBtn2")->click();
    ASSERT_NE(model().appartements().getItem(0), nullptr);
    EXPECT_EQ(*model().appartements().getItem(0), "Haus C");
    // Columns count from 0: 18 July plus 14 days is 1 August.
    const CDates &dates = model().dates();
    ASSERT_NE(dates.getItem(14), nullptr);
    EXPECT_EQ(*dates.getItem(14), day(8, 1)) << "the arrival in the fifteenth column";
}

// ---- the guest page ----

class GoToGuestTest : public GoToBookingTest {
protected:
    void SetUp() override
    {
        GoToBookingTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        const auto guest = [](const QString &persons, const QString &object) {
            return Columns{{QStringLiteral("N:CUSTOMER"), QStringLiteral("5")},
                           {QStringLiteral("PERSONS"), persons},
                           {QStringLiteral("RENTOBJECT_DATA"), object}};
        };
        // Two adults and a child make the 3 that the list shows in its persons column; an empty
        // text makes 0.
        const QString twoAndOne = miniDb({"NAME", "VALUE"}, {{"Erwachsene", "2"}, {"Kinder", "1"}});
        const QString snapshot = miniDb({"NAME", "CITY"}, {{"Haus B", "Kiel"}});
        addBooking(41, 2, day(6, 1), day(6, 8), 2, guest("", snapshot));
        addBooking(42, 4, day(7, 4), day(7, 11), 1, guest(twoAndOne, ""));
        addBooking(43, 2, day(10, 3), day(10, 10), 2, guest("", ""));
        // Types 3, 4 and 5 belong to the same guest and so test that the list leaves them out by
        // type.
        addBooking(44, 2, day(11, 1), day(11, 8), 3, guest("", ""));
        addBooking(45, 2, day(11, 9), day(11, 12), 4, guest("", ""));
        addBooking(46, 2, day(11, 20), day(11, 22), 5, guest("", ""));
        // The single booking of guest 6; AGuestWithoutBookingsIsNotFoundWithoutAList deletes it.
        addBooking(47, 2, day(12, 1), day(12, 8), 1, {{QStringLiteral("N:CUSTOMER"), QStringLiteral("6")}});
    }

    std::unique_ptr<TBookingsResevations> listOf(int customerId)
    {
        auto list = std::make_unique<TBookingsResevations>(*mainSql, DBAdapter::getInstance());
        list->CustomerId = customerId;
        list->loadBookings();
        return list;
    }

    // The list's step: selects the row with the id (none: no row) and presses the button.
    void chooseInList(const QString &id, const char *button = "Button1")
    {
        // The step runs later, inside the modal list that a click opens, so it has to be added
        // before that click and copies its arguments.
        runner.addStep([id, button](QDialog &dialog) {
            auto &list = static_cast<TBookingsResevations &>(dialog);
            QTreeWidget &rows = *list.lvBookings();
            for (int row = 0; row < rows.topLevelItemCount(); ++row) {
                // Column 4 holds the ID. A text that no row has, such as none, leaves the
                // selection alone.
                if (rows.topLevelItem(row)->text(4) == id)
                    rows.setCurrentItem(rows.topLevelItem(row));
            }
            dialog.findChild<QPushButton *>(QLatin1String(button))->click();
            return list.modalResult();
        });
    }
};

TEST_P(GoToGuestTest, ListsTheGuestsBookingsAndReservationsOnly)
{
    const auto list = listOf(5);
    EXPECT_EQ(list->windowTitle(), "Buchungen / Reservierungen");
    EXPECT_EQ(list->BookingCount, 3);
    // 0 is the state before a choice; Ok without a row makes it -1.
    EXPECT_EQ(list->ResultId, "0");
    EXPECT_TRUE(list->ResultArrival.isEmpty());
    const QTreeWidget &rows = *list->lvBookings();
    ASSERT_EQ(rows.columnCount(), 5);
    EXPECT_THAT((QStringList{rows.headerItem()->text(0), rows.headerItem()->text(1), rows.headerItem()->text(2),
                             rows.headerItem()->text(3), rows.headerItem()->text(4)}),
                ElementsAre("Vermietobjekt", "Ankunft", "Abreise", "Personen", "ID"));
    EXPECT_EQ(rows.columnWidth(0), 100);
    EXPECT_EQ(rows.columnWidth(3), 80);
    // Sorted as texts, since the test does not fix the order of the rows.
    QStringList ids = columnTexts(rows, 4);
    ids.sort();
    EXPECT_THAT(ids, ElementsAre("41", "42", "43")) << "no allotment, block, cancellation or other guest";
    for (int row = 0; row < rows.topLevelItemCount(); ++row) {
        const QTreeWidgetItem &item = *rows.topLevelItem(row);
        SCOPED_TRACE(item.text(4).toStdString());
        // The object's name comes from the snapshot in the booking: 42 has none and shows a dash,
        // although its object 4 is stored.
        if (item.text(4) == "41") {
            EXPECT_THAT((QStringList{item.text(0), item.text(1), item.text(2), item.text(3)}),
                        ElementsAre("Haus B", "01.06.2026", "08.06.2026", "0"));
        } else if (item.text(4) == "42") {
            EXPECT_THAT((QStringList{item.text(0), item.text(1), item.text(2), item.text(3)}),
                        ElementsAre(" - ", "04.07.2026", "11.07.2026", "3"));
        }
    }
    list->resize(list->size());
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    keepPicture(pictureOf(*list), QStringLiteral("BookingsResevations"));
}

TEST_P(GoToGuestTest, OkTakesTheSelectedRowAndADoubleClickChoosesIt)
{
    const auto list = listOf(5);
    list->Button1Click();
    EXPECT_EQ(list->ResultId, "-1") << "no row selected";
    QTreeWidget &rows = *list->lvBookings();
    for (int row = 0; row < rows.topLevelItemCount(); ++row) {
        if (rows.topLevelItem(row)->text(4) == "42") {
            // The row is selected before the signal, as a real double click would do; emitting the
            // signal alone does not select it.
            rows.setCurrentItem(rows.topLevelItem(row));
            emit rows.itemDoubleClicked(rows.topLevelItem(row), 0);
        }
    }
    EXPECT_EQ(list->modalResult(), ModalResult::Ok);
    EXPECT_EQ(list->ResultId, "42");
    EXPECT_EQ(list->ResultArrival, "04.07.2026");
}

TEST_P(GoToGuestTest, ChoosingAGuestSearchesAtOnce)
{
    const auto form = makeForm(3);
    chooser->chosenGuest = IChartDialogFactory::GuestChoice{"5", "Muster", "Erika"};
    // Queued before the click, because choosing the guest opens the list within it.
    chooseInList("42");
    control<QPushButton>(*form, "Button1")->click();
    EXPECT_THAT(chooser->guestChooserOwners, ElementsAre(form.get()));
    EXPECT_EQ(control<QLineEdit>(*form, "EDTGast")->text(), "Muster, Erika");
    EXPECT_EQ(form->CustomerId, 5);
    EXPECT_THAT(runner.dialogsRun(), ElementsAre("TBookingsResevations"));
    EXPECT_EQ(model().state().activeBookingId, 42);
    EXPECT_EQ(model().appStart(), 2) << "Haus C";
    // The same lead of 14 days as in the search by number: 4 July becomes 20 June.
    EXPECT_EQ(model().workDate(), day(7, 4) - 14 * SecondsPerDay);
    EXPECT_THAT(dialogs.requests(), IsEmpty());
}

TEST_P(GoToGuestTest, LeavingTheListWithoutAChoiceTouchesNothing)
{
    // With Abbruch a row is selected and still ignored; with Ok the row is absent. Both times the
    // chart keeps its work date and no not-found message appears, as the guest does have bookings.
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "Abbruch" : "Ok without a row");
        makeChart(SixtyColumns);
        const auto form = makeForm(3);
        chooser->chosenGuest = IChartDialogFactory::GuestChoice{"5", "Muster", "Erika"};
        chooseInList(cancel ? "42" : "none", cancel ? "Button2" : "Button1");
        control<QPushButton>(*form, "Button1")->click();
        EXPECT_EQ(model().state().activeBookingId, -1);
        EXPECT_EQ(model().workDate(), civilAt(2026, 3, 27, 12));
        EXPECT_THAT(interaction.editedBookings, IsEmpty());
        EXPECT_THAT(dialogs.requests(), IsEmpty());
    }
}

TEST_P(GoToGuestTest, AGuestWithoutBookingsIsNotFoundWithoutAList)
{
    const auto form = makeForm(3);
    chooser->chosenGuest = IChartDialogFactory::GuestChoice{"6", "Beispiel", "Max"};
    // Removes the last booking of guest 6; the form then reports the failure itself instead of
    // showing an empty list.
    mainSql->Execute("DELETE FROM " + DBAdapter::getInstance().getTableName(DBTables::AS) + " WHERE " + column("ID") +
                     " = 47");
    control<QPushButton>(*form, "Button1")->click();
    EXPECT_THAT(runner.dialogsRun(), IsEmpty());
    EXPECT_EQ(notFoundMessages(), 1);
}

TEST_P(GoToGuestTest, AClosedChooserSearchesNothing)
{
    const auto form = makeForm(3);
    // No guest was set in the fake, which stands for a chooser closed without a choice.
    control<QPushButton>(*form, "Button1")->click();
    EXPECT_TRUE(control<QLineEdit>(*form, "EDTGast")->text().isEmpty());
    EXPECT_EQ(form->CustomerId, 0);
    EXPECT_THAT(dialogs.requests(), IsEmpty());
    EXPECT_EQ(form->modalResult(), ModalResult::None) << "still open";
    // Ok with no guest does count as a search and fails, unlike closing the chooser.
    control<QPushButton>(*form, "BitBtn2")->click();
    EXPECT_EQ(notFoundMessages(), 1) << "an empty guest field finds nothing";
}

BRELVO_INSTANTIATE_ENGINE_TESTS(GoToBookingTest);
// The derived fixture is a suite of its own and needs its own parameters; the tests of its base
// are not run again with it.
BRELVO_INSTANTIATE_ENGINE_TESTS(GoToGuestTest);

} // namespace
