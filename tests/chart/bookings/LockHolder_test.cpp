/*
 * Checks that a lock's session id leads to a name the user can be told. The lookup tests fill the
 * lock and session tables and compare three outcomes, while the message test needs no rows and
 * reads what the recording dialog service kept.
 */
#include "chart/LockHolder.h"
#include "platform/DialogService.h"
#include "support/MainConnectionTest.h"

#include <gtest/gtest.h>

namespace {

// A lock of session "s-2" on a period, with or without its session row.
class LockHolderTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's own SetUp, so it has to
        // be tested again here before tables are created.
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::NCA);
        createTable(DBTables::NCS);
        DialogService::setInstance(&dialogs);
    }

    void TearDown() override
    {
        // The service points at this fixture's member, so it is unset before that member is
        // destroyed.
        DialogService::setInstance(nullptr);
        MainConnectionTest::TearDown();
    }

    void lockBy(const QString &holder)
    {
        insertRow(DBTables::NCA, {{QStringLiteral("N:START"), QStringLiteral("1")},
                                  {QStringLiteral("N:END"), QStringLiteral("2")},
                                  {QStringLiteral("N:RENTOBJECT"), QStringLiteral("1")},
                                  {QStringLiteral("LOCK"), holder}});
    }

    RecordingDialogService dialogs;
};

TEST_P(LockHolderTest, NamesTheHoldingSessionOrNothing)
{
    lockBy(QStringLiteral("s-2"));
    // This id has a lock but no session row, and its quote would end an SQL literal early if
    // pasted in unescaped.
    lockBy(QStringLiteral("s'3"));
    insertRow(DBTables::NCS, {{QStringLiteral("ID"), QStringLiteral("s-2")},
                              {QStringLiteral("NAME"), QStringLiteral("PC-2/empfang")}});
    const DBAdapter &d = DBAdapter::getInstance();
    EXPECT_EQ(LockHolder::sessionName(*mainSql, d, QStringLiteral("s-2")), QStringLiteral("PC-2/empfang"));
    // An empty name means locked by an unknown session; nullopt, as for "s-9", means no lock
    // carries the id.
    EXPECT_EQ(LockHolder::sessionName(*mainSql, d, QStringLiteral("s'3")), QString());
    EXPECT_EQ(LockHolder::sessionName(*mainSql, d, QStringLiteral("s-9")), std::nullopt);
    EXPECT_TRUE(mainErrors.tags().isEmpty());
}

TEST_P(LockHolderTest, TellsTheSessionInAPlainBox)
{
    LockHolder::tellBookingHeld(QStringLiteral("PC-2/empfang"));
    // Stops here on a wrong count, since front() needs an element.
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().front().text,
              QStringLiteral("Buchung/Reservierung wird von \"PC-2/empfang\" bearbeitet!"));
}

} // namespace

BRELVO_INSTANTIATE_ENGINE_TESTS(LockHolderTest);
