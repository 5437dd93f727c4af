// The program on a database server whose process is stopped for half a minute and then started
// again on the same data, the program idle, its "Buchen" dialog open with typed input, or its
// start building indexes beside the chart: the program lives, puts no box before the user for an
// outage no command of the user's met, and books once the server is back.
#include "main/ProgramWindowOnEngine.h"

#include "app/Globalvars.h"
#include "booking/Fo_buchen.h"
#include "chart/BelegungsPlan.h"
#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/ServerIndexBuildBeside.h"
#include "db/SqlDialect.h"
#include "main/BrelvoApplication.h"
#include "main/IndexStepBeside.h"
#include "platform/Clock.h"
#include "support/MiniTables.h"
#include "support/RestartableServer.h"
#include "widgets/ModalDialog.h"
#include "widgets/ValueListEditor.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

using namespace std::chrono_literals;

const QString Outage = QStringLiteral("Die Datenbank hat nicht geantwortet");
// How long the server's process stays stopped: as long as a restart of the agency's server takes.
constexpr auto OutageLength = 30s;
// Long enough for several turns of the poll and the keep-alive.
constexpr auto SomeTurns = 4s;
constexpr size_t BookedColumn = 3;

template <typename T> T &control(const QObject &window, const char *name)
{
    T *found = window.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

// Gives the variable another value while it lives.
class VariableOverride {
public:
    VariableOverride(QByteArray name, const QByteArray &value) : m_name(std::move(name)), m_before(qgetenv(m_name))
    {
        m_wasSet = qEnvironmentVariableIsSet(m_name.constData());
        qputenv(m_name.constData(), value);
    }
    ~VariableOverride()
    {
        if (m_wasSet)
            qputenv(m_name.constData(), m_before);
        else
            qunsetenv(m_name.constData());
    }
    VariableOverride(const VariableOverride &) = delete;
    VariableOverride &operator=(const VariableOverride &) = delete;

private:
    QByteArray m_name;
    QByteArray m_before;
    bool m_wasSet = false;
};

// What the "Buchen" dialog held and what came of the press on its button.
struct BookingAttempt {
    int result = -1;
    QString information;
};

class MainWindowThroughAServerRestart : public ProgramWindowOnEngine {
protected:
    void SetUp() override
    {
        server = std::make_unique<RestartableServer>(GetParam());
        if (!server->unavailableReason().isEmpty()) {
            const std::string reason = server->unavailableReason().toStdString();
            if (qEnvironmentVariable("BRELVO_REQUIRE_ENGINES") == u"1")
                FAIL() << reason;
            GTEST_SKIP() << reason;
        }
        onOwnServer.emplace(server->addressVariable(), server->address().toUtf8());
        ProgramWindowOnEngine::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        enterWhatABookingNeeds();
        // Started again, the program reads the rental object and the person types.
        harness->start();
        ASSERT_TRUE(harness->showStarted());
        harness->dialogs.clear();
    }

    void TearDown() override
    {
        ProgramWindowOnEngine::TearDown();
        onOwnServer.reset();
        server.reset();
    }

    void enterWhatABookingNeeds()
    {
        insert(DBTables::RO, {{"N:ID", "7"}, {"NAME", "Haus am See"}});
        insert(DBTables::CU, {{"N:ID", "3"}, {"NAME", "Müller"}, {"FIRSTNAME", "Anna"}});
        mainForm().globals().setGlobalValue("GLOBALTAX", miniTable({"DATE", "VALUE"}, {{"0", "19"}}));
        mainForm().globals().setGlobalValue("TRAVELER_GROUP", miniTable({"DESCRIPTION"}, {{"Erwachsene"}, {"Kinder"}}));
    }

    void insert(DBTable table, const QList<std::pair<QString, QString>> &columns)
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        QStringList keys;
        QStringList values;
        for (const auto &[key, value] : columns) {
            const bool bare = key.startsWith(QStringLiteral("N:"));
            keys << (bare ? QStringLiteral("N:") : QString()) + dictionary.getFieldName(table, key.mid(bare ? 2 : 0));
            values << value;
        }
        ASSERT_TRUE(mainForm().SQL().Insert(dictionary.getTableName(table), keys, values, QString()));
    }

    // The program runs, its poll and keep-alive on their timers, its clock the real one.
    void runFor(std::chrono::milliseconds span)
    {
        const QDeadlineTimer end(span);
        while (!end.hasExpired()) {
            const SystemClock now;
            harness->clock.setCivilSeconds(now.civilSeconds());
            harness->clock.setUtcSeconds(now.utcSeconds());
            harness->clock.setMonotonicMs(now.monotonicMs());
            QTest::qWait(100);
        }
    }

    // The server's process stopped for the outage's length and started again on the same data,
    // the program running meanwhile; then a few turns of its poll.
    // Indexes of the start's step, by name and whether they index an expression.
    using Indexes = QList<std::pair<QString, bool>>;
    const Indexes droppedForTheBuild{{"a_rentobject_end_date", false}, {"oi_company_id", true}};

    void dropIndexes(const Indexes &indexes)
    {
        KxSQL &sql = mainForm().SQL();
        for (const auto &[index, ofExpression] : indexes) {
            for (const QString &statement :
                 sql.dialect().dropIndexStatements(index, index.section(u'_', 0, 0), ofExpression))
                ASSERT_TRUE(sql.Execute(statement)) << statement.toStdString();
        }
    }

    void expectIndexesPresent(const Indexes &indexes)
    {
        ASSERT_TRUE(mainForm().SQL().Query(mainForm().SQL().dialect().indexNamesQuery()));
        QStringList held;
        for (KxDataSet &rows = mainForm().SQL().getDataSet(); !rows.eof(); rows.next())
            held << rows.field(0).asString().trimmed().toLower();
        for (const auto &[index, ofExpression] : indexes)
            EXPECT_TRUE(held.contains(index)) << index.toStdString();
    }

    // The program started again on its database lacking indexes of the start's step, which it
    // builds beside the chart, pausing before each; the pause and the size from which the step is
    // built beside are the defaults again once the result goes.
    auto startBuildingBeside(std::chrono::milliseconds pauseBeforeEach)
    {
        dropIndexes(droppedForTheBuild);
        IndexStepBeside::setLargeFrom(0);
        ServerIndexBuildBeside::setPauseBeforeEach(pauseBeforeEach);
        auto defaults = qScopeGuard([] {
            ServerIndexBuildBeside::setPauseBeforeEach(std::chrono::milliseconds(0));
            IndexStepBeside::setLargeFrom(IndexStepBeside::DefaultLargeFrom);
        });
        harness->start();
        EXPECT_TRUE(harness->showStarted());
        harness->dialogs.clear();
        return defaults;
    }

    // Once the start's index step has ended, its progress gone from the status bar.
    bool buildEnded()
    {
        return QTest::qWaitFor([this] { return !mainForm().findChild<QLabel *>(QStringLiteral("IndexBuildProgress")); },
                               60000);
    }

    void restartTheServer()
    {
        runFor(SomeTurns);
        server->stop();
        runFor(OutageLength);
        ASSERT_TRUE(server->start()) << server->unavailableReason().toStdString();
        runFor(SomeTurns);
    }

    // "Buchen..." from the chart's popup menu on the rental object's day; the dialog is answered
    // by the step.
    void openBookingDialog(std::function<int(QDialog &)> step)
    {
        harness->runner.addStep(std::move(step));
        auto &chart = *mainForm().findChild<TBelegungsPlan *>();
        chart.rePaint(0, 0);
        const TRect cell = chart.model().grid().at(BookedColumn).at(0).rect;
        QTest::mouseClick(&chart, Qt::RightButton, {}, {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
        auto *menu = mainForm().findChild<QMenu *>(QStringLiteral("bPlanPopup"));
        ASSERT_NE(menu, nullptr);
        for (QAction *action : menu->actions()) {
            if (action->text() == QStringLiteral("Buchen...")) {
                menu->hide();
                // As the program delivers the click: what stops the command is told at its edge.
                deliverShowingExceptions([action] {
                    action->trigger();
                    return true;
                });
                EXPECT_EQ(harness->runner.stepsLeft(), 0);
                return;
            }
        }
        ADD_FAILURE() << "no entry Buchen...";
    }

    // The guest chosen, two adults and the information typed, as the person enters them.
    static void enterTheBooking(QDialog &dialog)
    {
        dialog.show();
        static_cast<TBuchenForm &>(dialog).setGuest(3, QStringLiteral("Müller, Anna"));
        control<ValueListEditor>(dialog, "Persons").setValue(QStringLiteral("Erwachsene"), QStringLiteral("2"));
        auto &information = control<QPlainTextEdit>(dialog, "Information");
        information.setFocus();
        QTest::keyClicks(&information, QStringLiteral("Hund"));
    }

    static BookingAttempt book(QDialog &dialog)
    {
        deliverShowingExceptions([&dialog] {
            QTest::mouseClick(&control<QPushButton>(dialog, "btnBuchen"), Qt::LeftButton);
            return true;
        });
        return {static_cast<ModalDialog &>(dialog).modalResult(),
                control<QPlainTextEdit>(dialog, "Information").toPlainText()};
    }

    // The dialogs shown, an outage's by the start of its text; the price engine's notes on the
    // rental object without seasons left out.
    QStringList told() const
    {
        QStringList texts;
        for (const DialogRequest &request : harness->dialogs.requests()) {
            const QString text = request.text.isEmpty() ? request.comment : request.text;
            if (text.startsWith(Outage))
                texts << Outage;
            else if (!text.startsWith(QStringLiteral("Keine passende")))
                texts << request.header + QStringLiteral(": ") + text;
        }
        return texts;
    }

    // Read on a connection of its own, as another workstation reads.
    QString stored(const QString &statement) const
    {
        const std::unique_ptr<KxSQL> other = mainForm().SQL().clone();
        if (!other->Query(statement) || other->getDataSet().isEmpty())
            return QStringLiteral("<none>");
        other->getDataSet().first();
        return other->getDataSet().field(0).asString();
    }

    void expectTheBookingStored(const BookingAttempt &attempt)
    {
        EXPECT_EQ(attempt.result, ModalResult::Ok);
        EXPECT_EQ(attempt.information, "Hund");
        EXPECT_EQ(stored("SELECT COUNT(*) FROM a"), "1");
        EXPECT_EQ(stored("SELECT customer FROM a"), "3");
        EXPECT_EQ(stored("SELECT information FROM a"), "Hund");
        EXPECT_EQ(stored("SELECT COUNT(*) FROM nca"), "0") << "the period lock is given back";
        EXPECT_FALSE(ModalRunner::endRequested());
    }

    std::unique_ptr<RestartableServer> server;
    std::optional<VariableOverride> onOwnServer;
};

TEST_P(MainWindowThroughAServerRestart, AnIdleProgramLivesSilentlyAndBooksWhenTheServerIsBack)
{
    restartTheServer();
    EXPECT_EQ(told(), QStringList{});
    EXPECT_FALSE(ModalRunner::endRequested());

    BookingAttempt attempt;
    openBookingDialog([&](QDialog &dialog) {
        enterTheBooking(dialog);
        attempt = book(dialog);
        return attempt.result == ModalResult::None ? int{ModalResult::Cancel} : attempt.result;
    });

    expectTheBookingStored(attempt);
    EXPECT_EQ(told(), QStringList{});
}

TEST_P(MainWindowThroughAServerRestart, AnOpenBookingDialogKeepsItsInputAndBooksWhenTheServerIsBack)
{
    BookingAttempt attempt;
    openBookingDialog([&](QDialog &dialog) {
        enterTheBooking(dialog);
        restartTheServer();
        attempt = book(dialog);
        return attempt.result == ModalResult::None ? int{ModalResult::Cancel} : attempt.result;
    });

    // The booking's statements connect anew: the user's command met no outage.
    expectTheBookingStored(attempt);
    EXPECT_EQ(told(), QStringList{});
}

// The server stops while the start builds the indexes its database lacks beside the chart: the
// build ends without a word to the user, and the next start builds what is still missing.
TEST_P(MainWindowThroughAServerRestart, AnIndexBuildTheServersStopEndsLeavesTheRestToTheNextStart)
{
    const auto defaults = startBuildingBeside(5s);
    restartTheServer();
    ASSERT_TRUE(buildEnded());
    EXPECT_EQ(told(), QStringList{});

    ServerIndexBuildBeside::setPauseBeforeEach(0ms);
    harness->start();
    ASSERT_TRUE(harness->showStarted());
    ASSERT_TRUE(buildEnded());
    expectIndexesPresent(droppedForTheBuild);
}

// The server's process hangs while the start builds an index beside the chart, and the user
// closes the program: it ends within seconds, leaving the statement in hand to the server, and the
// next start builds what is missing.
TEST_P(MainWindowThroughAServerRestart, AnEndDuringTheBuildOnAHangingServerComesWithinSeconds)
{
    const auto defaults = startBuildingBeside(2s);
    server->pause();
    // Past the first pause the build's statement waits for the hanging server.
    runFor(4s);
    AppSettings.askBefore = false;
    QElapsedTimer ending;
    ending.start();
    mainForm().close();
    harness->endWindow();
    EXPECT_LT(ending.elapsed(), 10000);
    server->resume();

    ServerIndexBuildBeside::setPauseBeforeEach(0ms);
    harness->start();
    ASSERT_TRUE(harness->showStarted());
    ASSERT_TRUE(buildEnded());
    expectIndexesPresent(droppedForTheBuild);
}

INSTANTIATE_TEST_SUITE_P(Engines, MainWindowThroughAServerRestart,
                         ::testing::Values(TestDatabase::MySQL, TestDatabase::Firebird), engineTestName);

} // namespace
