/*
 * Checks that a statement failing inside a menu command, a toolbar button or a poll step is told
 * to the user once and leaves the program usable. MarkedStatements hooks into the window's own
 * connection and throws when a statement holding the marker completes. Each test first lets one
 * such statement fail and compares the failures told with the messages shown. It then switches the
 * marker to counting and lets the same work run again, which must now get through without another
 * failure told.
 */
#include "main/ProgramWindowOnEngine.h"

#include "db/DBAdapter.h"
#include "db/KxSqlError.h"
#include "db/Kxsql.h"
#include "net/NetControl.h"
#include "platform/CommandEdge.h"
#include "widgets/KxXPSpeedButton.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QMenu>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString OtherSession = QStringLiteral("00000000000000000000000000000002");

// The connection's statements whose text holds the marker: the next one fails after it ran, as a
// statement whose result the program cannot read, when asked for; the others are counted.
class MarkedStatements {
public:
    explicit MarkedStatements(KxSQL &sql) : m_sql(sql)
    {
        // The hooks keep a pointer to this object, which is why it cannot be copied and why the
        // destructor takes them off. The empty marker is sorted out first because every text
        // contains the empty string.
        const auto fire = [this](KxSQL *, const QString &statement) {
            if (m_marker.isEmpty() || !statement.contains(m_marker))
                return;
            // The flag is cleared before the throw, so just one statement fails and later matches
            // are counted as passed.
            if (std::exchange(m_failNext, false)) {
                ++m_failed;
                throw KxSqlError(QStringLiteral("Ungültiges Ergebnis von ") + statement);
            }
            ++m_passed;
        };
        sql.OnSelectComplete = fire;
        sql.OnQueryComplete = fire;
    }
    ~MarkedStatements()
    {
        m_sql.OnSelectComplete = nullptr;
        m_sql.OnQueryComplete = nullptr;
    }
    MarkedStatements(const MarkedStatements &) = delete;
    MarkedStatements &operator=(const MarkedStatements &) = delete;

    // The marker is looked for anywhere in the text and with its case, so it has to be spelled as
    // the statement spells it.
    void failNext(const QString &marker)
    {
        m_marker = marker;
        m_failNext = true;
    }
    void count(const QString &marker)
    {
        m_marker = marker;
        m_failNext = false;
        m_passed = 0;
    }
    int failed() const { return m_failed; }
    int passed() const { return m_passed; }

private:
    KxSQL &m_sql;
    QString m_marker;
    bool m_failNext = false;
    int m_failed = 0;
    int m_passed = 0;
};

// Qt's events are handled during the wait, so timers go on. The last call of reached() catches a
// condition that came true in the final 20 milliseconds.
bool waitFor(const std::function<bool()> &reached, int milliseconds = 10000)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!reached() && !deadline.hasExpired())
        QTest::qWait(20);
    return reached();
}

QString tableName(DBTable table)
{
    return DBAdapter::getInstance().getTableName(table);
}

// The program's window whose menu command, toolbar button and poll each meet a failing statement:
// each failure is told once at the command's own edge, and nothing of it reaches Qt's code, which
// the test binary's event delivery would report as a failure of the test.
class CommandEdgeInTheWindow : public ProgramWindowOnEngine {
protected:
    void SetUp() override
    {
        ProgramWindowOnEngine::SetUp();
        // A skip or failure in the base SetUp() leaves only that function, so without this check
        // the lines below could run with no program started.
        if (IsSkipped() || HasFailure())
            return;
        statements = std::make_unique<MarkedStatements>(mainForm().globals().connection());
        toldBefore = CommandEdge::failuresTold();
    }

    void TearDown() override
    {
        // The destructor writes to the connection's hooks, so it has to run before the base class
        // can take the connection down.
        statements.reset();
        ProgramWindowOnEngine::TearDown();
    }

    // Counted from the start of the test, because failuresTold() belongs to the whole process and
    // may hold failures of earlier tests.
    quint64 told() const { return CommandEdge::failuresTold() - toldBefore; }

    // Chooses the item in its menu, opened as the user opens it, with the keyboard.
    void choose(const char *itemName)
    {
        auto *item = mainForm().findChild<QAction *>(QLatin1String(itemName));
        ASSERT_NE(item, nullptr);
        QMenu *menu = nullptr;
        for (QObject *associated : item->associatedObjects()) {
            if (auto *candidate = qobject_cast<QMenu *>(associated))
                menu = candidate;
        }
        ASSERT_NE(menu, nullptr);
        // popup() returns at once, unlike exec(), so the test itself can send the key that chooses
        // the item.
        menu->popup(mainForm().mapToGlobal(QPoint(20, 20)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        menu->setActiveAction(item);
        QTest::keyClick(menu, Qt::Key_Return);
        QApplication::processEvents();
    }

    void click(const char *buttonName)
    {
        auto *button = mainForm().findChild<TKxXPSpeedButton *>(QLatin1String(buttonName));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    std::unique_ptr<MarkedStatements> statements;
    quint64 toldBefore = 0;
};

TEST_P(CommandEdgeInTheWindow, AFailingMenuCommandIsToldOnceAndTheMenuRunsItAgain)
{
    const QString defaults = QStringLiteral("ADDCHARGE_DEFAULTS");
    statements->failNext(defaults);
    choose("ZusatzKostenAbzge1");

    EXPECT_EQ(statements->failed(), 1);
    EXPECT_EQ(told(), 1u);
    EXPECT_EQ(harness->shownDialogs(), QStringList({"SimpleDiag: Fehler"}));
    // The failure came before the command opened its dialog; the second choice below must open it.
    EXPECT_TRUE(harness->runner.dialogsRun().isEmpty());

    statements->count(defaults);
    choose("ZusatzKostenAbzge1");

    EXPECT_GT(statements->passed(), 0);
    EXPECT_EQ(harness->runner.dialogsRun().size(), 1);
    EXPECT_EQ(told(), 1u);
    EXPECT_FALSE(ModalRunner::endRequested());
}

TEST_P(CommandEdgeInTheWindow, AFailingToolbarButtonIsToldOnceAndTheButtonRunsItAgain)
{
    const QString guests = tableName(DBTables::CU);
    statements->failNext(guests);
    click("BTN_CUSTOMER_EDIT");

    EXPECT_EQ(statements->failed(), 1);
    EXPECT_EQ(told(), 1u);
    EXPECT_EQ(harness->shownDialogs(), QStringList({"SimpleDiag: Fehler"}));

    harness->dialogs.clear();
    statements->count(guests);
    click("BTN_CUSTOMER_EDIT");

    EXPECT_GT(statements->passed(), 0);
    // This message shows that the command got past the reading that failed before and found no
    // guests.
    EXPECT_EQ(harness->shownDialogs(), QStringList({"SimpleDiag: Keine Gäste vorhanden!"}));
    EXPECT_EQ(told(), 1u);
}

// A second session sends the reload event, and the program's own poll has to pick it up once the
// clock stands two seconds past the last poll; the test never calls the handler itself.
TEST_P(CommandEdgeInTheWindow, AFailingPollStepIsToldOnceAndThePollGoesOn)
{
    NetControl other(mainForm().SQL().clone(), harness->clock, [](int) {},
                     SessionIdentity{OtherSession, QStringLiteral("PC1/anna")});
    other.tick();
    const QString rentObjects = tableName(DBTables::RO);
    statements->failNext(rentObjects);
    ASSERT_TRUE(other.sendEvent(harness->sessionId, QStringLiteral("RELOADAPPS"), QString()));
    harness->clock.setUtcSeconds(mainForm().lastPoll() + 2);

    ASSERT_TRUE(waitFor([&] { return told() > 0; }));
    EXPECT_EQ(statements->failed(), 1);
    EXPECT_EQ(harness->shownDialogs(), QStringList({"SimpleDiag: Fehler"}));

    // The event not handled is handled at the poll's next turn.
    statements->count(rentObjects);
    // The clock has to be moved again for the next turn. The event is not sent a second time, so a
    // matching statement now shows that the failed one was kept.
    harness->clock.setUtcSeconds(mainForm().lastPoll() + 2);
    EXPECT_TRUE(waitFor([&] { return statements->passed() > 0; }));
    EXPECT_EQ(told(), 1u);
}

BRELVO_INSTANTIATE_ENGINE_TESTS(CommandEdgeInTheWindow);

} // namespace
