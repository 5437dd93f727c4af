#include "main/StartUpHarness.h"

#include "app/ProgressForm.h"
#include "db/Kxsql.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString Adjusting = QStringLiteral("Belegung wird angepasst...");

// The main window started on the shipped SQLite entry, with bookings whose owner expenses are
// still single amounts.
class MainFormBatchRuns : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness.chooseConnection(QStringLiteral("SQLite"));
        mainForm = &harness.start();
        ASSERT_EQ(mainForm->startUpOk(), 1) << harness.shownDialogs().join("\n").toStdString();
    }

    void addBookings(int count)
    {
        for (int id = 1; id <= count; ++id)
            ASSERT_TRUE(mainForm->SQL().Insert("a", {"N:assignment_id", "owner_expenses_val"},
                                               {QString::number(id), "1,00"}, QString()));
    }

    int converted()
    {
        KxSQL &sql = mainForm->SQL();
        EXPECT_TRUE(sql.Query("SELECT count(*) AS CNT FROM a WHERE owner_expenses IS NOT NULL"));
        EXPECT_EQ(sql.getRecordCount(), 1);
        return sql.getDataSet().fieldByName(u"CNT").asInteger();
    }

    StartUpHarness harness;
    TMainForm *mainForm = nullptr;
};

// The progress window's log, once it is shown.
QListWidget *shownProgressLog(TProgressForm *&form)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        form = qobject_cast<TProgressForm *>(widget);
        if (form && form->isVisible())
            return form->ListView();
    }
    form = nullptr;
    return nullptr;
}

TEST_F(MainFormBatchRuns, TheOwnerExpenseRunConvertsOnTheMainConnection)
{
    addBookings(12);

    EXPECT_TRUE(mainForm->recalcOwnerExpenses());

    EXPECT_EQ(converted(), 12);
    EXPECT_FALSE(ModalRunner::endRequested());
}

// "Abbrechen" in the run's window calls quitApplication: the program is asked to end, the run
// finishes the booking in progress and reports that it did not complete.
TEST_F(MainFormBatchRuns, AbbrechenEndsTheProgramAndLeavesTheRest)
{
    addBookings(14);
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&watcher] {
        TProgressForm *form = nullptr;
        const QListWidget *log = shownProgressLog(form);
        if (!log || log->findItems(Adjusting, Qt::MatchExactly).size() < 3)
            return;
        watcher.stop();
        QTest::mouseClick(form->btnOk(), Qt::LeftButton);
    });
    watcher.start();

    EXPECT_FALSE(mainForm->recalcOwnerExpenses());

    EXPECT_FALSE(watcher.isActive());
    EXPECT_TRUE(ModalRunner::endRequested());
    EXPECT_EQ(converted(), 3);

    // The next start continues with the rest.
    ModalRunner::setEndRequested(false);
    EXPECT_TRUE(mainForm->recalcOwnerExpenses());
    EXPECT_EQ(converted(), 14);
}

TEST_F(MainFormBatchRuns, QuitApplicationAsksTheProgramToEnd)
{
    addBookings(1);
    mainForm->quitApplication();

    EXPECT_TRUE(ModalRunner::endRequested());
    // A run started after that does no work.
    EXPECT_FALSE(mainForm->recalcOwnerExpenses());
    EXPECT_EQ(converted(), 0);
}

} // namespace
