/*
 * Runs three batch recalculations over bookings in table a and checks the stored rows, the view's
 * log and the steps asked of the rewrite. Tests about selection, order and marks pass a
 * RecordingRewrite, which leaves the database alone; tests about invoices and owner statements
 * pass the program's own rewrite or a subclass that fails on demand. A run leaves a mark in
 * user_fields or a new net rate on each booking it finishes, and those same columns decide what
 * the next batch selects. That is why many tests run twice: the second run shows what the first
 * one left over.
 */
#include "app/AppGlobals.h"
#include "app/GlKeys.h"
#include "app/GlTable.h"
#include "billing/Invoice.h"
#include "booking/BookingCalc.h"
#include "db/IdSource.h"
#include "db/Minidb.h"
#include "main/BookingRewrite.h"
#include "main/OldBookingConversion.h"
#include "main/OldBookingRecalculation.h"
#include "main/Recalculation1090.h"
#include "main/RecordingBatchView.h"
#include "main/VatCorrection2007.h"
#include "owners/OwnerInvoice.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "support/MainConnectionTest.h"
#include "support/MiniTables.h"
#include "support/MiniTables.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// The time at which the clock starts. Statements are expected to carry it as date_val, even when
// they are rewritten a day later.
constexpr int64_t Now = 1'750'000'000;
const QString Marked = QStringLiteral("Belegung wird als berechnet markiert...");

// User fields stored as a small table: \x1F separates the fields, \x1D ends the heading row and
// \x1E ends a record. The run over imported bookings finds its work by the text OLDBOOKING in it.
QString oldMarker()
{
    // The literal is split before the 1 because a hex escape swallows every hex digit that follows
    // it: \x1F1 would be the single character 0x1F1.
    return QStringLiteral("NAME\x1FVALUE\x1DOLDBOOKING\x1F"
                          "1\x1E");
}

// What the run turns oldMarker() into: another name with the same value. resetOldBookings() goes
// the opposite way.
QString doneMarker()
{
    // Split before the B as well, which is a hex digit and would otherwise become part of \x1D.
    return QStringLiteral("NAME\x1FVALUE\x1D"
                          "BRV97_BOOKING\x1F"
                          "1\x1E");
}

// Counts separately for each name. operator[] inserts 0 for a new name, so the first invoice and
// the first owner statement both get number 1.
class CountingIds : public IdSource {
public:
    int getNextId(const QString &name) override { return ++next[name]; }
    QMap<QString, int> next;
};

// Records what the runs ask of one booking; a booking may be reported changed elsewhere once.
class RecordingRewrite : public IBookingRewrite {
public:
    BookingSaveResult recalculate(const QString &id) override
    {
        calls << QStringLiteral("recalc ") + id;
        // removeOne() takes out one entry and tells whether there was one, so an id listed once
        // yields ChangedElsewhere on the first call and Saved on the next. The call is recorded in
        // both cases.
        return changedElsewhereOnce.removeOne(id) ? BookingSaveResult::ChangedElsewhere : BookingSaveResult::Saved;
    }
    void recreateInvoice(const QString &id) override { calls << QStringLiteral("recreate ") + id; }
    void rewriteInvoice(const QString &id) override { calls << QStringLiteral("invoice ") + id; }
    void rewriteOwnerStatement(const QString &id) override { calls << QStringLiteral("owner ") + id; }

    // Step and id in the order of the calls, such as "recalc 12", "invoice 12", "owner 12".
    QStringList calls;
    QStringList changedElsewhereOnce;
};

// The program's rewrite, with a statement failing inside the invoice step of one booking.
class FailingRewrite : public ProgramBookingRewrite {
public:
    using ProgramBookingRewrite::ProgramBookingRewrite;

    void rewriteInvoice(const QString &id) override
    {
        // The real rewrite comes first and the bad statement after it, so the failure strikes when
        // the invoice has already been changed. Only then can a test see that the change is taken
        // back.
        ProgramBookingRewrite::rewriteInvoice(id);
        if (id == failing)
            sql->Select(QStringLiteral("no_such_table"), QStringLiteral("*"), QString());
    }
    void recreateInvoice(const QString &id) override
    {
        ProgramBookingRewrite::recreateInvoice(id);
        if (id == failing)
            sql->Select(QStringLiteral("no_such_table"), QStringLiteral("*"), QString());
    }

    // Not owned, and null until a test sets it. It must be set before failing names a booking,
    // because the matching step dereferences it.
    KxSQL *sql = nullptr;
    // Empty matches no booking, which turns this class back into the plain rewrite.
    QString failing;
};

class BookingMaintenanceRuns : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        // A skip or a fatal failure in the base class only leaves the base SetUp(), so it has to
        // be asked for here before the connection is used.
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::AS, DBTables::AI, DBTables::OI, DBTables::PA, DBTables::RO, DBTables::DC,
                              DBTables::CU, DBTables::OW, DBTables::GL})
            createTable(table);
        Clock::setInstance(&clock);
        clock.setCivilSeconds(Now);
        globals.initSQL(*mainSql);
        DialogService::setInstance(&dialogs);
        // Collects the completed statements. A test clears the list just before a run and counts
        // it afterwards to learn how many statements that run sent.
        mainSql->OnQueryComplete = [this](KxSQL *, const QString &query) { queries << query; };
    }

    void TearDown() override
    {
        // The end request is shared by the whole process. A test that cancelled its run would
        // otherwise pass the request on to the next test.
        ModalRunner::setEndRequested(false);
        // The dialog service and the clock are members of this fixture, so the global pointers to
        // them are reset before the members are destroyed.
        DialogService::setInstance(nullptr);
        Clock::setInstance(nullptr);
        MainConnectionTest::TearDown();
    }

    bool isFirebird() const { return mainSql->GetConnectionType() == u"Firebird"; }

    void addBooking(int id, int type, const Columns &more = {})
    {
        Columns columns{{QStringLiteral("N:ID"), QString::number(id)}, {QStringLiteral("TYPE"), QString::number(type)}};
        columns.append(more);
        insertRow(DBTables::AS, columns);
    }

    QString value(const QString &statement)
    {
        if (!mainSql->Query(statement) || !mainSql->isDataAvailable())
            return QStringLiteral("<none>");
        return mainSql->getDataSet().field(0).asString();
    }
    QString booking(int id, const QString &column)
    {
        return value("SELECT " + column + " FROM a WHERE assignment_id = " + QString::number(id));
    }
    QString user(int id) { return booking(id, QStringLiteral("user_fields")); }

    // Booking 5 with a cleaning of 119,00 at 16 % that goes to its owner, invoiced as 1 and
    // settled as 1; afterwards its stored cleaning becomes 238,00, so a recalculation changes it.
    void invoicedAndSettledBooking(int type, const QString &userText)
    {
        Columns columns{{"N:NET", "16"},
                        {"N:OWNER", "7"},
                        {"COMPANY_ID", "1"},
                        {"CLEANING", "119,00"},
                        {"N:CLEANING_INCLUDED", "0"},
                        {"N:CLEANING_OWNER", "1"}};
        // A null text leaves the column out of the insert, whereas an empty text that isn't null
        // would still be stored.
        if (!userText.isNull())
            columns.append({"USER", userText});
        addBooking(5, type, columns);
        Invoice billing(*mainSql, counters, globals.companyRecords(), clock);
        BookingCalc calc(*mainSql, globals, billing, QStringLiteral("5"));
        calc.load();
        calc.reCalc();
        // The steps build on each other: createInvoice() and createOwnerInvoice() are given only
        // the booking's id, so the calculated totals have to be stored before them.
        ASSERT_EQ(calc.save(1), BookingSaveResult::Saved);
        ASSERT_EQ(billing.createInvoice(QStringLiteral("5")), "1");
        OwnerInvoice(*mainSql, counters, globals.companyRecords(), clock, oldBookingConversion())
            .createOwnerInvoice(QStringLiteral("5"));
        // 119,00 gross at 16 % is 119 / 1,16 = 102,59 net.
        ASSERT_EQ(statement(), QStringList({"1", QString::number(Now), "119,00", "102,59"}));
        // Changed directly in the table, so totals, invoice and statement still hold the old
        // amount. Each of them that a run brings up to date becomes visible by its new figures.
        ASSERT_TRUE(mainSql->Execute("UPDATE a SET cleaning = '238,00' WHERE assignment_id = 5"));
        // One day later, so that a rewrite which wrongly took the current time would show in
        // date_val.
        clock.setCivilSeconds(Now + 86400);
    }

    // Number, date, gross and net cleaning of the first owner statement, in the order of the
    // SELECT. Empty when there is no statement or the query fails, which makes any comparison with
    // expected values fail.
    QStringList statement()
    {
        QStringList values;
        if (!mainSql->Query("SELECT owner_invoice_id, date_val, cleaning, cleaning_net FROM oi") ||
            !mainSql->isDataAvailable())
            return values;
        KxDataSet &row = mainSql->getDataSet();
        for (int column = 0; column < row.fieldCount(); ++column)
            values << row.field(column).asString();
        return values;
    }
    // Number and date of the invoice joined by a slash. Comparing the whole text before and after
    // a run proves that both were kept; the part before the slash is the number alone.
    QString invoiceNumbers() { return value("SELECT invoice_id FROM ai") + u'/' + value("SELECT date_val FROM ai"); }
    // The totals split into records. Each record reads rate, gross, net and VAT: 238,00 at 16 %
    // gives 205,17 net and 32,83 VAT.
    QList<QStringList> invoiceGross() { return recordsOf(value("SELECT gross_total FROM ai")); }

    void expectNoErrors()
    {
        // ADD_FAILURE doesn't leave the loop, so the test output lists each reported error with
        // its place.
        for (const ReportedError &error : mainErrors.errors())
            ADD_FAILURE() << error.where.toStdString() << ": " << error.message.toStdString();
    }

    // The lines "Belegung <id> wird berechnet..." as ids, in order.
    QStringList loggedBookings() const
    {
        // Both ends of a line are tested because other lines share one of them: "Belegung wird als
        // berechnet markiert..." starts alike, "Rechnung zur Belegung wird berechnet..." ends
        // alike. In "Belegung 40 wird berechnet..." the second word is the id.
        QStringList ids;
        for (const QString &line : view.log)
            if (line.startsWith(u"Belegung ") && line.endsWith(u" wird berechnet..."))
                ids << line.section(u' ', 1, 1);
        return ids;
    }

    // The only run that is given the globals, since it stores CALCALL1090_DONE there once it gets
    // to its end.
    bool run1090(IBookingRewrite &rewrite)
    {
        return Recalculation1090::recalcAll1090(*mainSql, view, DBAdapter::getInstance(), rewrite, globals);
    }
    bool runOld(IBookingRewrite &rewrite)
    {
        return OldBookingRecalculation::recalcOldBookings(*mainSql, view, DBAdapter::getInstance(), rewrite);
    }
    bool runNet19(IBookingRewrite &rewrite)
    {
        return VatCorrection2007::recalcNet19(*mainSql, view, DBAdapter::getInstance(), rewrite);
    }
    // Cancels the run (asks the program to end) once this many bookings were done.
    void cancelAfter(const QString &line, int done)
    {
        // The counter lives in the lambda, hence mutable. Comparing with == makes the request go
        // out once, at exactly the given occurrence. The hook belongs to the view, so assigning a
        // new RecordingBatchView also removes it.
        view.onLog = [line, done, seen = 0](const QString &logged) mutable {
            if (logged == line && ++seen == done)
                ModalRunner::setEndRequested(true);
        };
    }

    ManualClock clock;
    CountingIds counters;
    TAppGlobals globals;
    RecordingDialogService dialogs;
    RecordingBatchView view;
    QStringList queries;
};

TEST_P(BookingMaintenanceRuns, TheStatementsAsEachEngineWritesThem)
{
    RecordingRewrite rewrite;
    const DBAdapter &d = DBAdapter::getInstance();
    // Firebird limits the rows in front of the column list, the other engines at the end of the
    // statement. So for each engine just one of first and last carries the limit of 10.
    const QString first = isFirebird() ? "SELECT FIRST 10 " : "SELECT ";
    const auto last = [this](const char *tail) { return isFirebird() ? QString() : QString::fromLatin1(tail); };

    const BatchRunSettings old = OldBookingRecalculation::runSettings(*mainSql, d, rewrite);
    const QString oldSelection = "(type_val='1' OR type_val='2') AND user_fields LIKE '%OLDBOOKING%'";
    // The count takes in both passes, while the batch statements divide the same selection: pass 0
    // takes bookings with an invoice number, pass 1 those where it is 0 or NULL.
    EXPECT_EQ(BatchRun::countStatement(old, d), "SELECT count(*) AS CNT FROM a WHERE " + oldSelection);
    EXPECT_EQ(BatchRun::batchStatement(old, *mainSql, d, 0),
              first + "* FROM a WHERE " + oldSelection +
                  " AND invoice_id != '0' AND invoice_id IS NOT NULL ORDER BY assignment_id" + last(" LIMIT 10"));
    EXPECT_EQ(BatchRun::batchStatement(old, *mainSql, d, 1),
              first + "* FROM a WHERE " + oldSelection +
                  " AND (invoice_id = '0' OR invoice_id IS NULL) ORDER BY assignment_id" + last(" LIMIT 10"));

    const BatchRunSettings all = Recalculation1090::runSettings(*mainSql, d, rewrite);
    // NOT LIKE on NULL is neither true nor false in SQL, so without the IS NULL part bookings that
    // never had user fields would be left out.
    const QString allSelection =
        "(type_val='1' OR type_val='2') AND (user_fields NOT LIKE '%RECALC1090%' OR user_fields IS NULL)";
    EXPECT_EQ(BatchRun::countStatement(all, d), "SELECT count(*) AS CNT FROM a WHERE " + allSelection);
    // Each batch begins at the first row again. Finished bookings carry the mark and drop out of
    // the selection, so a growing offset would jump over bookings still to be done.
    EXPECT_EQ(BatchRun::batchStatement(all, *mainSql, d),
              first + "assignment_id,invoice_id,owner_invoice_id,user_fields FROM a WHERE " + allSelection +
                  " ORDER BY assignment_id DESC" + last(" LIMIT 0,10"));

    const BatchRunSettings vat = VatCorrection2007::runSettings(*mainSql, d, rewrite);
    // 1167609600 is the first second of 2007, the same value as FirstDay. A NULL rate doesn't
    // satisfy net != '19', so bookings without a rate stay out.
    const QString vatSelection = "(type_val='1' OR type_val='2') AND net != '19' AND start_date >= 1167609600";
    EXPECT_EQ(BatchRun::countStatement(vat, d), "SELECT count(*) AS CNT FROM a WHERE " + vatSelection);
    EXPECT_EQ(BatchRun::batchStatement(vat, *mainSql, d),
              first + "* FROM a WHERE " + vatSelection + last(" ORDER BY assignment_id LIMIT 10"));
}

TEST_P(BookingMaintenanceRuns, Release1090MarksEveryBookingHighestFirstAndSetsTheFlag)
{
    addBooking(5, 1);
    // The only booking here with invoice and owner statement numbers other than 0, and so the only
    // one for which those two steps are expected.
    addBooking(12, 1, {{"USER", oldMarker()}, {"N:INVOICE_ID", "17"}, {"N:OWNER_INVOICE_ID", "3"}});
    // User fields that are no table, and an invoice number of 0, which counts as no invoice.
    addBooking(40, 2, {{"USER", "nur Text"}, {"N:INVOICE_ID", "0"}});
    // The mark is searched as part of the text, so even this longer value makes the booking count
    // as done.
    addBooking(41, 1, {{"USER", "NAME\x1FVALUE\x1Dnote\x1FxRECALC1090x\x1E"}});
    for (int kind : {3, 4, 5})
        addBooking(50 + kind, kind);
    RecordingRewrite rewrite;

    EXPECT_TRUE(run1090(rewrite));
    EXPECT_EQ(loggedBookings(), QStringList({"40", "12", "5"}));
    // Each booking is completed before the next one starts: 12 gets its invoice and its owner
    // statement before 5 is recalculated.
    EXPECT_EQ(rewrite.calls, QStringList({"recalc 40", "recalc 12", "invoice 12", "owner 12", "recalc 5"}));
    EXPECT_EQ(view.caption, "3 Belegungen werden neu berechnet...");
    EXPECT_EQ(user(5), "NAME\x1FVALUE\x1DRECALC1090\x1F"
                       "1\x1E");
    // The mark is appended as a further record, so the OLDBOOKING entry survives for the run that
    // looks for it.
    EXPECT_EQ(user(12), oldMarker() + "RECALC1090\x1F"
                                      "1\x1E");
    // The loose text has no heading row to append to and gives way to a new table holding just the
    // mark.
    EXPECT_EQ(user(40), "NAME\x1FVALUE\x1DRECALC1090\x1F"
                        "1\x1E");
    EXPECT_EQ(user(41), "NAME\x1FVALUE\x1Dnote\x1FxRECALC1090x\x1E");
    for (int kind : {3, 4, 5})
        EXPECT_EQ(user(50 + kind), "") << kind;
    EXPECT_EQ(globals.getGlobalValue("CALCALL1090_DONE"), "1");
    expectNoErrors();

    // Nothing left: the flag again, and no batch statement.
    globals.setGlobalValue("CALCALL1090_DONE", "");
    // Cleared after the flag was reset, so that only statements of the run itself are counted.
    queries.clear();
    view = RecordingBatchView();
    EXPECT_TRUE(run1090(rewrite));
    EXPECT_EQ(view.log, QStringList({"Daten werden empfangen...", "Berechnungen beendet..."}));
    EXPECT_EQ(queries.size(), 1) << queries.join("\n").toStdString();
    EXPECT_EQ(globals.getGlobalValue("CALCALL1090_DONE"), "1");
}

TEST_P(BookingMaintenanceRuns, ACancelledRunKeepsItsMarksAndLeavesTheFlagEmpty)
{
    for (int id = 1; id <= 12; ++id)
        addBooking(id, 1);
    RecordingRewrite rewrite;
    // The run goes from the highest id down, so the third mark belongs to booking 10. The request
    // takes effect before booking 9, although 9 is part of the same batch of ten.
    cancelAfter(Marked, 3);
    EXPECT_FALSE(run1090(rewrite));
    EXPECT_EQ(loggedBookings(), QStringList({"12", "11", "10"}));
    EXPECT_TRUE(user(10).contains("RECALC1090"));
    EXPECT_EQ(user(9), "");
    // The flag must stay empty, since nine bookings are still without a mark.
    EXPECT_EQ(globals.getGlobalValue("CALCALL1090_DONE"), "");
}

TEST_P(BookingMaintenanceRuns, ABookingChangedElsewhereIsTakenAgainByALaterBatch)
{
    addBooking(5, 1);
    addBooking(6, 1);
    RecordingRewrite rewrite;
    // Booking 6 comes first but isn't saved, so it gets no mark. The first batch goes on with 5;
    // the next batch finds 6 still unmarked and takes it again, hence the order 6, 5, 6.
    rewrite.changedElsewhereOnce = {"6"};
    EXPECT_TRUE(run1090(rewrite));
    EXPECT_EQ(rewrite.calls, QStringList({"recalc 6", "recalc 5", "recalc 6"}));
    EXPECT_TRUE(user(6).contains("RECALC1090"));
}

TEST_P(BookingMaintenanceRuns, Release1090RewritesTheInvoiceAndTheOwnerStatementInPlace)
{
    invoicedAndSettledBooking(1, QString());
    // Read before the run. The clock already stands a day later, so an equal text afterwards rules
    // out a new number as well as a new date.
    const QString numbers = invoiceNumbers();
    ProgramBookingRewrite rewrite(*mainSql, globals, clock);
    EXPECT_TRUE(run1090(rewrite));
    EXPECT_EQ(invoiceNumbers(), numbers);
    EXPECT_EQ(invoiceGross(), (QList<QStringList>{{"16,00", "238,00", "205,17", "32,83"}}));
    EXPECT_EQ(statement(), QStringList({"1", QString::number(Now), "238,00", "205,17"}));
    EXPECT_EQ(view.countLog("Rechnung zur Belegung wird berechnet..."), 1);
    EXPECT_EQ(view.countLog("Eigentümer-Rechnung zur Belegung wird berechnet..."), 1);
    EXPECT_TRUE(user(5).contains("RECALC1090"));
    expectNoErrors();
}

TEST_P(BookingMaintenanceRuns, AFailureInsideABookingLeavesItWholeForTheNextRun)
{
    invoicedAndSettledBooking(1, QString());
    // The higher id is taken first, so booking 9 is finished by the time booking 5 fails.
    addBooking(9, 1);
    const QString grossBefore = booking(5, "gross_total");
    const QList<QStringList> invoiceBefore = invoiceGross();
    FailingRewrite rewrite(*mainSql, globals, clock);
    rewrite.sql = mainSql.get();
    rewrite.failing = "5";

    EXPECT_FALSE(run1090(rewrite));
    EXPECT_TRUE(user(9).contains("RECALC1090")) << "the booking before it is done";
    // The recalculation and the invoice rewrite of booking 5 had already run when the statement
    // failed. Mark, total and invoice must all be back at their old state, because a half-done
    // booking would pair new totals with an old invoice.
    EXPECT_EQ(user(5), "");
    EXPECT_EQ(booking(5, "gross_total"), grossBefore);
    EXPECT_EQ(invoiceGross(), invoiceBefore);
    EXPECT_EQ(globals.getGlobalValue("CALCALL1090_DONE"), "");

    mainErrors.clear();
    rewrite.failing.clear();
    view = RecordingBatchView();
    EXPECT_TRUE(run1090(rewrite));
    // Booking 9 kept its mark from the failed run and isn't calculated twice.
    EXPECT_EQ(loggedBookings(), QStringList{"5"});
    EXPECT_EQ(invoiceGross(), (QList<QStringList>{{"16,00", "238,00", "205,17", "32,83"}}));
}

TEST_P(BookingMaintenanceRuns, ImportedBookingsWithAnInvoiceComeFirstThenTheOthers)
{
    // Bookings 3 and 6 have an invoice number, 4 has none and 5 has 0. Booking 7 is of a type the
    // run leaves out, 8 already carries the finished marker and 9 has no marker.
    addBooking(3, 2, {{"USER", oldMarker()}, {"N:INVOICE_ID", "17"}});
    addBooking(4, 1, {{"USER", oldMarker()}});
    addBooking(5, 1, {{"USER", oldMarker()}, {"N:INVOICE_ID", "0"}});
    addBooking(6, 1, {{"USER", oldMarker()}, {"N:INVOICE_ID", "9"}});
    addBooking(7, 3, {{"USER", oldMarker()}});
    addBooking(8, 4, {{"USER", doneMarker()}});
    addBooking(9, 1);
    RecordingRewrite rewrite;

    EXPECT_TRUE(runOld(rewrite));
    EXPECT_EQ(view.caption, "4 Belegungen werden neu berechnet...");
    // The pass decides before the id does: 3 and 6 come first, each followed by the recreation of
    // its invoice, then 4 and 5, which have no invoice to recreate.
    EXPECT_EQ(rewrite.calls, QStringList({"recalc 3", "recreate 3", "recalc 6", "recreate 6", "recalc 4", "recalc 5"}));
    EXPECT_EQ(view.countLog("Analysiere 2 Datensätze mit RN..."), 1);
    EXPECT_EQ(view.countLog("Analysiere 2 Datensätze ohne RN..."), 1);
    for (int id : {3, 4, 5, 6})
        EXPECT_EQ(user(id), doneMarker()) << id;
    EXPECT_EQ(user(7), oldMarker());
    EXPECT_EQ(user(8), doneMarker());
    EXPECT_EQ(user(9), "");
    EXPECT_EQ(value("SELECT count(*) FROM a WHERE (type_val='1' OR type_val='2') AND user_fields LIKE '%OLDBOOKING%'"),
              "0");

    view = RecordingBatchView();
    rewrite.calls.clear();
    EXPECT_TRUE(runOld(rewrite));
    EXPECT_EQ(view.caption, "0 Belegungen werden neu berechnet...");
    EXPECT_TRUE(rewrite.calls.isEmpty());

    OldBookingRecalculation::resetOldBookings(*mainSql, DBAdapter::getInstance());
    // The reset goes by the marker alone. Booking 8 gets the old marker back although its type is
    // outside the run, and 7 still has it because the run never touched it.
    for (int id : {3, 4, 5, 6, 7, 8})
        EXPECT_EQ(user(id), oldMarker()) << id;
    EXPECT_EQ(user(9), "");
    // Must hold before front() is called on the list.
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().front().text, "Brelvo 97 Buchungen wurden zurückgesetzt.");
    expectNoErrors();
}

TEST_P(BookingMaintenanceRuns, AnImportedReservationKeepsItsInvoiceNumber)
{
    invoicedAndSettledBooking(2, oldMarker());
    const QString numbers = invoiceNumbers();
    // This run recreates invoices where the 1090 run rewrites them, so keeping number and date is
    // checked separately for it.
    ProgramBookingRewrite rewrite(*mainSql, globals, clock);
    EXPECT_TRUE(runOld(rewrite));
    EXPECT_EQ(invoiceNumbers(), numbers);
    EXPECT_EQ(invoiceGross(), (QList<QStringList>{{"16,00", "238,00", "205,17", "32,83"}}));
    EXPECT_EQ(user(5), doneMarker());
    // Exactly one row: the recreated invoice takes the place of the old one and isn't added beside
    // it.
    EXPECT_EQ(value("SELECT count(*) FROM ai"), "1");
    expectNoErrors();
}

TEST_P(BookingMaintenanceRuns, TheVatCorrectionSetsEveryRateFrom2007To19)
{
    const QString from2007 = QString::number(VatCorrection2007::FirstDay);
    // One service with eleven columns, its rate of 16 in MWST. The pieces again end where the next
    // character is a hex digit, such as the D of DATE or the 2 of the count.
    const QString services = "COUNT\x1F"
                             "DESCRIPTION\x1F"
                             "DATE\x1F"
                             "CHUNKS\x1FMWST\x1FSINGLE_PRICE\x1F"
                             "FULL_PRICE\x1FSINGLE_PRICE_NET\x1FSINGLE_PRICE_VAT\x1F"
                             "FULL_PRICE_NET\x1F"
                             "FULL_PRICE_VAT\x1D"
                             "2\x1F"
                             "Br\u00f6tchen\x1F"
                             "1167955200\x1F"
                             "1\x1F"
                             "16\x1F"
                             "1,16\x1F"
                             "2,32\x1F"
                             "1,00\x1F"
                             "0,16\x1F"
                             "2,00\x1F"
                             "0,32\x1E";
    addBooking(4, 1, {{"N:NET", "7"}, {"N:START_DATE", from2007}, {"SERVICES", services}});
    addBooking(3, 2, {{"N:NET", "16"}, {"N:START_DATE", from2007}, {"N:INVOICE_ID", "8"}});
    addBooking(2, 1, {{"N:NET", "0"}, {"N:START_DATE", from2007}});
    addBooking(6, 1, {{"N:START_DATE", from2007}});
    // NULL is neither equal nor unequal to 19, so the booking isn't selected and its rate stays
    // empty.
    ASSERT_TRUE(mainSql->Execute("UPDATE a SET net = NULL WHERE assignment_id = 6")); // no rate
    addBooking(7, 1, {{"N:NET", "16"}, {"N:START_DATE", "1167609599"}});              // before 2007
    addBooking(8, 3, {{"N:NET", "16"}, {"N:START_DATE", from2007}});                  // allotment
    addBooking(9, 1, {{"N:NET", "19"}, {"N:START_DATE", from2007}});
    RecordingRewrite rewrite;

    EXPECT_TRUE(runNet19(rewrite));
    // The Firebird statement carries no ORDER BY, so the order is checked for the other engines
    // only.
    if (!isFirebird()) {
        EXPECT_EQ(loggedBookings(), QStringList({"2", "3", "4"}));
    }
    // Three recalculations and one invoice, that of booking 3, the only selected booking with a
    // number.
    EXPECT_EQ(rewrite.calls.size(), 4) << rewrite.calls.join(", ").toStdString();
    EXPECT_TRUE(rewrite.calls.contains("invoice 3"));
    for (int id : {2, 3, 4})
        EXPECT_EQ(booking(id, "net"), "19") << id;
    EXPECT_EQ(booking(6, "net"), "");
    EXPECT_EQ(booking(7, "net"), "16");
    EXPECT_EQ(booking(8, "net"), "16");
    EXPECT_EQ(booking(3, "services"), "") << "a booking without services gets only its rate";
    // Only the rate changes to 19. The prices still show 16 % because the recording rewrite
    // calculates nothing. The last four values belong to columns that the stored table didn't have
    // and that were added when it was written back.
    EXPECT_EQ(recordsOf(booking(4, "services")),
              (QList<QStringList>{{"2", "Br\u00f6tchen", "1167955200", "1", "19", "1,16", "2,32", "1,00", "0,16",
                                   "2,00", "0,32", "0", "0,00", "0,00", "0,00"}}));
    EXPECT_EQ(view.countLog("Belegung wurde berechnet..."), 3);
    expectNoErrors();

    // Nothing left: no batch statement and nothing stored.
    queries.clear();
    view = RecordingBatchView();
    EXPECT_TRUE(runNet19(rewrite));
    EXPECT_EQ(queries.size(), 1);
    EXPECT_EQ(value("SELECT count(*) FROM gl"), "0");
}

// A booking of a period the agency's VAT table gives another rate for (16 % in the second half of
// 2020) is right as it is: the correction leaves it, its invoice and its owner statement alone.
TEST_P(BookingMaintenanceRuns, TheVatCorrectionLeavesTheBookingsOfAPeriodAtAnotherRate)
{
    const auto day = [](int year, int month, int dayOfMonth) {
        return QString::number(civilSecondsOf(QDate(year, month, dayOfMonth)));
    };
    // Each row holds from its date until the next one: 19 from 2007, 16 from 1 July 2020, 19 again
    // from 1 January 2021.
    ASSERT_TRUE(GlTable::write(*mainSql, GlKeys::GlobalTax,
                               miniTable({"DATE", "VALUE"}, {{QString::number(VatCorrection2007::FirstDay), "19"},
                                                             {day(2020, 7, 1), "16"},
                                                             {day(2021, 1, 1), "19"}})));
    // By rate and date alone this booking would be due for correction. Only the table's 16 % for
    // August 2020 keeps it as it is.
    addBooking(2, 1, {{"N:NET", "16"}, {"N:START_DATE", day(2020, 8, 1)}, {"N:INVOICE_ID", "8"}});
    // Starts on the very day from which 19 % holds again, so the first day of a period already
    // belongs to it.
    addBooking(3, 1, {{"N:NET", "16"}, {"N:START_DATE", day(2021, 1, 1)}});
    RecordingRewrite rewrite;

    EXPECT_TRUE(runNet19(rewrite));
    EXPECT_EQ(booking(2, "net"), "16");
    EXPECT_EQ(booking(3, "net"), "19");
    for (const QString &call : rewrite.calls)
        EXPECT_FALSE(call.endsWith(" 2")) << call.toStdString();
    expectNoErrors();
}

TEST_P(BookingMaintenanceRuns, AFailedVatCorrectionLeavesTheOldRate)
{
    invoicedAndSettledBooking(1, QString());
    // Moves the booking into the time the correction covers. It is the only booking, so no WHERE
    // is needed.
    ASSERT_TRUE(mainSql->Execute("UPDATE a SET start_date = " + QString::number(VatCorrection2007::FirstDay)));
    const QList<QStringList> invoiceBefore = invoiceGross();
    FailingRewrite rewrite(*mainSql, globals, clock);
    rewrite.sql = mainSql.get();
    rewrite.failing = "5";
    EXPECT_FALSE(runNet19(rewrite));
    // The new rate is taken back together with the invoice. Otherwise the booking would no longer
    // match the selection and the second run would pass it by.
    EXPECT_EQ(booking(5, "net"), "16");
    EXPECT_EQ(invoiceGross(), invoiceBefore);

    // Removes the errors provoked above, which expectNoErrors() at the end would otherwise report.
    mainErrors.clear();
    rewrite.failing.clear();
    EXPECT_TRUE(runNet19(rewrite));
    EXPECT_EQ(booking(5, "net"), "19");
    EXPECT_EQ(invoiceNumbers().section(u'/', 0, 0), "1");
    // The gross stays at 238,00 and is divided anew: 238 / 1,19 = 200,00 net, 38,00 VAT.
    EXPECT_EQ(invoiceGross(), (QList<QStringList>{{"19,00", "238,00", "200,00", "38,00"}}));
    expectNoErrors();
}

BRELVO_INSTANTIATE_ENGINE_TESTS(BookingMaintenanceRuns);

} // namespace
