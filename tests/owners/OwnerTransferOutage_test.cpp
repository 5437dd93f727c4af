// The owner statements' transfer marks that the database stops answering between two of their
// writes, on the database engines: the statements are marked in one transaction after the wizard
// wrote their bank file aside.
#include "OwnerStatementPrintFixture.h"
#include "support/OutageBetweenWrites.h"

#include <gmock/gmock.h>
#include <optional>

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
// in its place, the outage is told once and nothing of the run is left for the bank as paid; the
// same run once the database answers marks both and puts their file in place.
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
        EXPECT_EQ(told.size(), 1) << dialogs.texts().join(u'\n').toStdString();
        outage.reset();
        whileWizardOpen = nullptr;

        EXPECT_THAT(transferMarks(), ElementsAre("1=", "2="));
        // No file lies about, aside or in place, that the bank could be given for them.
        EXPECT_THAT(bankFolderEntries(), IsEmpty());
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].startsWith("Die Abrechnungen 1 und 2 konnten nicht als per DTA übertragen markiert werden"))
            << told[0].toStdString();
        EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.tags().join(", ").toStdString();

        dialogs.clear();
        run(dtaOptions(), {"1", "3"});
        EXPECT_THAT(transferMarks(), ElementsAre("1=1", "2=1"));
        EXPECT_THAT(transfersIn(bankFile()), ElementsAre("MAX MUSTER=100,00", "EVA UND JAN ADLER=100,00"));
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
    }
}

} // namespace
