// The arrival and departure list with the next arrival of each rental object.

#include "app/AppSortGroups.h"
#include "app/CompanyRecords.h"
#include "db/PeriodEntries.h"
#include "db/SearchIndexes.h"
#include "db/SqlDialect.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "reports/ArrivalList.h"
#include "reports/ReportFormOnDatabase.h"
#include "reports/ReportListFixture.h"
#include "reports/ResultListView.h"
#include "reports/SearchResults.h"
#include "reports/SucheNew.h"
#include "support/ProgramFolder.h"
#include "support/RecordingDocumentService.h"
#include "widgets/WidgetPictures.h"

#include <QDateTimeEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

namespace {

// Column numbers as a request names them. The first becomes a row's caption and the others its sub
// items in the same order, so with this list cell n of rowsById() is column n: cell 1 is the
// booking number, cell 14 the next arrival.
const QList<int> AllColumns = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
// One flag for each known booking type, but not in the order of the type values: the flags stand
// for "1", "2", "3", "5", "4". With the last flag alone set, for example, the icon test gets the
// row "Sperrung", which is type "4".
const QList<bool> AllTypes = {true, true, true, true, true};

struct Stay {
    int id;
    int rentObject;
    const char *type;
    QDate start;
    QDate end;
};

// Rental objects with bookings around a period from 25.03. to 01.04.2025:
// Ahorn (1): 101 departs in it, 99 arrives on its last day and has an invoice;
// Birke (2): 5 and 7 lie in it, a block from 10.04. and a cancellation from 02.04. follow;
// Möwe (3): allotment 20 in it, nothing after it.
class ArrivalListTest : public ReportListTest {
protected:
    void SetUp() override
    {
        ReportListTest::SetUp();
        // A skip or a failed assertion in the base SetUp() leaves that function alone, so without
        // this check the inserts below would run although the setup did not finish.
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::OW);
        // Both pieces of equipment reach the cell of booking 99 as "Sauna,Kamin", although Kamin
        // has ACTIVE 0: the list does not go by that column.
        addRentObject(1, "Ahorn",
                      miniTable({"NAME", "DESCRIPTION", "ACTIVE"}, {{"S", "Sauna", "1"}, {"K", "Kamin", "0"}}));
        addRentObject(2, "Birke");
        addRentObject(3, "Möwe");
        // Bookings 8 and 12 touch the period with neither date, so its lists leave them out. They
        // are the candidates for Birke's next arrival, where 12 on 02.04. wins over 8 on 10.04.
        const Stay stays[] = {
            {101, 1, "1", {2025, 3, 24}, {2025, 3, 27}}, {99, 1, "2", {2025, 4, 1}, {2025, 4, 3}},
            {5, 2, "1", {2025, 3, 25}, {2025, 3, 26}},   {7, 2, "1", {2025, 3, 26}, {2025, 3, 28}},
            {8, 2, "4", {2025, 4, 10}, {2025, 4, 12}},   {12, 2, "5", {2025, 4, 2}, {2025, 4, 5}},
            {20, 3, "3", {2025, 3, 28}, {2025, 3, 30}},
        };
        for (const Stay &stay : stays)
            addStay(stay);
        setBooking(99, {{"N:INVOICE_ID", "5"}});
        insertRow(DBTables::AI, {{"N:ID", "5"}, {"REM_AMOUNT", "40,00"}});
        // A person entry with the count 0 is not the same as no entry: booking 5 shows the count
        // "0", booking 99 without PERSONS an empty cell, and both show " - " as the list of
        // persons.
        setBooking(5, {{"PERSONS", miniTable({"NAME", "VALUE"}, {{"Erwachsene", "0"}})}});
        setBooking(
            7, {{"CURE_CHARGE_VAL", "12.50"},
                {"EXTRA_CHARGES_VAL", "12,50"},
                {"INFORMATION", "Spät"},
                {"DESCRIPTION", "Anreise 22 Uhr"},
                {"PERSONS", miniTable({"NAME", "VALUE"}, {{"Erwachsene", "2"}, {"Kinder", "1"}})},
                {"GUEST_DATA", miniTable({"TITLE", "NAME", "FIRSTNAME", "ID", "COMPANY", "BIRTHDAY", "STREET",
                                          "STREET_NUMBER", "ZIP_CODE", "CITY"},
                                         {{"", "Meyer", "Anna", "4", "", "", "Hauptstraße", "5", "12345", "Berlin"}})},
                {"SERVICES",
                 miniTable({"COUNT", "DESCRIPTION", "DATE"}, {{"2", "Bettwäsche", ""}, {"1", "Endreinigung", ""}})}});
    }

    void addRentObject(int id, const char *name, const QString &environment = {})
    {
        Columns columns = {{"N:ID", QString::number(id)}, {"NAME", QString::fromUtf8(name)}};
        if (!environment.isEmpty())
            columns.append({QStringLiteral("ENVIRONMENT"), environment});
        insertRow(DBTables::RO, columns);
    }

    void addStay(const Stay &stay)
    {
        insertBooking(stay.id, {{"TYPE", stay.type},
                                {"N:RENTOBJECT", QString::number(stay.rentObject)},
                                {"N:START_DATE", QString::number(civilSecondsOf(stay.start))},
                                {"N:END_DATE", QString::number(civilSecondsOf(stay.end))}});
    }

    // Changes the named columns of one booking and leaves its others as they are. An id without a
    // row matches nothing in the WHERE part, so the booking has to be inserted first.
    void setBooking(int id, const Columns &columns)
    {
        updateRows(DBTables::AS, columns, QStringLiteral("WHERE assignment_id = %1").arg(id));
    }

    // The period of the fixture with every type and column and an empty booking filter. Its bounds
    // are inclusive: booking 99 arrives on the very last day, 01.04., and is listed.
    ArrivalListRequest request(bool arrivals, bool departures) const
    {
        return {arrivals, departures, seconds(2025, 3, 25), seconds(2025, 4, 1), {}, AllTypes, AllColumns};
    }

    ArrivalList build(const ArrivalListRequest &request)
    {
        return ArrivalListBuilder(*mainSql, DBAdapter::getInstance()).build(request);
    }

    // With all columns: every row as its cells.
    static QMap<QString, QStringList> rowsById(const ResultTable &table)
    {
        // The key is the first sub item, so the request has to name the booking number as its
        // second column. Two rows with one number would collapse into one entry here; ids() is
        // what shows duplicates.
        QMap<QString, QStringList> rows;
        for (const ResultRow &row : table.rows)
            rows[row.subItems.value(0)] = QStringList{row.caption} + row.subItems;
        return rows;
    }

    // Column 0 is the caption and column n the sub item n - 1. The default of 1 is the booking
    // number under AllColumns; a column the row does not have gives an empty text instead of a
    // failure.
    static QStringList ids(const ResultTable &table, int column = 1)
    {
        QStringList texts;
        for (const ResultRow &row : table.rows)
            texts << (column == 0 ? row.caption : row.subItems.value(column - 1));
        return texts;
    }
};

TEST_P(ArrivalListTest, TheBookingQueryOrdersByArrival)
{
    ArrivalListRequest listRequest = request(true, true);
    listRequest.from = QStringLiteral("100");
    listRequest.to = QStringLiteral("200");
    // The filter is appended to the conditions as it stands, so it has to bring its own leading
    // AND.
    listRequest.bookingFilter = QStringLiteral(" AND (a.rentobject = '3' OR a.rentobject = '12')");
    listRequest.bookingTypes = {true, true, false, false, false};
    const ArrivalListBuilder builder(*mainSql, DBAdapter::getInstance());
    // The bound on the start around the period, where the engine keeps the index of stay lengths.
    const QString near = PeriodEntries::startsNear(*mainSql, DBAdapter::getInstance(), "100", "200");
    // Firebird reads the texts cast inline (see InlineTexts).
    if (mainSql->dialect().inlineTextChars(1) == 0)
        EXPECT_EQ(
            builder.bookingFields().fields(),
            "a.company_id,a.type_val,a.assignment_id,a.start_date,a.end_date,a.cure_charge_val,a.extra_charges_val,"
            "a.information,a.description,a.persons_val,a.guest_data,a.services,ro.name,ro.environment,ai.rem_amount,"
            "a.rentobject");
    // Arrival and departure are joined by OR inside one pair of brackets, so the conditions after
    // it apply to both. The types appear twice: the checked ones as alternatives, the unchecked
    // ones excluded in the flags' order 3, 5, 4.
    EXPECT_EQ(builder.bookingWherePart(listRequest).simplified(),
              "LEFT JOIN ro ON a.rentobject = ro.rentobject_id LEFT JOIN ai ON a.invoice_id = ai.invoice_id WHERE "
              "(a.start_date >= 100 AND a.start_date <= 200 OR a.end_date >= 100 AND a.end_date <= 200)" +
                  near +
                  " AND (a.rentobject = '3' OR a.rentobject = '12') AND (a.type_val = '1' OR "
                  "a.type_val = '2') AND (a.type_val != '3' AND a.type_val != '5' AND a.type_val != '4') ORDER BY "
                  "a.rentobject,a.start_date,a.assignment_id");
    listRequest.departures = false;
    EXPECT_TRUE(
        builder.bookingWherePart(listRequest)
            .simplified()
            .contains("WHERE (a.start_date >= 100 AND a.start_date <= 200)" + near + " AND (a.rentobject = '3'"));
    listRequest.arrivals = false;
    listRequest.departures = true;
    EXPECT_TRUE(builder.bookingWherePart(listRequest)
                    .simplified()
                    .contains("WHERE (a.end_date >= 100 AND a.end_date <= 200)" + near + " AND (a.rentobject = '3'"));
    // This lookup includes its start but not its end, and the later one starts at exactly that
    // end: an arrival at 300 belongs to the second lookup alone.
    EXPECT_EQ(builder.nextArrivalStatement(200, 300),
              "SELECT a.rentobject, MIN(a.start_date) FROM a WHERE a.start_date >= 200 AND a.start_date < 300 GROUP "
              "BY a.rentobject");
    EXPECT_EQ(builder.laterArrivalStatement(300, {3, 12}),
              "SELECT a.rentobject, MIN(a.start_date) FROM a WHERE a.start_date >= 300 AND a.rentobject IN (3,12) "
              "GROUP BY a.rentobject");
}

// The bookings of all objects come in one statement and the next arrivals in one more: a booking
// of an object that is not in the table of rental objects is not listed, and every object's last
// arrival gets its own object's next one.
TEST_P(ArrivalListTest, OneStatementForAllObjectsKeepsEveryObjectsRowsAndNextArrival)
{
    // Object 9 has no row among the rental objects. Booking 30 lies in the period and must still
    // stay out of the list; booking 31 would be its next arrival.
    addStay({30, 9, "1", {2025, 3, 26}, {2025, 3, 29}});
    addStay({31, 9, "1", {2025, 4, 2}, {2025, 4, 4}});
    // Gives Möwe an arrival soon after the period. All three objects then have one there, so the
    // lookup among later bookings is not needed and the count stays at 3.
    addStay({32, 3, "1", {2025, 4, 20}, {2025, 4, 22}});
    // What the database holds of the index step's additions is asked once, at the start.
    SearchIndexes::readWholeAdditions(*mainSql, DBAdapter::getInstance());
    int statements = 0;
    const auto count = [&statements](KxSQL *, const QString &) { ++statements; };
    mainSql->OnSelectComplete = count;
    mainSql->OnQueryComplete = count;
    const ArrivalList list = build(request(true, true));
    // The handlers hold a reference to the local counter, so they are taken off again before it
    // goes out of scope.
    mainSql->OnSelectComplete = nullptr;
    mainSql->OnQueryComplete = nullptr;
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
    EXPECT_EQ(ids(list.table), (QStringList{"101", "20", "5", "7", "99"}));
    const QMap<QString, QStringList> rows = rowsById(list.table);
    QStringList next;
    for (const char *id : {"101", "20", "5", "7", "99"})
        next << rows[QString::fromLatin1(id)].value(14);
    EXPECT_EQ(next, (QStringList{"", "20.04.2025", "", "02.04.2025", "01.04.2025"}));
    // The rental objects, the bookings and the next arrivals; the limits of the stays that bound the
    // bookings' starts, where the engine keeps the index of stay lengths, cost no statement of their own.
    EXPECT_EQ(statements, 3);
}

TEST_P(ArrivalListTest, MixedListsEachBookingOnceWithItsCells)
{
    const ArrivalList list = build(request(true, true));
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
    // The booking numbers compared as text, before any sort.
    EXPECT_EQ(ids(list.table), (QStringList{"101", "20", "5", "7", "99"}));
    EXPECT_EQ(list.bookingIds, (QStringList{"101", "20", "5", "7", "99"}));
    const QMap<QString, QStringList> rows = rowsById(list.table);
    // The person count is the sum of the entries, 2 + 1 = 3. INFORMATION and DESCRIPTION are
    // joined without a separator, and the next arrival is that of booking 12, a cancellation: its
    // type does not rule it out.
    EXPECT_EQ(rows["7"], (QStringList{"Buchung", "7", "26.03.2025", "28.03.2025", "Birke", "12.50", "12,50", "",
                                      "SpätAnreise 22 Uhr", "3", "Erwachsene 2, Kinder 1",
                                      "Meyer, Anna, Hauptstraße 5 (12345 Berlin)", "2x Bettwäsche,1x Endreinigung",
                                      " - ", "02.04.2025"}));
    // Counts all 0, no guest, no services; the next arrival stands on the object's last arrival.
    EXPECT_EQ(rows["5"], (QStringList{"Buchung", "5", "25.03.2025", "26.03.2025", "Birke", "", "", "", "", "0", " - ",
                                      " - ", " - ", " - ", ""}));
    // Arriving on the last day: listed, and its own object's next arrival.
    EXPECT_EQ(rows["99"], (QStringList{"Reservierung", "99", "01.04.2025", "03.04.2025", "Ahorn", "", "", "40,00", "",
                                       "", " - ", " - ", " - ", "Sauna,Kamin", "01.04.2025"}));
    // Ahorn's last arrival in this list is booking 99, so 101 stays empty. An empty cell thus
    // differs from "keine vorhanden" below, which says that the object has no arrival from the end
    // of the period on.
    EXPECT_EQ(rows["101"].value(14), "");
    EXPECT_EQ(rows["20"].value(0), "Kontingent");
    EXPECT_EQ(rows["20"].value(14), "keine vorhanden");
    const ResultColumn next = list.table.columns.value(14);
    EXPECT_EQ(next.caption, "nächste Anreise");
    EXPECT_EQ(next.tag, 1);
    EXPECT_EQ(next.width, 100);
    EXPECT_EQ(next.alignment, 2);
    EXPECT_FALSE(list.table.checkBoxes);
}

// The next arrival is looked for in the quarter after the period first, then among the later
// bookings of the objects without one there: one long after the period is found all the same, the
// earliest of several, of any type.
TEST_P(ArrivalListTest, FindsANextArrivalLongAfterThePeriod)
{
    // None of these arrivals lies within a quarter of 01.04.2025, so the second lookup has to find
    // them. They are inserted out of date order: the right answer, booking 41, is neither the
    // first nor the last.
    addStay({40, 3, "5", {2026, 2, 1}, {2026, 2, 3}});
    addStay({41, 3, "1", {2025, 12, 1}, {2025, 12, 5}});
    addStay({42, 3, "1", {2027, 1, 1}, {2027, 1, 5}});
    const QMap<QString, QStringList> rows = rowsById(build(request(true, true)).table);
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
    EXPECT_EQ(rows["20"].value(14), "01.12.2025");
    EXPECT_EQ(rows["7"].value(14), "02.04.2025");
    EXPECT_EQ(rows["99"].value(14), "01.04.2025");
}

// Bookings 20, 5 and 7 begin and end in the period and are in both lists. 99 ends on 03.04. and is
// an arrival alone; 101 began on 24.03., a day too early, and is a departure alone.
TEST_P(ArrivalListTest, SplitListsHoldTheArrivalsAndTheDepartures)
{
    EXPECT_EQ(ids(build(request(true, false)).table), (QStringList{"20", "5", "7", "99"}));
    EXPECT_EQ(ids(build(request(false, true)).table), (QStringList{"101", "20", "5", "7"}));
    // Departures only: Ahorn's last departure carries its next arrival.
    EXPECT_EQ(rowsById(build(request(false, true)).table)["101"].value(14), "01.04.2025");
}

TEST_P(ArrivalListTest, TheCheckedBookingTypesSelect)
{
    struct Case {
        const char *name;
        QList<bool> types;
        QStringList expected;
    };
    const Case cases[] = {
        {"None", {false, false, false, false, false}, {}},
        {"All", AllTypes, {"101", "20", "5", "7", "99"}},
        {"OnlyBookings", {true, false, false, false, false}, {"101", "5", "7"}},
        {"AllotmentsAndReservations", {false, true, true, false, false}, {"20", "99"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArrivalListRequest listRequest = request(true, true);
        listRequest.bookingTypes = c.types;
        EXPECT_EQ(ids(build(listRequest).table), c.expected);
    }
}

// Texts and icons are compared together because an icon follows the column's content and the
// booking type, not the position: the arrival has icon 3 both as caption and as sub item.
TEST_P(ArrivalListTest, TheTypeAndTheColumnsGiveTheIcons)
{
    addRentObject(4, "Zeder");
    const char *types[] = {"1", "2", "3", "4", "5", "9"};
    for (int index = 0; index < 6; ++index)
        addStay({41 + index, 4, types[index], {2025, 6, 2}, {2025, 6, 4}});
    // Booking 44, the one of type "4", keeps its departure on 04.06. and is still listed through
    // it, while its arrival becomes the 0 that the end of the test reads.
    setBooking(44, {{"N:START_DATE", "0"}});
    struct Case {
        const char *name;
        QList<int> columns;
        QList<bool> bookingTypes;
        QStringList captions;
        QList<int> rowImages;
        QList<QList<int>> subItemImages;
    };
    // With no flag set the query merely excludes the five known types, so "9" gets through. With
    // all flags set the known types are required instead, which drops booking 46.
    const QList<bool> none = {false, false, false, false, false};
    const Case cases[] = {
        {"Types",
         {0, 1},
         AllTypes,
         {"Buchung", "Reservierung", "Kontingent", "Sperrung", "Stornierung"},
         {0, 1, 7, 6, 8},
         {{-1}, {-1}, {-1}, {-1}, {-1}}},
        // Only a type outside the five passes when none is checked: no text, no icon.
        {"UnknownType", {0, 1}, none, {""}, {-1}, {{-1}}},
        {"ArrivalFirst", {2, 3}, {true, false, false, false, false}, {"02.06.2025"}, {3}, {{4}}},
        {"ArrivalAfterTheType", {0, 2}, {false, false, false, false, true}, {"Sperrung"}, {6}, {{3}}},
        {"RentObjectInformationGuest", {4, 8, 11, 5}, {true, false, false, false, false}, {"Zeder"}, {5}, {{2, 9, -1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArrivalListRequest listRequest{true,           true,     seconds(2025, 6, 1), seconds(2025, 6, 30), {},
                                       c.bookingTypes, c.columns};
        const ResultTable table = build(listRequest).table;
        QStringList captions;
        QList<int> rowImages;
        QList<QList<int>> subItemImages;
        for (const ResultRow &row : table.rows) {
            captions << row.caption;
            rowImages << row.imageIndex;
            subItemImages << row.subItemImages;
        }
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(rowImages, c.rowImages);
        EXPECT_EQ(subItemImages, c.subItemImages);
    }
    // A start date of 0 is 01.01.1970.
    ArrivalListRequest listRequest{true, true, seconds(2025, 6, 1), seconds(2025, 6, 30), {}, AllTypes, {2, 1}};
    // The columns {2, 1} put the arrival into the caption and the booking number first among the
    // sub items, where rowsById() looks for its key.
    EXPECT_EQ(rowsById(build(listRequest).table)["44"], (QStringList{"01.01.1970", "44"}));
}

BRELVO_INSTANTIATE_ENGINE_TESTS(ArrivalListTest);

// The other engines keep dates in 32-bit columns.
class ArrivalListBeyond2038 : public ArrivalListTest {};

// Signed 32-bit seconds end in January 2038. A class of its own can be instantiated for one
// engine, and the tests of ArrivalListTest do not run under it again.
TEST_P(ArrivalListBeyond2038, AStayIn2040)
{
    addRentObject(4, "Zeder");
    // Arrives on the first day of the searched period and departs after its end, so one matching
    // date is enough. Booking 31 lies wholly outside and serves as the next arrival.
    addStay({30, 4, "1", {2040, 1, 1}, {2040, 1, 10}});
    addStay({31, 4, "1", {2040, 2, 1}, {2040, 2, 10}});
    ArrivalListRequest listRequest{true, true, seconds(2040, 1, 1), seconds(2040, 1, 5), {}, AllTypes, AllColumns};
    const QMap<QString, QStringList> rows = rowsById(build(listRequest).table);
    ASSERT_EQ(rows.keys(), QStringList{"30"});
    EXPECT_EQ(rows["30"].value(2), "01.01.2040");
    EXPECT_EQ(rows["30"].value(3), "10.01.2040");
    EXPECT_EQ(rows["30"].value(14), "01.02.2040");
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(ArrivalListBeyond2038, TestDatabase::SQLite);

// The list on the report form: titles, variables and tabs.
class ArrivalListForm : public WithReportForm<ArrivalListTest> {
protected:
    void SetUp() override
    {
        WithReportForm::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        groups.AddGroup(QStringLiteral("Alle"));
        form = std::make_unique<TSucheNew>(
            nullptr, ReportFormServices{*mainSql, DBAdapter::getInstance(), groups, companies, true, &documents});
        form->setPageIndex(0);
        form->resize(1100, 700);
        form->show();
        control<QTabWidget>("SuchDatum")->setCurrentWidget(control<QWidget>("Frei"));
        // The time of day does not narrow the period: booking 5, stored with its arrival on 25.03.
        // alone, is still among the four arrivals of the split list.
        control<QDateTimeEdit>("Startdate")->setDateTime({QDate(2025, 3, 25), QTime(9, 0)});
        control<QDateTimeEdit>("Enddate")->setDateTime({QDate(2025, 4, 1), QTime(9, 0)});
        checkAll("CheckListBox2", true);
    }

    void checkAll(const char *list, bool checked) const
    {
        QListWidget &widget = *control<QListWidget>(list);
        for (int row = 0; row < widget.count(); ++row)
            widget.item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }

    // Picks a column by its caption, which must be there exactly once. Otherwise the assertion
    // leaves this helper before first() is reached, and the calling test goes on with a failure
    // recorded.
    void check(const QString &caption, bool checked) const
    {
        const QList<QListWidgetItem *> items =
            control<QListWidget>("CheckListBox1")->findItems(caption, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        items.first()->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }

    QStringList tabs() const
    {
        const TSearchResults &results = *control<TSearchResults>("SearchResults");
        QStringList texts;
        for (int index = 0; index < results.count(); ++index)
            texts << results.tabText(index);
        return texts;
    }

    const QPushButton *search() const { return control<QPushButton>("Button1"); }

    TAppSortGroups groups;
    CompanyRecords companies;
};

TEST_P(ArrivalListForm, MixedGetsThePageTitleAndTheBookingNumbers)
{
    checkAll("CheckListBox1", true);
    form->buildArrivalList(true, true, search());
    ASSERT_EQ(tabs().size(), 1);
    EXPECT_TRUE(tabs()[0].startsWith("An / Abreise (0)"));
    // The variables are recorded under the tab's title with its number, and the booking numbers
    // keep the order of the rows, which is text order: "101" before "20".
    const auto &group = documents.groups["An / Abreise (0)"];
    EXPECT_EQ(group.at("SEARCH.TITLE"), QStringList{"An- und Abreise"});
    EXPECT_EQ(group.at("SEARCH.TYPE"), QStringList{"S:An-/Abreise"});
    EXPECT_EQ(group.at("SEARCH.FROM"), QStringList{"25.03.2025"});
    EXPECT_EQ(group.at("SEARCH.TO"), QStringList{"01.04.2025"});
    EXPECT_EQ(group.at("SJD.ID"), (QStringList{"101", "20", "5", "7", "99"}));
    EXPECT_EQ(form->resultCount(), 1);
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(ArrivalListForm, SplitGivesTwoNumberedTabsWithoutBookingNumbersUnlessChecked)
{
    checkAll("CheckListBox1", true);
    // With every column checked the mixed list records SJD.ID; with these four off, Buchungsnummer
    // among them, the group must not have it.
    check("Buchungsnummer", false);
    check("Personenliste", false);
    check("Leistungen", false);
    check("Zusatzausstattung", false);
    form->buildArrivalList(true, false, search());
    form->buildArrivalList(false, true, search());
    ASSERT_EQ(tabs().size(), 2);
    EXPECT_TRUE(tabs()[0].startsWith("Anreise (0)"));
    // The number counts the results from 0, not the rows: the arrivals hold four bookings under
    // (0).
    EXPECT_TRUE(tabs()[1].startsWith("Abreise (1)"));
    EXPECT_EQ(documents.groups["Anreise (0)"].at("SEARCH.TYPE"), QStringList{"S:Anreise"});
    EXPECT_EQ(documents.groups["Abreise (1)"].at("SEARCH.TITLE"), QStringList{"Abreise"});
    EXPECT_EQ(documents.groups["Abreise (1)"].count("SJD.ID"), 0u);
    const TSearchResults &results = *control<TSearchResults>("SearchResults");
    const auto *arrivals = qobject_cast<TResultListView *>(results.tabView(0));
    ASSERT_NE(arrivals, nullptr);
    EXPECT_EQ(arrivals->topLevelItemCount(), 4);
    results.tabView(1)->raise();
    keepPicture(pictureOf(*form), QStringLiteral("ArrivalListSplit"));
}

BRELVO_INSTANTIATE_ENGINE_TESTS(ArrivalListForm);

} // namespace
