/*
 * Checks the writing and reading of DTAUS payment files through TDTADisc, field by field and byte
 * by byte. A writing test saves a project file, loads it with the constructor's second argument
 * true, lets CreateDisk put DTAUS1 into a folder and looks at the bytes; a reading test gives the
 * constructor the DTAUS file alone. DTAUSFileTest lends its tests a temporary folder and a
 * recording dialog service, so a refusal is judged by its message or its silence, and
 * DTAUSRecordTest narrows this to a single C record. Offsets in the code count from 0, the
 * "positions" named in comments from 1.
 */
#include "owners/DTADisc.h"

#include "DTATestData.h"
#include "app/FileError.h"
#include "dialogs/KxDialogService.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "support/DialogHeaderTexts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The dialog service is installed as a plain pointer to a member, so TearDown has to withdraw it
// before the fixture and its recorder are destroyed.
class DTAUSFileTest : public ::testing::Test {
protected:
    void SetUp() override { DialogService::setInstance(&m_dialogs); }
    void TearDown() override { DialogService::setInstance(nullptr); }

    // mkpath also succeeds for a folder that exists, so a test can call this again with the same
    // name just to get the path back, as the tests do after written().
    QString folder(const QString &name) const
    {
        QDir(m_folder.path()).mkpath(name);
        return m_folder.filePath(name);
    }
    // The path is the same on each call, so a later project replaces the earlier one in the
    // folder.
    QString saveProject(const QList<DTATransfer> &transfers) const
    {
        DTAProject project;
        fillProject(project, transfers);
        const QString path = m_folder.filePath("project.dtc");
        // EXPECT and not ASSERT, because googletest's ASSERT macros return without a value and do
        // not compile in a function that returns a QString.
        EXPECT_TRUE(project.saveToFile(path).saved());
        return path;
    }
    // Writes the transfers into DTAUS1 of the folder; the file's bytes, or nothing when refused.
    QByteArray written(const QList<DTATransfer> &transfers, const QString &folderName = "disk")
    {
        // The argument true makes the disc load a project to be written; without it the same path
        // would be read as a finished DTAUS file.
        TDTADisc disc(saveProject(transfers), true);
        const QString target = folder(folderName);
        if (!disc.CreateDisk(target))
            return {};
        // The name is set only by a successful CreateDisk; the tests of refusals and failures
        // expect it to be empty.
        EXPECT_EQ(disc.GetFileName(), "DTAUS1");
        return fileBytes(QDir(target).filePath("DTAUS1"));
    }

    // QTemporaryDir deletes the folder with its contents when the fixture goes, so a test starts
    // without files of another.
    QTemporaryDir m_folder;
    RecordingDialogService m_dialogs;
};

TEST_F(DTAUSFileTest, GoldenFileHoldsTheBankLayout)
{
    const QByteArray golden = goldenFile();
    // One A record of 128 bytes, three C records of 256 and one E record of 128 make 1024. The
    // slices below rely on this sum, hence the ASSERT.
    ASSERT_EQ(golden.size(), 1024);
    // The digest pins the expected file itself. Without it, a change made alike to the test data
    // and to the writer would pass the comparisons unnoticed.
    EXPECT_EQ(QCryptographicHash::hash(golden, QCryptographicHash::Sha256).toHex(),
              "3580ccf7edf7a4cabcff0f97637dfc5dcec5566145a27c664ca2ba4041cbd265");
    const QByteArray a = golden.left(128);
    // The offsets follow from the widths: 4 digits of length, "A", "GK", 8 digits of bank code and
    // 8 zeros make 23, the name fills 27 up to 50, the date takes 50 to 55, and the ten-digit
    // account ends at 69.
    EXPECT_TRUE(a.startsWith("0128AGK2175000000000000AGENTUR SEEBLICK GMBH      150325    0532013000"));
    EXPECT_EQ(a.mid(70), blanks(57) + "1");
    // The first C record starts right after the A record, at 128; the next ones follow at 384 and
    // 640.
    const QByteArray c1 = golden.mid(128, 256);
    EXPECT_EQ(c1.left(4), "0216");
    EXPECT_EQ(c1.mid(79, 11), "00000123456");
    // Thirteen bytes for thirteen letters: Ü, Ö and ß take one byte each (9A, 99, E1). In UTF-8
    // they would take two and shift the fields behind the name.
    EXPECT_EQ(c1.mid(93, 13).toHex(' ').toUpper(), "4A 9A 52 47 45 4E 20 47 52 99 E1 45 52");
    EXPECT_EQ(c1.mid(185, 4), "0102");
    // The purpose "Abrechnung vom 01.01.2025 bis 31.03.2025" has 40 characters. The first 27 end
    // with the "B" of "BIS" and fill the main field, and the other 13 stand here in the extension.
    EXPECT_EQ(c1.mid(189, 13), "IS 31.03.2025");
    const QByteArray c2 = golden.mid(384, 256);
    EXPECT_EQ(c2.left(4), "0187");
    EXPECT_EQ(c2.mid(79, 11), "00000000050");
    const QByteArray e = golden.right(128);
    // Seven digits of record count, 13 zeros, then the sums of accounts (17 digits), bank codes
    // (17) and cents (13): 67 bytes in all. For the amounts, 123456 + 50 + 10000 = 133506.
    EXPECT_EQ(e.mid(10, 67),
              "0000003" + QByteArray(13, '0') + "00000001234671366" + "00000000080081097" + "0000000133506");
}

TEST_F(DTAUSFileTest, WriterOutputIsTheGoldenFileByteForByte)
{
    // A "." in a folder name does not decide the character set; the file's name does.
    for (const QString folderName : {"disk", "Abrechnung.2025"}) {
        SCOPED_TRACE(folderName.toStdString());
        EXPECT_EQ(written(goldenTransfers(), folderName), goldenFile());
    }
    // A successful write shows no dialog; telling the user about success is left to the caller.
    EXPECT_TRUE(m_dialogs.requests().isEmpty());
}

TEST_F(DTAUSFileTest, ExistingFileIsReplacedAndBackslashTargetsAreFolders)
{
    const QString target = folder("disk");
    // 5000 bytes are more than the 1024 to be written, so a writer that overwrote the old file
    // without shortening it would leave a tail of "x" behind.
    ASSERT_TRUE(writeFileBytes(QDir(target).filePath("DTAUS1"), QByteArray(5000, 'x')));
    TDTADisc disc(saveProject(goldenTransfers()), true);
    ASSERT_TRUE(disc.CreateDisk(target + "\\"));
    EXPECT_EQ(fileBytes(QDir(target).filePath("DTAUS1")), goldenFile());
    // Just one file may remain: neither a helper file nor one whose name has swallowed the
    // backslash.
    EXPECT_EQ(QDir(target).entryList(QDir::Files), QStringList{"DTAUS1"});
}

// Compares what a disc read from a DTAUS file holds with the golden transfers.
void expectGoldenContents(const TDTADisc &disc)
{
    EXPECT_EQ(disc.GetKennzeichen(), "GK");
    EXPECT_EQ(disc.GetKennzeichenExt(), "Kundendiskette/Gutschriften");
    EXPECT_EQ(disc.GetKundenBlz(), "21750000");
    // The file holds the account as "0532013000"; the reader drops the leading zeros that only
    // fill the field.
    EXPECT_EQ(disc.GetKundenKto(), "532013000");
    EXPECT_EQ(disc.GetKundenName(), "AGENTUR SEEBLICK GMBH");
    EXPECT_EQ(disc.GetDatum(), "150325");
    // An ASSERT leaves just this function, not the calling test. It keeps the loop below from
    // asking for transfers that were not read.
    ASSERT_EQ(disc.transferCount(), 3);

    const QStringList names = {"JÜRGEN GRÖßER", "ANNA SCHMIDT", "PAUL WEBER"};
    // The same amount is offered in two forms: GetBetragO gives bare cents, GetBetrag gives euros
    // with a comma and two decimals, so 50 cents read "50" and "0,50".
    const QStringList cents = {"123456", "50", "10000"};
    const QStringList amounts = {"1234,56", "0,50", "100,00"};
    const QStringList purposes = {"ABRECHNUNG VOM 01.01.2025 BIS 31.03.2025", "ABRECHNUNG NR. 12", "ABRECHNUNG NR. 13"};
    QString accountSum, bankCodeSum, amountSum;
    // Transfers are numbered from 1 on the disc, while the lists here count from 0.
    for (int i = 1; i <= disc.transferCount(); ++i) {
        SCOPED_TRACE(i);
        const DTATransfer &transfer = goldenTransfers().at(i - 1);
        EXPECT_EQ(disc.GetEmpfName(i), names.at(i - 1));
        EXPECT_EQ(disc.GetEmpfBlz(i), transfer.bankCode);
        EXPECT_EQ(disc.GetEmpfKto(i), transfer.account);
        EXPECT_EQ(disc.GetAbsName(i), "AGENTUR SEEBLICK GMBH");
        EXPECT_EQ(disc.GetAbsBlz(i), "21750000");
        EXPECT_EQ(disc.GetAbsKto(i), "532013000");
        EXPECT_EQ(disc.GetBetragO(i), cents.at(i - 1));
        EXPECT_EQ(disc.GetBetrag(i), amounts.at(i - 1));
        EXPECT_EQ(disc.GetTextschluessel(i), "51000");
        EXPECT_EQ(disc.GetVerwendung(i), purposes.at(i - 1));
        // The sums are built again from the transfers read, so the trailer is checked against the
        // records and not just against a constant. AddStrings counts the empty start value as
        // zero.
        accountSum = TDTADisc::AddStrings(accountSum, disc.GetEmpfKto(i));
        bankCodeSum = TDTADisc::AddStrings(bankCodeSum, disc.GetEmpfBlz(i));
        amountSum = TDTADisc::AddStrings(amountSum, disc.GetBetragO(i));
    }
    EXPECT_EQ(disc.GetDatenSaetze(), QString::number(disc.transferCount()));
    EXPECT_EQ(disc.GetCheckSKtos(), accountSum);
    EXPECT_EQ(disc.GetCheckSBlzs(), bankCodeSum);
    // AddStrings gives 17 digits but the trailer's sum of amounts has 13, so the four leading
    // digits are cut off before comparing.
    EXPECT_EQ(disc.GetCheckSBetraege(), amountSum.right(13));
    // Numbers outside 1 to transferCount() give an empty text instead of failing; 0 and 4 are the
    // nearest ones on either side.
    EXPECT_EQ(disc.GetEmpfName(0), "");
    EXPECT_EQ(disc.GetEmpfName(4), "");
}

// What a bank accepts in a record: the format's characters, and Ä Ö Ü ß in the file's code page.
bool bankAccepts(char byte)
{
    // Lower-case letters are missing on purpose, so this also catches a text that was not
    // upper-cased. Take care when adding to the end: a digit or a letter from A to F right after
    // \xE1 would be read as part of that escape.
    static const QByteArray allowed = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ .,&-/+*$%\x8E\x99\x9A\xE1";
    return allowed.contains(byte);
}

TEST_F(DTAUSFileTest, HostileTextsLeaveOnlyCharactersABankAccepts)
{
    // Four characters, U+0001, escape, tab and delete. Each one becomes a blank, which is why
    // "Zoë" and "Brontë" end up four blanks apart below.
    const QString control = QString(QChar(1)) + QChar(0x1B) + "\t" + QChar(0x7F);
    const QList<DTATransfer> transfers = {
        {"10020030", "4711", "Jürgen O'Neil \\ \"x\"", "1234,56", "Abrechnung März été" + control},
        {"20050550", "1234567890", "Æsop Œuvre Çava Ñandú", "0,50", "Straße <Nr.> 12; 'A' = \"B\" ½ 😀"},
        {"50010517", "98765", "Zoë" + control + "Brontë", "100,00", "Überweisung für Größe " + control},
    };
    // Blanks inside a text stay and trailing ones are lost on reading. In the first name the
    // blank, the backslash, the blank and the quote give four blanks before "X", and the closing
    // quote vanishes. "Æ" and "Œ" become two letters, so 21 characters grow to 23.
    const QStringList names = {"JÜRGEN O NEIL    X", "AESOP OEUVRE CAVA NANDU", "ZOE    BRONTE"};
    const QStringList purposes = {"ABRECHNUNG MÄRZ ETE", "STRAßE  NR.  12   A     B", "ÜBERWEISUNG FÜR GRÖßE"};
    const QStringList cents = {"123456", "50", "10000"};

    const QByteArray file = written(transfers);
    ASSERT_EQ(file.size(), 256 + 256 * 3);
    const QList<QByteArray> records = {file.left(128), file.mid(128, 256), file.mid(384, 256), file.mid(640, 256),
                                       file.right(128)};
    // The message counts positions from 1. The cast to unsigned char keeps a byte such as 0x9A
    // from being printed as a negative number where char is signed; it shows as 154.
    for (qsizetype r = 0; r < records.size(); ++r) {
        for (qsizetype i = 0; i < records.at(r).size(); ++i)
            EXPECT_TRUE(bankAccepts(records.at(r).at(i))) << "record " << r << " position " << i + 1 << " byte "
                                                          << int(static_cast<unsigned char>(records.at(r).at(i)));
    }
    // Record 0 is the A record, so transfer i lies in record i + 1. An amount still found at
    // offset 79 shows that no replaced character has moved the fields behind it.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(records.at(i + 1).mid(79, 11), zeros(cents.at(i).toLatin1(), 11));
    EXPECT_EQ(records.last().mid(64, 13), "0000000133506");

    // folder("disk") is the default target of written(), so this reads back the file whose bytes
    // were just checked.
    TDTADisc disc(QDir(folder("disk")).filePath("DTAUS1"));
    ASSERT_EQ(disc.transferCount(), 3);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(disc.GetEmpfName(i), names.at(i - 1));
        EXPECT_EQ(disc.GetVerwendung(i), purposes.at(i - 1));
        EXPECT_EQ(disc.GetBetragO(i), cents.at(i - 1));
        EXPECT_EQ(disc.GetEmpfKto(i), transfers.at(i - 1).account);
    }
    EXPECT_EQ(disc.GetCheckSBetraege(), "0000000133506");
    EXPECT_EQ(disc.GetCheckSKtos(), "00000001234671366");
    EXPECT_EQ(disc.GetCheckSBlzs(), "00000000080081097");
}

TEST_F(DTAUSFileTest, ReaderReadsTheGoldenFileAndTheWritersOutput)
{
    const QString goldenPath = QDir(folder("golden")).filePath("DTAUS1");
    ASSERT_TRUE(writeFileBytes(goldenPath, goldenFile()));
    {
        SCOPED_TRACE("golden file");
        expectGoldenContents(TDTADisc(goldenPath));
    }
    // The dotted folder is used here as well, so the reader too has to take the character set from
    // the file's name and not from the whole path.
    ASSERT_FALSE(written(goldenTransfers(), "Abrechnung.2025").isEmpty());
    {
        SCOPED_TRACE("writer's output");
        expectGoldenContents(TDTADisc(QDir(folder("Abrechnung.2025")).filePath("DTAUS1")));
    }
    EXPECT_TRUE(m_dialogs.requests().isEmpty());
}

TEST_F(DTAUSFileTest, ReaderOfADIN66003FileGivesTheGermanLetters)
{
    QByteArray file = goldenFile();
    // In DIN 66003 the codes of "]", "\" and "~" stand for Ü, Ö and ß. The replacement has the
    // same 13 bytes as the name it covers at 128 + 93 = 221, so the file keeps its length and its
    // offsets.
    file.replace(128 + 93, 13, leftInBlanks("J]RGEN GR\\~ER", 13));
    // The digit at the end of the name decides: DTAUS0 is read as DIN 66003, DTAUS1 as code page
    // 850.
    const QString path = QDir(folder("din")).filePath("DTAUS0");
    ASSERT_TRUE(writeFileBytes(path, file));
    EXPECT_EQ(TDTADisc(path).GetEmpfName(1), "JÜRGEN GRÖßER");
}

TEST_F(DTAUSFileTest, ReaderHoldsNoRecordsOfAFileThatIsNoDTAUSFile)
{
    // Each case spoils one thing: the type letter at offset 4, the length (100 bytes do not even
    // hold the A record) or the name alone. The first two share a path, so the second write
    // replaces the first.
    const struct {
        const char *name;
        QByteArray contents;
    } cases[] = {
        {"DTAUS1", "0128C" + goldenFile().mid(5)}, // no A record
        {"DTAUS1", goldenFile().left(100)},        // cut short
        {"DTAUS.txt", goldenFile()},               // the name gives no character set
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_folder.filePath(c.name);
        ASSERT_TRUE(writeFileBytes(path, c.contents));
        const TDTADisc disc(path);
        // Contents that do not fit lead to an empty disc with empty texts and no exception; only a
        // file that cannot be read at all throws, as the next test shows.
        EXPECT_EQ(disc.transferCount(), 0);
        EXPECT_EQ(disc.GetKundenName(), "");
        EXPECT_EQ(disc.GetDatenSaetze(), "");
        EXPECT_EQ(disc.GetBetrag(1), "");
    }
}

TEST_F(DTAUSFileTest, ReaderOfAMissingFileReportsAndThrows)
{
    EXPECT_THROW(TDTADisc(m_folder.filePath("DTAUS1")), FileError);
    // The constructor has already shown its one message when the exception leaves it.
    ASSERT_EQ(m_dialogs.requests().size(), 1);
    EXPECT_TRUE(m_dialogs.requests().front().text.contains("DTAUS1"));
}

TEST_F(DTAUSFileTest, ARefusedProjectIsNamedAndNothingIsWritten)
{
    // Each case changes a single value of an otherwise good project, so exactly one fault is
    // expected. The setters count transfers from 1, like the "Nr." in the message. Length is
    // judged by digits and not by value: "05320130000" is refused for its eleven digits although
    // the first is a zero.
    const struct {
        const char *what;
        std::function<void(DTAProject &)> change;
        QString message;
    } cases[] = {
        {"negative amount", [](DTAProject &p) { p.setAmount(2, "-5,00"); },
         "Die Überweisung Nr. 2 (Anna Schmidt) enthält einen ungültigen Betrag."},
        {"amount with a letter", [](DTAProject &p) { p.setAmount(3, "12a"); },
         "Die Überweisung Nr. 3 (Paul Weber) enthält einen ungültigen Betrag."},
        {"bank code with a letter", [](DTAProject &p) { p.setRBlz(1, "1002003O"); },
         "Die Überweisung Nr. 1 (Jürgen Größer) enthält eine ungültige Bankleitzahl des Empfängers."},
        {"account of eleven digits", [](DTAProject &p) { p.setRKtnr(2, "12345678901"); },
         "Die Überweisung Nr. 2 (Anna Schmidt) enthält eine ungültige Kontonummer des Empfängers."},
        {"sender's bank code of nine digits", [](DTAProject &p) { p.setSBlz(3, "217500001"); },
         "Die Überweisung Nr. 3 (Paul Weber) enthält eine ungültige Bankleitzahl des Auftraggebers."},
        {"sender's account with a letter", [](DTAProject &p) { p.setSKtnr(1, "53201300x"); },
         "Die Überweisung Nr. 1 (Jürgen Größer) enthält eine ungültige Kontonummer des Auftraggebers."},
        {"receiving bank code", [](DTAProject &p) { p.setBLZDiskReceiver("2175000A"); },
         "Die Bankleitzahl des Auftraggebers ist ungültig."},
        {"ordering account", [](DTAProject &p) { p.setKdKto("05320130000"); },
         "Die Kontonummer des Auftraggebers ist ungültig."},
        {"date with a time", [](DTAProject &p) { p.setDate("15.03.2025 10:30"); },
         "Das Datum des Projekts ist ungültig."},
        {"empty date", [](DTAProject &p) { p.setDate(""); }, "Das Datum des Projekts ist ungültig."},
    };
    const QString target = folder("disk");
    const QString oldFile = QDir(target).filePath("DTAUS1");
    // An older file in the target makes visible whether a refused run has touched it.
    ASSERT_TRUE(writeFileBytes(oldFile, "old"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_dialogs.clear();
        DTAProject project;
        fillProject(project, goldenTransfers());
        c.change(project);
        const QString path = m_folder.filePath("refused.dtc");
        // Saving a project does not check the values; they are judged when the disc loads the
        // project and is asked to write.
        ASSERT_TRUE(project.saveToFile(path).saved());
        TDTADisc disc(path, true);
        EXPECT_FALSE(disc.CreateDisk(target));
        EXPECT_EQ(disc.GetFileName(), "");
        EXPECT_EQ(disc.faults(), QStringList{c.message});
        ASSERT_EQ(m_dialogs.requests().size(), 1);
        const DialogRequest &request = m_dialogs.requests().front();
        EXPECT_EQ(request.type, DialogRequest::Type::ShowDiag);
        EXPECT_EQ(request.title, "DTA Zalvexe");
        EXPECT_EQ(request.text, c.message);
        EXPECT_EQ(request.icon, 0);    // the error picture
        EXPECT_EQ(request.buttons, 4); // one "Ok" button
        // The check comes before the target is opened, so the file from an earlier run survives a
        // refusal.
        EXPECT_EQ(fileBytes(oldFile), "old");
    }
}

// The refusal's window has a header caption but no comment: it shows no comment line, and no
// placeholder text in its place.
TEST_F(DTAUSFileTest, TheRefusalsWindowShowsItsHeaderWithoutAComment)
{
    // The recorder would keep the request without building a window. Here the real service is
    // installed and the scripted runner stands in for the user, so the texts can be read from the
    // dialog itself.
    KxDialogService shown;
    DialogService::setInstance(&shown);
    ScriptedModalRunner runner;
    ModalRunner::setInstance(&runner);
    QStringList texts;
    runner.addStep([&texts](QDialog &dialog) {
        texts = dialogHeaderTexts(dialog);
        // The step's value becomes the window's result, here the code that stands for the "Ok"
        // button in the request.
        return 4;
    });
    DTAProject project;
    fillProject(project, goldenTransfers());
    project.setDate("");
    const QString path = m_folder.filePath("refused.dtc");
    ASSERT_TRUE(project.saveToFile(path).saved());
    TDTADisc disc(path, true);
    EXPECT_FALSE(disc.CreateDisk(folder("disk")));
    // TearDown of this fixture resets only the dialog service, so the runner, a local object, has
    // to be withdrawn here.
    ModalRunner::setInstance(nullptr);
    // No step left means the window was really opened; otherwise texts would merely be empty
    // because the step never ran.
    EXPECT_EQ(runner.stepsLeft(), 0);
    EXPECT_EQ(texts, (QStringList{"DTA Zalvexe", "Die DTA-Datei wurde nicht erstellt.", ""}));
}

TEST_F(DTAUSFileTest, MissingTargetFolderIsReported)
{
    TDTADisc disc(saveProject(goldenTransfers()), true);
    // A target folder that is not there gives a message and false, not an exception, and it is not
    // created on the way.
    EXPECT_FALSE(disc.CreateDisk(m_folder.filePath("no such folder")));
    ASSERT_EQ(m_dialogs.requests().size(), 1);
    const DialogRequest &request = m_dialogs.requests().front();
    EXPECT_EQ(request.type, DialogRequest::Type::MessageBox);
    EXPECT_EQ(request.kind, MessageKind::Error);
    EXPECT_EQ(messageKindCaption(request.kind), "Fehler");
    EXPECT_TRUE(request.text.startsWith("Das angegebene Laufwerk konnte nicht gefunden werden: Den Ordner \"" +
                                        m_folder.filePath("no such folder") + "\" gibt es nicht."))
        << request.text.toStdString();
    EXPECT_FALSE(QFile::exists(m_folder.filePath("no such folder")));
}

// Two cases return false without a word: a project that has no transfers and an empty target. A
// caller that wants the user to know has to say so itself.
TEST_F(DTAUSFileTest, NothingToWriteIsRefusedSilently)
{
    const QString path = m_folder.filePath("empty.dtc");
    ASSERT_TRUE(writeFileBytes(path, "[Header]\nDataDelim=|\nDate=15.03.2025\n"));
    TDTADisc disc(path, true);
    EXPECT_EQ(disc.transferCount(), 0);
    EXPECT_FALSE(disc.CreateDisk(folder("disk")));
    EXPECT_FALSE(TDTADisc(saveProject(goldenTransfers()), true).CreateDisk(""));
    EXPECT_TRUE(m_dialogs.requests().isEmpty());
}

TEST_F(DTAUSFileTest, FileThatCannotBeCreatedThrows)
{
    // A folder in the way of the file stops its creation also for a user who may write anywhere.
    const QString target = folder("disk");
    ASSERT_TRUE(QDir(target).mkdir("DTAUS1"));
    TDTADisc disc(saveProject(goldenTransfers()), true);
    // Unlike a missing folder, a failure to create the file itself leaves CreateDisk as a
    // FileError, which the caller has to catch.
    EXPECT_THROW(disc.CreateDisk(target), FileError);
    EXPECT_EQ(disc.GetFileName(), "");
    EXPECT_TRUE(QFileInfo(QDir(target).filePath("DTAUS1")).isDir());
}

// The C record of a single transfer to the given name with the given purpose.
class DTAUSRecordTest : public DTAUSFileTest {
protected:
    // One transfer gives 128 + 256 + 128 = 512 bytes, and the C record is the middle part. A
    // refused transfer gives an empty array, which fails the size check and yields an empty
    // record.
    QByteArray recordC(const QString &name, const QString &note = "Abrechnung")
    {
        const QByteArray file = written({{"10020030", "4711", name, "1,00", note}});
        EXPECT_EQ(file.size(), 512);
        return file.mid(128, 256);
    }
};

TEST_F(DTAUSRecordTest, NamesAreUpperCasedFoldedAndCutByCharacters)
{
    // A character without a counterpart becomes one blank, even the emoji that takes two QChars:
    // "Anna 😀 Bär" has three blanks, not four. "Ł" cannot be split into a letter and an accent and
    // leaves a leading blank, while "ë" turns into "E".
    const struct {
        QString name;
        QByteArray field; // positions 94-120
    } cases[] = {
        // 30 characters, 27 kept; ä, ö, ü and ß are one byte each in CP850.
        {"Müller-Lüdenscheidt Größenwahn",
         QByteArray::fromHex("4D 9A 4C 4C 45 52 2D 4C 9A 44 45 4E 53 43 48 45 49 44 54 20 47 52 99 E1 45 4E 57")},
        // Letters outside the format lose their accent or become blanks.
        {"Łukasz Nowak", " UKASZ NOWAK" + blanks(15)},
        {"Anna 😀 Bär", "ANNA   B" + QByteArray::fromHex("8E") + "R" + blanks(17)},
        {"Zoë Müller", "ZOE M" + QByteArray::fromHex("9A") + "LLER" + blanks(17)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(recordC(c.name).mid(93, 27), c.field);
    }
}

TEST_F(DTAUSRecordTest, APurposeOfMoreThan27CharactersTakesTheExtension)
{
    const QString purpose27 = "Abrechnung Nr. 12 fuer 2025";
    ASSERT_EQ(purpose27.size(), 27);
    const QByteArray short_ = recordC("Anna", purpose27);
    EXPECT_EQ(short_.left(4), "0187");
    EXPECT_EQ(short_.mid(155, 27), "ABRECHNUNG NR. 12 FUER 2025");
    // Two digits count the extensions and two characters name the type of the first. Without an
    // extension the count is "00" and the type stays blank.
    EXPECT_EQ(short_.mid(185, 4), "00  ");
    EXPECT_EQ(short_.mid(189), blanks(67));

    const QByteArray long_ = recordC("Anna", purpose27 + "X");
    // The stated length grows by the extension's 2 characters of type and 27 of text: 187 + 29 =
    // 216. The record itself still takes 256 bytes, the rest being blanks.
    EXPECT_EQ(long_.left(4), "0216");
    EXPECT_EQ(long_.mid(185, 4), "0102");
    EXPECT_EQ(long_.mid(189), "X" + blanks(66));
}

TEST_F(DTAUSRecordTest, AmountsBecomeCentsOrAreRefused)
{
    // The field has eleven digits, so 999999999,99 fills it exactly and one cent more is refused.
    // Comma and point both count as decimal sign here, missing decimals are filled up, and zero is
    // refused like a negative amount. The second "-5,00" is written with the minus sign U+2212
    // instead of a hyphen.
    const struct {
        QString amount;
        QByteArray field; // positions 80-90; empty when refused
        QString shown;
    } cases[] = {
        {"1234,56", "00000123456", "1234,56"},
        {"1234,5", "00000123450", "1234,50"},
        {"1234", "00000123400", "1234,00"},
        {"0,05", "00000000005", "0,05"},
        {"1234.56", "00000123456", "1234,56"},
        {"999999999,99", "99999999999", "999999999,99"},
        {"1000000000,00", "", ""},
        {"-5,00", "", ""},
        {"−5,00", "", ""},
        {"0", "", ""},
        {"12a", "", ""},
        {"123456789012,00", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.amount.toStdString());
        m_dialogs.clear();
        TDTADisc disc(saveProject({{"10020030", "4711", "Anna", c.amount, "Abrechnung"}}), true);
        EXPECT_EQ(disc.GetBetrag(1), c.shown);
        // Each amount gets a folder of its own, so a refused case cannot find the file of the case
        // before it.
        const QString target = folder(c.amount);
        EXPECT_EQ(disc.CreateDisk(target), !c.field.isEmpty());
        EXPECT_EQ(fileBytes(QDir(target).filePath("DTAUS1")).mid(128 + 79, 11), c.field);
    }
}

TEST_F(DTAUSFileTest, SumOfAmountsMustFitTheTrailer)
{
    // Each amount is allowed by itself. A hundred times 99999999999 cents is 9999999999900 and
    // fits the 13 digits of the trailer; the 101st makes it 10099999999899, which has 14.
    QByteArray project = "[Header]\nDataDelim=|\nDate=15.03.2025\nBLZDiskReceiver=21750000\nKdKto=1\n[Data]\n";
    for (int n = 1; n <= 101; ++n)
        project += "Data" + QByteArray::number(n) + "=10020030|4711|Anna|21750000|1|A|999999999,99|x|\n";
    const QString path = m_folder.filePath("large.dtc");
    ASSERT_TRUE(writeFileBytes(path, project));
    TDTADisc disc(path, true);
    // The fault is known as soon as the project is loaded, before CreateDisk is called.
    EXPECT_EQ(disc.faults(), QStringList{"Die Summe der Beträge ist für eine DTA-Datei zu groß."});
    EXPECT_FALSE(disc.CreateDisk(folder("disk")));
    EXPECT_FALSE(QFile::exists(QDir(folder("disk")).filePath("DTAUS1")));
}

TEST_F(DTAUSRecordTest, DatesBecomeDDMMYY)
{
    const struct {
        QString date;
        // Day and month are filled up to two digits and the year is cut to its last two, so
        // "5.3.2025" becomes "050325".
        QByteArray field; // positions 51-56
    } cases[] = {{"15.03.2025", "150325"}, {"5.3.2025", "050325"}, {"15.03.25", "150325"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date.toStdString());
        DTAProject project;
        fillProject(project, goldenTransfers());
        project.setDate(c.date);
        const QString path = m_folder.filePath("dated.dtc");
        ASSERT_TRUE(project.saveToFile(path).saved());
        const QString target = folder("dated");
        ASSERT_TRUE(TDTADisc(path, true).CreateDisk(target));
        EXPECT_EQ(fileBytes(QDir(target).filePath("DTAUS1")).mid(50, 6), c.field);
    }
}

TEST(DTADiscFields, FillInDelimStringCutsTheNextField)
{
    QString source = "10020030|Jürgen Größer||rest";
    // The limit shortens only the returned text. The whole field and its delimiter leave the
    // source, so the "0030" that did not fit is gone.
    EXPECT_EQ(TDTADisc::FillInDelimString(source, "|", 4), "1002");
    EXPECT_EQ(source, "Jürgen Größer||rest");
    // A limit of -1 means none.
    EXPECT_EQ(TDTADisc::FillInDelimString(source, "|", -1), "Jürgen Größer");
    EXPECT_EQ(TDTADisc::FillInDelimString(source, "|", 8), "");
    EXPECT_EQ(source, "rest");
    // A text counts as a field only if a delimiter follows it. This is why the data lines of a
    // project end with "|": otherwise their last field would be lost.
    EXPECT_EQ(TDTADisc::FillInDelimString(source, "|", 8), ""); // no delimiter left
    EXPECT_EQ(source, "rest");
    EXPECT_EQ(TDTADisc::FillInDelimString(source, "", 8), "");
}

TEST(DTADiscFields, AddStringsSumsSeventeenDigits)
{
    // The result has 17 digits and a carry beyond them is dropped, so seventeen nines plus 1 give
    // zeros. A summand with a letter or with 18 digits gives an empty text, which differs from a
    // sum of zero.
    const struct {
        QString a, b, sum;
    } cases[] = {
        {"", "", "00000000000000000"},
        {"4711", "1234567890", "00000001234572601"},
        {"99999999999999999", "1", "00000000000000000"},
        {"00000000000000999", "1", "00000000000001000"},
        {"12a", "1", ""},
        {"123456789012345678", "1", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TDTADisc::AddStrings(c.a, c.b), c.sum) << c.a.toStdString() << " + " << c.b.toStdString();
}

TEST(DTADiscFields, MarkerTexts)
{
    QTemporaryDir folder;
    // An unknown marker is shown as it stands, and an empty one stays empty.
    const struct {
        const char *marker, *text;
    } cases[] = {{"GK", "Kundendiskette/Gutschriften"},
                 {"GB", "Bankdiskette/Gutschriften"},
                 {"LK", "Kundendiskette/Lastschriften"},
                 {"LB", "Bankdiskette/Lastschriften"},
                 {"XY", "XY"},
                 {"", ""}};
    for (const auto &c : cases) {
        const QString path = folder.filePath("marker.dtc");
        ASSERT_TRUE(writeFileBytes(path, QByteArray("[Header]\nMarker=") + c.marker + "\n"));
        EXPECT_EQ(TDTADisc(path, true).GetKennzeichenExt(), c.text) << c.marker;
    }
}

} // namespace
