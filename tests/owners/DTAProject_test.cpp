/*
 * Saves transfer projects to disk and checks what lands there, either raw through IniFile and the
 * file's bytes or as TDTADisc reads it back. The tests share a header filled by fillProject and
 * numbered records from fillRecord. A save has three outcomes: saved, Incomplete when a header key
 * or transfer data is lacking, and NotWritten when the file could not be produced. Incomplete may
 * still leave a file holding the complete transfers, whereas NotWritten leaves an earlier project
 * untouched.
 */
#include "owners/DTAProject.h"

#include "DTATestData.h"
#include "owners/DTADisc.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/IniFile.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {

using Result = DTAProjectSave::Result;

// Gives each test a folder of its own, a fixed clock and recorded dialogs, so that dates are
// predictable and no dialog waits for a user.
class DTAProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // New projects take their date from this clock, hence the 05.03.2025 expected below; the
        // file name in path() spells the same day and time.
        m_clock.setCivilSeconds(civilSecondsOf(QDate(2025, 3, 5), QTime(23, 30)));
        Clock::setInstance(&m_clock);
        DialogService::setInstance(&m_dialogs);
    }
    void TearDown() override
    {
        // The clock and the dialogs die with the fixture, so their addresses must be withdrawn
        // before the next test runs.
        Clock::setInstance(nullptr);
        DialogService::setInstance(nullptr);
    }

    QString path() const { return m_folder.filePath("DTA05032330.dtc"); }
    // A transfer whose fields name its record number.
    static void fillRecord(DTAProject &project, int record)
    {
        // Record 3 gets bank code "3", account "1003" and amount "3,00", so a test can tell from
        // any of these values which record a line came from.
        const QString n = QString::number(record);
        project.setRBlz(record, n);
        project.setRKtnr(record, "100" + n);
        project.setRName(record, "Eigentümer " + n);
        project.setSBlz(record, "21750000");
        project.setSKtnr(record, "532013000");
        project.setSName(record, "Agentur Seeblick GmbH");
        project.setAmount(record, n + ",00");
        project.setNote(record, "Abrechnung Nr. " + n);
    }
    static DTAProject projectWith(int records)
    {
        DTAProject project;
        // Without transfers this sets the header alone; the records are then filled under explicit
        // numbers, and the current record stays at 1.
        fillProject(project, {});
        for (int record = 1; record <= records; ++record)
            fillRecord(project, record);
        return project;
    }
    // One "key=value" string for each line of the section, in file order.
    QStringList dataValues() const { return IniFile(path()).readSectionValues("Data"); }

    ManualClock m_clock;
    RecordingDialogService m_dialogs;
    QTemporaryDir m_folder;
};

TEST_F(DTAProjectTest, NewProjectCarriesTheHeaderDefaults)
{
    DTAProject project;
    EXPECT_EQ(project.getHeaderValue("Identity"), "Brelvo Vurizizara");
    EXPECT_EQ(project.getHeaderValue("Version"), "1.0");
    EXPECT_EQ(project.getHeaderValue("DataDelim"), "|");
    EXPECT_EQ(project.getHeaderValue("Marker"), "GK");
    EXPECT_EQ(project.getHeaderValue("Date"), "05.03.2025");
    EXPECT_EQ(project.getHeaderValue("Waehrung"), "Euro");
    EXPECT_EQ(project.getHeaderValue("KdName"), "");
    EXPECT_EQ(project.getRecordCount(), 0);
    EXPECT_EQ(project.currentRecord(), 1);
    // Moving on needs no data: the number rises although the project still holds no record.
    project.newRecord();
    EXPECT_EQ(project.currentRecord(), 2);
}

TEST_F(DTAProjectTest, FileHoldsHeaderAndTransferLinesInUtf8)
{
    DTAProject project;
    fillProject(project, goldenTransfers());
    ASSERT_TRUE(project.saveToFile(path()).saved());
    const IniFile file(path());
    // The order is fixed and not that of setting: Waehrung stands last although a new project
    // already has it.
    EXPECT_EQ(file.readSection("Header"),
              (QStringList{"Identity", "Version", "DataDelim", "Marker", "Date", "BLZDiskReceiver", "KdName", "KdKto",
                           "BankName", "Wohnort", "Waehrung"}));
    EXPECT_EQ(file.readString("Header", "Wohnort", {}), "Grömitz");
    // Eight values, each followed by the delimiter, the last one too.
    EXPECT_EQ(dataValues().front(), "Data1=10020030|4711|Jürgen Größer|21750000|532013000|Agentur Seeblick GmbH|"
                                    "1234,56|Abrechnung vom 01.01.2025 bis 31.03.2025|");
    // The literal is split because the e after \x9F would otherwise be read as a further hex
    // digit.
    EXPECT_TRUE(fileBytes(path()).contains("J\xC3\xBCrgen Gr\xC3\xB6\xC3\x9F"
                                           "er"));
    // The file holds bank data, so neither the group nor others may read it.
    EXPECT_EQ(QFile::permissions(path()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
}

TEST_F(DTAProjectTest, EmptyValuesAreNoValues)
{
    // A record exists as long as it has a value. Setting an empty one creates nothing, and
    // emptying the only value of record 2 takes the count from 2 back to 1.
    DTAProject project;
    project.setRBlz(1, "");
    EXPECT_EQ(project.getRecordCount(), 0);
    project.setRBlz(1, "10020030");
    project.setNote(2, "Abrechnung");
    EXPECT_EQ(project.getRecordCount(), 2);
    project.setNote(2, "");
    EXPECT_EQ(project.getRecordCount(), 1);

    // A transfer without the owner's bank data is left out and the project is not complete.
    DTAProject withoutBank = projectWith(2);
    // Six of the eight values remain, so record 2 still counts although the save leaves it out.
    // The file is written nonetheless, with the complete transfer.
    withoutBank.setRBlz(2, "");
    withoutBank.setRKtnr(2, "");
    EXPECT_EQ(withoutBank.getRecordCount(), 2);
    EXPECT_EQ(withoutBank.saveToFile(path()).result, Result::Incomplete);
    EXPECT_EQ(IniFile(path()).readSection("Data"), QStringList{"Data1"});
}

TEST_F(DTAProjectTest, EveryHeaderKeyMustBeThere)
{
    // Each pass leaves out one of the five keys that a new project lacks.
    for (const char *key : {"BLZDiskReceiver", "KdName", "KdKto", "BankName", "Wohnort"}) {
        SCOPED_TRACE(key);
        DTAProject project;
        for (const char *other : {"BLZDiskReceiver", "KdName", "KdKto", "BankName", "Wohnort"}) {
            if (QString(other) != key)
                project.setHeaderValue(other, "x");
        }
        fillRecord(project, 1);
        // Eleven keys, but not the eleven.
        project.setHeaderValue("Unused", "x");
        // Six defaults, four of the five keys and "Unused" make eleven, so a mere count would
        // pass. The save must look for each key by name, and it writes no file when one is
        // missing.
        EXPECT_EQ(project.saveToFile(path()).result, Result::Incomplete);
        EXPECT_FALSE(QFile::exists(path()));
        // Asking for a key makes it a header entry.
        EXPECT_EQ(project.getHeaderValue(key), "");
        // Presence is enough for a header key: the empty value created by the query above lets the
        // save succeed.
        EXPECT_TRUE(project.saveToFile(path()).saved());
        // The next pass expects that no file exists, so this one has to go.
        ASSERT_TRUE(QFile::remove(path()));
    }
    // A full header without a transfer is incomplete too, and leaves no file.
    EXPECT_EQ(projectWith(0).saveToFile(path()).result, Result::Incomplete);
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(DTAProjectTest, RecordsFollowTheTextOrderOfTheirNumbers)
{
    ASSERT_TRUE(projectWith(12).saveToFile(path()).saved());
    const QStringList values = dataValues();
    ASSERT_EQ(values.size(), 12);
    // Sorted as text, "10" comes before "2". The keys are numbered afresh in that order, so Data2
    // holds record 10 and Data5 holds record 2.
    const int records[] = {1, 10, 11, 12, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int n = 1; n <= 12; ++n)
        EXPECT_TRUE(values.at(n - 1).startsWith(QStringLiteral("Data%1=%2|").arg(n).arg(records[n - 1]))) << n;

    const TDTADisc disc(path(), true);
    ASSERT_EQ(disc.transferCount(), 12);
    EXPECT_EQ(disc.GetEmpfName(2), "Eigentümer 10");
    EXPECT_EQ(disc.GetEmpfName(5), "Eigentümer 2");
}

TEST_F(DTAProjectTest, IncompleteRecordLeavesAGapThatTheReaderSkips)
{
    DTAProject project = projectWith(3);
    project.setAmount(2, ""); // seven values left
    EXPECT_EQ(project.getRecordCount(), 3);
    EXPECT_EQ(project.saveToFile(path()).result, Result::Incomplete);
    // The record left out keeps its number, so the third transfer stays Data3 instead of moving
    // up.
    EXPECT_EQ(IniFile(path()).readSection("Data"), (QStringList{"Data1", "Data3"}));

    const TDTADisc disc(path(), true);
    ASSERT_EQ(disc.transferCount(), 2);
    EXPECT_EQ(disc.GetEmpfName(1), "Eigentümer 1");
    // The reader counts the transfers it finds, not the key numbers: its second is Data3.
    EXPECT_EQ(disc.GetEmpfName(2), "Eigentümer 3");
    EXPECT_EQ(disc.GetBetrag(2), "3,00");
    EXPECT_TRUE(disc.faults().isEmpty());
}

TEST_F(DTAProjectTest, ReaderTakesOnlyDataKeysInTheirNumberOrder)
{
    // Data7 stands before Data2 to show that the number decides, not the place in the file. The
    // Comment line has the shape of a transfer but the wrong key; were it read, the sum would be
    // 1000 cents instead of 900.
    ASSERT_TRUE(writeFileBytes(path(), "[Header]\nDataDelim=|\nDate=15.03.2025\nBLZDiskReceiver=21750000\nKdKto=1\n"
                                       "[Data]\nData7=7|7|Sieben|1|1|A|7,00|x|\nComment=1|1|Nein|1|1|A|1,00|x|\n"
                                       "Data2=2|2|Zwei|1|1|A|2,00|x|\n"));
    const TDTADisc disc(path(), true);
    ASSERT_EQ(disc.transferCount(), 2);
    EXPECT_EQ(disc.GetEmpfName(1), "Zwei");
    EXPECT_EQ(disc.GetEmpfName(2), "Sieben");
    EXPECT_EQ(disc.GetDatenSaetze(), "2");
    EXPECT_EQ(disc.GetCheckSBetraege(), "0000000000900");
}

TEST_F(DTAProjectTest, DelimiterInsideAValueShiftsTheFollowingFields)
{
    DTAProject project = projectWith(1);
    // The name is written as it is, so the line reads 1|1001|Anna|Schmidt|21750000|532013000 and
    // so on. Split at each delimiter, "Schmidt" lands in the sender's bank code and the sender's
    // account in the sender's name.
    project.setRName(1, "Anna|Schmidt");
    ASSERT_TRUE(project.saveToFile(path()).saved());
    const TDTADisc disc(path(), true);
    EXPECT_EQ(disc.GetEmpfName(1), "Anna");
    EXPECT_EQ(disc.GetAbsBlz(1), "Schmidt");
    EXPECT_EQ(disc.GetAbsName(1), "532013000");
    // Such a line never reaches the bank.
    EXPECT_EQ(disc.faults().first(),
              "Die Überweisung Nr. 1 (Anna) enthält eine ungültige Bankleitzahl des Auftraggebers.");
}

TEST_F(DTAProjectTest, SavingReplacesTheWholeFile)
{
    ASSERT_TRUE(projectWith(5).saveToFile(path()).saved());
    ASSERT_EQ(dataValues().size(), 5);
    ASSERT_TRUE(projectWith(2).saveToFile(path()).saved());
    // Data3 to Data5 of the larger project must not survive.
    EXPECT_EQ(IniFile(path()).readSection("Data"), (QStringList{"Data1", "Data2"}));
}

// The file holds the lines the project wrote key by key before: a header key per line, then the
// transfers, each line ended by a line feed.
TEST_F(DTAProjectTest, TheFileIsWrittenAsKeyByKey)
{
    DTAProject project;
    fillProject(project, goldenTransfers());
    ASSERT_TRUE(project.saveToFile(path()).saved());
    const QString byKey = m_folder.filePath("byKey.dtc");
    // The reference gets the same values through one writeString per key, in the order read from
    // the saved file, so a difference in the bytes can only come from the layout.
    IniFile reference(byKey);
    const IniFile saved(path());
    for (const QString &section : {QStringLiteral("Header"), QStringLiteral("Data")}) {
        for (const QString &key : saved.readSection(section))
            ASSERT_TRUE(reference.writeString(section, key, saved.readString(section, key, {})));
    }
    EXPECT_EQ(fileBytes(path()), fileBytes(byKey));
    EXPECT_TRUE(fileBytes(path()).startsWith("[Header]\nIdentity="));
}

// A save cut off midway, as on a full disk, leaves the project saved before whole and tells the
// write as the cause, not the bank data.
TEST_F(DTAProjectTest, ASaveThatFailsMidwayLeavesTheOldProjectWhole)
{
    ASSERT_TRUE(projectWith(2).saveToFile(path()).saved());
    const QByteArray before = fileBytes(path());
    const DTAProject larger = projectWith(40);
    {
        // The limit lets more than the old file through but not forty transfers, so the write
        // breaks off after it has begun. The block ends the limit before the files are compared.
        const FileSizeLimit fullDisk(before.size() + 100);
        const DTAProjectSave save = larger.saveToFile(path());
        EXPECT_EQ(save.result, Result::NotWritten);
        EXPECT_FALSE(save.writeError.isEmpty());
    }
    EXPECT_EQ(fileBytes(path()), before);
    // The unfinished copy must be gone as well.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{"DTA05032330.dtc"});
}

// A save killed after its copy was complete, before the copy replaced the project, leaves the
// copy beside it under the file's name and six letters; the next save removes it, and nothing else.
TEST_F(DTAProjectTest, TheNextSaveRemovesTheCopyAKilledSaveLeftBesideTheProject)
{
    ASSERT_TRUE(projectWith(2).saveToFile(path()).saved());
    // QTemporaryFile replaces the six X with characters of its choice, which yields the name
    // pattern a save gives its copy.
    QTemporaryFile killedCopy(path() + ".XXXXXX");
    // Otherwise the object would delete the file itself and the test could not tell who removed
    // it.
    killedCopy.setAutoRemove(false);
    ASSERT_TRUE(killedCopy.open());
    killedCopy.write(fileBytes(path()));
    // Asking for the name gives the copy its place in the folder.
    const QString leftover = killedCopy.fileName();
    killedCopy.close();
    // Near misses that must stay: an ending of three letters, one of seven, and six letters after
    // another project's name.
    const QStringList others{"DTA05032330.dtc.bak", "DTA05032330.dtc.AbCdEfG", "other.dtc.AbCdEf"};
    for (const QString &name : others) {
        QFile file(m_folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    ASSERT_TRUE(projectWith(3).saveToFile(path()).saved());

    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_EQ(dataValues().size(), 3);
    // The leftover is absent from this list, so the comparison shows both that it went and that
    // nothing else did.
    QStringList expected = others + QStringList{"DTA05032330.dtc"};
    expected.sort();
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files, QDir::Name), expected);
}

TEST_F(DTAProjectTest, WriteErrorsMakeTheSaveFail)
{
    // A save does not create missing folders.
    const DTAProjectSave noFolder = projectWith(1).saveToFile(m_folder.filePath("missing/folder/DTA.dtc"));
    EXPECT_EQ(noFolder.result, Result::NotWritten);
    EXPECT_FALSE(noFolder.writeError.isEmpty());
    DTAProject lineBreak = projectWith(1);
    // A line break would split the value over two lines of the file, so the save refuses it, in
    // the header as in a transfer. It counts as a write failure, not as missing data.
    lineBreak.setKdName("Agentur\nSeeblick");
    EXPECT_EQ(lineBreak.saveToFile(path()).result, Result::NotWritten);
    DTAProject noteBreak = projectWith(1);
    noteBreak.setNote(1, "Abrechnung\r\nNr. 1");
    EXPECT_EQ(noteBreak.saveToFile(path()).result, Result::NotWritten);
}

TEST_F(DTAProjectTest, OlderProjectsInWindows1252AreRead)
{
    // The bytes FC, F6 and DF are ü, ö and ß in Windows-1252 but form no valid UTF-8 here. The
    // lines end in CR LF, and the reader manages with only three header keys.
    ASSERT_TRUE(writeFileBytes(path(), "[Header]\r\nDataDelim=|\r\nKdName=Agentur M\xFC"
                                       "ller\r\nWohnort=Gr\xF6mitz\r\n"
                                       "[Data]\r\nData1=10020030|4711|J\xFCrgen Gr\xF6\xDF"
                                       "er|1|1|A|1,00|x|\r\n"));
    const TDTADisc disc(path(), true);
    EXPECT_EQ(disc.GetKundenName(), "Agentur Müller");
    EXPECT_EQ(disc.GetWohnort(), "Grömitz");
    EXPECT_EQ(disc.GetEmpfName(1), "Jürgen Größer");
}

} // namespace
