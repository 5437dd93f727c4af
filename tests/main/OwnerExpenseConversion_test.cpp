/*
 * Runs the conversion of single owner-expense amounts into lists of one row on a real database
 * engine, and checks the stored rows, the update statements and what the progress view was told.
 * The fixture puts its own clock in place of the program's and records each completed update. A
 * cancel travels through ModalRunner's end request, which is global and therefore reset around
 * each test. Where the general rules of a batch run matter, tests call BatchRun directly with the
 * conversion's selection and a work of their own.
 */
#include "main/OwnerExpenseConversion.h"

#include "app/ProgressForm.h"
#include "db/DBAdapter.h"
#include "main/BatchProgressWindow.h"
#include "main/BatchRun.h"
#include "main/ProgramEnd.h"
#include "main/RecordingBatchView.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/ModalRunner.h"
#include "support/KxsqlEngineTest.h"
#include "widgets/WidgetPictures.h"
#include "widgets/XPWizardHeader.h"

#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString CaptionTail = QStringLiteral(" Belegungen werden aktualisiert...");
const QString Received = QStringLiteral("Daten werden empfangen...");
const QString Ended = QStringLiteral("Berechnungen beendet...");
// Both ways of cancelling count the lines equal to this text, so if the conversion logged another
// one, no cancel would come and the runs would go on to their end.
const QString Adjusting = QStringLiteral("Belegung wird angepasst...");

// The list of one row that a booking with these texts gets.
QString listOf(const QString &gross, const QString &net, const QString &vat)
{
    // \x1D closes the column names, \x1F parts the fields and \x1E closes the row. The literal is
    // split before "Auslagen" because a hex escape takes in every hex digit that follows: "\x1DA"
    // would be read as one character.
    return QStringLiteral("NAME\x1FVALUE\x1FVALUE_NET\x1FVALUE_VAT\x1D"
                          "Auslagen\x1F") +
           gross + u'\x1F' + net + u'\x1F' + vat + u'\x1E';
}

int64_t civil(int day, int hour, int minute, int second = 0)
{
    return civilSecondsOf(QDate(2025, 3, day), QTime(hour, minute, second));
}

// The real progress window, whose "Abbrechen" a test clicks once a number of bookings have been
// adjusted; it keeps a picture of itself as it shows the first estimate.
class ScriptedProgressWindow : public BatchProgressWindow {
public:
    ScriptedProgressWindow(int cancelAfter, std::function<void()> cancel)
        : BatchProgressWindow(std::move(cancel)), m_cancelAfter(cancelAfter)
    {
    }

    void appendLog(const QString &line) override
    {
        // The line goes to the window first, so that it is already in the list when the click
        // comes.
        BatchProgressWindow::appendLog(line);
        // Only adjusting lines raise the counter, as && stops at the first false part. Comparing
        // with == clicks once: with cancelAfter 3, lines one and two pass, the third clicks and a
        // fourth would not click again.
        if (line == Adjusting && ++m_adjusted == m_cancelAfter)
            QTest::mouseClick(form().btnOk(), Qt::LeftButton);
    }

    void setHeaderComment(const QString &comment) override
    {
        BatchProgressWindow::setHeaderComment(comment);
        if (picture.isNull())
            picture = pictureOf(form());
    }

    QImage picture;

private:
    int m_cancelAfter;
    int m_adjusted = 0;
};

// A bookings table on the engine, the clock at 30.03.2025 01:58:00 civil time (the night of the
// change to daylight saving time, which civil seconds never see), and every update recorded.
class OwnerExpenseConversion : public KxsqlEngineTest {
protected:
    struct Stored {
        // Kept apart from the text because the two cases differ for the run: a NULL list is still
        // to do, an empty one counts as done.
        bool listIsNull = true;
        QString list;
        QString gross;
        QString net;
        QString vat;
    };

    void SetUp() override
    {
        KxsqlEngineTest::SetUp();
        // A skip or a fatal failure in the base's SetUp returns only from that function, so its
        // outcome is checked here before sql is used.
        if (IsSkipped() || HasFailure())
            return;
        sql->setUseAddSlashes(true);
        ASSERT_TRUE(sql->Execute(dictionary.getCreateTableScript(DBTables::AS, sql->dialect()).trimmed()))
            << errors.told();
        // The statements are kept as text, so that a test can count the bookings written and see
        // which id each WHERE names.
        sql->OnUpdateComplete = [this](KxSQL *, const QString &statement) { updates << statement; };
        clock.setCivilSeconds(civil(30, 1, 58));
        Clock::setInstance(&clock);
        ModalRunner::setEndRequested(false);
    }

    void TearDown() override
    {
        // A cancelled run leaves the request set, and it would cancel the runs of the next test as
        // well.
        ModalRunner::setEndRequested(false);
        // The clock is a member of the fixture, so the global pointer to it has to go before the
        // fixture is destroyed.
        Clock::setInstance(nullptr);
        KxsqlEngineTest::TearDown();
    }

    // A booking with the three single-amount texts and the list; a null text stays NULL.
    void addBooking(int id, const QString &gross, const QString &net = QStringLiteral("10,50"),
                    const QString &vat = QStringLiteral("2,00"), const QString &list = QString())
    {
        QStringList keys{QStringLiteral("N:assignment_id")};
        QStringList values{QString::number(id)};
        const std::pair<const char *, QString> texts[] = {{"owner_expenses_val", gross},
                                                          {"owner_expenses_val_net", net},
                                                          {"owner_expenses_val_vat", vat},
                                                          {"owner_expenses", list}};
        for (const auto &[column, value] : texts) {
            // Null and empty differ here: QString() leaves the column out of the insert, while ""
            // is not null and is stored as an empty text.
            if (value.isNull())
                continue;
            keys << QString::fromLatin1(column);
            values << value;
        }
        ASSERT_TRUE(sql->Insert(QStringLiteral("a"), keys, values, QString())) << errors.told();
    }

    void addBookingsToDo(int firstId, int count)
    {
        for (int id = firstId; id < firstId + count; ++id)
            addBooking(id, QStringLiteral("1,00"));
    }

    Stored stored(int id)
    {
        Stored row;
        EXPECT_TRUE(sql->Query(QStringLiteral("SELECT owner_expenses,owner_expenses_val,owner_expenses_val_net,"
                                              "owner_expenses_val_vat FROM a WHERE assignment_id=") +
                               QString::number(id)));
        // ASSERT macros cannot be used in a function that returns a value. A missing booking is
        // therefore reported as a failure and answered with the default row, whose list counts as
        // NULL.
        if (sql->getRecordCount() != 1) {
            ADD_FAILURE() << "no booking " << id;
            return row;
        }
        KxDataSet &rows = sql->getDataSet();
        row.listIsNull = rows.fieldByName(u"owner_expenses").isNull();
        row.list = rows.fieldByName(u"owner_expenses").asString();
        row.gross = rows.fieldByName(u"owner_expenses_val").asString();
        row.net = rows.fieldByName(u"owner_expenses_val_net").asString();
        row.vat = rows.fieldByName(u"owner_expenses_val_vat").asString();
        return row;
    }

    int stillToDo()
    {
        // Counts with the conversion's own statement, so the result is what a further run would
        // find to do.
        EXPECT_TRUE(sql->Query(BatchRun::countStatement(ownerExpenseRunSettings(*sql, dictionary), dictionary)));
        EXPECT_EQ(sql->getRecordCount(), 1);
        return sql->getDataSet().fieldByName(u"CNT").asInteger();
    }

    bool convert() { return convertOwnerExpenses(*sql, view, dictionary); }

    // The conversion's selection with a work of the test's own, so that the frame's rules can be
    // run on the same bookings.
    BatchRunSettings settingsLikeTheConversion()
    {
        BatchRunSettings settings = ownerExpenseRunSettings(*sql, dictionary);
        settings.work = [this](const BatchRow &row, IBatchRunView &) {
            // Any text that is not NULL takes the booking out of the selection. Without this write
            // the next batch would select the same rows again.
            return sql->Update(QStringLiteral("a"), QStringLiteral("owner_expenses"), QStringLiteral("x"),
                               QStringLiteral(" WHERE assignment_id=") + QString::number(row.id));
        };
        return settings;
    }

    // Cancels the run as the button does, once the given number of bookings have been adjusted.
    void cancelAfterAdjusting(int bookings)
    {
        // This takes the view's only onLog hook, so a test that sets its own hook cannot use this
        // helper as well. With 3, the request comes at the third adjusting line: bookings 1 to 3
        // are written and booking 4 is not started.
        view.onLog = [this, bookings](const QString &line) {
            if (line == Adjusting && view.countLog(Adjusting) == bookings)
                ModalRunner::setEndRequested(true);
        };
    }

    DBAdapter dictionary;
    ManualClock clock;
    RecordingBatchView view;
    QStringList updates;
};

TEST_P(OwnerExpenseConversion, WritesTheStatementsOfItsEngine)
{
    const BatchRunSettings settings = ownerExpenseRunSettings(*sql, dictionary);
    EXPECT_EQ(BatchRun::countStatement(settings, dictionary),
              "SELECT count(*) AS CNT FROM a WHERE owner_expenses IS NULL AND owner_expenses_val IS NOT NULL");
    const QString body =
        QStringLiteral("assignment_id,owner_expenses_val,owner_expenses_val_vat,owner_expenses_val_net "
                       "FROM a WHERE owner_expenses IS NULL AND owner_expenses_val IS NOT NULL "
                       "ORDER BY assignment_id");
    // Firebird takes the row limit in front of the columns, the other engines at the end of the
    // statement. The order by id makes the batches predictable, which the tests on ids and log
    // lines rely on.
    const QString expected =
        db->engine() == TestDatabase::Firebird ? "SELECT FIRST 10 " + body : "SELECT " + body + " LIMIT 10";
    EXPECT_EQ(BatchRun::batchStatement(settings, *sql, dictionary), expected);
}

TEST_P(OwnerExpenseConversion, GivesEachSingleAmountAListOfOneRowAndLeavesTheRestAlone)
{
    // Bookings 1, 4 and 5 are to be converted, the last two with an empty field for the missing
    // net or VAT text. Booking 2 has no gross amount, booking 3 has a list that is empty but not
    // NULL, and booking 6 already has its row, so the selection passes these three by.
    addBooking(1, "12,50", "10,50", "2,00");
    addBooking(2, QString(), "10,50", "2,00");
    addBooking(3, "12,50", "10,50", "2,00", "");
    addBooking(4, "12,50", QString(), "2,00");
    addBooking(5, "12,50", "10,50", QString());
    addBooking(6, "-3,00", "-2,52", "-0,48", listOf("7,00", "5,88", "1,12"));

    EXPECT_TRUE(convert());

    const Stored converted = stored(1);
    // Written out in full instead of through listOf, so that the helper used further down is
    // itself held against the literal form.
    EXPECT_EQ(converted.list, "NAME\x1FVALUE\x1FVALUE_NET\x1FVALUE_VAT\x1D"
                              "Auslagen\x1F"
                              "12,50\x1F"
                              "10,50\x1F"
                              "2,00\x1E");
    EXPECT_EQ(converted.gross, "12,50");
    EXPECT_EQ(converted.net, "10,50");
    EXPECT_EQ(converted.vat, "2,00");
    EXPECT_TRUE(stored(2).listIsNull);
    EXPECT_FALSE(stored(3).listIsNull);
    EXPECT_EQ(stored(3).list, "");
    EXPECT_EQ(stored(4).list, listOf("12,50", "", "2,00"));
    EXPECT_EQ(stored(5).list, listOf("12,50", "10,50", ""));
    EXPECT_EQ(stored(6).list, listOf("7,00", "5,88", "1,12"));
    // Three updates in the order of the ids: the bookings left alone must not be written at all,
    // not even with the values they already have.
    ASSERT_EQ(updates.size(), 3);
    EXPECT_TRUE(updates[0].contains(QStringLiteral("owner_expenses='") + listOf("12,50", "10,50", "2,00") + u'\''))
        << updates[0].toStdString();
    EXPECT_TRUE(updates[0].endsWith(" WHERE assignment_id='1'")) << updates[0].toStdString();
    EXPECT_TRUE(updates[1].endsWith(" WHERE assignment_id='4'")) << updates[1].toStdString();
    EXPECT_TRUE(updates[2].endsWith(" WHERE assignment_id='5'")) << updates[2].toStdString();
    EXPECT_EQ(view.caption, "3" + CaptionTail);
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
}

TEST_P(OwnerExpenseConversion, RunsBatchesOfTenUntilTheSelectionIsEmpty)
{
    addBookingsToDo(1, 23);

    EXPECT_TRUE(convert());

    EXPECT_EQ(stillToDo(), 0);
    EXPECT_EQ(view.caption, "23" + CaptionTail);
    EXPECT_EQ(view.maximum, 23);
    // 23 bookings make batches of 10, 10 and 3, each announced by one line and followed by one
    // estimate.
    EXPECT_EQ(view.countLog("Analysiere "), 3);
    EXPECT_EQ(view.log.filter("Analysiere "), QStringList({"Analysiere 10 Datensätze...", "Analysiere 10 Datensätze...",
                                                           "Analysiere 3 Datensätze..."}));
    EXPECT_EQ(view.countLog(Adjusting), 23);
    const qsizetype first = view.log.indexOf(QStringLiteral("Belegung 1 wird berechnet..."));
    ASSERT_GE(first, 0);
    EXPECT_EQ(view.log.mid(first, 3),
              QStringList({"Belegung 1 wird berechnet...", Adjusting, "Belegung 2 wird berechnet..."}));
    EXPECT_EQ(view.log.first(), Received);
    EXPECT_EQ(view.log.last(), Ended);
    EXPECT_EQ(view.positions.last(), 23);
    EXPECT_EQ(view.headerComments.size(), 3);
    // The clock stands still during the run, so the time per booking is zero and is told as under
    // a second.
    EXPECT_EQ(view.headerComments.last(), "Zeit pro Belegung: ~ unter einer Sekunde, noch 0");
    EXPECT_TRUE(view.started);
    EXPECT_TRUE(view.finished);
    EXPECT_FALSE(ModalRunner::endRequested());
}

TEST_P(OwnerExpenseConversion, WithNothingToDoShowsTheStartAndNoEstimate)
{
    // A booking without a gross amount keeps the table from being empty while the selection still
    // finds nothing.
    addBooking(1, QString());

    EXPECT_TRUE(convert());

    EXPECT_EQ(view.caption, "0 Belegungen werden aktualisiert...");
    EXPECT_EQ(view.log, QStringList({Received, Ended}));
    EXPECT_EQ(view.headerCaptions, QStringList({"Start: 30.03. 01:58"}));
    EXPECT_TRUE(view.headerComments.isEmpty());
    EXPECT_EQ(view.maximum, 0);
    EXPECT_TRUE(updates.isEmpty());
}

// The cancel finishes the booking in progress, starts no other and leaves the rest for the next
// run, which the upgrade must therefore not count as done.
TEST_P(OwnerExpenseConversion, ACancelledRunLeavesTheRestForTheNextOne)
{
    addBookingsToDo(1, 14);
    cancelAfterAdjusting(3);

    EXPECT_FALSE(convert());

    EXPECT_EQ(updates.size(), 3);
    EXPECT_EQ(stillToDo(), 11);
    EXPECT_FALSE(stored(3).listIsNull);
    EXPECT_TRUE(stored(4).listIsNull);
    EXPECT_EQ(view.countLog("Belegung "), 6); // three "wird berechnet...", three "wird angepasst..."
    // The batch that was cut short still gets its estimate: 14 counted less 3 done leaves 11.
    EXPECT_EQ(view.headerComments, QStringList({"Zeit pro Belegung: ~ unter einer Sekunde, noch 11"}));
    EXPECT_EQ(view.log.last(), Ended);
    EXPECT_TRUE(view.finished);

    // The request of the first run is still set and would stop the second one too.
    ModalRunner::setEndRequested(false);
    RecordingBatchView again;
    EXPECT_TRUE(convertOwnerExpenses(*sql, again, dictionary));
    EXPECT_EQ(again.caption, "11" + CaptionTail);
    // The recorder belongs to the fixture and spans both runs: 3 updates from the first and 11
    // from the second.
    EXPECT_EQ(updates.size(), 14);
    EXPECT_EQ(stillToDo(), 0);
}

// The window's own button, clicked after the third booking, ends the program as the main
// window's quitApplication does; the run finishes that booking and returns.
TEST_P(OwnerExpenseConversion, TheAbbrechenButtonCancelsInTheRealWindow)
{
    addBookingsToDo(1, 14);
    int cancels = 0;
    // The callback counts its calls, because the flag alone could not tell one click from several.
    ScriptedProgressWindow window(3, [&cancels] {
        ++cancels;
        requestProgramEnd();
    });

    EXPECT_FALSE(convertOwnerExpenses(*sql, window, dictionary));

    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(ModalRunner::endRequested());
    EXPECT_EQ(updates.size(), 3);
    EXPECT_EQ(stillToDo(), 11);
    TProgressForm &form = window.form();
    // The window is hidden once the run has returned, but its widgets live as long as the window
    // object and can still be read.
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), "14" + CaptionTail);
    EXPECT_EQ(form.btnOk()->text(), "Abbrechen");
    EXPECT_EQ(form.Header()->shownComment(), "Zeit pro Belegung: ~ unter einer Sekunde, noch 11");
    EXPECT_EQ(form.ListView()->item(form.ListView()->count() - 1)->text(), Ended);
    EXPECT_EQ(form.ProgressBar()->maximum(), 14);
    EXPECT_EQ(form.ProgressBar()->value(), 3);
    EXPECT_FALSE(window.picture.isNull());
    // The engine's name keeps the pictures of the different engines from overwriting each other.
    keepPicture(window.picture, QStringLiteral("BatchProgressWindow_") + db->engine());
}

// Worked example: 140 bookings, counted at 01:58:00; the first batch runs from 01:58:23 to
// 01:59:00 (37 seconds), so 3 seconds per booking and 130 left. The frame's rule ends at
// 01:59:00 + 130 × 37 div 10 = 481 s, the conversion's at 01:59:00 + 130 × 3 = 390 s.
TEST_P(OwnerExpenseConversion, EstimatesTheEndFromTheFirstBatch)
{
    sql->setUseExecuteDirectCache(true);
    addBookingsToDo(1, 140);
    sql->setUseExecuteDirectCache(false);
    // The run's count has to find all 140 bookings, so the cache is switched off and flushed
    // before it starts.
    ASSERT_TRUE(sql->FlushExecuteDirectCache()) << errors.told();
    const auto firstBatchOnly = [this](RecordingBatchView &run) {
        clock.setCivilSeconds(civil(30, 1, 58));
        // The caption is told after the count and before the first batch. Moving the clock here
        // keeps those 23 seconds out of the batch, which then lasts 37 seconds and not 60.
        run.onCaption = [this] { clock.setCivilSeconds(civil(30, 1, 58, 23)); };
        run.onLog = [this](const QString &line) {
            // The tenth booking ends the first batch, so the clock moves to its end and the
            // request stops the run before a second batch could give another estimate.
            if (line == "Belegung 10 wird berechnet...") {
                clock.setCivilSeconds(civil(30, 1, 59));
                ModalRunner::setEndRequested(true);
            }
        };
    };

    BatchRunSettings frameRule = settingsLikeTheConversion();
    frameRule.estimate = EstimateRule::DurationShare;
    firstBatchOnly(view);
    EXPECT_FALSE(BatchRun(*sql, view, dictionary).run(frameRule));
    // 481 seconds are 8 minutes and 1 second, so the end falls at 02:07:01 and is shown without
    // its seconds.
    EXPECT_EQ(view.headerCaptions, QStringList({"Start: 30.03. 01:58", "Start: 30.03. 01:58, ~ Ende: 30.03. 02:07"}));
    EXPECT_EQ(view.headerComments, QStringList({"Zeit pro Belegung: ~ 3 Sekunden, noch 130"}));

    // The first run filled ten lists; emptying them makes the second run count 140 again.
    ASSERT_TRUE(sql->Execute("UPDATE a SET owner_expenses=NULL"));
    ModalRunner::setEndRequested(false);
    RecordingBatchView conversion;
    firstBatchOnly(conversion);
    EXPECT_FALSE(convertOwnerExpenses(*sql, conversion, dictionary));
    EXPECT_EQ(conversion.caption, "140" + CaptionTail);
    // 390 seconds are 6 minutes and 30 seconds, which gives 02:05:30. The two rules differ because
    // this one multiplies the 3 seconds already rounded down, not the full 37.
    EXPECT_EQ(conversion.headerCaptions.last(), "Start: 30.03. 01:58, ~ Ende: 30.03. 02:05");
    EXPECT_EQ(conversion.headerComments, QStringList({"Zeit pro Belegung: ~ 3 Sekunden, noch 130"}));
    EXPECT_EQ(stillToDo(), 130);
}

// 13 bookings: the second batch has 3 rows and takes 20 seconds, which still counts as 10
// bookings: 2 seconds each, not 6.
TEST_P(OwnerExpenseConversion, ALastBatchOfThreeRowsStillDividesByTen)
{
    addBookingsToDo(1, 13);
    view.onLog = [this](const QString &line) {
        // Only the second batch takes time, so the first estimate stays under a second and the 20
        // seconds count for the second alone.
        if (line == "Analysiere 3 Datensätze...")
            clock.advanceSeconds(20);
    };

    EXPECT_TRUE(convert());

    EXPECT_EQ(view.headerComments, QStringList({"Zeit pro Belegung: ~ unter einer Sekunde, noch 3",
                                                "Zeit pro Belegung: ~ 2 Sekunden, noch 0"}));
}

// A booking whose work fails would come back in every batch: the run stops and does not count
// as complete. So does a run whose batch statement fails.
TEST_P(OwnerExpenseConversion, AFailureStopsTheRunUncompleted)
{
    addBookingsToDo(1, 5);
    BatchRunSettings failing = settingsLikeTheConversion();
    failing.work = [](const BatchRow &row, IBatchRunView &) { return row.id < 3; };

    EXPECT_FALSE(BatchRun(*sql, view, dictionary).run(failing));
    // Bookings 1 and 2 succeed and the third is announced before it fails. This work logs no
    // adjusting line, so three lines are all there are, and the position stays at 2.
    EXPECT_EQ(view.countLog("Belegung "), 3);
    EXPECT_EQ(view.positions.last(), 2);
    EXPECT_EQ(view.headerComments.size(), 1);
    EXPECT_EQ(view.log.last(), Ended);

    RecordingBatchView broken;
    BatchRunSettings unknownColumn = settingsLikeTheConversion();
    // The count statement has no ORDER BY and still succeeds, so it is the batch statement that
    // fails. The log then holds no "Analysiere" line between its start and its end.
    unknownColumn.order = QStringLiteral(" ORDER BY no_such_column");
    EXPECT_FALSE(BatchRun(*sql, broken, dictionary).run(unknownColumn));
    EXPECT_EQ(broken.log, QStringList({Received, Ended}));
    // Told once, as the refused statement it is.
    EXPECT_EQ(errors.tags(), QStringList{"KXSQL: QUERY"});
}

BRELVO_INSTANTIATE_ENGINE_TESTS(OwnerExpenseConversion);

} // namespace
