/*
 * Types statement numbers into the cancellation frame, clicks its button and checks what the run
 * left behind: the stamp columns of oi, the statement number on the bookings in a, the dialogs
 * told and the documents asked for. The frame gets a database connection, a manual clock and two
 * recording services, so a test prepares rows, runs cancel() and then reads the tables back with
 * SQL. Rows and texts have to be in place before cancel(), because the whole cancellation happens
 * inside the click. One test builds a second frame inside a host window and checks its layout and
 * initial texts instead.
 */
#include "OwnerSearchFixture.h"

#include "db/RecordDeletedMessage.h"
#include "dialogs/SystemMainForm.h"
#include "owners/FR_EgtAbrReset.h"
#include "owners/OwnerStatementSearch.h"
#include "platform/DialogService.h"
#include "support/RecordingDocumentService.h"
#include "widgets/DialogFont.h"
#include "widgets/ModalResult.h"
#include "widgets/WidgetPictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Printed = RecordingDocumentService::Printed;

// The gaps matter: 6 and 8 are missing, so a range across them shows that only existing statements
// are cancelled, and 8 serves as a number without statement.
const QList<int> Statements = {1, 2, 3, 4, 5, 7, 9, 1234};
const QString Question = QStringLiteral("Wollen Sie wirklich diese Eigentümerabrechnung stornieren?");
const QString Done = QStringLiteral("Eigentümerabrechnung wurden zurückgesetzt.");

class EgtAbrResetTest : public OwnerSearchFixture {
protected:
    void SetUp() override
    {
        OwnerSearchFixture::SetUp();
        // A skip or fatal failure in the base only leaves the base's SetUp, so without this check
        // the rest would run on an unfinished set-up.
        if (IsSkipped() || HasFailure())
            return;
        // The table gets no row here. A test that wants a document calls insertCancelTemplate(),
        // and the test for the missing template relies on not doing so.
        createTable(DBTables::DC);
        clock.setCivilSeconds(Now);
        DialogService::setInstance(&dialogs);
        frame = std::make_unique<TEgtAbrReset>(*mainSql, clock, documents);
    }

    void TearDown() override
    {
        // The frame was built on mainSql, so it goes before the base tears down, and before the
        // dialog service is taken away.
        frame.reset();
        DialogService::setInstance(nullptr);
        OwnerSearchFixture::TearDown();
    }

    // Finds a child by its Qt object name. A wrong name or type gives null, and the callers
    // dereference the result without a check.
    template <typename T> T *control(const char *name) { return frame->findChild<T *>(name); }

    void insertStatements()
    {
        for (int id : Statements)
            insertStatement(id, QString::number(id));
    }
    // The copies are passed as text, so that a test can also store something that is not a number.
    void insertCancelTemplate(const QString &copies)
    {
        insertRow(
            DBTables::DC,
            {{"N:ID", "1"}, {"TYPE", "Eigentümerabrechnung-Stornieren"}, {"PATH", "storno.odt"}, {"COPYS", copies}});
    }
    // Types the input, answers the question as scripted and clicks "Stornieren".
    void cancel(const QString &input, int answer = MessageButton::Yes)
    {
        control<QLineEdit>("eEgtAbrNr")->setText(input);
        // The answer has to be queued before the click, since the question is asked while click()
        // is still running.
        dialogs.scriptResult(answer);
        control<QPushButton>("Button1")->click();
    }
    QList<int> cancelled()
    {
        QList<int> ids;
        // Both NULL and 0 count as not cancelled. The ascending order lets tests compare with a
        // plain sorted list.
        for (const QString &id :
             column("SELECT owner_invoice_id FROM oi WHERE cancel_date IS NOT NULL AND cancel_date <> 0 "
                    "ORDER BY owner_invoice_id"))
            ids << id.toInt();
        return ids;
    }
    QStringList stamp(int id)
    {
        // value(0) gives an empty list when there is no such row, which is what a deleted
        // statement is expected to return.
        return rows(QStringLiteral(
                        "SELECT cancel_date, cancel_text, cancel_bookings FROM oi WHERE owner_invoice_id = %1")
                        .arg(id))
            .value(0);
    }
    QStringList subjects(const QString &operation) const
    {
        QStringList found;
        for (const Printed &printed : documents.printed) {
            if (printed.operation == operation)
                found << printed.subject;
        }
        return found;
    }
    QStringList texts() const
    {
        QStringList found;
        for (const DialogRequest &request : dialogs.requests())
            found << request.text;
        return found;
    }

    static constexpr int64_t Now = 1'740'000'000;
    ManualClock clock;
    CompanyRecords companies = companiesWithIds({"1"});
    RecordingDialogService dialogs;
    RecordingDocumentService documents;
    // Declared last and therefore destroyed first, before the clock and the documents it was built
    // with.
    std::unique_ptr<TEgtAbrReset> frame;
};

TEST_P(EgtAbrResetTest, InputsCancelTheNumbersTheyNameThatAStatementCarries)
{
    insertStatements();
    insertCancelTemplate("2");
    control<QCheckBox>("cbPrintStorno")->setChecked(true);
    // A reversed range such as 5-3 names nothing, and an empty piece between commas is skipped.
    // Where the upper end is unusable, as in "7-" or "3-5-9", only the first number is cancelled;
    // without a usable first number, as in "-7" or "x-4", nothing is.
    const struct {
        QString input;
        QList<int> cancelled;
    } cases[] = {
        {"1234", {1234}},
        {"3-5", {3, 4, 5}},
        {"5-3", {}},
        {"3-5-9", {3}},
        {"7-", {7}},
        {"-7", {}},
        {"0", {}},
        {"1,,2", {1, 2}},
        {"1,", {1}},
        {"abc,x-4", {}},
        {"1-99999999", {1, 2, 3, 4, 5, 7, 9, 1234}},
    };
    for (const auto &c : cases) {
        // Takes back the previous case's cancellations, which cancelled() would otherwise count
        // again. Clearing the date is enough, as it looks at nothing else.
        mainSql->Execute("UPDATE oi SET cancel_date = NULL");
        documents.printed.clear();
        dialogs.clear();
        cancel(c.input);
        EXPECT_EQ(cancelled(), c.cancelled) << c.input.toStdString();
        QStringList printed;
        for (int id : c.cancelled)
            printed << QString::number(id);
        EXPECT_EQ(subjects("printOwnerInvoiceCancel"), printed) << c.input.toStdString();
        // Question and closing message come once per run, however many numbers it names, and even
        // when it cancels nothing, as for "0".
        EXPECT_THAT(texts(), ElementsAre(Question, Done)) << c.input.toStdString();
    }
    ASSERT_FALSE(documents.printed.isEmpty());
    // Left over from the last case, whose range starts at statement 1. The 2 is the copy count
    // from the template row.
    EXPECT_EQ(documents.printed[0], (Printed{"printOwnerInvoiceCancel", "storno.odt", "1", 2, {}}));
    // The input and the text stay for the next run.
    EXPECT_EQ(control<QLineEdit>("eEgtAbrNr")->text(), "1-99999999");
}

TEST_P(EgtAbrResetTest, AStatementIsStampedWithItsBookingsWhichTheSearchFindsUnsettledAgain)
{
    insertStatement(20, "1");
    // Inserted in descending order, so that the expected "12;15" shows the stamp lists the
    // bookings sorted and not as inserted.
    for (int booking : {15, 12}) {
        insertBooking(booking, {{"N:OWNER_INVOICE_ID", "20"}});
        insertInvoice(100 + booking, at2025(1, 20, 9));
    }
    OwnerSearchCriteria criteria;
    criteria.companyId = "1";
    criteria.period = SettlementPeriod::ofQuarter(2025, 0);
    // Runs a new search on each call, so the same lambda serves before and after the cancellation.
    // Cell 6 carries the booking number.
    const auto unsettled = [&] {
        QStringList numbers;
        for (const OwnerSearchRow &row : OwnerStatementSearch(*mainSql, companies).run(criteria).rows)
            numbers << row.cells.value(6);
        return numbers;
    };
    EXPECT_THAT(unsettled(), IsEmpty());

    control<QPlainTextEdit>("egtAbrCancelText")->setPlainText("Doppelt\nabgerechnet");
    cancel("20");
    // The line break typed as \n is stored as \r\n, and the text ends with one more \r\n.
    EXPECT_EQ(stamp(20), QStringList({QString::number(Now), "Doppelt\r\nabgerechnet\r\n", "12;15"}));
    EXPECT_THAT(column("SELECT owner_invoice_id FROM a ORDER BY assignment_id"), ElementsAre("0", "0"));
    EXPECT_THAT(unsettled(), ElementsAre("12", "15"));
    // Without the box ticked no document is asked for.
    EXPECT_THAT(documents.printed, IsEmpty());

    // A second cancellation keeps the first stamp; its document can still be printed.
    clock.setCivilSeconds(Now + 3600);
    control<QPlainTextEdit>("egtAbrCancelText")->setPlainText("Noch einmal");
    control<QCheckBox>("cbPrintStorno")->setChecked(true);
    // "eins" is no number, so the document is expected with 0 copies instead of being refused.
    insertCancelTemplate("eins");
    cancel("20");
    // Clock and text have both changed since the first run, and the bookings are already released,
    // so any rewrite would show in one of the three columns.
    EXPECT_EQ(stamp(20), QStringList({QString::number(Now), "Doppelt\r\nabgerechnet\r\n", "12;15"}));
    EXPECT_THAT(documents.printed, ElementsAre(Printed{"printOwnerInvoiceCancel", "storno.odt", "20", 0, {}}));
}

TEST_P(EgtAbrResetTest, ANumberWithoutStatementReleasesItsBookingsWithoutDocument)
{
    insertStatements();
    insertBooking(30, {{"N:OWNER_INVOICE_ID", "8"}});
    insertCancelTemplate("1");
    control<QCheckBox>("cbPrintStorno")->setChecked(true);
    cancel("8");
    EXPECT_EQ(value("SELECT owner_invoice_id FROM a WHERE assignment_id = 30"), "0");
    EXPECT_THAT(cancelled(), IsEmpty());
    EXPECT_THAT(documents.printed, IsEmpty());
    // The count shows that no statement was created for number 8.
    EXPECT_EQ(value("SELECT COUNT(*) FROM oi").toInt(), Statements.size());
}

TEST_P(EgtAbrResetTest, AMissingTemplateIsReportedPerNumberAfterItsCancellation)
{
    insertStatements();
    control<QCheckBox>("cbPrintStorno")->setChecked(true);
    cancel("3-5");
    EXPECT_THAT(cancelled(), ElementsAre(3, 4, 5));
    EXPECT_THAT(documents.printed, IsEmpty());
    // The question, one report for each of 3, 4 and 5, and the closing message make 5. The
    // assertion stops the test before the indexing below could run past the end.
    ASSERT_EQ(dialogs.requests().size(), 5);
    for (int shown = 1; shown <= 3; ++shown) {
        const DialogRequest &request = dialogs.requests()[shown];
        EXPECT_EQ(request.type, DialogRequest::Type::ShowDiag);
        EXPECT_EQ(request.header, "Druck nicht möglich...");
        EXPECT_EQ(request.comment, "...kein Dokument verfügbar!");
        EXPECT_EQ(request.text, "Das Dokument ist möglicherweise fehlerhaft gespeichert! Kein Pfad für das gewählte "
                                "Dokument gefunden!");
        EXPECT_EQ(request.icon, 3);
        EXPECT_EQ(request.buttons, 4);
    }
    EXPECT_EQ(dialogs.requests()[4].text, Done);
}

// Another workstation deletes the statement, or cancels it first, after this cancellation found
// it not cancelled and before it stamps it: the loss is told once, as the statement deleted or
// changed elsewhere; nothing is stamped or released, no document printed, nothing told as done.
TEST_P(EgtAbrResetTest, AStatementDeletedOrCancelledElsewhereBeforeItsStampIsToldAndNothingIsWritten)
{
    struct Case {
        const char *name;
        QString elsewhere;
        QString told;
        QStringList stamp;
    };
    // The other workstation's stamp alone, so that a release of this one's would show.
    const Case cases[] = {
        {"deleted", "DELETE FROM oi WHERE owner_invoice_id = 20", recordDeletedText(DBTables::OI), {}},
        {"cancelled",
         "UPDATE oi SET cancel_date = 1, cancel_text = 'Anderswo', cancel_bookings = '12' WHERE owner_invoice_id = 20",
         "Die Eigentümerabrechnung 20 wurde nicht storniert, weil sie inzwischen an einem anderen Arbeitsplatz "
         "geändert wurde.",
         {"1", "Anderswo", "12"}},
    };
    insertCancelTemplate("1");
    control<QCheckBox>("cbPrintStorno")->setChecked(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        insertStatement(20, "1");
        for (int booking : {12, 15})
            insertBooking(booking, {{"N:OWNER_INVOICE_ID", "20"}});
        dialogs.clear();
        documents.printed.clear();
        bool done = false;
        // After the cancellation's own read of the statement.
        mainSql->OnSelectComplete = [&](KxSQL *, const QString &statement) {
            // The hook sees the other selects of this connection too. It acts only on the read of
            // statement 20, and only once, so later reads do not repeat the interference.
            if (done || !statement.contains(QLatin1String("owner_invoice_id=20;")))
                return;
            done = true;
            ErrorRecorder otherErrors;
            // A connection of its own plays the other workstation. Its errors go to a separate
            // recorder, so that mainErrors speaks for the cancellation alone.
            std::unique_ptr<KxSQL> other = connect(otherErrors);
            EXPECT_TRUE(other->Execute(c.elsewhere)) << otherErrors.told();
        };
        cancel("20");
        // The hook holds references to this round's locals, so it must be gone before they are.
        mainSql->OnSelectComplete = nullptr;
        // Without this, a hook that never matched would leave the case untested for the loss it is
        // about.
        EXPECT_TRUE(done);
        EXPECT_THAT(texts(), ElementsAre(Question, c.told));
        EXPECT_EQ(stamp(20), c.stamp);
        EXPECT_THAT(column("SELECT owner_invoice_id FROM a ORDER BY assignment_id"), ElementsAre("20", "20"));
        EXPECT_THAT(documents.printed, IsEmpty());
        EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
        // The next case inserts statement 20 and bookings 12 and 15 again, so both tables have to
        // be empty by then.
        ASSERT_TRUE(mainSql->Execute("DELETE FROM a"));
        ASSERT_TRUE(mainSql->Execute("DELETE FROM oi"));
    }
}

TEST_P(EgtAbrResetTest, AnEmptyInputOrNoChangesNothing)
{
    insertStatements();
    cancel("");
    EXPECT_THAT(dialogs.requests(), IsEmpty());
    dialogs.clear();
    // The range covers existing statements, so only the answer "Nein" can be what keeps them
    // uncancelled.
    cancel("1-9", MessageButton::No);
    EXPECT_THAT(texts(), ElementsAre(Question));
    EXPECT_EQ(dialogs.requests()[0].kind, MessageKind::Confirmation);
    EXPECT_THAT(cancelled(), IsEmpty());
}

TEST_P(EgtAbrResetTest, TheFrameInItsHost)
{
    // The host owns the frame from here on.
    TSystemMainForm host;
    host.setWindowTitle("Eigentümerabrechnung stornieren");
    host.setHeader("Eigentümerabrechnung stornieren", "Hier können Sie eine Eigentümerabrechnung stornieren.");
    auto *hosted = new TEgtAbrReset(*mainSql, clock, documents, &host);
    host.setFrame(hosted);
    host.PanelLeft()->hide();
    // Hiding the left panel does not narrow the window by itself, so its width is taken off here.
    host.resize(host.width() - host.PanelLeft()->maximumWidth(), host.height());
    host.Button1()->setText("Schließen");
    host.Button2()->hide();
    // Set before show(), so that the number field has the focus when the window appears.
    host.setShowMethod([hosted] { hosted->FocusNumberEdit(); });
    host.setFont(dialogFont());
    host.show();
    // A widget reports focus only in the active window, and the pending events have to be
    // processed before hasFocus() and the size are checked.
    QApplication::setActiveWindow(&host);
    QApplication::processEvents();
    // Looked up through hosted, because control() would search the fixture's own frame, which
    // exists beside this one.
    auto *number = hosted->findChild<QLineEdit *>("eEgtAbrNr");
    EXPECT_EQ(hosted->size(), QSize(400, 331));
    EXPECT_TRUE(number->hasFocus());
    EXPECT_EQ(number->text(), "");
    EXPECT_EQ(hosted->findChild<QLabel *>("Label1")->text(), "Eigentümerabrechnungs-Nummer(n):");
    EXPECT_EQ(hosted->findChild<QLabel *>("Label2")->text(), "Storno-Text:");
    EXPECT_EQ(hosted->findChild<QPlainTextEdit *>("egtAbrCancelText")->toPlainText(),
              "Eigentümerabrechnung wurde storniert.");
    const QPlainTextEdit *help = hosted->findChild<QPlainTextEdit *>("Memo1");
    EXPECT_TRUE(help->isReadOnly());
    EXPECT_EQ(help->toPlainText().split(u'\n'),
              QStringList({"Bei der Stornierung können ebenso mehrere Nummern ",
                           "angegeben werden. Für einen Bereich trennen Sie die ",
                           "Zahlen mit einem Bindestrich (Beispiel: 1234-5678), ",
                           "einzelne Nummern und Bereiche können mit einem ", "Komma getrennt werden. ", "",
                           "Beispiel: 1234,5678,1213-1415,91011,1617-1819"}));
    const QCheckBox *print = hosted->findChild<QCheckBox *>("cbPrintStorno");
    EXPECT_EQ(print->text(), "Storno-Dokument ausdrucken");
    EXPECT_FALSE(print->isChecked());
    // Right to left puts the box to the right of its text.
    EXPECT_EQ(print->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(hosted->findChild<QPushButton *>("Button1")->text(), "Stornieren");
    keepPicture(pictureOf(host), "EgtAbrReset");
}

BRELVO_INSTANTIATE_ENGINE_TESTS(EgtAbrResetTest);

} // namespace
