/*
 * Runs the price calculation both ways it can be started: from a booking id, which updates the
 * stored row, and from a caller's field map, which is filled in place while the database stays as
 * it was. Constructing the temporary PriceClassCalc does the whole calculation, so a test stores
 * rows or prepares a map, constructs it, and then compares the row or map, the message boxes and
 * the recorded statements. Statements and boxes accumulate, so cases that count them after earlier
 * work clear them first. The two tests at the end call static functions and need no database.
 */
#include "pricing/PriceClassCalc.h"

#include "pricing/PricingDatabaseTest.h"

#include <gtest/gtest.h>

using namespace PricingExamples;

namespace {

// Both texts are compared in full against the list of shown boxes, so a changed wording or a
// second box fails the tests.
const QString NoPriceClass = "Keine passende Preisklasse gefunden!";
const QString NoDetails = "Keine passenden Preisklassendetails gefunden!";
const QString Booking = QString::number(BookingId);

// Stored texts of the fourteen result columns before a calculation.
FieldMap storedResults()
{
    // The rent of the example is 591,75, so a leftover 9,99 shows that a calculation did not
    // write.
    FieldMap stored;
    for (const QString &column : PriceKeys::bookingColumns())
        stored[column] = column == "PRICECLASS_TYPE" ? "1" : "9,99";
    return stored;
}

FieldMap resultColumns(const FieldMap &row)
{
    // An absent column becomes "<missing>" rather than an empty text, so a comparison can tell a
    // result that was emptied from one that is not there.
    FieldMap columns;
    for (const QString &column : PriceKeys::bookingColumns())
        columns[column] = row.count(column) ? row.at(column) : "<missing>";
    return columns;
}

FieldMap emptyResults()
{
    FieldMap columns;
    for (const QString &column : PriceKeys::bookingColumns())
        columns[column] = "";
    return columns;
}

} // namespace

class PriceClassCalcTest : public PricingDatabaseTest {};

TEST_P(PriceClassCalcTest, Example1ByBookingIdWritesTheRow)
{
    storeExample();
    PriceClassCalc{*loader, Booking};

    const FieldMap row = bookingRow();
    EXPECT_EQ(records(row.at("PRICECLASS_SAISONS")), exampleRecords());
    for (const auto &[key, value] : exampleTotals()) {
        // The expected totals use the field map's spelling of the key, while the table spells it
        // with one more underscore: PC_ADDCHARGE becomes PC_ADD_CHARGE. The key is copied first
        // because replace changes the string it is called on.
        const QString column = key.startsWith("PC_ADDCHARGE") ? QString(key).replace("ADDCHARGE", "ADD_CHARGE") : key;
        EXPECT_EQ(row.at(column), value) << column.toStdString();
    }
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
    // The booking and the price class are named by quoted integers, the seasons come in order.
    EXPECT_TRUE(statements.value(0).contains("= '4711'")) << statements.value(0).toStdString();
    // value() gives an empty text for an index past the end, so a run with too few statements
    // fails the check instead of aborting.
    EXPECT_TRUE(statements.value(1).contains("= '7'")) << statements.value(1).toStdString();
    EXPECT_TRUE(statements.value(2).contains("ORDER BY sa.start_val, pcd.priceclass_details_id"));
}

TEST_P(PriceClassCalcTest, Example1ByFieldMapFillsTheCallersMap)
{
    storeExample();
    FieldMap map = exampleBooking();
    // One foreign key and one outdated result: the first must survive the calculation, the second
    // must be replaced.
    map["OWN"] = "kept";
    map["RENT_VAL"] = "1,00";
    PriceClassCalc{*loader, &map, 0};

    EXPECT_EQ(records(map["PRICECLASS_SAISONS"]), exampleRecords());
    for (const auto &[key, value] : exampleTotals())
        EXPECT_EQ(map[key], value) << key.toStdString();
    EXPECT_EQ(map["OWN"], "kept");
    // Checked with count before at(), because operator[] would insert the key and hide its
    // absence.
    ASSERT_TRUE(map.count("ASSIGNMENT_DATE"));
    EXPECT_EQ(map.at("ASSIGNMENT_DATE"), "");
    // The table's spelling of this key must not leak into a caller's map.
    EXPECT_FALSE(map.count("PC_ADD_CHARGE"));
    EXPECT_TRUE(messages().isEmpty());
    // A field map writes nothing.
    EXPECT_TRUE(bookingRow().at("RENT_VAL").isEmpty());
}

TEST_P(PriceClassCalcTest, InvoicedBookingsKeepTheirPrices)
{
    // An empty invoice id and "0" both mean that the booking is still open; any real invoice
    // number freezes its prices.
    const std::pair<QString, bool> cases[] = {{"", true}, {"0", true}, {"12", false}};
    for (const auto &[invoiceIdOfCase, written] : cases) {
        const QString invoiceId = invoiceIdOfCase;
        SCOPED_TRACE(invoiceId.toStdString());
        FieldMap changes = storedResults();
        changes["INVOICE_ID"] = invoiceId;
        // The empty case has to stay first: it stores the whole example, and the later cases only
        // add another booking that relies on the same price class and seasons.
        if (invoiceId.isEmpty())
            storeExample(changes);
        else
            storeBooking([&] {
                FieldMap booking = exampleBooking();
                booking.merge(changes);
                // Gives each further booking its own row: "0" leads to 4712 and "12" to 4724. It
                // is set after the merge so that no merged value decides the id.
                booking["ID"] = QString::number(BookingId + invoiceId.toInt() + 1);
                return booking;
            }());
        const qint64 id = invoiceId.isEmpty() ? BookingId : BookingId + invoiceId.toInt() + 1;
        PriceClassCalc{*loader, QString::number(id)};
        const FieldMap row = bookingRow(id);
        EXPECT_EQ(row.at("RENT_VAL"), written ? "591,75" : "9,99");
        // For an invoiced booking all result columns must equal the stored texts; for an open one
        // at least one has to differ.
        EXPECT_EQ(resultColumns(row) == storedResults(), !written);
    }
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
}

TEST_P(PriceClassCalcTest, WithoutPriceClassTheResultsAreEmptied)
{
    storeExample();
    // No price class, a number without a stored class, and a text that merely starts with a valid
    // number.
    const QString cases[] = {"", "99", "7 OR 1=1"};
    for (const QString &priceClass : cases) {
        SCOPED_TRACE(priceClass.toStdString());
        // The length of the text keeps the ids apart: 4811, 4813 and 4819. A new case needs a
        // length not used yet.
        const qint64 id = BookingId + 100 + priceClass.size();
        FieldMap booking = exampleBooking();
        booking.merge(storedResults());
        booking["ID"] = QString::number(id);
        booking["PRICECLASS"] = priceClass.toInt() ? priceClass : "";
        storeBooking(booking);
        dialogs.clear();

        // The third text is stored as an empty price class above, so its row would only repeat the
        // first case. It is tried through the field map below.
        if (priceClass.toInt() || priceClass.isEmpty()) {
            PriceClassCalc{*loader, QString::number(id)};
            EXPECT_EQ(resultColumns(bookingRow(id)), emptyResults());
            EXPECT_EQ(messages(), QStringList{NoPriceClass});
        }

        FieldMap map = exampleBooking();
        map["PRICECLASS"] = priceClass;
        // Cleared so that the count covers the map run alone. For "99" it is the one lookup of the
        // class; no season query may follow it.
        statements.clear();
        PriceClassCalc{*loader, &map, 0};
        for (const auto &[key, value] : emptyResults())
            EXPECT_EQ(map.count(key) ? map.at(key) : "<missing>", value) << key.toStdString();
        EXPECT_FALSE(map.count("PC_ADDCHARGE"));
        // A price class that is no number runs no statement.
        EXPECT_EQ(statements.size(), priceClass.toInt() ? 1 : 0);
    }
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
}

TEST_P(PriceClassCalcTest, WithoutMatchingDetailsNothingChanges)
{
    // Ten days into 2026, past the end of the example's seasons, while the price class itself is
    // still found.
    const QString nextYear = QString::number(EndOf2025 + 1 + 10 * 86400);
    FieldMap changes = storedResults();
    changes["START_DATE"] = nextYear;
    changes["END_DATE"] = QString::number(nextYear.toLongLong() + 86400);
    storeExample(changes);
    statements.clear();

    PriceClassCalc{*loader, Booking};
    EXPECT_EQ(resultColumns(bookingRow()), storedResults());
    EXPECT_EQ(messages(), QStringList{NoDetails});
    EXPECT_EQ(statements.filter("UPDATE").size(), 0);

    dialogs.clear();
    FieldMap map = exampleBooking();
    map["START_DATE"] = nextYear;
    map["END_DATE"] = changes["END_DATE"];
    map["RENT_VAL"] = "1,00";
    const FieldMap before = map;
    PriceClassCalc{*loader, &map};
    // Comparing the whole map also proves that no key was added.
    EXPECT_EQ(map, before);
    EXPECT_EQ(messages(), QStringList{NoDetails});

    // A stay whose dates are no numbers runs no season query.
    dialogs.clear();
    statements.clear();
    map["START_DATE"] = "1750982400) OR (1=1";
    PriceClassCalc{*loader, &map, 0};
    EXPECT_EQ(map["RENT_VAL"], "1,00");
    // The one statement is the lookup of the price class, which comes before the dates are needed.
    EXPECT_EQ(statements.size(), 1);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
}

TEST_P(PriceClassCalcTest, WithoutBookingRowNothingIsWritten)
{
    storeExample();
    // "999" is a valid number and costs one select that finds no row; the other two are rejected
    // before a statement is built. All three end in the same message.
    const std::pair<QString, int> cases[] = {{"999", 1}, {"4711' OR '1'='1", 0}, {"", 0}};
    for (const auto &[id, selects] : cases) {
        SCOPED_TRACE(id.toStdString());
        statements.clear();
        dialogs.clear();
        PriceClassCalc{*loader, id};
        EXPECT_EQ(statements.size(), selects);
        EXPECT_EQ(messages(), QStringList{NoPriceClass});
    }
    EXPECT_TRUE(bookingRow().at("RENT_VAL").isEmpty());
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
}

TEST_P(PriceClassCalcTest, SilentWithoutShowMessages)
{
    // Covers both places that can raise a box: here the price class is missing, and in the map
    // below the stay lies outside the seasons.
    storeExample({{"PRICECLASS", ""}});
    PriceClassCalc{*loader, Booking, 0};
    FieldMap map = exampleBooking();
    map["START_DATE"] = QString::number(EndOf2025 + 1 + 100 * 86400);
    map["END_DATE"] = QString::number(EndOf2025 + 1 + 101 * 86400);
    PriceClassCalc{*loader, &map, 0};
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(resultColumns(bookingRow()), emptyResults());
}

TEST_P(PriceClassCalcTest, SeasonsComeInOrderOfStartThenDetail)
{
    storeExample();
    // Detail 3 joins season 2 and detail 30 joins season 1, next to the example's 11 and 12.
    // Sorting by id alone would give 3, 11, 12, 30, and comparing ids as text would put 12 before
    // 3.
    insertRow(DBTables::PCD, {{"ID", "3"}, {"SAISON_IDX", "2"}, {"PRICECLASS_IDX", "7"}, {"DEFAULT_PRICE", "1"}},
              {"ID", "SAISON_IDX", "PRICECLASS_IDX"});
    insertRow(DBTables::PCD, {{"ID", "30"}, {"SAISON_IDX", "1"}, {"PRICECLASS_IDX", "7"}, {"DEFAULT_PRICE", "1"}},
              {"ID", "SAISON_IDX", "PRICECLASS_IDX"});
    FieldMap map = exampleBooking();
    PriceClassCalc{*loader, &map, 0};
    QStringList ids;
    for (const QStringList &record : records(map["PRICECLASS_SAISONS"]))
        ids << record.value(0);
    EXPECT_EQ(ids, QStringList({"11", "30", "3", "12"}));
}

BRELVO_INSTANTIATE_ENGINE_TESTS(PriceClassCalcTest);

TEST(PriceClassCalc, OnlyOpenBookingsTakeNewPrices)
{
    // The text is compared exactly: " 0" and "00" are zero as numbers, yet they count as invoiced.
    const std::pair<QString, bool> cases[] = {{"", true}, {"0", true}, {"12", false}, {" 0", false}, {"00", false}};
    for (const auto &[invoiceId, open] : cases)
        EXPECT_EQ(PriceClassCalc::isOpenForPrices(invoiceId), open) << invoiceId.toStdString();
}

TEST(PriceClassLoader, OnlyIntegersReachStatements)
{
    // The whole text must be an integer, with no surrounding spaces and no exponent. 9000000000
    // needs more than 32 bits and is accepted, while the twenty-digit number exceeds 64 bits and
    // gives no value.
    const std::pair<QString, std::optional<qint64>> cases[] = {{"4711", 4711},
                                                               {"-3", -3},
                                                               {"1750982400", 1750982400},
                                                               {"9000000000", 9000000000LL},
                                                               {"", std::nullopt},
                                                               {"-", std::nullopt},
                                                               {" 1", std::nullopt},
                                                               {"1 ", std::nullopt},
                                                               {"1e3", std::nullopt},
                                                               {"7' OR '1'='1", std::nullopt},
                                                               {"99999999999999999999", std::nullopt}};
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(PriceClassLoader::integerOf(text), expected) << text.toStdString();
}
