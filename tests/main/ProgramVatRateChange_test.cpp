/*
 * Builds an invoiced booking with its owner statement, then changes the VAT rate through the
 * program's own wiring and reads the statement back from the database. The fixture's setup runs
 * the chain that the change relies on: the booking is calculated and saved, then invoiced, then
 * settled with its owner. Clock and number source are the test's own, so a changed date or a newly
 * drawn number shows.
 */
#include "main/ProgramVatRateChange.h"

#include "app/AppGlobals.h"
#include "booking/BookingCalc.h"
#include "db/IdSource.h"
#include "main/OldBookingConversion.h"
#include "owners/OwnerInvoice.h"
#include "platform/Clock.h"
#include "support/MainConnectionTest.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

constexpr int64_t Now = 1'750'000'000;

class CountingIds : public IdSource {
public:
    // Each name counts for itself from 1, as the map starts an unknown name at 0; the name is also
    // noted in the order drawn.
    int getNextId(const QString &name) override
    {
        drawn << name;
        return ++next[name];
    }
    QMap<QString, int> next;
    QStringList drawn;
};

// A booking with a cleaning of 119,00 at 16 % that goes to its owner, invoiced and settled, so its
// owner statement holds the cleaning's net amount.
class ProgramVatRateChangeTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        // A skip or failure in the base setup only returns from that method, so it is asked for
        // here before the connection is used.
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::AS, DBTables::AI, DBTables::OI, DBTables::PA, DBTables::RO, DBTables::DC,
                              DBTables::CU, DBTables::OW, DBTables::GL})
            createTable(table);
        clock.setCivilSeconds(Now);
        globals.initSQL(*mainSql);
        insertRow(DBTables::AS, {{"N:ID", "5"},
                                 {"N:NET", "16"},
                                 {"N:OWNER", "7"},
                                 {"COMPANY_ID", "1"},
                                 {"CLEANING", "119,00"},
                                 {"N:CLEANING_INCLUDED", "0"},
                                 {"N:CLEANING_OWNER", "1"}});
        Invoice billing(*mainSql, counters, globals.companyRecords(), clock);
        BookingCalc calc(*mainSql, globals, billing, QStringLiteral("5"));
        calc.load();
        calc.reCalc();
        ASSERT_EQ(calc.save(1), BookingSaveResult::Saved);
        ASSERT_FALSE(billing.createInvoice(QStringLiteral("5")).isEmpty());
        OwnerInvoice(*mainSql, counters, globals.companyRecords(), clock, oldBookingConversion())
            .createOwnerInvoice(QStringLiteral("5"));
        // 119,00 gross at 16 % is 119 / 1.16 = 102.586, rounded to 102,59 net.
        ASSERT_EQ(statement(), QStringList({"1", QString::number(Now), "119,00", "102,59"}));
    }

    void TearDown() override
    {
        // The connection is null if the setup ended before making it.
        if (mainSql) {
            for (const ReportedError &error : mainErrors.errors())
                ADD_FAILURE() << error.where.toStdString() << ": " << error.message.toStdString();
        }
        MainConnectionTest::TearDown();
    }

    // Gives the first row's four values as text, or an empty list if the query fails or the table
    // has no row.
    QStringList statement()
    {
        QStringList values;
        if (!mainSql->Query("SELECT owner_invoice_id, date_val, cleaning, cleaning_net FROM oi"))
            return values;
        KxDataSet &row = mainSql->getDataSet();
        row.first();
        for (int column = 0; !row.eof() && column < row.fieldCount(); ++column)
            values << row.field(column).asString();
        return values;
    }

    ManualClock clock;
    CountingIds counters;
    TAppGlobals globals;
};

TEST_P(ProgramVatRateChangeTest, TheOwnerStatementIsRecalculatedByTheOwnerSettlement)
{
    // One day later, so a statement dated anew would differ from Now.
    clock.setCivilSeconds(Now + 86400);
    // Forgets the numbers drawn during the setup; the check at the end then sees those of the
    // change alone.
    counters.drawn.clear();
    ProgramVatRateChange program(*mainSql, counters, globals, clock);
    EXPECT_NE(dynamic_cast<OwnerStatementRecalculation *>(&program.ownerStatements()), nullptr);
    EXPECT_TRUE(program.change().apply(5, 19));
    // The statement keeps its number and date and holds the net at 19 %.
    EXPECT_EQ(statement(), QStringList({"1", QString::number(Now), "119,00", "100,00"}));
    EXPECT_TRUE(counters.drawn.isEmpty());
}

BRELVO_INSTANTIATE_ENGINE_TESTS(ProgramVatRateChangeTest);

} // namespace
