/*
 * Checks which objects the free-object frame lists for a period, a number of persons and a
 * category, and which price it shows for a selected row. The tests insert objects and bookings,
 * build the frame, enter the search and click, then compare the rows, dialogs and recorded
 * statements. Input errors have to end a search before it queries or touches the list. For the
 * price detail the pricing engine is run directly on the same stay, and its result is the measure
 * for what the frame shows.
 */
#include "FreeObjectsTest.h"

#include "pricing/PriceClassCalc.h"
#include "pricing/PriceClassLoader.h"
#include "requests/FreeObjectSearch.h"
#include "widgets/LabeledEdit.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

const QString Arrival = QStringLiteral("10.03.2025");
const QString Departure = QStringLiteral("17.03.2025");
const QString NoObject = QStringLiteral("Es wurden keine freien Vermietobjekte gefunden!");
const QString DateMessage = QStringLiteral("Das Abreisedatum liegt vor dem Anreisedatum!");
const QString NoPriceClass = QStringLiteral("Keine passende Preisklasse gefunden!");

// The period cells hold the searched dates, not those of a booking. before and after are the free
// days on each side as text, or "Alles" where no booking limits that side; the last cell is empty.
QStringList row(const QString &name, const QString &before, const QString &after)
{
    return {name, before, Arrival, Departure, after, QString()};
}

// Winter comes first and is never the standard, so a class taken by position instead of by its
// mark would be the wrong one. first names the second record, whose ID stays 7; with standard "0"
// neither record qualifies.
QString priceClassList(const QString &first, const QString &standard)
{
    TMiniDB list;
    list.CreateDBText({"Name", "Aktiv", "Standard", "ID"});
    list.NewRecordText({"Winter", "1", "0", "3"});
    list.NewRecordText({first, "1", standard, "7"});
    return list.RawText();
}

} // namespace

class FreeObjectSearchTest : public FreeObjectsTest {};

TEST(FreeObjectCapacity, TheLastNumberAfterADashIsTheMaximum)
{
    // For "2-4" the maximum is 4, so two persons fit and five do not. "4-" has nothing after its
    // dash and still gives 4.
    const struct {
        const char *persons;
        bool takesTwo;
        bool takesFive;
    } cases[] = {{"2-4", true, false}, {"4", true, false},  {"4-", true, false},
                 {"", false, false},   {"x", false, false}, {"2-6", true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.persons);
        EXPECT_EQ(FreeObjectSearch::takesPersons(c.persons, 2), c.takesTwo);
        EXPECT_EQ(FreeObjectSearch::takesPersons(c.persons, 5), c.takesFive);
    }
    // A text without a number behaves like a maximum of 0, which takes zero persons but not two;
    // an empty text refuses even zero.
    EXPECT_TRUE(FreeObjectSearch::takesPersons("x", 0));
    EXPECT_FALSE(FreeObjectSearch::takesPersons("", 0));
}

TEST_P(FreeObjectSearchTest, ListsFreeObjectsWithTheFreeDaysAroundThePeriod)
{
    // Bookings may touch the searched period: one ending on the 10th or starting on the 17th
    // leaves it free with 0 days on that side. A booking ending on the 5th leaves 10 - 5 = 5 free
    // days before the arrival.
    addObject(1, "Ende am 5.", "4");
    addBooking(1, 1, day(1), day(5));
    addObject(2, "Ende am Anreisetag", "4");
    addBooking(2, 1, day(3), day(10));
    addObject(3, "Beginn am Abreisetag", "4");
    addBooking(3, 1, day(17), day(20));
    addObject(4, "Ohne Buchung", "4");
    addObject(5, "Reservierung", "4");
    // Booking types 2, 3 and 4 occupy an object just as type 1 does. The overlaps differ as well:
    // 12 to 14 lies inside the period, 16 to 18 crosses the departure, 5 to 11 crosses the arrival
    // and 9 to 18 covers it all.
    addBooking(5, 2, day(12), day(14));
    addObject(6, "Kontingent", "4");
    addBooking(6, 3, day(16), day(18));
    addObject(7, "Sperre", "4");
    addBooking(7, 4, day(5), day(11));
    addObject(8, "Buchung darüber", "4");
    addBooking(8, 1, day(9), day(18));
    makeFrame();
    enter(10, 17, "1", "1");

    frame->btnSucheClick();

    EXPECT_EQ(resultRows(),
              (QList<QStringList>{row("Ende am 5.", "5", "Alles"), row("Ende am Anreisetag", "0", "Alles"),
                                  row("Beginn am Abreisetag", "Alles", "0"), row("Ohne Buchung", "Alles", "Alles")}));
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_TRUE(mainErrors.errors().isEmpty()) << mainErrors.told();
}

TEST_P(FreeObjectSearchTest, TheCapacityDecidesAgainstTheTotalOfPersons)
{
    int id = 0;
    for (const char *persons : {"2-4", "4", "4-", "", "x"})
        addObject(++id, QStringLiteral("Objekt %1").arg(persons), persons);
    makeFrame();
    enter(10, 17, "1", "1");
    frame->btnSucheClick();
    EXPECT_EQ(resultRows(), (QList<QStringList>{row("Objekt 2-4", "Alles", "Alles"), row("Objekt 4", "Alles", "Alles"),
                                                row("Objekt 4-", "Alles", "Alles")}));

    // Three and two would each fit into a capacity of 4, but their total of 5 does not, so no
    // object is left and the message appears.
    enter(10, 17, "3", "2");
    frame->btnSucheClick();
    EXPECT_TRUE(resultRows().isEmpty());
    EXPECT_EQ(texts(), QStringList{NoObject});
}

TEST_P(FreeObjectSearchTest, TheCategoryFiltersAndReachesTheQueryQuoted)
{
    addObject(1, "Am Strand", "4", "Strand'Blick");
    addObject(2, "Am Berg", "4", "Berg");
    addObject(3, "Auch am Strand", "4", "Strand'Blick");
    makeFrame();
    // The apostrophe in the first category would end an SQL string that is not quoted properly. An
    // empty category sets no filter, and one that no object has leads to the message.
    const struct {
        const char *category;
        QStringList names;
    } cases[] = {{"Strand'Blick", {"Am Strand", "Auch am Strand"}},
                 {"", {"Am Strand", "Am Berg", "Auch am Strand"}},
                 {"Berg", {"Am Berg"}},
                 {"Wald", {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.category);
        dialogs.clear();
        enter(10, 17, "2", "0", c.category);
        frame->btnSucheClick();
        QStringList names;
        for (const QStringList &found : resultRows())
            names << found.first();
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(texts(), c.names.isEmpty() ? QStringList{NoObject} : QStringList{});
    }
    EXPECT_TRUE(mainErrors.errors().isEmpty()) << mainErrors.told();
}

TEST_P(FreeObjectSearchTest, ArrivalNotBeforeDepartureRunsNoQueryAndKeepsTheList)
{
    addObject(1, "Frei", "4");
    makeFrame();
    enter(10, 17, "1", "1");
    frame->btnSucheClick();
    ASSERT_EQ(resultRows().size(), 1);
    // A departure on the arrival day is refused like an earlier one, since a stay needs at least
    // one night.
    for (int departure : {10, 9}) {
        SCOPED_TRACE(departure);
        dialogs.clear();
        // Drops the statements of the first search, so that whatever is recorded afterwards comes
        // from the refused click.
        statements.clear();
        enter(10, departure, "1", "1");
        frame->btnSucheClick();
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_EQ(dialogs.requests()[0].header, "Fehlerhafte Suchparameter");
        EXPECT_EQ(dialogs.requests()[0].text, DateMessage);
        EXPECT_TRUE(statements.isEmpty());
        EXPECT_EQ(resultRows().size(), 1);
    }
}

TEST_P(FreeObjectSearchTest, ACountThatIsNoWholeNumberEndsTheSearchBeforeTheListChanges)
{
    addObject(1, "Frei", "4");
    makeFrame();
    enter(10, 17, "1", "1");
    frame->btnSucheClick();
    ASSERT_EQ(resultRows().size(), 1);
    statements.clear();

    enter(10, 17, "zwei", "1");
    // The exception leaves the click handler. With no statement recorded and the old row still
    // listed, the counts must have been read before the query and before the list is cleared.
    EXPECT_THROW(frame->btnSucheClick(), std::invalid_argument);
    EXPECT_TRUE(statements.isEmpty());
    EXPECT_EQ(resultRows().size(), 1);
    // The search can run again afterwards.
    enter(10, 17, "1", "1");
    frame->btnSucheClick();
    EXPECT_EQ(resultRows().size(), 1);
}

TEST_P(FreeObjectSearchTest, ASecondClickWhileCandidatesAreTestedIsIgnored)
{
    addObject(1, "Erstes", "4");
    addObject(2, "Zweites", "4");
    makeFrame();
    enter(10, 17, "1", "1");
    // Runs while the search lets pending events through after its first candidate.
    QTimer::singleShot(0, control<QPushButton>("btnSuche"), &QPushButton::click);
    frame->btnSucheClick();
    // Each object stands in the list once and in order; a nested search would have filled the same
    // list while the outer one was still adding to it.
    EXPECT_EQ(resultRows(), (QList<QStringList>{row("Erstes", "Alles", "Alles"), row("Zweites", "Alles", "Alles")}));
}

TEST_P(FreeObjectSearchTest, ThePriceDetailShowsWhatTheEngineGivesForTheStandardClass)
{
    insertRow(
        DBTables::SA,
        {{"N:ID", "1"}, {"NAME", "März"}, {"N:START", QString::number(day(1))}, {"N:END", QString::number(day(31))}});
    // Ties class 7 to season 1, which spans all of March and so covers the whole stay from the
    // 10th to the 17th.
    insertRow(DBTables::PCD,
              {{"N:ID", "11"}, {"N:SAISON_IDX", "1"}, {"N:PRICECLASS_IDX", "7"}, {"DEFAULT_PRICE", "80,00"}});
    insertRow(DBTables::PC, {{"N:ID", "7"}, {"NAME", "Sommer 'A'"}, {"PRICECLASS_TYPE", "0"}});
    // The name cell of the standard class holds the id of the class here and its name in the next
    // object; both have to lead to class 7 and the same price.
    addObject(1, "Nach Id", "4", QString(), priceClassList("7", "1"));
    addObject(2, "Nach Name", "4", QString(), priceClassList("Sommer 'A'", "1"));
    addObject(3, "Ohne Standard", "4", QString(), priceClassList("7", "0"));
    makeFrame();
    enter(10, 17, "1", "1");
    frame->btnSucheClick();
    ASSERT_EQ(resultRows().size(), 3);

    // What the engine itself gives for the stay of the row and the persons of the search.
    FieldMap expected{{"START_DATE", QString::number(day(10))},
                      {"END_DATE", QString::number(day(17))},
                      {"PRICECLASS", "7"},
                      {"PERSONS", [] {
                           TMiniDB persons;
                           persons.CreateDBText({"NAME", "VALUE"});
                           persons.NewRecordText({"Erwachsene", "1"});
                           persons.NewRecordText({"Kinder", "1"});
                           return persons.RawText();
                       }()}};
    {
        // The engine gets expected by pointer and writes its results into that map, from which
        // PRICECLASS_SAISONS and RENT_VAL are read below.
        PriceClassLoader loader(*mainSql, *globals, DBAdapter::getInstance());
        PriceClassCalc engine(loader, &expected, 0);
    }
    TMiniDB seasons;
    seasons.WriteRawText(expected["PRICECLASS_SAISONS"]);
    // The stay lies within one season, hence one record; the check also guards the access to
    // record 0.
    ASSERT_EQ(seasons.GetRecordCount(), 1);
    const QStringList season = seasons.GetRecordText(0);
    const QStringList fields = seasons.GetFieldNamesText();
    // Cells are found by field name, so the order of the engine's columns does not matter. An
    // unknown name gives index -1, for which value() returns an empty string.
    const QStringList expectedRow{Arrival, Departure, season.value(fields.indexOf("DAYS")),
                                  season.value(fields.indexOf("DAY_PRICE"))};
    // Without a rent here, a frame that shows nothing would match the expectation.
    ASSERT_FALSE(expected["RENT_VAL"].isEmpty());

    auto *prices = control<QTreeWidget>("ListView2");
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        selectRow(index);
        frame->ListView1Click();
        EXPECT_EQ(control<LabeledEdit>("edMietwert")->text(), expected["RENT_VAL"]);
        ASSERT_EQ(prices->topLevelItemCount(), 1);
        const QTreeWidgetItem *shown = prices->topLevelItem(0);
        EXPECT_EQ((QStringList{shown->text(0), shown->text(1), shown->text(2), shown->text(3)}), expectedRow);
    }
    EXPECT_TRUE(texts().isEmpty());

    // The previous row left a rent and a price line in the detail, so the empty fields below show
    // that a row without a standard class clears them.
    selectRow(2);
    frame->ListView1Click();
    EXPECT_EQ(texts(), QStringList{NoPriceClass});
    EXPECT_EQ(control<LabeledEdit>("edMietwert")->text(), "");
    EXPECT_EQ(prices->topLevelItemCount(), 0);
    EXPECT_TRUE(mainErrors.errors().isEmpty()) << mainErrors.told();

    // A click without a selected row changes nothing.
    dialogs.clear();
    control<QTreeWidget>("ListView1")->clearSelection();
    frame->ListView1Click();
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

BRELVO_INSTANTIATE_ENGINE_TESTS(FreeObjectSearchTest);
