// Bank-file runs of two workstations over the same owner statements, on the database engines:
// each run tells its own transfer marks from the other's, leaves out of its file what the other
// transferred or deleted, and says so in one message.
#include "OwnerStatementPrintFixture.h"
#include "db/KxSqlRefusal.h"
#include "owners/DTAText.h"
#include "owners/DTAZalvexFrm.h"
#include "platform/CommandEdge.h"
#include "support/ConnectionEndedByServer.h"
#include "support/HeldRowChange.h"
#include "widgets/ModalResult.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <chrono>
#include <gmock/gmock.h>
#include <optional>
#include <utility>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace std::chrono_literals;

class OwnerTransferRace : public OwnerStatementPrintTest {
protected:
    // What the run says when the other workstation transferred all of its statements meanwhile.
    static QString allElsewhere(const QString &statements)
    {
        return "Die Abrechnungen " + statements +
               " wurden an einem anderen Arbeitsplatz per DTA übertragen, während dieser DTA-Assistent geöffnet war "
               "(zwischen 02.04.2025 09:05 und 02.04.2025 09:07 Uhr); sie sind nicht in dieser DTA-Datei enthalten. "
               "Es wurde keine DTA-Datei erstellt.";
    }
    // The purposes of the transfers a bank file holds.
    static QStringList purposesIn(const QString &path)
    {
        const TDTADisc disc(path);
        QStringList purposes;
        for (int index = 1; index <= disc.transferCount(); ++index)
            purposes << disc.GetVerwendung(index);
        return purposes;
    }
    // The runs whose tokens stand beside the marks.
    QStringList markingRuns() { return columnOf("SELECT DISTINCT dta_run FROM oi WHERE dta = '1'"); }
    QStringList columnOf(const QString &query)
    {
        QStringList values;
        for (const QStringList &row : rows(query))
            values << row.value(0);
        return values;
    }
    void wizardOpenUntil(const QTime &time) { clock.setCivilSeconds(civilSecondsOf(QDate(2025, 4, 2), time)); }
};

BRELVO_INSTANTIATE_ENGINE_TESTS(OwnerTransferRace);

// The commit of this run's marks is sent but its answer is lost: the server rolled it back (the
// connection ended before the commit reached it) and another workstation then marked the same
// statements and wrote its own bank file. Read back, the marks stand, but none is this run's: its
// file is not put in place, and the user learns that the statements went with another
// workstation's file.
TEST_P(OwnerTransferRace, ACommitLostWhileAnotherWorkstationMarksTheSameStatementsPutsNoFileInPlace)
{
    insertBooking(1, 7);
    insertBooking(3, 8);
    ErrorRecorder otherErrors;
    std::unique_ptr<KxSQL> other = connect(otherErrors);
    const QTemporaryDir otherWorkstation;
    const bool onServer = db->engine() != TestDatabase::SQLite;
    QString connectionId;
    bool answerLost = false;
    whileWizardOpen = [&] {
        wizardOpenUntil(QTime(9, 7));
        if (onServer)
            connectionId = serverConnectionId(*db, *mainSql);
        mainSql->BeforeTransactionCommit = [&](KxSQL *sql) {
            if (std::exchange(answerLost, true))
                return;
            // The marks are rolled back before the commit reaches the database.
            if (onServer)
                EXPECT_EQ(ConnectionEndedByServer(*db, connectionId, 0ms).wait(), QString());
            else
                EXPECT_TRUE(sql->Execute(QStringLiteral("ROLLBACK")));
            runElsewhere(*other, otherWorkstation.path(), dtaOptions(), {"1", "3"});
            dialogs.clear();
            // SQLite's commit would find no transaction; the server's finds no connection.
            if (!onServer)
                throw KxSqlError(QStringLiteral("Verbindung unterbrochen"), SqlFailureKind::ConnectionLost);
        };
    };
    run(dtaOptions(), {"1", "3"});
    mainSql->BeforeTransactionCommit = nullptr;
    whileWizardOpen = nullptr;
    // SQLite: the rollback of the transaction ended before.
    mainErrors.clear();

    EXPECT_TRUE(answerLost);
    EXPECT_THAT(transferMarks(), ElementsAre("1=1", "2=1"));
    EXPECT_EQ(markingRuns().size(), 1);
    EXPECT_THAT(transfersIn(otherWorkstation.filePath("bank/DTAUS1")),
                ElementsAre("MAX MUSTER=100,00", "EVA UND JAN ADLER=100,00"));
    EXPECT_THAT(bankFolderEntries(), IsEmpty());
    EXPECT_THAT(dialogs.texts(), ElementsAre(allElsewhere("1 und 2")));
    EXPECT_TRUE(otherErrors.tags().isEmpty()) << otherErrors.told();
}

// Another workstation marks the statements while this run marks them: its change is held until
// this run's marking waits on it, then committed. The run that loses the race, on every engine,
// learns that the statements went with another workstation's file, and puts no file in place.
TEST_P(OwnerTransferRace, TheWorkstationThatLosesTheMarkingRaceIsToldTheStatementsWentElsewhere)
{
    insertBooking(1, 7);
    insertBooking(3, 8);
    std::optional<HeldRowChange> marking;
    whileWizardOpen = [&] {
        wizardOpenUntil(QTime(9, 7));
        marking.emplace(*db, QStringLiteral("UPDATE oi SET dta = '1', dta_run = 'elsewhere'"), 1500ms,
                        HeldRowChange::End::Commit);
        EXPECT_EQ(marking->error(), QString());
    };
    run(dtaOptions(), {"1", "3"});
    marking.reset();
    whileWizardOpen = nullptr;

    EXPECT_THAT(transferMarks(), ElementsAre("1=1", "2=1"));
    EXPECT_THAT(markingRuns(), ElementsAre("elsewhere"));
    EXPECT_THAT(bankFolderEntries(), IsEmpty());
    EXPECT_THAT(dialogs.texts(), ElementsAre(allElsewhere("1 und 2")));
}

// Two statements of one owner pay the same amount; another workstation transfers (an older one,
// with the mark alone) or deletes the second while the wizard is open. The file keeps the first
// one's record, known by the purpose that names it, and the user learns what became of the
// second.
TEST_P(OwnerTransferRace, OfTwoEqualStatementsOfAnOwnerTheOneGoneElsewhereIsLeftOut)
{
    insertBooking(1, 7);
    insertBooking(2, 7);
    ErrorRecorder otherErrors;
    std::unique_ptr<KxSQL> other = connect(otherErrors);
    struct Case {
        const char *what;
        const char *elsewhere;
        QStringList marks;
        QString told;
    };
    const QString during = ", während dieser DTA-Assistent geöffnet war (zwischen 02.04.2025 09:05 und 02.04.2025 "
                           "09:07 Uhr); sie ist nicht in dieser DTA-Datei enthalten.";
    const Case cases[] = {
        {"transferred",
         "UPDATE oi SET dta = '1' WHERE owner_invoice_id = 2",
         {"1=1", "2=1"},
         "Die Abrechnung 2 wurde an einem anderen Arbeitsplatz per DTA übertragen" + during},
        {"deleted",
         "DELETE FROM oi WHERE owner_invoice_id = 2",
         {"1=1"},
         "Die Abrechnung 2 wurde an einem anderen Arbeitsplatz gelöscht" + during},
    };
    OwnerPrintOptions oneEach = dtaOptions();
    oneEach.collective = false;
    oneEach.single = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(mainSql->Execute("UPDATE a SET owner_invoice_id = 0"));
        ASSERT_TRUE(mainSql->Execute("DELETE FROM oi"));
        counters.next.clear();
        QDir(bankFolder()).removeRecursively();
        QDir().mkpath(bankFolder());
        wizardOpenUntil(QTime(9, 5));
        dialogs.clear();
        whileWizardOpen = [&] {
            wizardOpenUntil(QTime(9, 7));
            ASSERT_TRUE(other->Execute(QString::fromUtf8(c.elsewhere)));
        };
        run(oneEach, {"1", "2"});
        whileWizardOpen = nullptr;

        EXPECT_EQ(transferMarks(), c.marks);
        ASSERT_THAT(bankFolderEntries(), ElementsAre("DTAUS1"));
        EXPECT_THAT(transfersIn(bankFile()), ElementsAre("MAX MUSTER=100,00"));
        EXPECT_THAT(purposesIn(bankFile()), ElementsAre(dtausCharacters(purposeOf("1")).toUpper()));
        EXPECT_THAT(dialogs.texts(), ElementsAre(c.told));
    }
}

// The real wizard finishes after another workstation transferred all its statements: one
// message, the wizard ends, and no file is written or left in the bank folder.
TEST_P(OwnerTransferRace, TheWizardWhoseStatementsWentElsewhereEndsWithOneMessageAndNoFile)
{
    insertBooking(1, 7);
    insertBooking(3, 8);
    ErrorRecorder otherErrors;
    std::unique_ptr<KxSQL> other = connect(otherErrors);
    bool ended = false;
    bool wrote = true;
    runWithWizard(dtaOptions(), {"1", "3"}, [&](const QString &file, const DTAFileHandover &handover) {
        TDTAZalvexDlg wizard(nullptr, file, {"brelvo"});
        wizard.setPrevEnabled(false);
        wizard.setFileHandover(handover);
        wizard.show();
        wizard.findChild<QCheckBox *>("cbPrint")->setChecked(false);
        wizard.findChild<QLineEdit *>("edDTACreateDrive")->setText(bankFolder());
        wizardOpenUntil(QTime(9, 7));
        ASSERT_TRUE(other->Execute("UPDATE oi SET dta = '1'"));
        wizard.findChild<QPushButton *>("btnNext")->click();
        // The dialog closes once the click has been handled.
        QCoreApplication::processEvents();
        ended = !wizard.isVisible() && wizard.modalResult() == ModalResult::Cancel;
        wrote = wizard.wroteDTAFile();
    });

    EXPECT_TRUE(ended);
    EXPECT_FALSE(wrote);
    EXPECT_THAT(dialogs.texts(), ElementsAre(allElsewhere("1 und 2")));
    EXPECT_THAT(bankFolderEntries(), IsEmpty());
    EXPECT_THAT(transferMarks(), ElementsAre("1=1", "2=1"));
}

// A statement of the marking refused, on a connection whose handler stops the command as the
// program's does: the refusal leaves the wizard for the command's edge, which ends every refusal
// alike, instead of the wizard showing its text; nothing is marked and no file is left.
TEST_P(OwnerTransferRace, ARefusedMarkingEndsAtTheCommandsEdge)
{
    insertBooking(1, 7);
    mainErrors.attachStoppingTo(*mainSql);
    std::optional<QString> atEdge;
    const CommandEdge::Teller outer = CommandEdge::setTeller([&](const std::exception *failure) {
        const auto *refusal = dynamic_cast<const KxSqlRefusal *>(failure);
        atEdge = refusal ? refusal->where() : QStringLiteral("not a refusal");
    });
    const auto restore = qScopeGuard([&] { CommandEdge::setTeller(outer); });
    runWithWizard(dtaOptions(), {"1"}, [&](const QString &file, const DTAFileHandover &handover) {
        TDTAZalvexDlg wizard(nullptr, file, {"brelvo"});
        wizard.setPrevEnabled(false);
        wizard.setFileHandover(handover);
        wizard.findChild<QCheckBox *>("cbPrint")->setChecked(false);
        wizard.findChild<QLineEdit *>("edDTACreateDrive")->setText(bankFolder());
        mainSql->OnUpdateComplete = [](KxSQL *sql, const QString &statement) {
            if (statement.contains(QStringLiteral("dta"), Qt::CaseInsensitive))
                sql->Execute(QStringLiteral("UPDATE no_such_table SET no_such_column = 1"));
        };
        wizard.findChild<QPushButton *>("btnNext")->click();
        mainSql->OnUpdateComplete = nullptr;
    });
    mainErrors.clear();

    ASSERT_TRUE(atEdge);
    EXPECT_FALSE(atEdge->isEmpty());
    EXPECT_NE(*atEdge, "not a refusal");
    EXPECT_THAT(transferMarks(), ElementsAre("1="));
    EXPECT_THAT(bankFolderEntries(), IsEmpty());
    // The wizard showed nothing of its own; what the run says after it is the run's.
    for (const QString &text : dialogs.texts())
        EXPECT_FALSE(text.contains("no_such_table")) << text.toStdString();
}

} // namespace
