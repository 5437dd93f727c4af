/*
 * Checks importRequestFile() from the bytes of a file to the stored row, against a real database
 * for each engine the suite is instantiated with. The helpers build a file around a sample line,
 * writeFile() puts it into the test's folder, and requests() and counters() read the tables back.
 * A good file must give one row under a new id; a refused one must give a reason and leave both
 * rows and counters as they were. The base class must be set up before the link and torn down
 * after it.
 */
#include "app/WorkstationSettings.h"
#include "platform/TextCodec.h"
#include "requests/Orvanta.h"
#include "requests/RequestsDatabaseTest.h"

#include <QFile>
#include <algorithm>

namespace {

// Fields 12 (fax) and 20 (infants) are empty on purpose, and the message holds a "|" of its own.
// Splitting the whole line at "|" would therefore cut the message in two.
const QString RequestLine = QStringLiteral(
    "B|12.02.2025|14:31|Größer|Jürgen|Herr|Hauptstraße 12a|24103|Kiel|Deutschland|0431/12345|+49 431 98765||"
    "jg@example.org|3|Ahorn|10.03.2025|17.03.2025|2|1||1|Wir kommen | mit Hund.|");

// The four counts of the file have no columns of their own; they are stored together in
// PASSENGERS.
const QStringList RowKeys = {QStringLiteral("ID"),
                             QStringLiteral("PROCESSED"),
                             QStringLiteral("TYPE"),
                             QStringLiteral("REQ_DATE"),
                             QStringLiteral("REQ_TIME"),
                             QStringLiteral("NAME"),
                             QStringLiteral("SURNAME"),
                             QStringLiteral("TITLE"),
                             QStringLiteral("STREET"),
                             QStringLiteral("ZIP_CODE"),
                             QStringLiteral("CITY"),
                             QStringLiteral("COUNTRY"),
                             QStringLiteral("PHONE_BUSINESS"),
                             QStringLiteral("PHONE_PRIVATE"),
                             QStringLiteral("FAX"),
                             QStringLiteral("EMAIL"),
                             QStringLiteral("OBJECT_ID"),
                             QStringLiteral("OBJECT_NAME"),
                             QStringLiteral("START"),
                             QStringLiteral("END"),
                             QStringLiteral("PASSENGERS"),
                             QStringLiteral("MESSAGE")};

QString passengers(const char *adults, const char *children, const char *infants, const char *pets)
{
    // Unit separators part name and value, record separators close each row, and a group separator
    // follows the heading. The literal is broken after \x1D because a hex escape takes all hex
    // digits that follow, and the "E" of "Erwachsene" would become part of it. The call to arg()
    // with all four values replaces them in one pass, so a "%" in a value is not taken for a place
    // marker.
    return QStringLiteral("DESCRIPTION\x1FVALUE\x1D"
                          "Erwachsene\x1F%1\x1EKinder\x1F%2\x1EKleinkinder\x1F%3\x1EHaustiere\x1F%4\x1E")
        .arg(QLatin1String(adults), QLatin1String(children), QLatin1String(infants), QLatin1String(pets));
}

// A request file as the service writes it, its data lines under "[Data]" and closed by "END".
QString requestFile(const QString &dataLines)
{
    // The break before "END" is added here, so dataLines comes without its last one. A message not
    // closed by "|" therefore ends in CR LF when it is stored.
    return QStringLiteral("[Header]\r\nCreator=Orvanta\r\nVersion=1.0\r\nFieldSeparator=|\r\n[Data]\r\n") + dataLines +
           QStringLiteral("\r\nEND\r\n");
}

// The request line with one field replaced, the message (field 22) included.
QString withField(int index, const QString &value)
{
    // Only fields 0 to 21 are split and the message is appended whole, so its own "|" does not
    // shift anything. The index must lie between 0 and 22.
    QStringList fields = RequestLine.section(u'|', 0, 21).split(u'|');
    fields << QStringLiteral("Wir kommen | mit Hund.");
    fields[index] = value;
    return fields.join(u'|') + u'|';
}

class RequestFileImport : public RequestsDatabaseTest {
protected:
    void SetUp() override
    {
        RequestsDatabaseTest::SetUp();
        // A skip or a fatal failure in the base class only leaves its own SetUp(). Without this
        // check the pointers used below might not be set.
        if (IsSkipped() || HasFailure())
            return;
        orvanta = std::make_unique<Orvanta>(*mainSql, *ids, settings);
    }

    void TearDown() override
    {
        // The link was built on the base's connection and id source, so it goes before the base
        // clears them away. After a skipped set-up the pointer is empty and the reset does
        // nothing.
        orvanta.reset();
        RequestsDatabaseTest::TearDown();
    }

    // Imports that give no name share "anfrage.txt", so a test that needs two files side by side
    // has to name them.
    QString writeFile(const QByteArray &bytes, const QString &name = QStringLiteral("anfrage.txt"))
    {
        const QString path = connection->folder().filePath(QStringLiteral("tmp/") + name);
        connection->folder().writeFile(QStringLiteral("tmp/") + name, bytes);
        return path;
    }

    RequestImport import(const QString &fileText) { return orvanta->importRequestFile(writeFile(fileText.toUtf8())); }

    QList<QMap<QString, QString>> requests() { return rowsOf(DBTables::RE, RowKeys); }
    // Compared before and after an import, the counter rows show whether a number was used up.
    QList<QMap<QString, QString>> counters()
    {
        return rowsOf(DBTables::NCI, {QStringLiteral("NAME"), QStringLiteral("ID")});
    }

    WorkstationSettings settings;
    std::unique_ptr<Orvanta> orvanta;
};

TEST_P(RequestFileImport, StoresEveryFieldAsReceivedUnderANewId)
{
    const RequestImport result = import(requestFile(RequestLine));

    ASSERT_TRUE(result.stored) << result.reason.toStdString();
    EXPECT_EQ(result.id, 1);
    EXPECT_TRUE(result.reason.isEmpty());
    // Empty text fields stay empty, but the empty count of infants appears as "0" in PASSENGERS.
    // Dates and times are kept as the text that was received.
    const QMap<QString, QString> expected = {
        {QStringLiteral("ID"), QStringLiteral("1")},
        {QStringLiteral("PROCESSED"), QString()},
        {QStringLiteral("TYPE"), QStringLiteral("B")},
        {QStringLiteral("REQ_DATE"), QStringLiteral("12.02.2025")},
        {QStringLiteral("REQ_TIME"), QStringLiteral("14:31")},
        {QStringLiteral("NAME"), QStringLiteral("Größer")},
        {QStringLiteral("SURNAME"), QStringLiteral("Jürgen")},
        {QStringLiteral("TITLE"), QStringLiteral("Herr")},
        {QStringLiteral("STREET"), QStringLiteral("Hauptstraße 12a")},
        {QStringLiteral("ZIP_CODE"), QStringLiteral("24103")},
        {QStringLiteral("CITY"), QStringLiteral("Kiel")},
        {QStringLiteral("COUNTRY"), QStringLiteral("Deutschland")},
        {QStringLiteral("PHONE_BUSINESS"), QStringLiteral("0431/12345")},
        {QStringLiteral("PHONE_PRIVATE"), QStringLiteral("+49 431 98765")},
        {QStringLiteral("FAX"), QString()},
        {QStringLiteral("EMAIL"), QStringLiteral("jg@example.org")},
        {QStringLiteral("OBJECT_ID"), QStringLiteral("3")},
        {QStringLiteral("OBJECT_NAME"), QStringLiteral("Ahorn")},
        {QStringLiteral("START"), QStringLiteral("10.03.2025")},
        {QStringLiteral("END"), QStringLiteral("17.03.2025")},
        {QStringLiteral("PASSENGERS"), passengers("2", "1", "0", "1")},
        {QStringLiteral("MESSAGE"), QStringLiteral("Wir kommen | mit Hund.")},
    };
    EXPECT_EQ(requests(), (QList<QMap<QString, QString>>{expected}));
    EXPECT_TRUE(mainErrors.errors().isEmpty()) << mainErrors.told();

    // The same file once more is not taken for a duplicate: it gets a row of its own under the
    // next number.
    const RequestImport second = import(requestFile(RequestLine));
    EXPECT_TRUE(second.stored);
    EXPECT_EQ(second.id, 2);
}

TEST_P(RequestFileImport, AWindows1252FileGivesTheRowOfItsUtf8Twin)
{
    const QString text = requestFile(RequestLine);
    ASSERT_TRUE(orvanta->importRequestFile(writeFile(text.toUtf8(), QStringLiteral("utf8.txt"))).stored);
    // In Windows-1252 the "ö" is the single byte F6, which cannot occur in valid UTF-8, so the
    // import has to tell the two encodings apart by the bytes alone.
    ASSERT_TRUE(
        orvanta->importRequestFile(writeFile(TextCodec::fromUnicode(text, "WINDOWS-1252"), QStringLiteral("ansi.txt")))
            .stored);

    QList<QMap<QString, QString>> rows = requests();
    ASSERT_EQ(rows.size(), 2);
    // The two rows differ by their number, so it is taken out before they are compared.
    rows[0].remove(QStringLiteral("ID"));
    rows[1].remove(QStringLiteral("ID"));
    EXPECT_EQ(rows[0], rows[1]);
    // Equal rows could both be garbled in the same way; this pins the umlauts themselves.
    EXPECT_EQ(rows[1][QStringLiteral("NAME")], QStringLiteral("Größer"));
}

TEST_P(RequestFileImport, KeepsAHostileNameAsText)
{
    // The quote would end an SQL literal, and a backslash at the end would escape the closing
    // quote in engines that know such escapes. The text must come back unchanged.
    const QString name = QStringLiteral("'; DROP TABLE re; --\\");
    ASSERT_TRUE(import(requestFile(withField(3, name))).stored);

    ASSERT_EQ(requests().size(), 1);
    EXPECT_EQ(requests()[0][QStringLiteral("NAME")], name);
    EXPECT_TRUE(mainErrors.errors().isEmpty()) << mainErrors.told();
}

TEST_P(RequestFileImport, TakesFieldsAsLongAsTheirColumnsInCharacters)
{
    // 255 times "ö" are 510 bytes in UTF-8, and 29 "B" with a "€" are 30 characters but 32 bytes.
    // Both fit only if the limits count characters.
    const QString name = QString(255, u'ö');
    const QString type = QString(29, u'B') + QStringLiteral("€");
    // withField() changes one field of the sample, so the name is put in by replacing the sample's
    // surname in the finished line.
    ASSERT_TRUE(import(requestFile(withField(0, type).replace(QStringLiteral("Größer"), name))).stored);

    ASSERT_EQ(requests().size(), 1);
    EXPECT_EQ(requests()[0][QStringLiteral("NAME")], name);
    EXPECT_EQ(requests()[0][QStringLiteral("TYPE")], type);
}

// A file and what it gives: a refusal whose reason holds the words given, or a row with the
// message and passengers given.
struct ImportCase {
    const char *name;
    QByteArray fileBytes; // empty: no file at all
    const char *reason;   // null: stored
    QString message;
    QString passengers;
};

QByteArray utf8File(const QString &dataLines)
{
    return requestFile(dataLines).toUtf8();
}

// The default list is that of the sample line, so only a case that changes the counts has to give
// its own.
ImportCase stored(const char *name, const QByteArray &fileBytes, const QString &message,
                  const QString &passengerList = passengers("2", "1", "0", "1"))
{
    return {name, fileBytes, nullptr, message, passengerList};
}

ImportCase refused(const char *name, const QByteArray &fileBytes, const char *reason)
{
    return {name, fileBytes, reason, {}, {}};
}

// The list is built on the first call and lives until the program ends, so the reference stays
// valid for each engine's run. In the refused cases a line break inside field 1 survives the
// reading of the section and is then refused as a control character, and a section of only "END"
// keeps that line, which has no separators and so too few fields.
const QList<ImportCase> &importCases()
{
    // Fields 0 to 21 of the sample, each closed by its "|".
    static const QString Fields0To21 = RequestLine.section(u'|', 0, 21) + u'|';
    static const QString Message = QStringLiteral("Wir kommen | mit Hund.");
    // The data lines are cleaned before they are split. In the message over several lines the
    // empty line and ";nichts" disappear, the last line is trimmed to "Bis bald!|", and its
    // separator then goes as the closing one. "[Zweite]" ends the section, so "Dritte|" is lost
    // and "Erste Zeile" keeps its break. In "zwei||||Hallo" the word fills field 18 and stays as
    // it is, while the empty fields 19 to 21 become 0.
    static const QList<ImportCase> cases = {
        stored("WellFormed", utf8File(RequestLine), Message),
        stored("AMessageWithoutClosingSeparatorKeepsItsLineBreak", utf8File(Fields0To21 + QStringLiteral("Hallo")),
               QStringLiteral("Hallo\r\n")),
        stored("AMessageHoldingSeparators", utf8File(Fields0To21 + QStringLiteral("a | b || c|")),
               QStringLiteral("a | b || c")),
        stored("AMessageLineLosesTheBlanksAroundItsFirstEquals",
               utf8File(withField(22, QStringLiteral("Schlüssel = Box"))), QStringLiteral("Schlüssel=Box")),
        stored("AMessageOverSeveralLines",
               utf8File(Fields0To21 + QStringLiteral("Wir kommen.\r\n\r\n;nichts\r\n  Bis bald!|  ")),
               QStringLiteral("Wir kommen.\r\nBis bald!")),
        stored("ASectionLineEndsTheMessage",
               utf8File(Fields0To21 + QStringLiteral("Erste Zeile\r\n[Zweite]\r\nDritte|")),
               QStringLiteral("Erste Zeile\r\n")),
        stored("EmptyCountsAreZeroAndOthersStayAsReceived",
               utf8File(RequestLine.section(u'|', 0, 17) + QStringLiteral("|zwei||||Hallo|")), QStringLiteral("Hallo"),
               passengers("zwei", "0", "0", "0")),
        stored("WithoutEndLine", "[Data]\r\n" + RequestLine.toUtf8() + "\r\n", Message),
        stored("OfTwoEndLinesTheLastGoes", "[Data]\r\n" + Fields0To21.toUtf8() + "Hallo\r\nEND\r\nEND\r\n",
               QStringLiteral("Hallo\r\nEND\r\n")),
        stored("AnotherFieldSeparatorInTheHeader",
               "[Header]\r\nFieldSeparator=;\r\n[Data]\r\n" + RequestLine.toUtf8() + "\r\nEND\r\n", Message),
        stored("OnlyTheLineBreakAfterThe22ndSeparator", utf8File(Fields0To21), QString()),

        refused("MissingFile", QByteArray(), "gibt es nicht"),
        refused("AboveSixteenKiB", utf8File(withField(22, QString(16 * 1024, u'x'))), "größer als 16 KiB"),
        refused("WithoutSectionData", "[Header]\r\nCreator=Orvanta\r\n" + RequestLine.toUtf8() + "\r\nEND\r\n",
                "keinen Abschnitt \"Data\""),
        refused("ASectionDataOfOnlyItsEndLine", "[Data]\r\nEND\r\n", "keine 23"),
        refused("TooFewFields", utf8File(RequestLine.section(u'|', 0, 20) + u'|'), "keine 23"),
        refused("AFieldBrokenOverTwoLines", utf8File(withField(1, QStringLiteral("12.02.\r\n2025"))),
                "Feld 1 (REQ_DATE) enthält ein Steuerzeichen"),
        refused("AControlCharacterInAName", utf8File(withField(3, QStringLiteral("Gr\x01ößer"))),
                "Feld 3 (NAME) enthält ein Steuerzeichen"),
        refused("ADeleteCharacterInTheType", utf8File(withField(0, QStringLiteral("B\x7F"))),
                "Feld 0 (TYPE) enthält ein Steuerzeichen"),
        refused("AListSeparatorInACount", utf8File(withField(18, QStringLiteral("2\u001F3"))),
                "Feld 18 (Erwachsene) enthält ein Steuerzeichen"),
        refused("ARecordSeparatorInACount", utf8File(withField(21, QStringLiteral("\x1E"))),
                "Feld 21 (Haustiere) enthält ein Steuerzeichen"),
        refused("AControlCharacterInTheMessage", utf8File(withField(22, QStringLiteral("Hallo\x07"))),
                "Die Nachricht enthält ein Steuerzeichen"),
        refused("ANameLongerThanItsColumn", utf8File(withField(3, QString(256, u'ö'))),
                "Feld 3 (NAME) ist länger als 255"),
        refused("ATypeLongerThanItsColumn", utf8File(withField(0, QString(31, u'B'))),
                "Feld 0 (TYPE) ist länger als 30"),
        refused("AnArrivalLongerThanItsColumn", utf8File(withField(16, QString(31, u'1'))),
                "Feld 16 (START) ist länger als 30"),
    };
    return cases;
}

TEST_P(RequestFileImport, StoresWellFormedFilesAndRefusesOthersWithoutRowOrId)
{
    for (const ImportCase &file : importCases()) {
        SCOPED_TRACE(file.name);
        const QList<QMap<QString, QString>> countersBefore = counters();
        const qsizetype rowsBefore = requests().size();
        // Empty bytes stand for a missing file: the path "fehlt.txt" is passed on without being
        // written.
        const QString path = file.fileBytes.isEmpty() ? connection->folder().filePath(QStringLiteral("tmp/fehlt.txt"))
                                                      : writeFile(file.fileBytes);

        const RequestImport result = orvanta->importRequestFile(path);

        if (file.reason) {
            EXPECT_FALSE(result.stored);
            EXPECT_EQ(result.id, -1);
            // Only a part of the reason is compared, so a case can give just the words that
            // matter.
            EXPECT_TRUE(result.reason.contains(QString::fromUtf8(file.reason))) << result.reason.toStdString();
            EXPECT_EQ(requests().size(), rowsBefore);
            // Unchanged counters mean that a file is checked in full before a number is drawn; a
            // refusal leaves no gap in the numbering.
            EXPECT_EQ(counters(), countersBefore);
            continue;
        }
        ASSERT_TRUE(result.stored) << result.reason.toStdString();
        const QList<QMap<QString, QString>> rows = requests();
        // Rows of earlier cases stay in the table, so the new one is looked up by the id the
        // import returned.
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const QMap<QString, QString> &request) {
            return request[QStringLiteral("ID")] == QString::number(result.id);
        });
        ASSERT_NE(row, rows.end());
        EXPECT_EQ((*row)[QStringLiteral("MESSAGE")], file.message);
        EXPECT_EQ((*row)[QStringLiteral("PASSENGERS")], file.passengers);
    }
    EXPECT_TRUE(mainErrors.errors().isEmpty()) << mainErrors.told();
}

TEST_P(RequestFileImport, WithoutAnIdFromTheCounterStoresNothing)
{
    // The file itself is good, so the refused number is the only thing that can stop the import.
    ids->refuse();

    const RequestImport result = import(requestFile(RequestLine));

    EXPECT_FALSE(result.stored);
    EXPECT_EQ(result.reason, QStringLiteral("Keine neue Nummer aus dem Zähler \"RE\"."));
    EXPECT_TRUE(requests().isEmpty());
}

TEST_P(RequestFileImport, TakesAFileOfSixteenKiB)
{
    // The size in bytes with an empty message already counts the umlauts of the other fields. Each
    // "x" adds exactly one byte, so 16384 minus that size is the length of message that fills the
    // file to the limit.
    const QByteArray shortFile = utf8File(withField(22, QString()));
    const QString message(16 * 1024 - shortFile.size(), u'x');
    const QByteArray bytes = utf8File(withField(22, message));
    // Guards the sum above: the case is about a file of exactly 16 KiB, which must still be
    // accepted, while a larger one is refused among the cases before.
    ASSERT_EQ(bytes.size(), 16 * 1024);

    ASSERT_TRUE(orvanta->importRequestFile(writeFile(bytes)).stored);

    ASSERT_EQ(requests().size(), 1);
    EXPECT_EQ(requests()[0][QStringLiteral("MESSAGE")], message);
}

// The TEST_P bodies above run only through an instantiation, which supplies their parameter.
BRELVO_INSTANTIATE_ENGINE_TESTS(RequestFileImport);

} // namespace
