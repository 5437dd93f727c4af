#include "AgencyRoad.h"

#include "RoadRestartHome.h"

#include "db/DBAdapter.h"
#include "main/NewDatabase.h"
#include "main/StartUpEnvironment.h"
#include "support/KxsqlTestConnection.h"
#include "widgets/WidgetPictures.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace {

const QString EntryName = QStringLiteral("Agentur");

// Only the SQLite road leaves its program folder behind: the program's run command starts on
// SQLite.
QString keptHome(const TestDatabase &database)
{
    return database.engine() == TestDatabase::SQLite ? roadhome::folder() : QString();
}

// A server database holds the program's schema before the program first connects to it.
bool createSchemaOnTheServer(const TestDatabase &database)
{
    const KxsqlTestConnection connection(database);
    const std::unique_ptr<KxSQL> sql = connection.connect();
    return sql && NewDatabase::createCurrentSchema(*sql, DBAdapter::getInstance());
}

} // namespace

void road::fill(const QObject &window, const QList<std::pair<const char *, QString>> &fields)
{
    for (const auto &[name, text] : fields)
        control<QLineEdit>(window, name).setText(text);
}

void AgencyRoad::SetUp()
{
    EngineTest::SetUp();
    if (IsSkipped() || HasFailure())
        return;
    // The program starts as the README starts it: on a new, empty folder named by BRELVO_HOME,
    // where it installs what it ships and, on SQLite, creates its database. The SQLite road's
    // folder is the one the restart step starts the program on again.
    harness = std::make_unique<StartUpHarness>(StartUpHarness::Installation::EmptyHome, keptHome(*db));
    harness->programChart = true;
    harness->programServices = true;
    registerProgramCommands(harness->registry);
    if (db->engine() != TestDatabase::SQLite) {
        // A server's entry is filled in before the start, as the README says.
        ASSERT_TRUE(createSchemaOnTheServer(*db));
        harness->chooseConnection(EntryName);
        harness->writeConnectionEntry(EntryName, *db);
    }
    mainForm = &harness->start();
    ASSERT_TRUE(harness->showStarted());
    harness->dialogs.clear();
}

void AgencyRoad::TearDown()
{
    const QString home = db ? keptHome(*db) : QString();
    if (harness) {
        // Ended as the program ends: the window and this workstation's session leave the
        // database, which then holds all the road stored.
        harness->mainForm.reset();
        harness->net.reset();
    }
    harness.reset();
    // Nothing of a failed road stays behind for the next start.
    if (!home.isEmpty() && HasFailure())
        QDir(home).removeRecursively();
    EngineTest::TearDown();
}

void AgencyRoad::picture(QWidget &window, const QString &step)
{
    keepPicture(pictureOf(window), QStringLiteral("Road_%1_%2").arg(step, db->engine()));
}

void AgencyRoad::choose(const char *item, std::function<int(QDialog &)> step)
{
    harness->runner.addStep([step = std::move(step)](QDialog &dialog) {
        dialog.show();
        QApplication::processEvents();
        return step(dialog);
    });
    auto *action = mainForm->findChild<QAction *>(QString::fromLatin1(item));
    ASSERT_NE(action, nullptr) << item;
    ASSERT_TRUE(action->isEnabled()) << item;
    action->trigger();
    EXPECT_EQ(harness->runner.stepsLeft(), 0) << item;
}

int AgencyRoad::confirm(QDialog &dialog, const QString &step)
{
    auto &host = static_cast<TSystemMainForm &>(dialog);
    picture(host, step);
    QTest::mouseClick(host.Button1(), Qt::LeftButton);
    return host.modalResult();
}

QString AgencyRoad::cell(const QString &sql)
{
    KxSQL &read = mainForm->SQL();
    if (!read.Query(sql) || read.getDataSet().isEmpty())
        return QStringLiteral("<none>");
    read.getDataSet().first();
    return read.getDataSet().field(0).asString();
}

TBelegungsPlan &AgencyRoad::chart()
{
    return *mainForm->findChild<TBelegungsPlan *>();
}

QPoint AgencyRoad::cellCentre(int column, int row)
{
    const TRect rect = chart().model().grid().at(static_cast<size_t>(column)).at(static_cast<size_t>(row)).rect;
    return {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
}

void AgencyRoad::drag(int fromColumn, int toColumn, int row)
{
    TBelegungsPlan &plan = chart();
    const auto send = [&plan](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, plan.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&plan, &event);
        // The chart places the outline it paints: the screen follows each step.
        plan.repaint();
    };
    send(QEvent::MouseButtonPress, cellCentre(fromColumn, row), Qt::LeftButton);
    for (int column = fromColumn + 1; column <= toColumn; ++column)
        send(QEvent::MouseMove, cellCentre(column, row), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, cellCentre(toColumn, row), Qt::NoButton);
}

void AgencyRoad::doubleClick(int column, int row)
{
    const QPoint at = cellCentre(column, row);
    QTest::mouseClick(&chart(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(&chart(), Qt::LeftButton, {}, at);
}
