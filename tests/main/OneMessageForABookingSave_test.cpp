// A booking saved from the chart's dialog while the database does not answer the workstation
// (another workstation holds the SQLite file half a minute; the server ended every connection of
// the workstation right before the save): the save is told once, with the wait notice gone, and
// what the chart and the coordination meet afterwards is not told again.
#include "main/NoticeWatchingDialogs.h"
#include "main/PopupChart.h"

#include "db/DatabaseWait.h"
#include "db/SqliteDialect.h"
#include "main/BrelvoApplication.h"
#include "main/OutageAtCommandEdge.h"
#include "support/HeldSqliteWrite.h"

#include <QDeadlineTimer>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

using namespace std::chrono_literals;

constexpr int June12Column = 2;

class OneMessageForABookingSave : public PopupChartTest {
protected:
    void SetUp() override
    {
        PopupChartTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        forgetOutagesTold();
        DialogService::setInstance(&told);
        // Past the notice's delay, so that the notice is on the window when the wait ends.
        SqliteDialect::setBusyWait(DatabaseWait::NoticeDelay + 500ms);
    }
    void TearDown() override
    {
        held.reset();
        if (other.isValid()) {
            const QString name = other.connectionName();
            other = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
        }
        SqliteDialect::setBusyWait(m_busyWaitBefore);
        PopupChartTest::TearDown();
    }

    // The database stops answering the workstation: on SQLite another connection holds the file
    // with a write for half a minute; a server ends every connection of the workstation.
    void cutOff()
    {
        if (db->engine() == TestDatabase::SQLite) {
            held = std::make_unique<HeldSqliteWrite>(db->databaseName(), 30s);
            EXPECT_TRUE(held->began());
            return;
        }
        other = db->open(QStringLiteral("cut-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
        QSqlQuery statement(other);
        if (db->engine() == TestDatabase::MySQL) {
            ASSERT_TRUE(statement.exec(QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE DB = "
                                                      "DATABASE() AND ID <> CONNECTION_ID()")));
            QStringList ids;
            while (statement.next())
                ids << statement.value(0).toString();
            ASSERT_FALSE(ids.isEmpty());
            for (const QString &id : ids)
                EXPECT_TRUE(QSqlQuery(other).exec(QStringLiteral("KILL ") + id)) << id.toStdString();
        } else {
            EXPECT_TRUE(statement.exec(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> "
                                                      "CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0")))
                << statement.lastError().text().toStdString();
        }
    }

    // The program's event loop for a while, each delivery ending at the program's edge as the
    // application delivers it.
    static void runEventLoop(std::chrono::milliseconds time)
    {
        const QDeadlineTimer until(time);
        while (!until.hasExpired())
            deliverShowingExceptions([] {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                return true;
            });
    }

    // The sentence the engine's outage is told with.
    QString outageSentence() const
    {
        return db->engine() == TestDatabase::SQLite
                   ? QStringLiteral("Die Datenbank wird gerade von einem anderen Arbeitsplatz geschrieben.")
                   : QStringLiteral("Die Datenbank hat nicht geantwortet, die Verbindung zu ihr ist unterbrochen.");
    }

    NoticeWatchingDialogs told;
    std::unique_ptr<HeldSqliteWrite> held;
    QSqlDatabase other;

private:
    std::chrono::milliseconds m_busyWaitBefore = SqliteDialect::busyWait();
};

TEST_P(OneMessageForABookingSave, IsToldOnceAfterTheWaitNoticeHasGone)
{
    BookingStation station(*connection, QStringLiteral("A"));
    const FakeApps apps({{QStringLiteral("Haus am See")}});
    PopupChart chart(station, apps);
    runner.addStep([](QDialog &dialog) {
        enterAndConfirm(dialog);
        return static_cast<ModalDialog &>(dialog).modalResult();
    });
    chart.choose(QStringLiteral("Buchen..."), June12Column);
    chart.chart.setRedrawFull(true);
    chart.chart.rePaint(0, 0);
    told.clear();

    runner.addStep([&](QDialog &dialog) {
        dialog.show();
        control<QPlainTextEdit>(dialog, "EFAS_INFORMATION").setPlainText(QStringLiteral("Hund"));
        cutOff();
        deliverShowingExceptions([&dialog] {
            QTest::mouseClick(&control<QPushButton>(dialog, "Button1"), Qt::LeftButton);
            return true;
        });
        return int{ModalResult::Cancel};
    });
    deliverShowingExceptions([&] {
        chart.choose(QStringLiteral("Buchung bearbeiten..."), June12Column);
        return true;
    });
    // The chart's redraw after the dialog, the coordination's steps.
    runEventLoop(3s);

    EXPECT_EQ(runner.stepsLeft(), 0);
    ASSERT_EQ(told.requests().size(), 1) << told.texts().join(" | ").toStdString();
    EXPECT_TRUE(told.requests().first().text.startsWith(outageSentence()))
        << told.requests().first().text.toStdString();
    EXPECT_EQ(told.noticeShownWithMessage, QList<bool>{false});
}

BRELVO_INSTANTIATE_ENGINE_TESTS(OneMessageForABookingSave);

} // namespace
