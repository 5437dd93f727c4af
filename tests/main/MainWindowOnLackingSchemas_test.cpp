// The program started on a server database that lacks what the index step adds beside the schema:
// it starts, tells once what it could not make, and its chart shows the bookings a whole database
// shows.
#include "main/ProgramWindowOnEngine.h"

#include "chart/BelegungsPlan.h"
#include "db/SearchIndexes.h"
#include "main/NewDatabase.h"
#include "platform/CivilTime.h"
#include "support/SchemaLacks.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

const QString EntryName = QStringLiteral("Test");
const QString FailuresTold = QStringLiteral("Folgende Suchindizes konnten in der Datenbank nicht angelegt werden:");
constexpr int64_t Day = 86400;

// A booking (1), reservation (2) or block (4) of a rental object, its days counted from today.
struct Stay {
    int id;
    int object;
    int firstDay;
    int lastDay;
    int type;
};

// Two stays reaching into the days the chart shows from more than a year before and out of them
// into years after, short ones among them, and one long past.
const Stay Stays[] = {
    {1, 1, -400, 4, 1},   {2, 1, 6, 9, 1},   {3, 2, -2, 3, 2},
    {4, 3, -100, 900, 4}, {5, 2, 12, 15, 1}, {6, 2, -500, -480, 1},
};

// The program's own window, chart and services on a server database made as a new installation on a
// server is, holding three rental objects and the stays; the owner's connection beside it.
class MainWindowOnLackingSchemas : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        if (db->engine() == TestDatabase::SQLite)
            GTEST_SKIP() << "the program adds nothing beside the schema that the reads name on SQLite";
        harness = programHarness(office, EntryName);
        harness->writeConnectionEntry(EntryName, *db);
        connectOwner();
        ASSERT_TRUE(owner);
        ASSERT_TRUE(NewDatabase::createCurrentSchema(*owner, dictionary()));
        fillAgency();
        admin = std::make_unique<KxSQL>();
        ASSERT_EQ(admin->setDBConnectionMode(EntryName), 1);
    }

    void TearDown() override
    {
        endProgram();
        harness.reset();
        owner.reset();
        admin.reset();
        DocManager::setOfficeMaker({});
        DocManager::freeInstance();
        EngineTest::TearDown();
    }

    static const DBAdapter &dictionary() { return DBAdapter::getInstance(); }

    // The program's own user, on a connection of its own.
    void connectOwner()
    {
        owner = std::make_unique<KxSQL>();
        if (owner->setDBConnectionMode(EntryName) != 1)
            owner.reset();
    }

    void execute(const QString &statement) { ASSERT_TRUE(owner->Execute(statement)) << statement.toStdString(); }

    void fillAgency()
    {
        const DBAdapter &names = dictionary();
        const auto field = [&names](DBTable table, const char *key) {
            return names.getFieldName(table, QString::fromLatin1(key));
        };
        const QStringList objects{QStringLiteral("Anker"), QStringLiteral("Bucht"), QStringLiteral("Düne")};
        for (qsizetype object = 0; object < objects.size(); ++object) {
            execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4, '%5')")
                        .arg(names.getTableName(DBTables::RO), field(DBTables::RO, "ID"), field(DBTables::RO, "NAME"))
                        .arg(object + 1)
                        .arg(objects.at(object)));
        }
        const int64_t today = civilSecondsOf(civilDate(harness->clock.civilSeconds()));
        for (const Stay &stay : Stays) {
            execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6) VALUES (%7, %8, %9, %10, '%11')")
                        .arg(names.getTableName(DBTables::AS), field(DBTables::AS, "ID"),
                             field(DBTables::AS, "RENTOBJECT"), field(DBTables::AS, "START_DATE"),
                             field(DBTables::AS, "END_DATE"), field(DBTables::AS, "TYPE"))
                        .arg(stay.id)
                        .arg(stay.object)
                        .arg(today + stay.firstDay * Day)
                        .arg(today + stay.lastDay * Day)
                        .arg(stay.type));
        }
    }

    // Started and shown, the chart drawn: the bookings of its cells, a line per cell that holds one.
    QStringList startAndReadTheChart()
    {
        harness->start();
        if (!harness->showStarted()) {
            ADD_FAILURE() << "the program did not start";
            return {};
        }
        auto *chart = harness->mainForm->findChild<TBelegungsPlan *>();
        chart->repaint();
        QApplication::processEvents();
        QStringList cells;
        const auto &grid = chart->model().grid();
        for (size_t column = 0; column < grid.size(); ++column) {
            for (size_t row = 0; row < grid[column].size(); ++row) {
                const Grid_t &cell = grid[column][row];
                if (cell.firstBookingId != -1 || cell.secondBookingId != -1)
                    cells << QStringLiteral("%1/%2: %3 %4")
                                 .arg(column)
                                 .arg(row)
                                 .arg(cell.firstBookingId)
                                 .arg(cell.secondBookingId);
            }
        }
        return cells;
    }

    // The warnings the start told of the index step's failures.
    QStringList failuresTold() const
    {
        QStringList told;
        for (const DialogRequest &request : harness->dialogs.requests()) {
            if (request.type == DialogRequest::Type::MessageBox && request.text.startsWith(FailuresTold))
                told << request.text;
        }
        return told;
    }

    // The window's end, as the program ends: its connection goes before the owner changes the schema.
    void endProgram()
    {
        if (!harness)
            return;
        harness->endWindow();
        harness->dialogs.clear();
    }

    RecordingOffice office;
    std::unique_ptr<StartUpHarness> harness;
    std::unique_ptr<KxSQL> owner;
    // Makes and removes the user who may only write rows, and touches no table.
    std::unique_ptr<KxSQL> admin;
};

std::set<int> bookingsOf(const QStringList &cells)
{
    std::set<int> ids;
    for (const QString &cell : cells) {
        for (const QString &id : cell.section(u':', 1).split(u' ', Qt::SkipEmptyParts)) {
            if (id != QStringLiteral("-1"))
                ids.insert(id.toInt());
        }
    }
    return ids;
}

// Each lack of the database, first with the program's own user, which makes the additions again at
// the start and tells nothing, then with a user who may only write rows, refused every statement of
// the index step: the start tells that once, in German, with what it means, and goes on. Either
// way the chart shows the cells of a start on the whole database, the long stays among them.
TEST_P(MainWindowOnLackingSchemas, TheProgramStartsTellsWhatItCouldNotMakeAndItsChartShowsTheSameBookings)
{
    owner.reset();
    const QStringList whole = startAndReadTheChart();
    EXPECT_EQ(failuresTold(), QStringList());
    const std::set<int> shown = bookingsOf(whole);
    EXPECT_TRUE(shown.count(1) && shown.count(3) && shown.count(4) && !shown.count(6))
        << whole.join(u'\n').toStdString();
    endProgram();
    connectOwner();

    const QString stayLengths = dictionary().getTableName(DBTables::AS) + QStringLiteral("_stay_length");
    for (const SchemaLack &lack : schemaLacks(*owner, dictionary())) {
        for (const bool rowsOnly : {false, true}) {
            SCOPED_TRACE(testing::Message() << lack.name.toStdString() << (rowsOnly ? ", rows-only user" : ""));
            for (const QString &statement : lack.statements)
                execute(statement);
            std::unique_ptr<RowsOnlyUser> user;
            if (rowsOnly) {
                user = std::make_unique<RowsOnlyUser>(*db, *admin);
                ASSERT_EQ(user->unavailableReason(), QString());
                harness->writeConnectionEntry(EntryName,
                                              {{"Username", user->name()}, {"Password", RowsOnlyUser::password()}});
            }
            // The owner's connection stays open beside the start, as another workstation's: the
            // statements it ran last do not hold the tables the start changes.
            EXPECT_EQ(startAndReadTheChart(), whole);
            const QStringList told = failuresTold();
            if (rowsOnly) {
                ASSERT_EQ(told.size(), 1);
                EXPECT_TRUE(told.first().contains(stayLengths, Qt::CaseInsensitive)) << told.first().toStdString();
                EXPECT_TRUE(told.first().contains(QStringLiteral("Die Suche nach freien Zeiträumen, der Belegungsplan "
                                                                 "und die Statistiken finden lange Aufenthalte")))
                    << told.first().toStdString();
            } else {
                EXPECT_EQ(told, QStringList());
            }
            endProgram();
            harness->writeConnectionEntry(EntryName, *db);
            user.reset();
            connectOwner();
            SearchIndexes::createMissing(*owner, dictionary());
            EXPECT_TRUE(SearchIndexes::missing(*owner, dictionary()).isEmpty());
        }
    }
}

BRELVO_INSTANTIATE_ENGINE_TESTS(MainWindowOnLackingSchemas);

} // namespace
