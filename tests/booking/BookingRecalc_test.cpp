/*
 * Runs the recalculation of stored bookings against a real database on each engine, with a
 * recording billing service and recording dialogs in place of the real ones. Three checks decide
 * whether a booking can be invoiced; they keep a verdict apart from a read that gave none.
 * ConvertOldBookings lists the marked bookings among the given ids, recalculates and saves each,
 * then replaces its marker and, if asked, rebuilds its invoice. A booking whose save does not
 * complete keeps its marker, so a later run finds it again. The tests read the rows back, partly
 * over a second connection, and look at what billing was asked to do.
 */
#include "BookingRecordTest.h"
#include "support/DatabaseOutage.h"
#include "support/MiniTables.h"
#include "support/QueryFailure.h"
#include "support/RefusalStop.h"

#include "booking/BookingRecalc.h"
#include "platform/DialogService.h"

namespace {

class BookingRecalcTest : public BookingRecordTest {
protected:
    void SetUp() override
    {
        // The base comes first because it connects and creates the bookings table. Googletest
        // calls TearDown even when SetUp skipped the test, so the dialog service is taken out
        // again in that case too.
        BookingRecordTest::SetUp();
        DialogService::setInstance(&dialogs);
    }

    void TearDown() override
    {
        // The service is reached through a global pointer to a member of this fixture; it has to
        // be cleared before the fixture is destroyed.
        DialogService::setInstance(nullptr);
        BookingRecordTest::TearDown();
    }

    // Dereferences mainSql and globals, so call it only after SetUp has connected. Calls made to
    // billing show up in the fixture's own recorder.
    BookingServices services() { return {*mainSql, *globals, billing}; }

    void addRow(int id, const QString &user, const QString &invoiceId)
    {
        // Unlike addBooking, which fixes the id at 1, this allows several bookings in one test. An
        // invoiceId of "0" means not invoiced.
        insertRow(DBTables::AS, {{"N:ID", QString::number(id)},
                                 {"USER", user},
                                 {"N:INVOICE_ID", invoiceId},
                                 {"N:CLEANING_INCLUDED", "0"},
                                 {"N:CLEANING_OWNER", "0"}});
    }

    QString userOf(int id)
    {
        EXPECT_TRUE(mainSql->Select("a", "user_fields", QStringLiteral("WHERE assignment_id = %1").arg(id)));
        return mainSql->getRecordCount() > 0 ? mainSql->getDataSet().field(0).asString() : QStringLiteral("<none>");
    }

    RecordingDialogService dialogs;
};

TEST_P(BookingRecalcTest, ReadyForAnInvoiceOnlyWithAllThreeSnapshotsAndAStoredCalculation)
{
    struct Case {
        const char *what;
        Columns columns;
        InvoiceReadiness readiness;
    };
    const Columns snapshots{{"GUEST_DATA", "g"}, {"RENTOBJECT_DATA", "r"}, {"OWNER_DATA", "o"}};
    // Two rules meet here: all three snapshots must be present, where an empty text counts as
    // present, and either OW_RENTVAL or GROSS_TOTAL must be stored. A missing snapshot outranks a
    // missing calculation, so the last case is Incomplete and not Uncalculated.
    const Case cases[] = {
        {"all three, rent stored", snapshots + Columns{{"OW_RENTVAL", "0,00"}}, InvoiceReadiness::Ready},
        {"all three, breakdown stored", snapshots + Columns{{"GROSS_TOTAL", "x"}}, InvoiceReadiness::Ready},
        {"empty texts count",
         {{"GUEST_DATA", ""}, {"RENTOBJECT_DATA", ""}, {"OWNER_DATA", ""}, {"OW_RENTVAL", "0,00"}},
         InvoiceReadiness::Ready},
        {"never calculated", snapshots, InvoiceReadiness::Uncalculated},
        {"no owner",
         {{"GUEST_DATA", "g"}, {"RENTOBJECT_DATA", "r"}, {"OW_RENTVAL", "1,00"}},
         InvoiceReadiness::Incomplete},
        {"no guest, never calculated", {{"RENTOBJECT_DATA", "r"}, {"OWNER_DATA", "o"}}, InvoiceReadiness::Incomplete},
    };
    int id = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Columns columns = c.columns;
        // The id is raised before use and the same value is read below, so the six cases take rows
        // 11 to 16 and 99 stays free for the deleted booking.
        columns.prepend({"N:ID", QString::number(++id)});
        insertRow(DBTables::AS, columns);
        EXPECT_EQ(ReadinessForInvoice(*mainSql, id), c.readiness);
    }
    EXPECT_EQ(ReadinessForInvoice(*mainSql, 99), InvoiceReadiness::Deleted) << "a booking deleted elsewhere";
}

// A database that does not answer gives no verdict: each check tells it, and gives its verdict
// again once the database answers.
TEST_P(BookingRecalcTest, TheInvoiceChecksTellADatabaseThatDoesNotAnswerInsteadOfAVerdict)
{
    insertRow(
        DBTables::AS,
        {{"N:ID", "11"}, {"GUEST_DATA", "g"}, {"RENTOBJECT_DATA", "r"}, {"OWNER_DATA", "o"}, {"OW_RENTVAL", "0,00"}});
    DatabaseOutage outage(*db, *mainSql);
    EXPECT_TRUE(outage.tells(outage.toldDuring([&] { ReadinessForInvoice(*mainSql, 11); })));
    // The same check on the same connection after the outage: the failure must not stick to the
    // connection or leave a cached answer.
    EXPECT_EQ(ReadinessForInvoice(*mainSql, 11), InvoiceReadiness::Ready);
    EXPECT_TRUE(outage.tells(outage.toldDuring([&] { UncalculatedBookingsAmong(*mainSql, {"11"}); })));
    // An empty list is a verdict, namely that none of the ids is uncalculated. A read that failed
    // gives std::nullopt instead, and callers must keep the two apart.
    EXPECT_EQ(UncalculatedBookingsAmong(*mainSql, {"11"}), QStringList());
    EXPECT_TRUE(outage.tells(outage.toldDuring([&] { IncompleteBookingsAmong(*mainSql, {"11"}); })));
    EXPECT_EQ(IncompleteBookingsAmong(*mainSql, {"11"}), QStringList());
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// A read the database refuses (here: the table is gone) is told as it happens and gives no
// verdict: a refusal is neither an incomplete nor an uncalculated booking.
TEST_P(BookingRecalcTest, TheInvoiceChecksGiveNoVerdictOnARefusedRead)
{
    insertRow(DBTables::AS, {{"N:ID", "11"}, {"GUEST_DATA", "g"}});
    ASSERT_TRUE(mainSql->Execute("DROP TABLE " + DBAdapter::getInstance().getTableName(DBTables::AS)));
    // Unread, not Deleted: a refused read says nothing about whether the row exists.
    EXPECT_EQ(ReadinessForInvoice(*mainSql, 11), InvoiceReadiness::Unread);
    EXPECT_EQ(IncompleteBookingsAmong(*mainSql, {"11"}), std::nullopt);
    EXPECT_EQ(UncalculatedBookingsAmong(*mainSql, {"11"}), std::nullopt);
    // Three copies of the tag, one for each check above, so no check retries aloud or stays
    // silent.
    EXPECT_EQ(mainErrors.tags(), QStringList(3, "KXSQL: QUERY"));
}

TEST_P(BookingRecalcTest, ConvertsOnlyImportedBookingsOnce)
{
    // The marker is found as a value here and as a field name in a later test; either way the
    // booking counts as imported.
    const QString imported = miniTable({"NAME", "VALUE"}, {{"X", "1"}, {"OLD", "OLDBOOKING"}});
    const QString plain = miniTable({"NAME", "VALUE"}, {{"X", "1"}});
    addRow(1, imported, "0");
    addRow(2, imported, "5");
    addRow(3, plain, "7");
    addRow(4, imported, "0");
    // The whole user text is replaced, not just the marker: the entry X is gone after the
    // conversion.
    const QString converted = miniTable({"NAME", "VALUE"}, {{"BRV97_BOOKING", "1"}});
    billing.invoiceIdToGive = "5";

    ConvertOldBookings(services(), {"1", "2", "3", "4 OR 1=1"}, 1);
    EXPECT_EQ(userOf(1), converted);
    EXPECT_EQ(userOf(2), converted);
    EXPECT_EQ(userOf(3), plain);
    EXPECT_EQ(userOf(4), imported) << "an id that is no whole number is left out";
    // Booking 1 is converted as well but has invoice 0, so there is no invoice to rebuild; booking
    // 3 has one but carries no marker.
    EXPECT_EQ(billing.invoicedBookings, QStringList{"2"});
    EXPECT_TRUE(billing.paymentUpdates.contains("5"));

    // storedRow reads booking 1 only; for booking 2 the unchanged list of invoiced bookings is the
    // evidence.
    const QStringList rowsBefore = storedRow();
    ConvertOldBookings(services(), {"1", "2", "3"}, 1);
    EXPECT_EQ(billing.invoicedBookings, QStringList{"2"}) << "a rerun changes nothing";
    EXPECT_EQ(storedRow(), rowsBefore);
    EXPECT_TRUE(mainErrors.errors().isEmpty()) << mainErrors.told();
}

// Another workstation changes invoiced booking 2 while its recalculation runs: its save does not
// complete, so it keeps its marker, gets no invoice rebuilt and is handed back to the caller.
TEST_P(BookingRecalcTest, ABookingWhoseSaveDidNotCompleteIsNeitherMarkedNorInvoiced)
{
    const QString imported = miniTable({"NAME", "VALUE"}, {{"OLD", "OLDBOOKING"}});
    addRow(1, imported, "4");
    addRow(2, imported, "5");
    ErrorRecorder otherErrors;
    std::unique_ptr<KxSQL> other = connect(otherErrors);
    billing.invoiceIdToGive = "9";
    // Billing calls this in the middle of a recalculation, after the booking was loaded and before
    // it is saved. Invoice 5 picks out booking 2, while booking 1 with invoice 4 passes
    // undisturbed. The lambda returns nothing, as ASSERT_TRUE requires.
    billing.whilePaymentsUpdate = [&](const QString &invoiceId) {
        if (invoiceId == "5")
            ASSERT_TRUE(other->Execute("UPDATE a SET amount = '999,00' WHERE assignment_id = 2"));
    };

    const ConversionOutcome outcome = ConvertOldBookings(services(), {"1", "2"}, 1);
    EXPECT_TRUE(outcome.listed);
    EXPECT_EQ(outcome.unsaved, QStringList{"2"});
    EXPECT_EQ(userOf(1), miniTable({"NAME", "VALUE"}, {{"BRV97_BOOKING", "1"}}));
    EXPECT_EQ(userOf(2), imported);
    EXPECT_EQ(billing.invoicedBookings, QStringList{"1"});
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
    EXPECT_TRUE(otherErrors.tags().isEmpty());

    billing.whilePaymentsUpdate = {};
    // A new recalculation loads the row with the other workstation's amount, so the earlier
    // conflict does not block it.
    EXPECT_EQ(RecalcBookingAmounts(services(), "2"), BookingSaveResult::Saved);
}

// The listing of the imported bookings fails: nothing is recalculated, invoiced or marked, as
// another workstation sees, and the outcome says so instead of naming no booking unsaved.
TEST_P(BookingRecalcTest, AListingThatFailsConvertsNothingAndSaysSo)
{
    const QString imported = miniTable({"NAME", "VALUE"}, {{"OLD", "OLDBOOKING"}});
    addRow(1, imported, "4");
    addRow(2, imported, "0");
    ErrorRecorder otherErrors;
    std::unique_ptr<KxSQL> other = connect(otherErrors);
    // Read over the second connection, so only committed changes appear. The fixed order lets the
    // two lists be compared directly.
    const auto seenElsewhere = [&other] {
        EXPECT_TRUE(other->Query("SELECT assignment_id, user_fields, amount FROM a ORDER BY assignment_id"));
        QStringList rows;
        KxDataSet &data = other->getDataSet();
        for (data.first(); !data.eof(); data.next())
            rows << data.field(0).asString() + u'|' + data.field(1).asString() + u'|' + data.field(2).asString();
        return rows;
    };
    const QStringList before = seenElsewhere();
    ConversionOutcome outcome;
    {
        // The block limits the failure to this one call; the conversion further down must get its
        // listing.
        const QueryFailure listing(*mainSql, QStringLiteral("OLDBOOKING"));
        outcome = ConvertOldBookings(services(), {"1", "2"}, 1);
    }
    EXPECT_FALSE(outcome.listed);
    EXPECT_TRUE(outcome.unsaved.isEmpty());
    EXPECT_EQ(seenElsewhere(), before);
    EXPECT_TRUE(billing.calls.isEmpty());
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_TRUE(otherErrors.tags().isEmpty());

    EXPECT_TRUE(ConvertOldBookings(services(), {"1", "2"}, 1).listed) << "the same conversion once the engine answers";
    EXPECT_EQ(userOf(2), miniTable({"NAME", "VALUE"}, {{"BRV97_BOOKING", "1"}}));
}

// A refused read of the booking stops its recalculation before the empty values it would have
// loaded are calculated and saved.
TEST_P(BookingRecalcTest, ARefusedLoadStopsTheRecalculationBeforeEmptyValuesAreSaved)
{
    // The amounts are filled on purpose: if empty values were saved over them, the comparison of
    // the whole row would show it.
    insertRow(DBTables::AS, {{"N:ID", "1"},
                             {"N:INVOICE_ID", "0"},
                             {"N:CLEANING_INCLUDED", "0"},
                             {"N:CLEANING_OWNER", "0"},
                             {"GUEST_DATA", "Gast 1"},
                             {"OW_RENTVAL", "480,00"},
                             {"CURE_CHARGE_VAL", "12,50"}});
    const QList<QStringList> before = rows("SELECT * FROM a");
    const QString bookingRead = DBAdapter::getInstance().getFieldName(DBTables::AS, "ID") + "= ";
    // In this mode a refusal leaves the recalculation at once, where plain recording would let it
    // run on with what it failed to load.
    mainErrors.attachStoppingTo(*mainSql);

    const std::optional<KxSqlRefusal> refusal = stoppedByRefusal([&] {
        const SelectFailure refused(*mainSql, bookingRead);
        RecalcBookingAmounts(services(), "1");
    });

    ASSERT_TRUE(refusal);
    EXPECT_EQ(mainErrors.tags(), QStringList{"KXSQL: SELECT"});
    // Back to plain recording before the rows are read for the comparison.
    mainErrors.attachTo(*mainSql);
    EXPECT_EQ(rows("SELECT * FROM a"), before);
    EXPECT_TRUE(billing.calls.isEmpty());
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST_P(BookingRecalcTest, WithoutInvoiceFlagNoInvoiceIsRebuilt)
{
    addRow(1, miniTable({"NAME", "VALUE"}, {{"OLDBOOKING", "1"}}), "5");
    // The last argument only governs invoices: with 0 the booking on invoice 5 is still
    // recalculated and its marker replaced.
    ConvertOldBookings(services(), {"1"}, 0);
    EXPECT_TRUE(billing.invoicedBookings.isEmpty());
    EXPECT_EQ(userOf(1), miniTable({"NAME", "VALUE"}, {{"BRV97_BOOKING", "1"}}));
    // Cleared so that only the next call counts; an empty id list must not send a single
    // statement, even with the invoice flag set.
    statements.clear();
    ConvertOldBookings(services(), {}, 1);
    EXPECT_TRUE(statements.isEmpty());
}

TEST_P(BookingRecalcTest, AmountsAreRecalculatedAndStored)
{
    // Seven nights, 10.06. to 17.06.2026, but no season rows, so the rent comes to 0,00 and is
    // stored as that text instead of staying unset.
    addBooking({{"N:START_DATE", "1781049600"}, {"N:END_DATE", "1781654400"}, {"CLEANING", "0"}});
    RecalcBookingAmounts(services(), "1");
    EXPECT_EQ(stored("RENT_VAL"), "0,00");
    EXPECT_EQ(fieldsOf(stored("GROSS_TOTAL")), QStringList({"PERCENT", "VAL", "NET", "VAT"}));
}

} // namespace

// TEST_P only defines the tests; this line makes them run, once for each engine.
BRELVO_INSTANTIATE_ENGINE_TESTS(BookingRecalcTest);
