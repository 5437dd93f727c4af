// The owner statements' transfer marks that the database stops answering between two of their
// writes, on the database engines: the statements are marked in one transaction after the wizard
// wrote their bank file aside.
#include "OwnerStatementPrintFixture.h"
#include "db/KxSqlNoAnswer.h"
#include "support/OutageBetweenWrites.h"

#include <gmock/gmock.h>
#include <optional>
#include <utility>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class OwnerTransferOutage : public OwnerStatementPrintTest {
protected:
    // The messages that tell the outage: the database's silence, or another workstation's write.
    QStringList toldOutage() const
    {
        QStringList told;
        for (const QString &text : dialogs.texts()) {
            if (text.contains(QStringLiteral("Die Datenbank hat nicht geantwortet, ")) ||
                text.contains(QStringLiteral("Die Datenbank wird gerade von einem anderen Arbeitsplatz geschrieben")))
                told << text;
        }
        return told;
    }
};

BRELVO_INSTANTIATE_ENGINE_TESTS(OwnerTransferOutage);

// Statements 1 and 2 are settled and their bank file written; the database stops answering after
// the first mark or after both, before the commit. Neither statement is marked, no bank file lies
// in its place, the outage is told once, in the run's only message, and nothing of the run is left
// for the bank as paid; the same run once the database answers marks both and puts their file in
// place.
TEST_P(OwnerTransferOutage, AnOutageBetweenTheMarksMarksNoStatementAndTheRunWorksAfterIt)
{
    insertBooking(1, 7);
    insertBooking(3, 8);
    for (const int after : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "after mark " << after);
        ASSERT_TRUE(mainSql->Execute("UPDATE oi SET dta = NULL"));
        QDir(bankFolder()).removeRecursively();
        QDir().mkpath(bankFolder());
        dialogs.clear();
        std::optional<OutageBetweenWrites> outage;
        whileWizardOpen = [&] { outage.emplace(*db, *mainSql, QStringLiteral("dta"), after); };
        run(dtaOptions(), {"1", "3"});
        ASSERT_TRUE(outage);
        EXPECT_TRUE(outage->begun());
        const QStringList told = toldOutage();
        // The one failure is one message, and nothing else is told.
        EXPECT_EQ(told.size(), 1) << dialogs.texts().join(u'\n').toStdString();
        EXPECT_EQ(dialogs.texts(), told);
        outage.reset();
        whileWizardOpen = nullptr;

        EXPECT_THAT(transferMarks(), ElementsAre("1=", "2="));
        // No file lies about, aside or in place, that the bank could be given for them.
        EXPECT_THAT(bankFolderEntries(), IsEmpty());
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].startsWith("Die Abrechnungen 1 und 2 konnten nicht als per DTA übertragen markiert werden"))
            << told[0].toStdString();
        EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();

        dialogs.clear();
        run(dtaOptions(), {"1", "3"});
        EXPECT_THAT(transferMarks(), ElementsAre("1=1", "2=1"));
        EXPECT_THAT(transfersIn(bankFile()), ElementsAre("MAX MUSTER=100,00", "EVA UND JAN ADLER=100,00"));
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
    }
}

// The commit of the marks is sent, but its answer is lost: the marks read back decide. All of them
// standing, the file goes to its place and the user learns it was made; none standing (the
// database stopped answering before the commit reached it), no file is left; some standing
// (another workstation took one mark back meanwhile), the user learns which stand and which do
// not, and no file is put in place.
TEST_P(OwnerTransferOutage, ACommitWhoseAnswerIsLostIsDecidedByTheMarksReadBack)
{
    insertBooking(1, 7);
    insertBooking(3, 8);
    ErrorRecorder otherErrors;
    std::unique_ptr<KxSQL> other = connect(otherErrors);
    enum class Kept { All, None, Some };
    struct Case {
        const char *what;
        Kept kept;
        QStringList marks;
        QString told;
    };
    // The database's failure stands below the message, with its own detail line.
    const QString lostAnswer =
        QStringLiteral("\n\n") +
        KxSqlNoAnswer(KxSqlError(QStringLiteral("Verbindung unterbrochen"), SqlFailureKind::ConnectionLost)).userText();
    const Case cases[] = {
        {"all stand",
         Kept::All,
         {"1=1", "2=1"},
         "Die Datenbank hat das Markieren nicht bestätigt, die Abrechnungen 1 und 2 stehen aber als per DTA übertragen "
         "markiert. Die DTA-Datei wurde erstellt." +
             lostAnswer},
        {"none stands", Kept::None, {"1=", "2="}, {}},
        {"some stand",
         Kept::Some,
         {"1=1", "2="},
         "Die Datenbank hat das Markieren nicht bestätigt. Als per DTA übertragen markiert steht die Abrechnung 1, "
         "nicht markiert ist die Abrechnung 2. Die DTA-Datei wurde nicht an ihren Platz gebracht; sie liegt unter "
         "\"%1\" und bezahlt alle diese Abrechnungen. Geben Sie sie der Bank erst, wenn alle markiert sind." +
             lostAnswer},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(mainSql->Execute("UPDATE oi SET dta = NULL"));
        QDir(bankFolder()).removeRecursively();
        QDir().mkpath(bankFolder());
        dialogs.clear();
        std::optional<OutageBetweenWrites> outage;
        bool answerLost = false;
        whileWizardOpen = [&] {
            if (c.kept == Kept::None) {
                // After both marks, before the commit reaches the database.
                outage.emplace(*db, *mainSql, QStringLiteral("dta"), 2);
                return;
            }
            mainSql->AfterTransactionCommit = [&](KxSQL *) {
                if (std::exchange(answerLost, true))
                    return;
                if (c.kept == Kept::Some)
                    ASSERT_TRUE(other->Execute("UPDATE oi SET dta = NULL WHERE owner_invoice_id = 2"));
                throw KxSqlError(QStringLiteral("Verbindung unterbrochen"), SqlFailureKind::ConnectionLost);
            };
        };
        run(dtaOptions(), {"1", "3"});
        mainSql->AfterTransactionCommit = nullptr;
        whileWizardOpen = nullptr;
        const QStringList told = dialogs.texts();
        outage.reset();

        EXPECT_EQ(transferMarks(), c.marks);
        const QStringList entries = bankFolderEntries();
        switch (c.kept) {
        case Kept::All:
            EXPECT_TRUE(answerLost);
            EXPECT_THAT(told, ElementsAre(c.told));
            ASSERT_THAT(entries, ElementsAre("DTAUS1"));
            EXPECT_THAT(transfersIn(bankFile()), ElementsAre("MAX MUSTER=100,00", "EVA UND JAN ADLER=100,00"));
            break;
        case Kept::None:
            EXPECT_THAT(entries, IsEmpty());
            // One message: nothing marked, no file, how to go on, and the database's words last.
            ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
            EXPECT_TRUE(told[0].startsWith("Die Abrechnungen 1 und 2 konnten nicht als per DTA übertragen markiert "
                                           "werden. Es wurde keine DTA-Datei erstellt; mit \"Fertigstellen\" "
                                           "versuchen Sie es erneut. Brechen Sie ab, findet die Suche ihre Buchungen "
                                           "mit \"mit Egt. abgerechnete Rechnungen\"; ein neuer Druck von dort mit "
                                           "\"DTA Diskette erstellen\" überträgt sie.\n\n"))
                << told[0].toStdString();
            break;
        case Kept::Some:
            EXPECT_TRUE(answerLost);
            ASSERT_EQ(entries.size(), 1);
            EXPECT_TRUE(entries[0].startsWith("DTAUS1.")) << entries[0].toStdString();
            EXPECT_THAT(told, ElementsAre(c.told.arg(QDir(bankFolder()).filePath(entries[0]))));
            break;
        }
        mainErrors.clear();
    }
}

} // namespace
