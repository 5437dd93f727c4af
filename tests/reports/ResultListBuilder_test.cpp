/*
 * Checks how a list request turns into an SQL statement and how the selected values turn into
 * display cells. The tests insert rows, name columns by caption and compare either the statement
 * parts or the finished table that build returns. They cover joins shared between columns, the
 * text and image of each kind of value, the trailing sum and average rows, and sorting by amounts.
 * What the engine rejects is collected in mainErrors, so an empty error list belongs to the
 * expected result.
 */
#include "reports/ResultListBuilder.h"
#include "reports/ResultSorting.h"

#include "db/Kxsql.h"
#include "reports/ReportListFixture.h"
#include "support/InlineTextLengths.h"
#include "widgets/AnfragenImageList.h"

namespace {

// Trims the text and turns every run of white space into one blank, so the comparison does not
// depend on how the joins are laid out.
QString collapsed(QString text)
{
    return text.simplified();
}

class ResultListBuilderTest : public ReportListTest {
protected:
    // Gives the statement without running it. joinMask works both ways: the caller passes the bits
    // of tables its condition joins already, and gets back the mask with the tables joined for the
    // columns.
    ResultListStatement statement(qint8 listType, const QStringList &captions, const QString &where, quint16 &joinMask)
    {
        ResultListBuilder builder(*mainSql, DBAdapter::getInstance());
        return builder.statement(request(listType, captions, where), joinMask);
    }
};

TEST_P(ResultListBuilderTest, BuildsTheBookingListStatementOfTheExample)
{
    // 86550 is 150 + 86400, exactly one day after the start, which gives the 1 in the "Tage"
    // column.
    insertBooking(7, {{"TYPE", "1"},
                      {"N:START_DATE", "150"},
                      {"N:END_DATE", "86550"},
                      {"N:RENTOBJECT", "3"},
                      {"COMPANY_ID", "2"},
                      {"PRICECLASS_VAL", "250,00"}});
    // Meets the type and the dates but belongs to company 1, so the company condition alone keeps
    // it out of the list.
    insertBooking(8, {{"TYPE", "1"}, {"N:START_DATE", "150"}, {"COMPANY_ID", "1"}});
    insertRow(DBTables::RO, {{"N:ID", "3"}, {"NAME", "Seeblick"}});
    const QStringList captions{"Buchungsnummer",           "Vermietobjekt", "Anreise", "Abreise", "Tage",
                               "Abrechnungswert (Brutto)", "Gast"};
    const QString where =
        QStringLiteral("WHERE a.type_val = '1' AND a.start_date >= 100 AND a.start_date <= 200 AND (a.company_id='2')");

    quint16 joinMask = 0;
    const ResultListStatement text = statement(2, captions, where, joinMask);
    // Firebird reads the guest's text cast inline (see InlineTexts).
    if (mainSql->dialect().inlineTextChars(1) == 0)
        EXPECT_EQ(text.fields, "a.assignment_id,ro.name AS roname,a.start_date,a.end_date,start_date, end_date AS "
                               "DAYS_COUNT,a.priceclass_val,a.guest_data");
    // The join is placed before the caller's condition, as SQL requires. Of the chosen columns the
    // rental object's name is the one that needs another table.
    EXPECT_EQ(collapsed(text.wherePart), "LEFT JOIN ro ON a.rentobject = ro.rentobject_id " + where);
    // The mask went in as 0 and comes back with one bit, for the one table joined.
    EXPECT_EQ(joinMask, 32);

    const ResultTable list = build(2, captions, where);
    EXPECT_TRUE(mainErrors.errors().isEmpty()) << mainErrors.told();
    // One booking, then the sum and the average.
    ASSERT_EQ(list.rows.size(), 3);
    EXPECT_EQ(list.rows[0].caption, "7");
    EXPECT_EQ(list.rows[0].data, 7);
    // A missing guest shows as " - ", the cell for an empty text.
    EXPECT_EQ(list.rows[0].subItems, (QStringList{"Seeblick", "01.01.1970", "02.01.1970", "1", "250,00", " - "}));
    // The average of a single booking repeats its values, the days now with two decimals (1,00).
    // Columns that are not summed show " - ".
    EXPECT_EQ(list.rows[2].subItems, (QStringList{" - ", " - ", " - ", "1,00", "250,00", " - "}));
}

TEST_P(ResultListBuilderTest, JoinsATableOnceForAllItsColumns)
{
    insertRow(DBTables::CU, {{"N:ID", "4"}, {"PHONE_PRIVATE", "12345"}, {"FAX", "678"}});
    insertBooking(1, {{"N:CUSTOMER", "4"}});
    quint16 joinMask = 0;
    // All three columns read the customer's row, so each of them asks for the same join.
    const QStringList captions{"Mitreisende", "Telefonnummer", "Faxnummer"};
    const QString where = QStringLiteral("WHERE a.assignment_id = 1");
    EXPECT_EQ(statement(6, captions, where, joinMask).wherePart.count("LEFT JOIN cu"), 1);

    const ResultTable list = build(6, captions, where);
    ASSERT_EQ(list.rows.size(), 1);
    // The first caption becomes the row's caption, so the sub items start with the telephone
    // number.
    EXPECT_EQ(list.rows[0].subItems, (QStringList{"12345", "678"}));
    EXPECT_TRUE(mainErrors.errors().isEmpty()) << mainErrors.told();
}

TEST_P(ResultListBuilderTest, TakesNoSecondJoinOfATableTheCallerJoined)
{
    insertRow(DBTables::AI, {{"N:ID", "4711"}, {"N:COMPANY_INVOICE_ID", "12"}, {"REM_AMOUNT", "10,50"}});
    insertBooking(1, {{"N:INVOICE_ID", "4711"}});
    const QString where = QStringLiteral("LEFT JOIN ai ON a.invoice_id = ai.invoice_id WHERE ai.invoice_id = 4711");
    const QStringList captions{"Rechnungsnummer", "Restbetrag"};
    // Tells the builder that the condition joins ai itself. Without this bit a second join under
    // the same name would make its columns ambiguous.
    quint16 joinMask = 2;
    // The one join counted here is the caller's own.
    EXPECT_EQ(statement(3, captions, where, joinMask).wherePart.count("LEFT JOIN ai"), 1);

    const ResultTable list = build(3, captions, where, 2);
    // One invoice and two trailing rows, because the remaining amount is summed.
    ASSERT_EQ(list.rows.size(), 3);
    EXPECT_EQ(list.rows[0].caption, "4711 /[12]");
    EXPECT_EQ(list.rows[0].subItems, QStringList{"10,50"});
    EXPECT_EQ(list.rows[1].caption, "Summe:");
    EXPECT_TRUE(mainErrors.errors().isEmpty()) << mainErrors.told();
}

// A persons list of every length around the lengths Firebird reads inline shows the same cells on
// every engine, read whole; the list is selected once for both columns that show it.
TEST_P(ResultListBuilderTest, ListTextsOfEveryLengthShowWhole)
{
    const QList<InlineTextLength> lengths = inlineTextLengths();
    QList<QVariantList> persons;
    for (qsizetype index = 0; index < lengths.size(); ++index) {
        // Ids start at 1 and follow the order of the lengths, so row index of the ordered list
        // belongs to lengths[index].
        const int id = static_cast<int>(index) + 1;
        insertBooking(id, {{"TYPE", "1"}});
        // Bound, as a literal of 64 KB passes the servers' statement limits.
        persons << QVariantList{personsOfLength(lengths[index], 3), id};
    }
    // Each inner list is one execution, its values in the order of the placeholders: first the
    // text, then the id.
    ASSERT_TRUE(
        mainSql->ExecutePrepared(QStringLiteral("UPDATE a SET persons_val = ? WHERE assignment_id = ?"), persons))
        << mainErrors.told();
    // The ORDER BY is needed because the loop below compares rows by position.
    const QString where = QStringLiteral("WHERE a.type_val = '1' ORDER BY a.assignment_id");
    // Both orders are tried, so that each of the two columns once comes first in reading the text
    // they share.
    for (const QStringList &captions : {QStringList{"Buchungsnummer", "Personenanzahl", "Personenliste"},
                                        QStringList{"Buchungsnummer", "Personenliste", "Personenanzahl"}}) {
        SCOPED_TRACE(captions.join(u',').toStdString());
        quint16 joinMask = 0;
        // Both columns show persons_val, so one shared text is expected and not two.
        EXPECT_EQ(statement(2, captions, where, joinMask).sharedTexts.size(), 1);
        const bool countFirst = captions[1] == QStringLiteral("Personenanzahl");
        const ResultTable list = build(2, captions, where);
        ASSERT_EQ(list.rows.size(), lengths.size() + 2); // the persons are summed
        for (qsizetype index = 0; index < lengths.size(); ++index) {
            SCOPED_TRACE(lengths[index].name.toStdString());
            const QString stored = persons[index][0].toString();
            // The expected name is taken from the stored text itself. With three persons of that
            // name the cells are "3" and the name followed by " 3"; an empty text gives " - " in
            // both.
            const QString name = recordsOf(stored).value(0).value(0);
            QStringList cells{stored.isEmpty() ? " - " : "3", stored.isEmpty() ? " - " : name + " 3"};
            if (!countFirst)
                std::swap(cells[0], cells[1]);
            // Comparing inside EXPECT_TRUE keeps cells of many kilobytes out of the failure
            // message; the trace names the length instead.
            EXPECT_TRUE(list.rows[index].subItems == cells);
        }
    }
    EXPECT_TRUE(mainErrors.errors().isEmpty()) << mainErrors.told();
}

// A booking's columns and the cell they must give in a list of one caption. With a single column
// the cell is the row's caption; image is -1 where none is expected.
struct CellCase {
    const char *name;
    qint8 listType;
    const char *caption;
    MainConnectionTest::Columns booking;
    const char *text;
    int image;
};

TEST_P(ResultListBuilderTest, TurnsEveryValueKindIntoItsCell)
{
    insertRow(DBTables::CU, {{"N:ID", "12"}, {"NAME", "Gast"}, {"FIRSTNAME", "Anna"}});
    insertRow(DBTables::CU, {{"N:ID", "13"}, {"NAME", "Gast"}, {"FIRSTNAME", "Bert"}});
    // The comma at the end is part of the case: both travellers are listed and no empty third one.
    insertRow(DBTables::CU, {{"N:ID", "20"}, {"PASSENGERS", "12,13,"}});
    // Not a plain list of numbers, so the cell shows " - " although customer 12 exists.
    insertRow(DBTables::CU, {{"N:ID", "21"}, {"PASSENGERS", "12 OR 1=1"}});
    // Well-formed ids without a customer also give " - ".
    insertRow(DBTables::CU, {{"N:ID", "22"}, {"PASSENGERS", "98,99"}});
    // The second entry has ACTIVE 0 and is expected all the same: the cell reads "Sauna,Kamin".
    insertRow(DBTables::RO, {{"N:ID", "3"},
                             {"ENVIRONMENT", miniTable({"NAME", "DESCRIPTION", "ACTIVE"},
                                                       {{"S", "Sauna", "1"}, {"K", "Kamin", "0"}})}});
    insertRow(DBTables::AI, {{"N:ID", "4711"}, {"N:COMPANY_INVOICE_ID", "12"}});
    // Without a company number the cell is the bare invoice id, with no brackets.
    insertRow(DBTables::AI, {{"N:ID", "4712"}, {"N:COMPANY_INVOICE_ID", "NULL"}});
    const QString guest = miniTable({"TITLE", "NAME", "FIRSTNAME", "ID", "STREET", "STREET_NUMBER", "ZIP_CODE", "CITY"},
                                    {{"Herr", "Muster", "Max", "5", "Hauptstr.", "5", "12345", "Berlin"}});
    // The entry with 0 is left out of the list text, which reads "Erwachsene 2, Baby 1"; the count
    // is 2 + 0 + 1 = 3.
    const QString persons = miniTable({"NAME", "VALUE"}, {{"Erwachsene", "2"}, {"Kinder", "0"}, {"Baby", "1"}});
    // The sum adds the full prices as they stand, 20,50 + 15 = 35,50; the count of 2 does not
    // multiply them.
    const QString services =
        miniTable({"COUNT", "DESCRIPTION", "FULL_PRICE"}, {{"2", "Bettwäsche", "20,50"}, {"1", "Endreinigung", "15"}});
    // Empty values differ by kind: a NULL date shows 31.12.1969, a missing amount 0,00 and a
    // missing text " - ". A type without a letter of its own, such as 9, shows its number. From 1
    // to 8 July are 7 nights.
    const CellCase cases[] = {
        {"empty date", 2, "Anreise", {{"N:START_DATE", "NULL"}}, "31.12.1969", AnfragenImage::ArrivalDate},
        {"date", 2, "Abreise", {{"N:END_DATE", seconds(2025, 7, 8)}}, "08.07.2025", AnfragenImage::DepartureDate},
        {"empty amount", 2, "Abrechnungswert (Brutto)", {}, "0,00", -1},
        {"amount", 2, "Abrechnungswert (Brutto)", {{"PRICECLASS_VAL", "1234,56"}}, "1234,56", -1},
        {"nights", 2, "Tage", {{"N:START_DATE", seconds(2025, 7, 1)}, {"N:END_DATE", seconds(2025, 7, 8)}}, "7", -1},
        {"company invoice number", 3, "Rechnungsnummer", {{"N:INVOICE_ID", "4711"}}, "4711 /[12]", -1},
        {"invoice without company number", 3, "Rechnungsnummer", {{"N:INVOICE_ID", "4712"}}, "4712", -1},
        {"information and description",
         0,
         "Information",
         {{"INFORMATION", "Spät"}, {"DESCRIPTION", "Anreise 22 Uhr"}},
         "SpätAnreise 22 Uhr",
         -1},
        {"booking", 0, "Typ", {{"TYPE", "1"}}, "B", AnfragenImage::Booking},
        {"reservation", 0, "Typ", {{"TYPE", "2"}}, "R", AnfragenImage::Reservation},
        {"allotment", 0, "Typ", {{"TYPE", "3"}}, "K", AnfragenImage::Allotment},
        {"block", 0, "Typ", {{"TYPE", "4"}}, "Sp", AnfragenImage::Block},
        {"cancellation", 0, "Typ", {{"TYPE", "5"}}, "St", AnfragenImage::Cancellation},
        {"other type", 0, "Typ", {{"TYPE", "9"}}, "9", -1},
        {"no type", 0, "Typ", {}, " - ", -1},
        {"persons", 2, "Personenliste", {{"PERSONS", persons}}, "Erwachsene 2, Baby 1", -1},
        {"person count", 2, "Personenanzahl", {{"PERSONS", persons}}, "3", -1},
        {"no persons", 2, "Personenanzahl", {}, " - ", -1},
        {"guest with address",
         0,
         "Gast",
         {{"GUEST_DATA", guest}},
         "Muster, Max, Hauptstr. 5 (12345 Berlin)",
         AnfragenImage::Guest},
        {"guest", 2, "Gast", {{"GUEST_DATA", guest}}, "Muster, Max", AnfragenImage::Guest},
        {"guest without name", 2, "Gast", {{"GUEST_DATA", miniTable({"CITY"}, {{"Berlin"}})}}, " - ", -1},
        {"services sum", 2, "Leistungen", {{"SERVICES", services}}, "35,50", -1},
        {"service details", 2, "Leistungsdetails", {{"SERVICES", services}}, "2x Bettwäsche,1x Endreinigung", -1},
        {"equipment", 0, "Zusatzausstattung", {{"N:RENTOBJECT", "3"}}, "Sauna,Kamin", -1},
        {"co-travellers", 6, "Mitreisende", {{"N:CUSTOMER", "20"}}, "Anna Gast [12],Bert Gast [13]", -1},
        {"co-traveller ids as statement text", 6, "Mitreisende", {{"N:CUSTOMER", "21"}}, " - ", -1},
        {"co-travellers not found", 6, "Mitreisende", {{"N:CUSTOMER", "22"}}, " - ", -1},
    };
    int id = 100;
    for (const CellCase &cell : cases) {
        SCOPED_TRACE(cell.name);
        // Each case gets a booking of its own, from id 101 on, and is selected by that id, so the
        // cases cannot mix in one list.
        insertBooking(++id, cell.booking);
        const ResultTable list = build(cell.listType, {QString::fromUtf8(cell.caption)},
                                       QStringLiteral("WHERE a.assignment_id = %1").arg(id));
        // The number of rows is left open, since summed columns add trailing rows; the booking is
        // row 0 in either case.
        ASSERT_FALSE(list.rows.isEmpty());
        EXPECT_EQ(list.rows[0].caption, QString::fromUtf8(cell.text));
        EXPECT_EQ(list.rows[0].imageIndex, cell.image);
    }
    EXPECT_TRUE(mainErrors.errors().isEmpty()) << mainErrors.told();
}

TEST_P(ResultListBuilderTest, SumsTheShownAmountsExactly)
{
    // 100 x 1234,56 is exactly 123456,00. Rounding errors that pile up over a hundred additions
    // would show here.
    for (int id = 1; id <= 100; ++id)
        insertBooking(id, {{"TYPE", "1"}, {"PRICECLASS_VAL", "1234,56"}});
    const ResultTable list =
        build(2, {"Abrechnungswert (Brutto)", "Buchungsnummer"}, QStringLiteral("WHERE a.type_val = '1'"));
    ASSERT_EQ(list.rows.size(), 102);
    EXPECT_TRUE(list.sumRows);
    EXPECT_TRUE(list.checkBoxes);
    // The amount is the first column here, so label and number share the caption.
    EXPECT_EQ(list.rows[100].caption, "Summe:123456,00");
    EXPECT_EQ(list.rows[101].caption, "Durchschnitt:1234,56");
    EXPECT_EQ(list.rows[100].subItems, QStringList{" - "});
    // Rows 0 to 99 are bookings and start checked; the sum and average rows at 100 and 101 do not.
    for (int row = 0; row < 102; ++row)
        EXPECT_EQ(list.rows[row].checked, row < 100) << row;
}

// A built list sorts by the numbers its amount cells show: 0,125 shows as 0,13 and ties with it,
// so the booking number decides; the other amount column's numbers play no part.
TEST_P(ResultListBuilderTest, SortsByTheAmountsItShows)
{
    const QStringList amounts{"1234,50", "9,5", "10", "-3", "0,13", "0,125"};
    // Cleaning costs run from -1 to -6, against the booking numbers, so a sort that took this
    // column by mistake would give another order.
    for (int id = 1; id <= amounts.size(); ++id)
        insertBooking(id, {{"TYPE", "1"}, {"PRICECLASS_VAL", amounts[id - 1]}, {"CLEANING", QString::number(-id)}});
    ResultTable list = build(2, {"Buchungsnummer", "Endreinigung", "Abrechnungswert (Brutto)"},
                             QStringLiteral("WHERE a.type_val = '1'"));
    ASSERT_EQ(list.rows.size(), amounts.size() + 2);
    // Without its numbers this copy can be sorted by the cell texts alone, and it has to end up in
    // the same order.
    ResultTable byText = list;
    for (ResultRow &row : byText.rows)
        row.numbers.clear();
    const ResultSorting::SortKeys byAmount{ResultSorting::keyColumn(list, "Abrechnungswert (Brutto)"), 0, true};
    // The booking number as second key settles equal amounts.
    const ResultSorting::SortKeys keys{byAmount.first, ResultSorting::keyColumn(list, "Buchungsnummer"), true};
    ResultSorting::sortRows(list, keys);
    ResultSorting::sortRows(byText, keys);
    QStringList order;
    for (const ResultRow &row : list.rows)
        order << row.caption;
    // Ascending: -3, 0,13, 0,13, 9,5, 10, 1234,50. Bookings 5 and 6 tie at 0,13, so 5 comes first;
    // by the stored 0,125 it would be 6. Compared as plain text, 10 would stand before 9,5.
    EXPECT_EQ(order, (QStringList{"4", "5", "6", "2", "3", "1", "Summe:", "Durchschnitt:"}));
    for (qsizetype row = 0; row < list.rows.size(); ++row) {
        EXPECT_EQ(list.rows[row].caption, byText.rows[row].caption) << row;
        EXPECT_EQ(list.rows[row].subItems, byText.rows[row].subItems) << row;
    }
    // -1 - 2 - 3 - 4 - 5 - 6 = -21, and 1234,50 + 9,50 + 10 - 3 + 0,13 + 0,13 = 1251,26.
    EXPECT_EQ(list.rows[6].subItems, (QStringList{"-21,00", "1251,26"}));
}

TEST_P(ResultListBuilderTest, AddsNoTrailingRowsWithoutASummedColumnOrRows)
{
    insertBooking(1, {{"TYPE", "1"}});
    // Neither the booking number nor the arrival is summed, so the booking stands alone.
    const ResultTable list = build(2, {"Buchungsnummer", "Anreise"}, QStringLiteral("WHERE a.type_val = '1'"));
    EXPECT_EQ(list.rows.size(), 1);
    EXPECT_FALSE(list.sumRows);
    // Here the column is summed but no booking has type 2. An empty result gets no trailing rows,
    // yet its column is still described.
    const ResultTable none = build(2, {"Abrechnungswert (Brutto)"}, QStringLiteral("WHERE a.type_val = '2'"));
    EXPECT_TRUE(none.rows.isEmpty());
    EXPECT_EQ(none.columns.size(), 1);
    EXPECT_EQ(none.columns[0].tag, 2);
    EXPECT_EQ(none.columns[0].width, 100);
}

// Runs the tests on the engines the macro covers. Expected text that depends on the SQL dialect
// therefore needs a condition, as the field list of the first test has.
BRELVO_INSTANTIATE_ENGINE_TESTS(ResultListBuilderTest);

} // namespace
