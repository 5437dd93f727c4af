// The popup commands that change the kind of a booking or remove it, on the database engines with
// this workstation's NetControl and another one's ("PC-2/empfang"): each runs under the period
// lock of the booking under the press point, writes only while the row is still what the chart
// showed, and gives the lock back on every way out.
#include "ChartFakes.h"
#include "ChartGrid.h"
#include "app/AppConstants.h"
#include "chart/BelegungsPlanInteraction.h"
#include "chart/ChartKindCommands.h"
#include "db/RecordDeletedMessage.h"
#include "net/NetControl.h"
#include "platform/DialogService.h"
#include "support/MainConnectionTest.h"

#include <QPoint>
#include <QTimer>
#include <iterator>
#include <stdexcept>
#include <tuple>

#include <gtest/gtest.h>

namespace {

// Leaves room for the space above the cells plus two rows, one for each rental object that load()
// puts on the chart.
constexpr int Height = CellsTop + 2 * Cell;
// The WHERE clauses further down spell this id out as the literal 10, so a new value has to be
// entered there too.
constexpr int Booking = 10;

// The quoted part is the label given to the session "OTHER" in SetUp(); the two must stay equal
// for the lock tests to match.
const QString HeldByOther = QStringLiteral("Buchung/Reservierung wird von \"PC-2/empfang\" bearbeitet!");

// Records like its base and runs a step of the test while a question or notice is open.
class WatchingDialogs : public RecordingDialogService {
public:
    // The request is recorded and the answer taken before the hook runs. A hook that throws
    // therefore leaves the request on record, and nothing it does can alter the answer already
    // fetched.
    int showDiag(const QString &title, const QString &header, const QString &comment, const QString &text, int icon,
                 int buttonMask) override
    {
        const int result = RecordingDialogService::showDiag(title, header, comment, text, icon, buttonMask);
        if (whileShown)
            whileShown();
        return result;
    }

    // Empty means no step. The tests' hooks capture locals by reference, so a test that goes on to
    // open further dialogs clears the hook before those locals end.
    std::function<void()> whileShown;
};

using Command = void (ChartKindCommands::*)();

struct NamedCommand {
    const char *name;
    Command command;
};

// The order matters: ALockOfAnotherSessionOnThePeriodRefusesEveryCommand pairs its kinds with
// these entries by index.
const NamedCommand Commands[] = {{"OnBookClick", &ChartKindCommands::OnBookClick},
                                 {"OnEraseClick", &ChartKindCommands::OnEraseClick},
                                 {"OnReverseClick", &ChartKindCommands::OnReverseClick}};

// Booking 10 of Haus A from 1 to 8 June of a kind each test chooses, pressed on 4 June.
class ChartKindCommandsTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        // A skip or failed assertion in the base only returns from the base's own SetUp(), so it
        // has to be asked for here before the connection is used.
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::AS, DBTables::ASR, DBTables::RO, DBTables::PA, DBTables::PC, DBTables::NC,
                              DBTables::NCI, DBTables::NCA, DBTables::NCE, DBTables::NCS})
            createTable(table);
        netClock.setUtcSeconds(1'800'000'000);
        // 1234 seconds put the time at 20 minutes and 34 seconds past the hour. REMOVEDATE is
        // compared with this clock to the second, so a value cut to the day or hour would be
        // noticed.
        clock.setCivilSeconds(civilAt(2026, 5, 20, 14) + 1234);
        Clock::setInstance(&clock);
        std::unique_ptr<KxSQL> ownConnection = connect(netErrors);
        // Taken before the connection moves into NetControl, which owns it from then on. The raw
        // pointer is only good while own lives; tests use it to hook into this session's lock and
        // counter queries.
        ownNetSql = ownConnection.get();
        own = std::make_unique<NetControl>(
            std::move(ownConnection), netClock, [](int) {},
            SessionIdentity{QStringLiteral("OWN"), QStringLiteral("PC-1/buero")});
        // The second session has a connection of its own but shares the clock and the error
        // recorder with the first, so expectNoErrors() covers both.
        other = std::make_unique<NetControl>(
            connect(netErrors), netClock, [](int) {},
            SessionIdentity{QStringLiteral("OTHER"), QStringLiteral("PC-2/empfang")});
        own->tick();
        other->tick();
        // Id 1 is the object that storeBooking() books and the one named in the period locks. Haus
        // B stays without bookings.
        insertRow(DBTables::RO, {{QStringLiteral("N:ID"), QStringLiteral("1")}, {QStringLiteral("NAME"), "Haus A"}});
        insertRow(DBTables::RO, {{QStringLiteral("N:ID"), QStringLiteral("2")}, {QStringLiteral("NAME"), "Haus B"}});
        DialogService::setInstance(&dialogs);
    }

    void TearDown() override
    {
        // Both globals point at members of this fixture and have to be withdrawn before it is
        // destroyed.
        DialogService::setInstance(nullptr);
        Clock::setInstance(nullptr);
        // Taken down against the order of construction: the commands refer to the interaction, and
        // the interaction to the chart's model. If SetUp() returned early these pointers are null,
        // and resetting them does nothing.
        commands.reset();
        interaction.reset();
        chart.reset();
        own.reset();
        other.reset();
        MainConnectionTest::TearDown();
    }

    // Empties the table first, so each call leaves exactly one booking and loops can store the
    // next kind without a clash of ids. Extra columns follow the fixed ones, as those are
    // prepended.
    void storeBooking(int type, Columns more = {})
    {
        ASSERT_TRUE(mainSql->Execute(QStringLiteral("DELETE FROM ") + table(DBTables::AS)));
        more.prepend({QStringLiteral("TYPE"), num(type)});
        more.prepend({QStringLiteral("N:END_DATE"), num(day(6, 8))});
        more.prepend({QStringLiteral("N:START_DATE"), num(day(6, 1))});
        more.prepend({QStringLiteral("N:RENTOBJECT"), QStringLiteral("1")});
        more.prepend({QStringLiteral("N:ID"), num(Booking)});
        insertRow(DBTables::AS, more);
    }

    // A stored booking with the columns a delete copies and one it leaves empty (DESCRIPTION).
    void storeFullBooking(int type)
    {
        // FREE and FREEDATE start out non-zero so that their reset by OnBookClick shows. The
        // apostrophe and the umlaut in INFORMATION make the copy into the removed bookings depend
        // on proper quoting, and INVOICE_ID 0 is what a stale case later raises to 77.
        storeBooking(type, {{QStringLiteral("FREE"), QStringLiteral("1")},
                            {QStringLiteral("N:FREEDATE"), num(day(5, 30))},
                            {QStringLiteral("N:CUSTOMER"), QStringLiteral("7")},
                            {QStringLiteral("INFORMATION"), QStringLiteral("Anreise 'spät'")},
                            {QStringLiteral("AMOUNT"), QStringLiteral("450,00")},
                            {QStringLiteral("N:INVOICE_ID"), QStringLiteral("0")}});
    }

    // The chart on both objects as this workstation last loaded it, and its commands.
    void load()
    {
        // The old commands and interaction must go before the chart they refer to is replaced
        // below. A test can therefore call load() as often as it likes.
        commands.reset();
        interaction.reset();
        chart = std::make_unique<ChartBench>(FakeApps({{QStringLiteral("Haus A"), QStringLiteral("Haus B")}}), 1,
                                             day(5, 10));
        interaction = std::make_unique<BelegungsPlanInteraction>(chart->model, chart->settings, &chart->host, timer);
        interaction->setDatabase(mainSql.get(), &DBAdapter::getInstance());
        interaction->setNetControl(own.get());
        chart->model.setInteraction(interaction.get());
        chart->model.setDatabase(mainSql.get(), &DBAdapter::getInstance());
        chart->paint(Width, Height);
        // Settles the first paint, so that a later redrawFull() speaks for the command alone.
        chart->model.flushed();
        commands = std::make_unique<ChartKindCommands>(*interaction);
        // Every load ends with a press on the booking; a test that wants another point has to
        // press again afterwards.
        pressOn(day(6, 4), 0);
    }

    // Turns a date and row into the middle of a cell, counting columns from 10 May, the first day
    // given to the chart in load(). 4 June is 25 days later, so x is CellsLeft + 25 * Cell + Cell
    // / 2, and row 0 gives y = CellsTop + Cell / 2.
    void pressOn(int64_t date, int row)
    {
        interaction->MouseDown(Qt::RightButton, Qt::NoModifier,
                               CellsLeft + Cell * static_cast<int>((date - day(5, 10)) / SecondsPerDay) + Cell / 2,
                               CellsTop + Cell * row + Cell / 2);
    }

    // Needs load() first, since the commands do not exist before it.
    void run(Command command) { ((*commands).*command)(); }

    static QString table(DBTable t) { return DBAdapter::getInstance().getTableName(t); }

    QString value(DBTable t, const QString &where, const char *key)
    {
        const DBAdapter &d = DBAdapter::getInstance();
        EXPECT_TRUE(mainSql->Select(table(t), d.getFieldName(t, QString::fromLatin1(key)), where));
        return mainSql->isDataAvailable() ? mainSql->getDataSet().field(0).asString() : QStringLiteral("<none>");
    }

    QString bookingValue(const char *key)
    {
        return value(DBTables::AS, QStringLiteral("WHERE ") + column(DBTables::AS, "ID") + QStringLiteral(" = 10"),
                     key);
    }

    std::map<QString, QString> bookingRow()
    {
        std::map<QString, QString> row;
        for (const char *key : {"TYPE", "FREE", "FREEDATE", "START_DATE", "END_DATE", "RENTOBJECT", "CUSTOMER",
                                "INFORMATION", "AMOUNT", "INVOICE_ID"})
            row[QString::fromLatin1(key)] = bookingValue(key);
        return row;
    }

    static QString column(DBTable t, const char *key)
    {
        return DBAdapter::getInstance().getFieldName(t, QString::fromLatin1(key));
    }

    int count(DBTable t)
    {
        EXPECT_TRUE(mainSql->Query(QStringLiteral("SELECT COUNT(*) FROM ") + table(t)));
        return mainSql->getDataSet().field(0).asInteger();
    }

    void setBooking(const char *key, const QString &text)
    {
        ASSERT_TRUE(mainSql->Update(table(DBTables::AS), column(DBTables::AS, key), text,
                                    QStringLiteral("WHERE ") + column(DBTables::AS, "ID") + QStringLiteral(" = 10")));
    }

    // Counting uses the events up: each one read is deleted, including those of other kinds. A
    // second call thus counts only what arrived since, which lets loops check each case by itself,
    // but a test must not ask twice about the same command.
    static int redrawsOf(NetControl &net)
    {
        int redraws = 0;
        for (const NetEvent &event : net.getEvents()) {
            if (event.event == QStringLiteral("BPLANREDRAW"))
                ++redraws;
            net.deleteEvent(event.eventId);
        }
        return redraws;
    }

    QStringList messages() const { return dialogs.texts(); }

    // What every run leaves: no lock of this workstation, and no event to itself.
    void expectNoOwnLockOrEvent()
    {
        EXPECT_EQ(count(DBTables::NCA), 0);
        EXPECT_EQ(redrawsOf(*own), 0);
    }

    // Looks at the main connection and both net connections. The lock collisions, stale rows and
    // injected exceptions in these tests must therefore pass without any database error being
    // recorded.
    void expectNoErrors()
    {
        EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
        EXPECT_TRUE(netErrors.tags().isEmpty()) << netErrors.told();
    }

    ManualClock netClock;
    ManualClock clock;
    // Declared ahead of the two sessions, so it outlives the connections that report to it.
    ErrorRecorder netErrors;
    KxSQL *ownNetSql = nullptr;
    std::unique_ptr<NetControl> own;
    std::unique_ptr<NetControl> other;
    WatchingDialogs dialogs;
    QTimer timer;
    std::unique_ptr<ChartBench> chart;
    std::unique_ptr<BelegungsPlanInteraction> interaction;
    std::unique_ptr<ChartKindCommands> commands;
};

BRELVO_INSTANTIATE_ENGINE_TESTS(ChartKindCommandsTest);

TEST_P(ChartKindCommandsTest, BookTurnsOnlyAReservationIntoABooking)
{
    // The stored TYPE numbers are 1 for a booking, 2 for a reservation, 3 for an allotment, 4 for
    // a block and 5 for a cancellation.
    for (int type = 1; type <= 5; ++type) {
        SCOPED_TRACE(testing::Message() << "TYPE " << type);
        storeFullBooking(type);
        const std::map<QString, QString> before = bookingRow();
        load();
        dialogs.clear();
        bool lockedMeanwhile = false;
        // Runs right after the UPDATE, while the command is still under way, and asks through the
        // other session, which can only see the lock as a foreign one.
        mainSql->OnUpdateComplete = [&](KxSQL *, const QString &) {
            lockedMeanwhile = other->isPeriodLocked(day(6, 1), day(6, 8), 1);
        };
        run(&ChartKindCommands::OnBookClick);
        // The hook refers to a local of this loop pass and must not outlive it.
        mainSql->OnUpdateComplete = nullptr;

        std::map<QString, QString> expected = before;
        // Only a reservation changes: TYPE goes from 2 to 1, FREE from 1 to 0 and FREEDATE from 30
        // May to 0. For the other four kinds the row must equal the snapshot in every column.
        if (type == 2) {
            expected["TYPE"] = "1";
            expected["FREE"] = "0";
            expected["FREEDATE"] = "0";
            EXPECT_TRUE(lockedMeanwhile) << "written under the period lock";
        }
        EXPECT_EQ(bookingRow(), expected);
        EXPECT_EQ(count(DBTables::AS), 1) << "the same row keeps its id";
        EXPECT_TRUE(messages().isEmpty());
        // Emptying the other session's events in every pass keeps the announcement for TYPE 2 from
        // being counted for TYPE 3.
        EXPECT_EQ(redrawsOf(*other), type == 2 ? 1 : 0);
        // Holds for all five kinds, including those the command leaves as they are.
        EXPECT_TRUE(chart->model.redrawFull()) << "the chart reloads";
        expectNoOwnLockOrEvent();
    }
    EXPECT_EQ(count(DBTables::NCI), 0) << "no counter is drawn";
    expectNoErrors();
}

// One kind of entry, with the word its question uses for it.
struct EraseCase {
    int type;
    const char *kindText; // nullptr: the kind has no delete
};

TEST_P(ChartKindCommandsTest, EraseAsksByKindAndMovesTheRowIntoRemovedBookings)
{
    const std::vector<EraseCase> cases{
        {2, "Reservierung"}, {3, "Kontingention"}, {5, "Stornierung"}, {4, "Sperrung"}, {1, nullptr}};
    // Draws the first number up front, so the command's own draws start at 2.
    ASSERT_EQ(other->getNextId(QStringLiteral("ASR")), 1);
    // Advances only on a confirmed delete. The four kinds that can be deleted get 2, 3, 4 and 5; a
    // number drawn before the answer "Nein" would shift the sequence and fail the ID check.
    int nextRemovedId = 2;
    for (const EraseCase &c : cases) {
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(testing::Message() << "TYPE " << c.type << (yes ? ", Ja" : ", Nein"));
            // The checks below read the removed row without a condition, so the copy from the
            // previous pass has to go.
            ASSERT_TRUE(mainSql->Execute(QStringLiteral("DELETE FROM ") + table(DBTables::ASR)));
            storeFullBooking(c.type);
            const std::map<QString, QString> before = bookingRow();
            load();
            dialogs.clear();
            // 1 is the answer that confirms and 2 the one that declines.
            dialogs.scriptResult(yes ? 1 : 2);
            bool lockedWhileAsked = false;
            // Shows that the lock is taken before the user is asked, so nobody can take the period
            // while the question stands open.
            dialogs.whileShown = [&] { lockedWhileAsked = other->isPeriodLocked(day(6, 1), day(6, 8), 1); };
            run(&ChartKindCommands::OnEraseClick);
            dialogs.whileShown = nullptr;

            // For a booking the scripted answer is never fetched: the command must end without
            // opening any dialog.
            if (!c.kindText) {
                EXPECT_TRUE(dialogs.requests().isEmpty());
                EXPECT_EQ(bookingRow(), before) << "a firm booking is never deleted";
                EXPECT_EQ(count(DBTables::ASR), 0);
                EXPECT_EQ(redrawsOf(*other), 0);
                expectNoOwnLockOrEvent();
                continue;
            }
            ASSERT_EQ(dialogs.requests().size(), 1);
            const DialogRequest &question = dialogs.requests()[0];
            EXPECT_EQ(question.type, DialogRequest::Type::ShowDiag);
            EXPECT_EQ(question.title, AppConstants::ApplicationTitle);
            EXPECT_EQ(question.header, QStringLiteral("Sind Sie sicher.."));
            EXPECT_EQ(question.comment, QStringLiteral(" "));
            EXPECT_EQ(question.text, QStringLiteral("Wollen Sie die %1 wirklich Löschen?").arg(c.kindText));
            EXPECT_EQ(question.icon, 6);
            EXPECT_EQ(question.buttons, 3);
            EXPECT_TRUE(lockedWhileAsked);
            // Checked ahead of the branch because the lock has to be returned after either answer.
            expectNoOwnLockOrEvent();
            if (!yes) {
                EXPECT_EQ(bookingRow(), before);
                EXPECT_EQ(count(DBTables::ASR), 0);
                EXPECT_EQ(redrawsOf(*other), 0);
                continue;
            }
            EXPECT_EQ(count(DBTables::AS), 0);
            ASSERT_EQ(count(DBTables::ASR), 1);
            const auto removed = [this](const char *key) { return value(DBTables::ASR, QString(), key); };
            EXPECT_EQ(removed("ID"), num(nextRemovedId++));
            EXPECT_EQ(removed("ORIG_ID"), num(Booking));
            EXPECT_EQ(removed("REMOVEDATE"), num(clock.civilSeconds()));
            // Reads the snapshot's columns back from the removed bookings. ID is not among them,
            // since the copy gets a fresh one and keeps the old one, 10, in ORIG_ID.
            std::map<QString, QString> copied;
            for (const auto &entry : before)
                copied[entry.first] = removed(entry.first.toLatin1().constData());
            EXPECT_EQ(copied, before) << "every non-empty column, TYPE included";
            EXPECT_EQ(removed("DESCRIPTION"), QString()) << "an empty column is left to its default";
            EXPECT_EQ(redrawsOf(*other), 1);
            EXPECT_TRUE(chart->model.redrawFull());
        }
    }
    expectNoErrors();
}

TEST_P(ChartKindCommandsTest, ReverseCancelsAfterTheQuestionAndRestoresWithANotice)
{
    struct ReverseCase {
        int type;
        int answer;
        int typeAfter;
        bool changed;
    };
    // A booking is cancelled (1 to 5) only on answer 1. A cancellation is restored (5 to 1) even
    // with answer 2 scripted, which shows that the notice's result is not taken for a refusal.
    // Kinds 2, 3 and 4 stay untouched.
    const std::vector<ReverseCase> cases{{1, 1, 5, true},  {1, 2, 1, false}, {5, 2, 1, true},
                                         {2, 1, 2, false}, {3, 1, 3, false}, {4, 1, 4, false}};
    for (const ReverseCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "TYPE " << c.type << ", answer " << c.answer);
        storeFullBooking(c.type);
        std::map<QString, QString> expected = bookingRow();
        load();
        dialogs.clear();
        dialogs.scriptResult(c.answer);
        bool lockedWhileShown = false;
        dialogs.whileShown = [&] { lockedWhileShown = other->isPeriodLocked(day(6, 1), day(6, 8), 1); };
        run(&ChartKindCommands::OnReverseClick);
        dialogs.whileShown = nullptr;

        // FREE and FREEDATE keep their stored values here, even when the row becomes a booking
        // again; OnBookClick, by contrast, resets them.
        expected["TYPE"] = num(c.typeAfter);
        EXPECT_EQ(bookingRow(), expected) << "only TYPE changes";
        const QList<DialogRequest> &shown = dialogs.requests();
        if (c.type == 1) {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0].title, AppConstants::ApplicationTitle);
            EXPECT_EQ(shown[0].header, QStringLiteral("Stornieren..."));
            EXPECT_EQ(shown[0].comment, QStringLiteral(" "));
            EXPECT_EQ(shown[0].text, QStringLiteral("Wollen Sie die Buchung wirklich Stornieren?"));
            EXPECT_EQ(shown[0].icon, 6);
            EXPECT_EQ(shown[0].buttons, 3);
        } else if (c.type == 5) {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0].title, AppConstants::ApplicationTitle);
            EXPECT_EQ(shown[0].header, QStringLiteral("Stornierung..."));
            EXPECT_EQ(shown[0].comment, QStringLiteral("...wurde aufgehoben!"));
            EXPECT_EQ(shown[0].text, QStringLiteral("Die Stornierung wurde erfolgreich aufgehoben!"));
            EXPECT_EQ(shown[0].icon, 3);
            EXPECT_EQ(shown[0].buttons, 4);
        } else {
            EXPECT_TRUE(shown.isEmpty());
        }
        // The hook runs only if a dialog opens, so kinds without one expect false. For a restored
        // booking this also shows that the success notice appears before the lock is given back.
        EXPECT_EQ(lockedWhileShown, !shown.isEmpty());
        EXPECT_EQ(redrawsOf(*other), c.changed ? 1 : 0);
        if (c.changed) {
            EXPECT_TRUE(chart->model.redrawFull());
        }
        expectNoOwnLockOrEvent();
    }
    expectNoErrors();
}

TEST_P(ChartKindCommandsTest, ALockOfAnotherSessionOnThePeriodRefusesEveryCommand)
{
    // Matched by index with Commands: a reservation to book, a cancellation to erase and a booking
    // to cancel. Each command would act on its kind, so an unchanged row can only come from the
    // lock.
    const int kinds[] = {2, 5, 1};
    for (size_t i = 0; i < std::size(Commands); ++i) {
        const NamedCommand &command = Commands[i];
        SCOPED_TRACE(command.name);
        storeFullBooking(kinds[i]);
        const std::map<QString, QString> before = bookingRow();
        load();
        // On the booking's first days only: the lock covers the stored period, not the pressed day.
        ASSERT_TRUE(other->lockPeriod(day(5, 30), day(6, 2), 1));
        dialogs.clear();
        // Consent is scripted, so a command that asked and went ahead despite the lock would
        // change the row and be caught.
        dialogs.scriptResult(1);
        run(command.command);
        // The refusal is the only text, so the lock is examined before any question is put.
        EXPECT_EQ(messages(), QStringList{HeldByOther});
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_EQ(dialogs.requests()[0].title, AppConstants::ApplicationTitle);
        EXPECT_EQ(dialogs.requests()[0].kind, MessageKind::Plain);
        EXPECT_EQ(bookingRow(), before);
        EXPECT_EQ(count(DBTables::ASR), 0);
        EXPECT_EQ(redrawsOf(*other), 0);
        EXPECT_TRUE(other->unlockPeriod(day(5, 30), day(6, 2), 1));

        // The lock of a session that is gone refuses without a word.
        insertRow(DBTables::NCA, {{QStringLiteral("N:START"), num(day(6, 7))},
                                  {QStringLiteral("N:END"), num(day(6, 9))},
                                  {QStringLiteral("N:RENTOBJECT"), QStringLiteral("1")},
                                  {QStringLiteral("LOCK"), QStringLiteral("GONE")}});
        // The planted lock runs from 7 to 9 June and so overlaps only the end of the booking,
        // where the first one overlapped its start. No session with the id "GONE" was set up.
        dialogs.clear();
        dialogs.scriptResult(1);
        run(command.command);
        EXPECT_TRUE(dialogs.requests().isEmpty());
        EXPECT_EQ(bookingRow(), before);
        // The shared helper cannot be used while this foreign row stands. One remaining row shows
        // that the command left no lock of its own and did not clear away the other.
        EXPECT_EQ(count(DBTables::NCA), 1) << "only the vanished session's lock";
        // Removed before the next command, which would otherwise meet this lock instead of the one
        // it is meant to meet.
        ASSERT_TRUE(mainSql->Execute(QStringLiteral("DELETE FROM ") + table(DBTables::NCA)));
        EXPECT_EQ(redrawsOf(*other), 0);
        EXPECT_EQ(redrawsOf(*own), 0);
    }
    expectNoErrors();
}

// Taking a lock has two steps, a look at who holds the period and then the lock itself. This test
// slips a foreign lock between them. A vanished session's lock, which refuses silently when the
// first step finds it, must be reported here with a general text, as no holder can be named.
TEST_P(ChartKindCommandsTest, ALockTakenAfterTheCheckIsReportedNotPassedOver)
{
    struct RaceCase {
        const char *what;
        QString lockHolder;
        QString message;
    };
    const std::vector<RaceCase> cases{
        {"a running session", QStringLiteral("OTHER"), HeldByOther},
        {"a session that is gone", QStringLiteral("GONE"), QStringLiteral("Buchung wird von anderem Brelvo benutzt!")}};
    for (const RaceCase &c : cases) {
        SCOPED_TRACE(c.what);
        storeFullBooking(2);
        load();
        dialogs.clear();
        // The lock appears right after the holder check read the period locks.
        bool raced = false;
        ownNetSql->OnSelectComplete = [&](KxSQL *, const QString &) {
            // Only the first query plants the lock; later queries on the same connection would
            // otherwise add more rows.
            if (std::exchange(raced, true))
                return;
            // 3 to 5 June lies inside the booked 1 to 8 June, so the command's lock must collide
            // with it.
            insertRow(DBTables::NCA, {{QStringLiteral("N:START"), num(day(6, 3))},
                                      {QStringLiteral("N:END"), num(day(6, 5))},
                                      {QStringLiteral("N:RENTOBJECT"), QStringLiteral("1")},
                                      {QStringLiteral("LOCK"), c.lockHolder}});
        };
        run(&ChartKindCommands::OnBookClick);
        ownNetSql->OnSelectComplete = nullptr;
        EXPECT_EQ(messages(), QStringList{c.message});
        EXPECT_EQ(bookingValue("TYPE"), QStringLiteral("2"));
        EXPECT_EQ(redrawsOf(*other), 0);
        // Had the command left its own attempt behind, there would be two rows.
        EXPECT_EQ(count(DBTables::NCA), 1) << "only the racing lock";
        ASSERT_TRUE(mainSql->Execute(QStringLiteral("DELETE FROM ") + table(DBTables::NCA)));
    }
    expectNoErrors();
}

// One way the stored row can drift from the loaded chart, and what the command has to make of it.
struct StaleCase {
    const char *what;
    int shownType;                                         // what this chart loaded
    std::vector<std::pair<const char *, QString>> changes; // what the other workstation did since
    Command command;
    QString typeAfter; // "<none>" when the row is gone
    QString notice;    // the kind named in the notice that the row was changed elsewhere
};

// The other workstation writes through a connection of its own.
TEST_P(ChartKindCommandsTest, AChartThatAnotherWorkstationOutdatedChangesNothingAndSaysSo)
{
    // The notice names the kind the chart showed, not the one now stored: a reservation that has
    // become a cancellation is still told as "Reservierung". The invoiced case keeps TYPE 1 and
    // changes only INVOICE_ID from 0 to 77, so comparing TYPE alone would not be enough to notice
    // it.
    const std::vector<StaleCase> cases{
        {"booked and cancelled, then Buchen",
         2,
         {{"TYPE", "1"}, {"TYPE", "5"}},
         &ChartKindCommands::OnBookClick,
         "5",
         "Reservierung"},
        {"booked, then Löschen", 2, {{"TYPE", "1"}}, &ChartKindCommands::OnEraseClick, "1", "Reservierung"},
        {"booked and cancelled, then Löschen",
         2,
         {{"TYPE", "1"}, {"TYPE", "5"}},
         &ChartKindCommands::OnEraseClick,
         "5",
         "Reservierung"},
        {"invoiced, then Stornieren", 1, {{"INVOICE_ID", "77"}}, &ChartKindCommands::OnReverseClick, "1", "Buchung"},
        {"restored, then zurückholen", 5, {{"TYPE", "1"}}, &ChartKindCommands::OnReverseClick, "1", "Stornierung"},
    };
    ErrorRecorder otherErrors;
    const std::unique_ptr<KxSQL> otherStation = connect(otherErrors);
    const QString row = QStringLiteral(" WHERE ") + column(DBTables::AS, "ID") + QStringLiteral(" = 10");
    for (const StaleCase &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(mainSql->Execute(QStringLiteral("DELETE FROM ") + table(DBTables::ASR)));
        storeFullBooking(c.shownType);
        load();
        // Applied in order and only after load(), so the chart still holds the old values. With
        // TYPE 1 followed by 5 the row ends as a cancellation.
        for (const auto &[key, text] : c.changes)
            ASSERT_TRUE(otherStation->Execute(QStringLiteral("UPDATE ") + table(DBTables::AS) +
                                              QStringLiteral(" SET ") + column(DBTables::AS, key) +
                                              QStringLiteral(" = ") + otherStation->quotedValue(text) + row));
        dialogs.clear();
        // Where a question comes up it is confirmed, so that only the comparison with the stored
        // row can stop the write.
        dialogs.scriptResult(1);
        run(c.command);
        EXPECT_EQ(bookingValue("TYPE"), c.typeAfter);
        EXPECT_EQ(count(DBTables::ASR), 0);
        EXPECT_EQ(redrawsOf(*other), 0) << "nothing to announce";
        EXPECT_TRUE(chart->model.redrawFull()) << "the chart reloads what is stored";
        ASSERT_FALSE(dialogs.requests().isEmpty());
        // A question may have come before it, so the last request is the one to check.
        const DialogRequest &notice = dialogs.requests().last();
        EXPECT_EQ(notice.text,
                  QStringLiteral("Die %1 wurde inzwischen an einem anderen Arbeitsplatz geändert.").arg(c.notice));
        EXPECT_EQ(notice.kind, MessageKind::Plain);
        EXPECT_EQ(notice.title, AppConstants::ApplicationTitle);
        // Restoring what is already restored must not be told as a success, even though the row
        // now has the TYPE that was wanted.
        for (const DialogRequest &request : dialogs.requests()) {
            EXPECT_NE(request.text, QStringLiteral("Die Stornierung wurde erfolgreich aufgehoben!"));
        }
        expectNoOwnLockOrEvent();
    }
    EXPECT_TRUE(otherErrors.tags().isEmpty()) << otherErrors.told();
    expectNoErrors();
}

// The row the command is about deleted at another workstation: told as deleted, once, under the
// one row rule, and nothing written.
TEST_P(ChartKindCommandsTest, ARowDeletedElsewhereIsToldAsDeletedOnce)
{
    // OnReverseClick appears twice because cancelling and restoring are separate paths with
    // different dialogs.
    const std::vector<std::tuple<const char *, int, Command>> cases{
        {"Buchen", 2, &ChartKindCommands::OnBookClick},
        {"Löschen", 2, &ChartKindCommands::OnEraseClick},
        {"Stornieren", 1, &ChartKindCommands::OnReverseClick},
        {"zurückholen", 5, &ChartKindCommands::OnReverseClick},
    };
    ErrorRecorder otherErrors;
    const std::unique_ptr<KxSQL> otherStation = connect(otherErrors);
    for (const auto &[what, shownType, command] : cases) {
        SCOPED_TRACE(what);
        storeFullBooking(shownType);
        load();
        // Happens after load(), so the chart still shows the booking and the press point still
        // refers to it.
        ASSERT_TRUE(otherStation->Execute(QStringLiteral("DELETE FROM ") + table(DBTables::AS)));
        dialogs.clear();
        dialogs.scriptResult(1);
        run(command);
        EXPECT_EQ(count(DBTables::AS), 0);
        EXPECT_EQ(count(DBTables::ASR), 0);
        EXPECT_EQ(redrawsOf(*other), 0) << "nothing to announce";
        // Besides the command's question.
        QStringList told = dialogs.texts();
        // Takes out the question, which some of the commands put first. The comparison with a
        // one-element list then proves that the deletion is told exactly once and without the
        // notice for changed rows.
        told.removeIf([](const QString &text) { return text.startsWith(u"Wollen Sie"); });
        EXPECT_EQ(told, QStringList{recordDeletedText(DBTables::AS)});
        expectNoOwnLockOrEvent();
    }
    EXPECT_TRUE(otherErrors.tags().isEmpty()) << otherErrors.told();
    expectNoErrors();
}

TEST_P(ChartKindCommandsTest, ARowVanishingAfterTheCopyLeavesNoCopy)
{
    storeFullBooking(3);
    load();
    dialogs.scriptResult(1);
    const QString deleteRow = QStringLiteral("DELETE FROM ") + table(DBTables::AS);
    // Fires between the copy and the command's own delete, which then finds no row. It works on
    // the command's connection and so within its transaction: the rollback takes this delete back
    // as well, which is why the booking table itself is not checked.
    mainSql->OnInsertComplete = [&](KxSQL *sql, const QString &) { ASSERT_TRUE(sql->Execute(deleteRow)); };
    run(&ChartKindCommands::OnEraseClick);
    mainSql->OnInsertComplete = nullptr;
    EXPECT_EQ(count(DBTables::ASR), 0) << "the copy is rolled back with the delete that found nothing";
    EXPECT_EQ(redrawsOf(*other), 0);
    EXPECT_TRUE(chart->model.redrawFull());
    expectNoOwnLockOrEvent();
    expectNoErrors();
}

TEST_P(ChartKindCommandsTest, AFailedRemovedCounterIsReportedAndNothingMoves)
{
    // Creates the counter row that the hook below updates; without it the update would have
    // nothing to hit.
    ASSERT_EQ(other->getNextId(QStringLiteral("ASR")), 1);
    storeFullBooking(4);
    const std::map<QString, QString> before = bookingRow();
    load();
    dialogs.scriptResult(1);
    // Once asked, every read of the counter is outrun by another workstation's draw.
    int drawn = 100;
    const QString counter = QStringLiteral("WHERE ") + column(DBTables::NCI, "NAME") + QStringLiteral(" = 'ASR'");
    // The inner hook is installed only once the question is open, so the lock check before it runs
    // undisturbed. Each query on this session's connection then moves the counter on, to 101, 102
    // and so forth, so the value just read is always out of date when the session tries to advance
    // it.
    dialogs.whileShown = [&] {
        ownNetSql->OnSelectComplete = [&](KxSQL *, const QString &) {
            ASSERT_TRUE(mainSql->Update(table(DBTables::NCI), column(DBTables::NCI, "ID"), num(++drawn), counter));
        };
    };
    run(&ChartKindCommands::OnEraseClick);
    ownNetSql->OnSelectComplete = nullptr;
    // The question comes first and the error second; the number is drawn only after the user has
    // agreed.
    ASSERT_EQ(dialogs.requests().size(), 2);
    const DialogRequest &error = dialogs.requests()[1];
    EXPECT_EQ(error.kind, MessageKind::Error);
    EXPECT_EQ(error.text, QStringLiteral("Fehler, neuer Index für Tabelle ASR konnte nicht erstellt werden!"));
    EXPECT_EQ(bookingRow(), before);
    EXPECT_EQ(count(DBTables::ASR), 0);
    EXPECT_EQ(redrawsOf(*other), 0);
    expectNoOwnLockOrEvent();
    expectNoErrors();
}

TEST_P(ChartKindCommandsTest, EveryWayOutGivesTheLockBack)
{
    struct ThrowCase {
        const char *what;
        int type;
        Command command;
        std::function<void()> inject;
    };
    // The hook throws after the UPDATE has been carried out, so the exception meets a command that
    // has already written its row.
    const auto throwOnUpdate = [this] {
        mainSql->OnUpdateComplete = [](KxSQL *, const QString &) { throw std::runtime_error("injected"); };
    };
    const std::vector<ThrowCase> cases{
        {"Buchen, the update throws", 2, &ChartKindCommands::OnBookClick, throwOnUpdate},
        {"Löschen, the copy throws", 2, &ChartKindCommands::OnEraseClick,
         [this] {
             mainSql->OnInsertComplete = [](KxSQL *, const QString &) { throw std::runtime_error("injected"); };
         }},
        {"Stornieren, the question throws", 1, &ChartKindCommands::OnReverseClick,
         [this] { dialogs.whileShown = [] { throw std::runtime_error("injected"); }; }},
        {"zurückholen, the update throws", 5, &ChartKindCommands::OnReverseClick, throwOnUpdate},
    };
    for (const ThrowCase &c : cases) {
        SCOPED_TRACE(c.what);
        storeFullBooking(c.type);
        const std::map<QString, QString> before = bookingRow();
        load();
        dialogs.clear();
        dialogs.scriptResult(1);
        // Set only after the row is stored and the chart loaded, so the exception strikes the
        // command and not the preparation.
        c.inject();
        EXPECT_THROW(run(c.command), std::runtime_error);
        // Clears all three hooks whichever was set, before the checks and the next case use the
        // connection again.
        mainSql->OnUpdateComplete = nullptr;
        mainSql->OnInsertComplete = nullptr;
        dialogs.whileShown = nullptr;
        // Only the delete is compared with the snapshot, as its copy and removal must be undone
        // together. In the update cases the exception comes after the write, so this test makes no
        // claim about the row.
        if (c.command == &ChartKindCommands::OnEraseClick) {
            EXPECT_EQ(bookingRow(), before);
            EXPECT_EQ(count(DBTables::ASR), 0);
        }
        // Other workstations hear nothing of a command that ended in an exception, even where its
        // UPDATE had already run.
        EXPECT_EQ(redrawsOf(*other), 0);
        expectNoOwnLockOrEvent();
    }

    // No booking under the point, or no cell at all: nothing is locked, asked or reloaded.
    storeFullBooking(2);
    // The first point is in column 5 of the upper row, which is 15 May and well before the booking
    // starts on 1 June.
    for (const QPoint point : {QPoint(CellsLeft + 5 * Cell + 5, CellsTop + 5), QPoint(40, 40)}) {
        for (const NamedCommand &command : Commands) {
            SCOPED_TRACE(testing::Message() << command.name << " at " << point.x() << "," << point.y());
            load();
            // Replaces the press on the booking that load() ends with; without it the commands
            // would act on that booking.
            interaction->MouseDown(Qt::RightButton, Qt::NoModifier, point.x(), point.y());
            dialogs.clear();
            dialogs.scriptResult(1);
            run(command.command);
            EXPECT_TRUE(dialogs.requests().isEmpty());
            // Differs from a press on an entry of the wrong kind, where OnBookClick still has the
            // chart reload.
            EXPECT_FALSE(chart->model.redrawFull());
            EXPECT_EQ(bookingValue("TYPE"), QStringLiteral("2"));
            expectNoOwnLockOrEvent();
        }
    }
    expectNoErrors();
}

// Needs neither database nor fixture, as eraseQuestion() is called on the class itself. It goes by
// the cell's image rather than the stored TYPE, and gives no question both for a booking and for a
// cell without an image.
TEST(ChartKindQuestions, NameTheKindOfTheEntry)
{
    const std::vector<std::pair<int, std::optional<QString>>> table{
        {CellImage::Booking, std::nullopt},
        {CellImage::Reservation, QStringLiteral("Wollen Sie die Reservierung wirklich Löschen?")},
        {CellImage::Allotment, QStringLiteral("Wollen Sie die Kontingention wirklich Löschen?")},
        {CellImage::Cancellation, QStringLiteral("Wollen Sie die Stornierung wirklich Löschen?")},
        {CellImage::Block, QStringLiteral("Wollen Sie die Sperrung wirklich Löschen?")},
        {CellImage::NoImage, std::nullopt},
    };
    for (const auto &[image, question] : table) {
        EXPECT_EQ(ChartKindCommands::eraseQuestion(image), question) << image;
    }
}

} // namespace
