/*
 * Drives the chart's dialogs without a user and checks what they show, answer and store. The
 * fixture gives every test a database, a net control for period locks and a recording dialog
 * service that shows whether a message came up. A test that opens a dialog queues steps on its own
 * modal runner, installs it, makes the call and removes it again; each step reads the dialog's
 * widgets, may fill them in, and returns the dialog's result. The recorded values and the stored
 * rows are compared afterwards.
 */
#include "main/MainChartDialogs.h"

#include "app/AppGlobals.h"
#include "app/WorkstationSettings.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "net/NetControl.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "support/KxsqlTestConnection.h"
#include "support/TestDatabase.h"

#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The chart's dialogs as the program makes them, on an SQLite database with the price tables.
class MainChartDialogsTest : public ::testing::Test {
protected:
    // Creates only the tables that the price, booking and chooser tests work on; the two allotment
    // and block tests add theirs before they open a dialog.
    void SetUp() override
    {
        DialogService::setInstance(&dialogs);
        sql = connection.connect();
        ASSERT_TRUE(sql);
        for (DBTable table : {DBTables::PC, DBTables::PCD, DBTables::SA, DBTables::RO})
            ASSERT_TRUE(sql->Execute(DBAdapter::getInstance().getCreateTableScript(table, sql->dialect()).trimmed()));
        net = std::make_unique<NetControl>(
            connection.connect(), clock, [](int) {}, SessionIdentity{QStringLiteral("A"), QStringLiteral("PC/user")});
    }
    // Only the dialog service is reset here. The modal runners are local to the tests, so each
    // test has to remove its own before it goes out of scope.
    void TearDown() override { DialogService::setInstance(nullptr); }

    // The connection is built from the database, so it must be declared after it. Reverse
    // destruction then ends net before the clock it was given, and both net and sql before the
    // connection.
    TestDatabase database{TestDatabase::SQLite};
    KxsqlTestConnection connection{database};
    std::unique_ptr<KxSQL> sql;
    TAppGlobals globals;
    RecordingDialogService dialogs;
    SystemClock clock;
    std::unique_ptr<NetControl> net;
    WorkstationSettings settings;
};

// The map carries both input and result: the engine adds its PRICECLASS_ entries to the fields
// passed in and leaves the start date as it was.
TEST_F(MainChartDialogsTest, ThePriceEngineRunsWithoutMessagesOnTheCallersMap)
{
    MainChartDialogs chartDialogs(*sql, globals, DBAdapter::getInstance(), *net, settings);
    // One night, from 2026-05-01 to 2026-05-02 at midnight UTC, given as seconds in text form,
    // with -1 as the price class and no number of persons.
    std::map<QString, QString> fields{{QStringLiteral("START_DATE"), QStringLiteral("1777593600")},
                                      {QStringLiteral("END_DATE"), QStringLiteral("1777680000")},
                                      {QStringLiteral("PRICECLASS"), QStringLiteral("-1")},
                                      {QStringLiteral("PERSONS"), QString()}};
    chartDialogs.calcPriceClass(fields);
    // The check comes first because at() throws on a missing key; the entry has to exist and be
    // empty, which is not the same as being absent.
    ASSERT_TRUE(fields.count(QStringLiteral("PRICECLASS_TYPE")));
    EXPECT_EQ(fields.at(QStringLiteral("PRICECLASS_TYPE")), QString());
    EXPECT_EQ(fields.at(QStringLiteral("PRICECLASS_SAISONS")), QString());
    EXPECT_EQ(fields.at(QStringLiteral("START_DATE")), QStringLiteral("1777593600"));
    EXPECT_TRUE(dialogs.requests().isEmpty()) << "no price class, and no message about it";
}

// After a drag the dialog shows the dragged period fixed, in reservation mode for a reservation;
// closed without storing it answers false.
TEST_F(MainChartDialogsTest, TheNewBookingDialogShowsTheChartsPeriod)
{
    MainChartDialogs chartDialogs(*sql, globals, DBAdapter::getInstance(), *net, settings);
    ScriptedModalRunner runner;
    QStringList seen;
    // The step runs while bookPeriod() is under way, so the widgets are read into seen there; the
    // dialog is not available once the call has returned.
    runner.addStep([&](QDialog &dialog) {
        const auto *arrival = dialog.findChild<QDateEdit *>(QStringLiteral("Ankunft"));
        const auto *departure = dialog.findChild<QDateEdit *>(QStringLiteral("Abreise"));
        seen << arrival->date().toString(Qt::ISODate) << departure->date().toString(Qt::ISODate)
             << QString::number(arrival->isEnabled()) << dialog.findChild<QPushButton *>("btnBuchen")->text();
        // Cancelling stores nothing, which is why bookPeriod() is expected to answer false.
        return ModalRunner::CancelResult;
    });
    ModalRunner::setInstance(&runner);
    NewBookingRequest request;
    request.arrival = 1781049600;
    // Seven days of 86400 seconds after 2026-06-10 give the departure on 2026-06-17.
    request.departure = 1781049600 + 7 * 86400;
    request.rentObjectId = 7;
    request.reservation = true;
    EXPECT_FALSE(chartDialogs.bookPeriod(request));
    ModalRunner::setInstance(nullptr);
    // The "0" says that the arrival field is disabled, and the button text follows from
    // request.reservation.
    EXPECT_EQ(seen, QStringList({"2026-06-10", "2026-06-17", "0", "Reservieren"}));
}

// The chooser lists the rows in the chart's order with the first selected, and the row selected
// when it closes counts, however it was closed.
TEST_F(MainChartDialogsTest, TheChooserAnswersTheRowSelectedWhenItCloses)
{
    // What happens to the open chooser, and the document name it should answer; nullopt stands for
    // no selected row.
    struct Case {
        const char *name;
        ScriptedModalRunner::Step step;
        std::optional<QString> expected;
    };
    const auto listOf = [](QDialog &dialog) { return dialog.findChild<QTreeWidget *>(QStringLiteral("LV")); };
    // The first case returns the cancel result and still expects "A", because the row selected at
    // opening counts. The other two return 1 and differ only in the selection they leave behind.
    const QList<Case> cases{
        {"closed at once", [](QDialog &) { return ModalRunner::CancelResult; }, QStringLiteral("A")},
        {"second row chosen",
         [&](QDialog &dialog) {
             listOf(dialog)->setCurrentItem(listOf(dialog)->topLevelItem(1));
             return 1;
         },
         QStringLiteral("B")},
        {"selection cleared",
         [&](QDialog &dialog) {
             listOf(dialog)->clearSelection();
             return 1;
         },
         std::nullopt},
    };
    MainChartDialogs chartDialogs(*sql, globals, DBAdapter::getInstance(), *net, settings);
    for (const Case &c : cases) {
        QStringList shown;
        // A fresh runner for each case holds just the one step for the one dialog of that case.
        ScriptedModalRunner runner;
        // The rows are read before the case's own step runs, so the list is recorded as the
        // chooser opened it, one "name|kind|path" text per row.
        runner.addStep([&](QDialog &dialog) {
            QTreeWidget *list = listOf(dialog);
            for (int i = 0; list && i < list->topLevelItemCount(); ++i)
                shown << list->topLevelItem(i)->text(0) + "|" + list->topLevelItem(i)->text(1) + "|" +
                             list->topLevelItem(i)->text(2);
            return c.step(dialog);
        });
        ModalRunner::setInstance(&runner);
        const auto chosen = chartDialogs.chooseDocument({{"A", "GL", "/g/a.odt"}, {"B", "VO", "/o/b.odt"}});
        ModalRunner::setInstance(nullptr);
        EXPECT_EQ(chosen, c.expected) << c.name;
        EXPECT_EQ(shown, QStringList({"A|GL|/g/a.odt", "B|VO|/o/b.odt"})) << c.name;
    }
}

// After a drag in mode 3 or 4 the dialog shows the dragged period and object fixed and stores its
// row under the lock the chart holds, which stays the chart's.
TEST_F(MainChartDialogsTest, AllotmentAndBlockStoreUnderTheChartsLock)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    for (DBTable table : {DBTables::AS, DBTables::NC, DBTables::NCI, DBTables::NCA, DBTables::NCE, DBTables::NCS})
        ASSERT_TRUE(sql->Execute(dictionary.getCreateTableScript(table, sql->dialect()).trimmed()));
    // The company '5' of the object is there to be found again in the row that the block stores.
    ASSERT_TRUE(sql->Execute("INSERT INTO " + dictionary.getTableName(DBTables::RO) + " (" +
                             dictionary.getFieldName(DBTables::RO, "ID") + ", " +
                             dictionary.getFieldName(DBTables::RO, "NAME") + ", " +
                             dictionary.getFieldName(DBTables::RO, "COMPANY_ID") + ") VALUES (7, 'Haus am See', '5')"));
    constexpr int64_t June10 = 1781049600;
    constexpr int64_t June17 = June10 + 7 * 86400;
    // Takes the lock as the chart does before it opens the dialog, through the same net control
    // that the dialogs are given.
    ASSERT_TRUE(net->lockPeriod(June10, June17, 7));
    MainChartDialogs chartDialogs(*sql, globals, DBAdapter::getInstance(), *net, settings);
    const IChartDialogFactory::NewRangeSetup setup{June10, June17, QStringLiteral("Haus am See"), 7};
    QStringList seen;
    // Makes a step for either dialog. The step outlives this call, so it copies the two pointers,
    // which point at string literals, and refers only to seen, which lives as long as the test.
    const auto confirmWith = [&](const char *purpose, const char *confirm) {
        return [&seen, purpose, confirm](QDialog &dialog) {
            const auto *arrival = dialog.findChild<QDateEdit *>(QStringLiteral("Ankunft"));
            // Each dialog adds six texts: title, arrival, whether the arrival can be changed,
            // whether the object search button is visible, the object's name, and the weeks, "1"
            // for the seven days.
            seen << dialog.windowTitle() << arrival->date().toString(Qt::ISODate)
                 << QString::number(arrival->isEnabled())
                 << QString::number(dialog.findChild<QPushButton *>("btnVobjektSuchen")->isVisibleTo(&dialog))
                 << dialog.findChild<QLineEdit *>("EDTVermietobjekt")->text()
                 << dialog.findChild<QLineEdit *>("EDTWochen")->text();
            // Only the allotment dialog has the line edit; where it is missing, the purpose goes
            // into the block dialog's text box. It is entered before the click that confirms.
            if (auto *line = dialog.findChild<QLineEdit *>("EDTKontingent"))
                line->setText(purpose);
            else
                dialog.findChild<QPlainTextEdit *>("EDTSperrung")->setPlainText(purpose);
            QTest::mouseClick(dialog.findChild<QPushButton *>(confirm), Qt::LeftButton);
            return 1;
        };
    };
    ScriptedModalRunner runner;
    // The steps are used in the order they were added, so the allotment's must come first, as
    // newAllotment() is called first.
    runner.addStep(confirmWith("Messe", "Kontingent"));
    runner.addStep(confirmWith("Umbau", "Sperren"));
    ModalRunner::setInstance(&runner);
    chartDialogs.newAllotment(setup);
    ASSERT_TRUE(sql->Select(dictionary.getTableName(DBTables::AS), "*",
                            "WHERE " + dictionary.getFieldName(DBTables::AS, "TYPE") + " = '3'"));
    EXPECT_TRUE(sql->isDataAvailable()) << "the allotment was stored";
    // Both dialogs use the same period and object. Without the allotment's row the block meets an
    // empty table, and the last query finds the block's row alone.
    ASSERT_TRUE(sql->Execute("DELETE FROM " + dictionary.getTableName(DBTables::AS)));
    chartDialogs.newBlock(setup);
    ModalRunner::setInstance(nullptr);
    EXPECT_EQ(seen, QStringList({"Kontingent", "2026-06-10", "0", "0", "Haus am See", "1", "Sperren", "2026-06-10", "0",
                                 "0", "Haus am See", "1"}));
    EXPECT_TRUE(dialogs.requests().isEmpty());
    ASSERT_TRUE(sql->Select(dictionary.getTableName(DBTables::AS), "*", ""));
    KxDataSet &row = sql->getDataSet();
    row.first();
    EXPECT_EQ(row.fieldByName(dictionary.getFieldName(DBTables::AS, "TYPE")).asString(), "4");
    EXPECT_EQ(row.fieldByName(dictionary.getFieldName(DBTables::AS, "DESCRIPTION")).asString(), "Umbau");
    EXPECT_EQ(row.fieldByName(dictionary.getFieldName(DBTables::AS, "COMPANY_ID")).asString(), "5");
    // Checked after both dialogs have stored, so neither of them released the lock. The unlock
    // that follows must succeed, which shows that this session still held it.
    EXPECT_TRUE(net->isPeriodLocked(June10, June17, 7)) << "the chart's lock stays";
    EXPECT_TRUE(net->unlockPeriod(June10, June17, 7));
}

// From the popup the dialogs open with dates and object open to change and no lock of the chart:
// each claims its period when it stores and leaves no lock behind.
TEST_F(MainChartDialogsTest, AllotmentAndBlockFromThePopupClaimTheirPeriod)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    for (DBTable table : {DBTables::AS, DBTables::NC, DBTables::NCI, DBTables::NCA, DBTables::NCE, DBTables::NCS})
        ASSERT_TRUE(sql->Execute(dictionary.getCreateTableScript(table, sql->dialect()).trimmed()));
    ASSERT_TRUE(sql->Execute("INSERT INTO " + dictionary.getTableName(DBTables::RO) + " (" +
                             dictionary.getFieldName(DBTables::RO, "ID") + ", " +
                             dictionary.getFieldName(DBTables::RO, "NAME") + ") VALUES (7, 'Haus am See')"));
    constexpr int64_t June10 = 1781049600;
    MainChartDialogs chartDialogs(*sql, globals, DBAdapter::getInstance(), *net, settings);
    // A single day, so the departure shows 2026-06-11 and the days field "1". No lock is taken
    // beforehand, unlike in the test above.
    const IChartDialogFactory::NewRangeSetup setup{June10, June10 + 86400, QStringLiteral("Haus am See"), 7};
    QStringList seen;
    const auto confirmWith = [&](const char *confirm) {
        return [&seen, confirm](QDialog &dialog) {
            const auto *arrival = dialog.findChild<QDateEdit *>(QStringLiteral("Ankunft"));
            const auto *departure = dialog.findChild<QDateEdit *>(QStringLiteral("Abreise"));
            seen << dialog.windowTitle() << departure->date().toString(Qt::ISODate)
                 << QString::number(arrival->isEnabled() && departure->isEnabled())
                 << QString::number(dialog.findChild<QPushButton *>("btnVobjektSuchen")->isVisibleTo(&dialog))
                 << dialog.findChild<QLineEdit *>("EDTTage")->text();
            if (auto *line = dialog.findChild<QLineEdit *>("EDTKontingent"))
                line->setText("Messe");
            else
                dialog.findChild<QPlainTextEdit *>("EDTSperrung")->setPlainText("Umbau");
            QTest::mouseClick(dialog.findChild<QPushButton *>(confirm), Qt::LeftButton);
            return 1;
        };
    };
    ScriptedModalRunner runner;
    runner.addStep(confirmWith("Kontingent"));
    runner.addStep(confirmWith("Sperren"));
    ModalRunner::setInstance(&runner);
    chartDialogs.enterAllotment(setup);
    // Clears the allotment's row so that the block finds the same period empty and the final query
    // reads only the block.
    ASSERT_TRUE(sql->Execute("DELETE FROM " + dictionary.getTableName(DBTables::AS)));
    chartDialogs.enterBlock(setup);
    ModalRunner::setInstance(nullptr);
    // Five texts for each dialog: title, departure, dates open to change, object search button
    // visible, and number of days.
    EXPECT_EQ(seen, QStringList({"Kontingent", "2026-06-11", "1", "1", "1", "Sperren", "2026-06-11", "1", "1", "1"}));
    EXPECT_TRUE(dialogs.requests().isEmpty());
    ASSERT_TRUE(sql->Select(dictionary.getTableName(DBTables::AS), "*", ""));
    KxDataSet &row = sql->getDataSet();
    row.first();
    EXPECT_EQ(row.fieldByName(dictionary.getFieldName(DBTables::AS, "TYPE")).asString(), "4");
    // Asked once after both dialogs, so a lock left by either of them would show here.
    EXPECT_FALSE(net->isPeriodLocked(June10, June10 + 86400, 7)) << "no lock is left";
}

} // namespace
