// Two workstations, each with its own connection, on one booking: a save never writes over what
// the other saved or invoiced since it loaded, unless the user says so.

#include "booking/BookingCalc.h"
#include "booking/BookingSaveQuestion.h"
#include "db/KxSqlTransaction.h"
#include "platform/DiagButtons.h"
#include "platform/DialogService.h"

#include "BookingRecordTest.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class TwoWorkstations : public BookingRecordTest {
protected:
    void SetUp() override
    {
        BookingRecordTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        otherSql = connection->connect();
        ASSERT_TRUE(otherSql);
        otherSql->setUseAddSlashes(true);
        addBooking({{"N:NET", "19"}, {"CLEANING", "45,00"}, {"BROKERAGE", "18"}, {"DESCRIPTION", "vorher"}});
    }

    void TearDown() override
    {
        DialogService::setInstance(nullptr);
        otherSql.reset();
        BookingRecordTest::TearDown();
    }

    // The other workstation opens the booking, changes its cleaning and saves it.
    void otherSavesCleaning(const char *cleaning)
    {
        auto other = loaded(*otherSql);
        other->maps().values[QStringLiteral("CLEANING")] = QString::fromUtf8(cleaning);
        other->reCalc();
        ASSERT_EQ(other->save(), BookingSaveResult::Saved);
    }

    std::unique_ptr<BookingCalc> loadedWithCleaning(const char *cleaning)
    {
        auto calc = loaded(*mainSql);
        calc->maps().values[QStringLiteral("CLEANING")] = QString::fromUtf8(cleaning);
        calc->reCalc();
        return calc;
    }

    std::unique_ptr<KxSQL> otherSql;
};

TEST_P(TwoWorkstations, ASaveAfterTheOtherSavedWritesNothingUnlessOverwriting)
{
    auto mine = loadedWithCleaning("40,00");
    otherSavesCleaning("50,00");

    EXPECT_EQ(mine->save(), BookingSaveResult::ChangedElsewhere);
    EXPECT_EQ(stored("CLEANING"), "50,00");
    EXPECT_EQ(mine->save(0, SaveMode::Overwrite), BookingSaveResult::Saved);
    EXPECT_EQ(stored("CLEANING"), "40,00");
    // What it wrote counts as read: its next save is no conflict.
    EXPECT_EQ(mine->save(), BookingSaveResult::Saved);
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(TwoWorkstations, TheUserIsAskedAndJaOverwritesNeinKeepsTheirs)
{
    RecordingDialogService dialogs;
    DialogService::setInstance(&dialogs);
    auto mine = loadedWithCleaning("40,00");
    otherSavesCleaning("50,00");

    dialogs.scriptResult(DiagButtons::Nein);
    EXPECT_EQ(saveAskingOnChange(*mine), BookingSaveResult::ChangedElsewhere);
    EXPECT_EQ(stored("CLEANING"), "50,00");
    ASSERT_EQ(dialogs.requests().size(), 1);
    const DialogRequest &question = dialogs.requests().front();
    EXPECT_EQ(question.title, "Brelvo Vurizizara");
    EXPECT_EQ(question.header, "Buchung speichern");
    EXPECT_EQ(question.comment, "Buchung wurde inzwischen geändert");
    EXPECT_EQ(question.text, "Diese Buchung wurde inzwischen an einem anderen Arbeitsplatz geändert.\r\n"
                             "Wollen Sie Ihre Änderungen trotzdem speichern?");
    EXPECT_EQ(question.icon, 6);
    EXPECT_EQ(question.buttons, DiagButtons::Ja | DiagButtons::Nein);

    dialogs.scriptResult(DiagButtons::Ja);
    EXPECT_EQ(saveAskingOnChange(*mine), BookingSaveResult::Saved);
    EXPECT_EQ(stored("CLEANING"), "40,00");
    // Without a change by anyone nothing is asked.
    EXPECT_EQ(saveAskingOnChange(*mine), BookingSaveResult::Saved);
    EXPECT_EQ(dialogs.requests().size(), 2);
}

TEST_P(TwoWorkstations, AnInvoiceIssuedSinceTheLoadKeepsTheGuestSideAndTheOwnerSideIsWritten)
{
    auto mine = loadedWithCleaning("40,00");
    mine->maps().values[QStringLiteral("BROKERAGE")] = QStringLiteral("20");
    mine->reCalc();
    // The other workstation invoices the booking and stores the invoiced amount.
    setStored("INVOICE_ID", "17", otherSql.get());
    setStored("AMOUNT", "45,00", otherSql.get());

    EXPECT_EQ(mine->save(), BookingSaveResult::Saved);
    EXPECT_EQ(stored("CLEANING"), "45,00");
    EXPECT_EQ(stored("AMOUNT"), "45,00");
    EXPECT_EQ(stored("BROKERAGE"), "20");
    EXPECT_EQ(stored("BROKERAGE_VAL"), mine->maps().values.at("BROKERAGE_VAL"));
}

TEST_P(TwoWorkstations, AFailureInsideTheUpdateLeavesTheRowAsItWas)
{
    const QStringList before = storedRow();
    auto mine = loadedWithCleaning("40,00");
    {
        // Nested in a caller's transaction that first writes a bound field.
        KxSqlTransaction callers(*mainSql, TransactionMode::Write);
        setStored("DESCRIPTION", "nachher");
        mainSql->OnUpdateComplete = [](KxSQL *, const QString &) { throw std::runtime_error("injected"); };
        EXPECT_THROW(mine->save(), std::runtime_error);
        mainSql->OnUpdateComplete = nullptr;
        EXPECT_FALSE(callers.commit());
    }
    EXPECT_EQ(storedRow(), before);

    // The connection lost after the update: the save says it failed, and nothing is kept.
    mainSql->OnUpdateComplete = [](KxSQL *sql, const QString &) { sql->SetConnectionActive(false); };
    EXPECT_EQ(mine->save(), BookingSaveResult::Failed);
    mainSql->OnUpdateComplete = nullptr;
    EXPECT_EQ(storedRow(), before);
}

TEST_P(TwoWorkstations, AGuestsNewAddressIsNoConflict)
{
    insertRow(DBTables::CU, {{"N:ID", "7"}, {"NAME", "Sommer"}, {"STREET", "Alte Straße"}});
    const QString oldSnapshot = globals->getCustomerData(7);
    setStored("CUSTOMER", "7");
    setStored("GUEST_DATA", oldSnapshot);
    ASSERT_TRUE(mainSql->Update("cu", DBAdapter::getInstance().getFieldName(DBTables::CU, "STREET"), "Neue Straße",
                                "WHERE guest_id = 7"));

    auto mine = loadedWithCleaning("40,00");
    EXPECT_NE(mine->maps().values.at("GUEST_DATA"), oldSnapshot);
    EXPECT_EQ(mine->save(), BookingSaveResult::Saved);
    EXPECT_EQ(stored("GUEST_DATA"), globals->getCustomerData(7));
    EXPECT_TRUE(stored("GUEST_DATA").contains("Neue Straße"));
    EXPECT_EQ(stored("CLEANING"), "40,00");
}

BRELVO_INSTANTIATE_ENGINE_TESTS(TwoWorkstations);

// Another workstation's save committed after the caller's transaction began: MariaDB's locked
// read sees it, Firebird reports an update conflict; either is a change. (On SQLite the caller's
// write transaction keeps the other workstation waiting instead.)
class ChangeInsideCallersTransaction : public TwoWorkstations {};

TEST_P(ChangeInsideCallersTransaction, CountsAsAChange)
{
    auto mine = loadedWithCleaning("40,00");
    KxSqlTransaction callers(*mainSql, TransactionMode::Write);
    ASSERT_TRUE(mainSql->Select("a", "assignment_id", "WHERE assignment_id = 1"));
    otherSavesCleaning("50,00");
    EXPECT_EQ(mine->save(), BookingSaveResult::ChangedElsewhere);
    EXPECT_FALSE(callers.commit());
    EXPECT_EQ(stored("CLEANING"), "50,00");
}

INSTANTIATE_TEST_SUITE_P(Engines, ChangeInsideCallersTransaction,
                         ::testing::Values(TestDatabase::MySQL, TestDatabase::Firebird), engineTestName);

} // namespace
