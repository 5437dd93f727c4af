/*
 * Checks how bookings are gathered into owner statements, by running the builder on real tables
 * with scripted counters, a manual clock and a recording converter. A test inserts bookings,
 * settles them and then compares the statement row, the mark left on the bookings, the numbers
 * drawn and the builder's lists of bookings left out. The later tests disturb the run, through the
 * converter's callback or through the hook that fires between drawing the numbers and marking the
 * bookings. Builders made in one test share the fixture's counters, so numbering continues from
 * one builder to the next.
 */
#include "OwnersDatabaseTest.h"

#include "owners/OwnerInvoice.h"

#include <gtest/gtest.h>

namespace {

// The clock starts here in each test; tests that settle again move it forward, so a date_val still
// equal to Now proves that the date was kept.
constexpr int64_t Now = 1'750'000'000;

using Amounts = QList<std::pair<QString, QString>>;

// Booking 17 of the worked statement: every owner amount, cleaning to the owner.
const Amounts Booking17 = {{"OW_RENTVAL", "500,00"},
                           {"OW_RENTVAL_NET", "420,17"},
                           {"OW_RENTVAL_VAT", "79,83"},
                           {"BROKERAGE_VAL", "100,00"},
                           {"BROKERAGE_VAL_NET", "84,03"},
                           {"BROKERAGE_VAL_VAT", "15,97"},
                           {"CLEANING", "35,00"},
                           {"CLEANING_NET", "29,41"},
                           {"CLEANING_VAT", "5,59"},
                           {"CLEANING_OWNER", "1"},
                           {"OW_EXTRA_CHARGES_VAL", "20,00"},
                           {"OW_EXTRA_CHARGES_VAL_NET", "16,81"},
                           {"OW_EXTRA_CHARGES_VAL_VAT", "3,19"},
                           {"OW_EXTRA_DISCOUNTS_VAL", "10,00"},
                           {"OW_EXTRA_DISCOUNTS_VAL_NET", "8,40"},
                           {"OW_EXTRA_DISCOUNTS_VAL_VAT", "1,60"},
                           {"OWNER_EXPENSES_VAL", "15,00"},
                           {"OWNER_EXPENSES_VAL_NET", "12,61"},
                           {"OWNER_EXPENSES_VAL_VAT", "2,39"},
                           {"OW_EXTRA_CHARGES_ADD_VAL", "5,00"},
                           {"OW_EXTRA_DISCOUNTS_ADD_VAL", "2,50"}};
// Booking 23: rent and brokerage; its cleaning stays with the agency.
const Amounts Booking23 = {{"OW_RENTVAL", "300,00"},   {"OW_RENTVAL_NET", "252,10"},   {"OW_RENTVAL_VAT", "47,90"},
                           {"BROKERAGE_VAL", "60,00"}, {"BROKERAGE_VAL_NET", "50,42"}, {"BROKERAGE_VAL_VAT", "9,58"},
                           {"CLEANING", "35,00"},      {"CLEANING_NET", "29,41"},      {"CLEANING_VAT", "5,59"},
                           {"CLEANING_OWNER", "0"}};

// The order matters: the worked statement is compared by position with a list of expected values,
// so a column added or moved here must be added or moved there too.
const QStringList StatementColumns = {"ow_rentval",
                                      "ow_rentval_net",
                                      "ow_rentval_vat",
                                      "brokerage_val",
                                      "brokerage_val_net",
                                      "brokerage_val_vat",
                                      "cleaning",
                                      "cleaning_net",
                                      "cleaning_vat",
                                      "gross_amount",
                                      "gross_amount_net",
                                      "gross_amount_vat",
                                      "amount",
                                      "ow_extra_charges_val",
                                      "ow_extra_discounts_val",
                                      "owner_expenses_val",
                                      "ow_extra_charges_add_val",
                                      "ow_extra_discounts_add_val",
                                      "company_owner_invoice_id",
                                      "company_id",
                                      "date_val"};

class OwnerInvoiceTest : public OwnersDatabaseTest {
protected:
    void SetUp() override
    {
        OwnersDatabaseTest::SetUp();
        clock.setCivilSeconds(Now);
    }

    // Returns a fresh builder, whose statements and left-out lists start empty, while the numbers
    // already drawn and the converter's recorded calls stay in the fixture.
    OwnerInvoice builder() { return OwnerInvoice(*mainSql, counters, companies, clock, converter); }

    // The defaults give an unsettled booking of company 1 without the old-booking marker. With no
    // amounts passed, no amount column is written at all, which is a different case from a stored
    // 0,00.
    void insertBooking(int id, const QString &owner, const Amounts &amounts = {}, const QString &companyId = "1",
                       const QString &user = QString(), const QString &statement = "0")
    {
        MainConnectionTest::Columns columns = {{"N:ID", QString::number(id)},
                                               {"N:OWNER", owner},
                                               {"N:OWNER_INVOICE_ID", statement},
                                               {"COMPANY_ID", companyId},
                                               {"USER", user},
                                               {"GUEST_DATA", QStringLiteral("Gast %1").arg(id)},
                                               {"RENTOBJECT_DATA", QStringLiteral("Objekt %1").arg(id)},
                                               {"OWNER_DATA", QStringLiteral("Eigentümer %1").arg(owner)}};
        columns.append(amounts);
        insertRow(DBTables::AS, columns);
    }

    void insertWorkedBookings()
    {
        insertBooking(17, "7", Booking17);
        insertBooking(23, "7", Booking23);
    }

    // The statement row's columns by their physical names.
    QStringList statement(const QString &id, const QStringList &columns = StatementColumns)
    {
        // When no such row exists, value(0) yields an empty list, so the comparison in the test
        // fails instead of reading past the end.
        return rows(QStringLiteral("SELECT %1 FROM oi WHERE owner_invoice_id = %2").arg(columns.join(u','), id))
            .value(0);
    }
    QString bookingStatement(int bookingId)
    {
        return value(QStringLiteral("SELECT owner_invoice_id FROM a WHERE assignment_id = %1").arg(bookingId));
    }
    int statementCount() { return value("SELECT COUNT(*) FROM oi").toInt(); }

    ScriptedCounters counters;
    ManualClock clock;
    CompanyRecords companies = companiesWithIds({"1", "a-1 b"});
    RecordingConverter converter;
};

TEST_P(OwnerInvoiceTest, WorkedStatementForOwnerSeven)
{
    insertWorkedBookings();
    // The counters hold the last number used: 40 leads to statement 41, and 6 leads to company
    // number 7.
    counters.next["OI"] = 40;
    counters.next["OI_1"] = 6;
    OwnerInvoice settled = builder();
    settled.createOwnerInvoice(QStringList{"17", "23"});

    EXPECT_EQ(settled.statements(), QStringList{"41"});
    EXPECT_FALSE(settled.numberMissing());
    EXPECT_EQ(counters.drawn, QStringList({"OI", "OI_1"}));
    // Rent is 500 + 300 = 800 and brokerage 100 + 60 = 160. Cleaning is 35, from booking 17 alone,
    // as booking 23 has CLEANING_OWNER 0. Gross is 800 - 160 + 35 + 20 charges - 10 discounts - 15
    // expenses = 670. The amount then takes in the additional charge and discount: 670 + 5 - 2,50
    // = 672,50. The net and VAT columns follow the gross formula with their own parts, such as
    // 127,73 - 25,55 + 5,59 + 3,19 - 1,60 - 2,39 = 106,97.
    EXPECT_EQ(statement("41"),
              QStringList({"800,00", "672,27", "127,73", "160,00", "134,45", "25,55",  "35,00",
                           "29,41",  "5,59",   "670,00", "563,03", "106,97", "672,50", "20,00",
                           "10,00",  "15,00",  "5,00",   "2,50",   "7",      "1",      QString::number(Now)}));
    EXPECT_EQ(bookingStatement(17), "41");
    EXPECT_EQ(bookingStatement(23), "41");
    // The snapshots of the last booking by id.
    EXPECT_EQ(statement("41", {"guest_data", "owner_data", "settlement_type", "dta"}),
              QStringList({"Gast 23", "Eigentümer 7", "", ""}));
    // Neither booking carries the old-booking marker, so there is nothing to convert.
    EXPECT_TRUE(converter.calls.isEmpty());

    // A second run passes the settled bookings over.
    OwnerInvoice again = builder();
    again.createOwnerInvoice(QStringList{"17", "23"});
    EXPECT_TRUE(again.statements().isEmpty());
    EXPECT_EQ(statementCount(), 1);
    EXPECT_EQ(counters.drawn.size(), 2);

    // Recalculation, from either booking, takes the current amounts and keeps numbers and date.
    mainSql->Execute("UPDATE a SET ow_rentval = '400,00' WHERE assignment_id = 23");
    // A day later, so that a recalculation which wrote the date again would show in date_val.
    clock.setCivilSeconds(Now + 86400);
    OwnerInvoice recalculated = builder();
    // Only booking 17 is named, yet the changed rent of booking 23 has to arrive: the
    // recalculation goes from the booking to its statement and sums all the bookings marked with
    // it.
    recalculated.recalculate("17");
    EXPECT_EQ(recalculated.statements(), QStringList{"41"});
    // Rent is now 500 + 400 = 900, so gross rises by 100 to 770 and the amount to 772,50. Company
    // number 7 and the old date stay, and no further number is drawn.
    EXPECT_EQ(
        statement("41", {"ow_rentval", "gross_amount", "amount", "company_owner_invoice_id", "company_id", "date_val"}),
        QStringList({"900,00", "770,00", "772,50", "7", "1", QString::number(Now)}));
    EXPECT_EQ(statementCount(), 1);
    EXPECT_EQ(counters.drawn.size(), 2);
}

TEST_P(OwnerInvoiceTest, SettlementDateAndTypeAreStoredWhenGiven)
{
    insertBooking(1, "3", {{"OW_RENTVAL", "-12,50"}});
    OwnerInvoice settled = builder();
    // Set before createOwnerInvoice, which writes the row. The quotes in the type check that the
    // text reaches the table unchanged and does not end the SQL string.
    settled.setSettlement("1750100000", "Überweisung 'bar'");
    settled.createOwnerInvoice("1");
    // A negative rent is carried through with its sign, and the brokerage that the booking never
    // stored comes out as 0,00.
    EXPECT_EQ(statement("1", {"settlement_date", "settlement_type", "ow_rentval", "brokerage_val", "amount"}),
              QStringList({"1750100000", "Überweisung 'bar'", "-12,50", "0,00", "-12,50"}));
}

TEST_P(OwnerInvoiceTest, OwnersInByteOrderAndOwnerZeroNeverSettled)
{
    // Owners are ordered as text, where "10" comes before "9". Owner 10 therefore gets statement
    // 1, although booking 1 of owner 9 is listed first.
    insertBooking(1, "9", {{"OW_RENTVAL", "90,00"}});
    insertBooking(2, "10", {{"OW_RENTVAL", "100,00"}});
    insertBooking(3, "0", {{"OW_RENTVAL", "1,00"}});
    insertBooking(4, "9", {{"OW_RENTVAL", "9,00"}});
    OwnerInvoice settled = builder();
    // "x" is no number and booking 99 does not exist; both are passed over without disturbing the
    // others. Booking 3 has owner 0 and keeps its mark of 0.
    settled.createOwnerInvoice(QStringList{"1", "2", "3", "4", "x", "99"});

    EXPECT_EQ(settled.statements(), QStringList({"1", "2"}));
    EXPECT_EQ(statement("1", {"ow_rentval", "company_owner_invoice_id"}), QStringList({"100,00", "1"}));
    // Owner 9 has two bookings in the list, not next to each other, and they still share one
    // statement: 90 + 9 = 99.
    EXPECT_EQ(statement("2", {"ow_rentval", "company_owner_invoice_id"}), QStringList({"99,00", "2"}));
    EXPECT_EQ(bookingStatement(2), "1");
    EXPECT_EQ(bookingStatement(1), "2");
    EXPECT_EQ(bookingStatement(4), "2");
    EXPECT_EQ(bookingStatement(3), "0");
}

TEST_P(OwnerInvoiceTest, NothingForEmptyListsZeroIdsAndUnsettledRecalculation)
{
    // A valid but unsettled booking: recalculate finds no statement for it and must not create
    // one.
    insertBooking(1, "5", {{"OW_RENTVAL", "10,00"}});
    OwnerInvoice builder1 = builder();
    builder1.createOwnerInvoice(QString());
    builder1.createOwnerInvoice(QStringLiteral("0"));
    builder1.createOwnerInvoice(QStringList());
    builder1.recalculate("1");
    EXPECT_TRUE(builder1.statements().isEmpty());
    EXPECT_EQ(statementCount(), 0);
    EXPECT_TRUE(counters.drawn.isEmpty());
}

TEST_P(OwnerInvoiceTest, CompanyOfTheLastBookingAndUnknownCompany)
{
    // A stored zero is needed here, because a booking without any amount would be left out as
    // never calculated and no company number would be drawn.
    const Amounts calculated = {{"OW_RENTVAL", "0,00"}};
    insertBooking(1, "5", calculated, "a-1 b");
    insertBooking(2, "5", calculated, "");
    insertBooking(3, "6", calculated, "unbekannt");
    OwnerInvoice settled = builder();
    settled.createOwnerInvoice(QStringList{"1", "2", "3"});
    // The company number comes from a counter per company, keyed "OI_" plus the company id. Owner
    // 5's statement uses company 1; the unknown company of booking 3 gives an empty id, and so the
    // bare key "OI_".
    EXPECT_EQ(counters.drawn, QStringList({"OI", "OI_1", "OI", "OI_"}));
    EXPECT_EQ(statement("1", {"company_id", "company_owner_invoice_id", "amount"}), QStringList({"1", "1", "0,00"}));
    EXPECT_EQ(statement("2", {"company_id", "company_owner_invoice_id"}), QStringList({"", "1"}));
}

TEST_P(OwnerInvoiceTest, NoNumberWritesNothingForThatOwnerAndIsReported)
{
    insertBooking(1, "5", {{"OW_RENTVAL", "10,00"}});
    insertBooking(2, "6", {{"OW_RENTVAL", "20,00"}});
    // Each owner draws two numbers, the statement number first. Failing draw 1 or draw 2 therefore
    // hits owner 5 in both rounds, and owner 6 must still be settled.
    for (int failing : {1, 2}) {
        SCOPED_TRACE(failing == 1 ? "statement number" : "company number");
        counters.drawn.clear();
        counters.failAt = {failing};
        OwnerInvoice settled = builder();
        settled.createOwnerInvoice(QStringList{"1", "2"});
        EXPECT_TRUE(settled.numberMissing());
        EXPECT_EQ(settled.statements().size(), 1);
        EXPECT_EQ(bookingStatement(1), "0");
        // Compared with the reported statement and not with a fixed number, since the rounds and
        // the failed draws move the counters on.
        EXPECT_EQ(bookingStatement(2), settled.statements().value(0));
        EXPECT_EQ(statementCount(), 1);
        // Puts both bookings back to unsettled; otherwise the second round would pass booking 2
        // over.
        mainSql->Execute("DELETE FROM oi");
        mainSql->Execute("UPDATE a SET owner_invoice_id = 0");
    }
    EXPECT_EQ(OwnerInvoice::NoNumberMessage, "Fehler, neuer Index für Tabelle OI konnte nicht erstellt werden!");
}

TEST_P(OwnerInvoiceTest, OldBookingsAreConvertedBeforeTheyAreSettled)
{
    insertBooking(1, "5", {{"OW_RENTVAL", "10,00"}}, "1", oldBookingMarker());
    insertBooking(2, "5", {{"OW_RENTVAL", "20,00"}});
    // Starts at -1, a count no table can have, so a callback that never ran is told apart from one
    // that found no statements.
    int statementsAtConversion = -1;
    converter.onCall = [&](const QStringList &ids) {
        statementsAtConversion = statementCount();
        // The recalculated amount, as the booking calculation stores it, and the marker gone.
        mainSql->Execute(
            QStringLiteral("UPDATE a SET ow_rentval = '11,00', user_fields = '' WHERE assignment_id IN (%1)")
                .arg(ids.join(u',')));
    };
    OwnerInvoice settled = builder();
    settled.createOwnerInvoice(QStringList{"1", "2"});
    // Only booking 1 carries the marker, so booking 2 is not handed to the converter.
    EXPECT_EQ(converter.calls, QStringList{"1/1"});
    EXPECT_EQ(statementsAtConversion, 0);
    // 11 + 20 = 31: the amounts are read after the conversion. Read before it, they would give
    // 30,00.
    EXPECT_EQ(statement("1", {"ow_rentval"}), QStringList{"31,00"});
    EXPECT_EQ(bookingStatement(1), "1");
}

TEST_P(OwnerInvoiceTest, AnOldBookingWhoseConversionDidNotCompleteIsLeftOut)
{
    insertBooking(1, "5", {{"OW_RENTVAL", "10,00"}}, "1", oldBookingMarker());
    insertBooking(2, "5", {{"OW_RENTVAL", "20,00"}});
    insertBooking(3, "5", {{"OW_RENTVAL", "40,00"}}, "1", oldBookingMarker());
    // Booking 3 is reported as not saved, and the callback below clears the marker of booking 1
    // only, so booking 3 still counts as old when the amounts are read.
    converter.unsaved = {"3"};
    converter.onCall = [&](const QStringList &) {
        mainSql->Execute("UPDATE a SET user_fields = '' WHERE assignment_id = 1");
    };
    OwnerInvoice settled = builder();
    settled.createOwnerInvoice(QStringList{"1", "2", "3"});
    EXPECT_EQ(converter.calls, QStringList{"1,3/1"});
    EXPECT_EQ(settled.unconverted(), QStringList{"3"});
    // 10 + 20 = 30; the 40,00 of booking 3 stays out, and its mark stays 0 so that a later run can
    // settle it.
    EXPECT_EQ(statement("1", {"ow_rentval"}), QStringList{"30,00"});
    EXPECT_EQ(bookingStatement(1), "1");
    EXPECT_EQ(bookingStatement(3), "0");
    EXPECT_EQ(OwnerInvoice::unconvertedMessage({"3"}),
              "Die Buchung 3 wurde nicht abgerechnet, weil sie nicht neu berechnet werden konnte.");
    // One id gives the singular sentence; several are joined with ", " and change the noun, the
    // verb and the ending as well.
    EXPECT_EQ(OwnerInvoice::unconvertedMessage({"3", "8"}),
              "Die Buchungen 3, 8 wurden nicht abgerechnet, weil sie nicht neu berechnet werden konnten.");
}

// The conversion cannot list the imported bookings: the settlement stops before it draws a number
// or writes anything, and says so.
TEST_P(OwnerInvoiceTest, NothingIsSettledWhenTheImportedBookingsCannotBeListed)
{
    insertBooking(1, "5", {{"OW_RENTVAL", "10,00"}}, "1", oldBookingMarker());
    insertBooking(2, "5", {{"OW_RENTVAL", "20,00"}});
    // Belongs to another owner and needs no conversion, yet must stay unsettled too: the failed
    // listing stops the whole run, not just owner 5.
    insertBooking(3, "6", {{"OW_RENTVAL", "40,00"}});
    converter.listingFails = true;
    OwnerInvoice settled = builder();
    settled.createOwnerInvoice(QStringList{"1", "2", "3"});
    EXPECT_EQ(converter.calls, QStringList{"1/1"});
    EXPECT_TRUE(settled.conversionFailed());
    EXPECT_TRUE(settled.statements().isEmpty());
    EXPECT_TRUE(counters.drawn.isEmpty());
    EXPECT_EQ(statementCount(), 0);
    EXPECT_EQ(column("SELECT owner_invoice_id FROM a ORDER BY assignment_id"), QStringList({"0", "0", "0"}));
    EXPECT_EQ(OwnerInvoice::NotConvertedMessage,
              "Es wurde nichts abgerechnet, weil die importierten Buchungen nicht gelesen werden konnten.");
}

// A booking without a snapshot of its guest, rental object or owner (left so by an older version)
// is not settled as 0: it is left out and named, the owner's other bookings are settled.
TEST_P(OwnerInvoiceTest, AnIncompleteBookingIsLeftOutAndNamed)
{
    for (const char *missing : {"GUEST_DATA", "RENTOBJECT_DATA", "OWNER_DATA"}) {
        SCOPED_TRACE(missing);
        // Clears the bookings and statements of the previous round, since the same ids are
        // inserted again. The counters are not reset, so the statement number differs from round
        // to round and is read from the builder.
        ASSERT_TRUE(mainSql->Execute("DELETE FROM a"));
        ASSERT_TRUE(mainSql->Execute("DELETE FROM oi"));
        insertBooking(1, "5", {{"OW_RENTVAL", "10,00"}});
        insertBooking(2, "5", {{"OW_RENTVAL", "20,00"}});
        // The key in the list is the logical name; getFieldName turns it into the column name that
        // plain SQL needs.
        ASSERT_TRUE(mainSql->Execute(
            QStringLiteral("UPDATE a SET %1 = NULL WHERE assignment_id = 2")
                .arg(DBAdapter::getInstance().getFieldName(DBTables::AS, QString::fromLatin1(missing)))));
        OwnerInvoice settled = builder();
        settled.createOwnerInvoice(QStringList{"1", "2"});
        EXPECT_EQ(settled.incomplete(), QStringList{"2"});
        // Has to be an ASSERT, because first() on an empty list is undefined.
        ASSERT_EQ(settled.statements().size(), 1);
        EXPECT_EQ(statement(settled.statements().first(), {"ow_rentval"}), QStringList{"10,00"});
        EXPECT_EQ(bookingStatement(1), settled.statements().first());
        EXPECT_EQ(bookingStatement(2), "0");
    }
    EXPECT_EQ(OwnerInvoice::incompleteMessage({"2"}),
              "Die Buchung 2 wurde nicht abgerechnet, es konnten keine \nEigentümer-/Vermietobjekt-/Gastdaten "
              "gefunden werden.");
    EXPECT_EQ(OwnerInvoice::incompleteMessage({"2", "8"}),
              "Die Buchungen 2, 8 wurden nicht abgerechnet, es konnten keine \nEigentümer-/Vermietobjekt-/Gastdaten "
              "gefunden werden.");
}

// A booking whose calculation was never stored (no amount at all) is not settled as 0 either.
TEST_P(OwnerInvoiceTest, ABookingWhoseAmountsWereNeverStoredIsLeftOutAndNamed)
{
    insertBooking(1, "5", {{"OW_RENTVAL", "10,00"}});
    insertBooking(2, "5");
    // A stored 0,00 counts as calculated: this booking is settled and marked, though it adds
    // nothing to the sum.
    insertBooking(3, "5", {{"OW_RENTVAL", "0,00"}, {"GROSS_TOTAL", "stored"}});
    insertBooking(4, "5", {{"OW_RENTVAL", "5,00"}});
    OwnerInvoice settled = builder();
    settled.createOwnerInvoice(QStringList{"1", "2", "3", "4"});
    EXPECT_EQ(settled.uncalculated(), QStringList{"2"});
    // The two reasons for leaving a booking out are kept in separate lists, each with its own
    // message; booking 2 has its snapshots and may not appear here.
    EXPECT_TRUE(settled.incomplete().isEmpty());
    ASSERT_EQ(settled.statements().size(), 1);
    // 10 + 0 + 5 = 15, from bookings 1, 3 and 4.
    EXPECT_EQ(statement(settled.statements().first(), {"ow_rentval"}), QStringList{"15,00"});
    for (int settledBooking : {1, 3, 4})
        EXPECT_EQ(bookingStatement(settledBooking), settled.statements().first()) << settledBooking;
    EXPECT_EQ(bookingStatement(2), "0");
    EXPECT_EQ(OwnerInvoice::uncalculatedMessage({"2"}),
              "Die Buchung 2 wurde nicht abgerechnet, weil ihre Beträge nie berechnet und gespeichert wurden.");
    EXPECT_EQ(OwnerInvoice::uncalculatedMessage({"2", "8"}),
              "Die Buchungen 2, 8 wurden nicht abgerechnet, weil ihre Beträge nie berechnet und gespeichert wurden.");
}

// A settled imported booking's statement is rewritten only from complete bookings: one that lacks a
// snapshot keeps the statement as it was.
TEST_P(OwnerInvoiceTest, AStatementCarryingAnIncompleteBookingIsNotRewritten)
{
    insertBooking(1, "5", {{"OW_RENTVAL", "10,00"}});
    insertBooking(2, "5", {{"OW_RENTVAL", "20,00"}});
    builder().createOwnerInvoice(QStringList{"1", "2"});
    ASSERT_EQ(statement("1", {"ow_rentval"}), QStringList{"30,00"});
    // Makes the settled booking old again, with a new rent and no owner snapshot. A rewrite would
    // show at once: 35,00 with the new rent, or 10,00 if the booking were dropped.
    mainSql->Execute(QStringLiteral("UPDATE a SET user_fields = '%1', ow_rentval = '25,00', owner_data = NULL "
                                    "WHERE assignment_id = 2")
                         .arg(oldBookingMarker()));
    OwnerInvoice again = builder();
    again.createOwnerInvoice("2");
    // Only booking 2 was asked for, but booking 1 is on the same statement and is handed over with
    // it, as the statement can only be rewritten as a whole.
    EXPECT_EQ(converter.calls, QStringList{"1,2/1"});
    EXPECT_EQ(again.incomplete(), QStringList{"2"});
    EXPECT_TRUE(again.statements().isEmpty());
    EXPECT_EQ(statement("1", {"ow_rentval"}), QStringList{"30,00"});
}

TEST_P(OwnerInvoiceTest, SettledOldBookingRewritesItsStatementKeepingNumbersAndDate)
{
    insertBooking(1, "5", {{"OW_RENTVAL", "10,00"}});
    insertBooking(2, "5", {{"OW_RENTVAL", "20,00"}});
    builder().createOwnerInvoice(QStringList{"1", "2"});
    mainSql->Execute(QStringLiteral("UPDATE a SET user_fields = '%1' WHERE assignment_id = 2").arg(oldBookingMarker()));
    converter.onCall = [&](const QStringList &) {
        mainSql->Execute("UPDATE a SET ow_rentval = '25,00', user_fields = '' WHERE assignment_id = 2");
    };
    // An hour later, so that a newly written date would differ from the one stored.
    clock.setCivilSeconds(Now + 3600);
    OwnerInvoice again = builder();
    again.createOwnerInvoice("2");
    EXPECT_EQ(converter.calls, QStringList{"1,2/1"});
    EXPECT_EQ(again.statements(), QStringList{"1"});
    // 10 + 25 = 35 with the converted rent; date and company number are those of the first
    // settlement.
    EXPECT_EQ(statement("1", {"ow_rentval", "date_val", "company_owner_invoice_id"}),
              QStringList({"35,00", QString::number(Now), "1"}));
    EXPECT_EQ(statementCount(), 1);
}

TEST_P(OwnerInvoiceTest, AMarkingThatLosesABookingKeepsNothingAndSumsAgain)
{
    insertWorkedBookings();
    // Lets the hook interfere once only, so that the second attempt runs undisturbed and can
    // succeed.
    bool interfered = false;
    OwnerInvoice settled = builder();
    settled.setStageHook([&](OwnerInvoice::WriteStage stage) {
        if (stage != OwnerInvoice::WriteStage::NumbersDrawn || interfered)
            return;
        interfered = true;
        // Settled elsewhere in the meantime, under a statement number of its own.
        mainSql->Execute("UPDATE a SET owner_invoice_id = 99 WHERE assignment_id = 23");
    });
    settled.createOwnerInvoice(QStringList{"17", "23"});
    // The first numbers are lost; the second attempt sums booking 17 alone.
    EXPECT_EQ(counters.drawn, QStringList({"OI", "OI_1", "OI", "OI_1"}));
    EXPECT_EQ(settled.statements(), QStringList{"2"});
    // The row of the lost attempt may not remain: number 1 is used up, but no statement carries
    // it.
    EXPECT_EQ(column("SELECT owner_invoice_id FROM oi"), QStringList{"2"});
    EXPECT_EQ(statement("2", {"ow_rentval", "company_owner_invoice_id"}), QStringList({"500,00", "2"}));
    EXPECT_EQ(bookingStatement(17), "2");
    // The mark set from elsewhere is not overwritten, so booking 23 stays on statement 99.
    EXPECT_EQ(bookingStatement(23), "99");
}

TEST_P(OwnerInvoiceTest, AttemptsAreBounded)
{
    insertBooking(1, "5", {{"OW_RENTVAL", "10,00"}});
    int attempts = 0;
    OwnerInvoice settled = builder();
    // Between every reading and its marking the booking read vanishes and the other listed one
    // appears: each marking loses.
    settled.setStageHook([&](OwnerInvoice::WriteStage stage) {
        if (stage != OwnerInvoice::WriteStage::NumbersDrawn)
            return;
        ++attempts;
        // The two bookings take turns: an attempt that read booking 1 finds only booking 2 when it
        // marks, and the next one finds the reverse.
        const bool firstThere = value("SELECT COUNT(*) FROM a WHERE assignment_id = 1") == "1";
        mainSql->Execute(QStringLiteral("DELETE FROM a WHERE assignment_id = %1").arg(firstThere ? 1 : 2));
        insertBooking(firstThere ? 2 : 1, "5", {{"OW_RENTVAL", "10,00"}});
    });
    // Both ids are listed although booking 2 does not exist yet, so each new attempt finds the
    // booking that has just appeared and there is always something left to settle.
    settled.writeOwnerInvoice(QStringList{"1", "2"}, false);
    EXPECT_EQ(attempts, OwnerInvoice::MaxAttempts);
    // Every attempt draws a statement number and a company number, and the lost ones are not given
    // back.
    EXPECT_EQ(counters.drawn.size(), 2 * OwnerInvoice::MaxAttempts);
    EXPECT_TRUE(settled.statements().isEmpty());
    EXPECT_EQ(statementCount(), 0);
    EXPECT_EQ(column("SELECT owner_invoice_id FROM a"), QStringList{"0"});
}

BRELVO_INSTANTIATE_ENGINE_TESTS(OwnerInvoiceTest);

} // namespace
