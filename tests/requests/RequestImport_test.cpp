#include "app/WorkstationSettings.h"
#include "platform/TextCodec.h"
#include "requests/Orvanta.h"
#include "requests/RequestsDatabaseTest.h"

#include <QFile>

namespace {

const QString RequestLine = QStringLiteral(
    "B|12.02.2025|14:31|Größer|Jürgen|Herr|Hauptstraße 12a|24103|Kiel|Deutschland|0431/12345|+49 431 98765||"
    "jg@example.org|3|Ahorn|10.03.2025|17.03.2025|2|1||1|Wir kommen | mit Hund.|");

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
    return QStringLiteral("DESCRIPTION\x1FVALUE\x1D"
                          "Erwachsene\x1F%1\x1EKinder\x1F%2\x1EKleinkinder\x1F%3\x1EHaustiere\x1F%4\x1E")
        .arg(QLatin1String(adults), QLatin1String(children), QLatin1String(infants), QLatin1String(pets));
}

// A request file as the service writes it, its data lines under "[Data]" and closed by "END".
QString requestFile(const QString &dataLines)
{
    return QStringLiteral("[Header]\r\nCreator=Orvanta\r\nVersion=1.0\r\nFieldSeparator=|\r\n[Data]\r\n") + dataLines +
           QStringLiteral("\r\nEND\r\n");
}

// The request line with one field replaced, the message (field 22) included.
QString withField(int index, const QString &value)
{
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
        if (IsSkipped() || HasFailure())
            return;
        orvanta = std::make_unique<Orvanta>(*mainSql, *ids, settings);
    }

    void TearDown() override
    {
        orvanta.reset();
        RequestsDatabaseTest::TearDown();
    }

    QString writeFile(const QByteArray &bytes, const QString &name = QStringLiteral("anfrage.txt"))
    {
        const QString path = connection->folder().filePath(QStringLiteral("tmp/") + name);
        connection->folder().writeFile(QStringLiteral("tmp/") + name, bytes);
        return path;
    }

    RequestImport import(const QString &fileText) { return orvanta->importRequestFile(writeFile(fileText.toUtf8())); }

    QList<QMap<QString, QString>> requests() { return rowsOf(DBTables::RE, RowKeys); }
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
    EXPECT_TRUE(mainErrors.errors().isEmpty()) << mainErrors.tags().join(", ").toStdString();

    const RequestImport second = import(requestFile(RequestLine));
    EXPECT_TRUE(second.stored);
    EXPECT_EQ(second.id, 2);
}

TEST_P(RequestFileImport, AWindows1252FileGivesTheRowOfItsUtf8Twin)
{
    const QString text = requestFile(RequestLine);
    ASSERT_TRUE(orvanta->importRequestFile(writeFile(text.toUtf8(), QStringLiteral("utf8.txt"))).stored);
    ASSERT_TRUE(
        orvanta->importRequestFile(writeFile(TextCodec::fromUnicode(text, "WINDOWS-1252"), QStringLiteral("ansi.txt")))
            .stored);

    QList<QMap<QString, QString>> rows = requests();
    ASSERT_EQ(rows.size(), 2);
    rows[0].remove(QStringLiteral("ID"));
    rows[1].remove(QStringLiteral("ID"));
    EXPECT_EQ(rows[0], rows[1]);
    EXPECT_EQ(rows[1][QStringLiteral("NAME")], QStringLiteral("Größer"));
}

TEST_P(RequestFileImport, AMessageLineLosesTheBlanksAroundItsFirstEquals)
{
    ASSERT_TRUE(import(requestFile(withField(22, QStringLiteral("Schlüssel = Box")))).stored);

    ASSERT_EQ(requests().size(), 1);
    EXPECT_EQ(requests()[0][QStringLiteral("MESSAGE")], QStringLiteral("Schlüssel=Box"));
}

TEST_P(RequestFileImport, StoresTheMessageOverSeveralLinesAndCountsAsReceived)
{
    QString line = withField(18, QStringLiteral("zwei"));
    line = line.section(u'|', 0, 19) + QStringLiteral("|||Wir kommen.\r\n\r\n;nichts\r\n  Bis bald!|  ");
    ASSERT_TRUE(import(requestFile(line)).stored);

    ASSERT_EQ(requests().size(), 1);
    EXPECT_EQ(requests()[0][QStringLiteral("MESSAGE")], QStringLiteral("Wir kommen.\r\nBis bald!"));
    EXPECT_EQ(requests()[0][QStringLiteral("PASSENGERS")], passengers("zwei", "1", "0", "0"));
}

TEST_P(RequestFileImport, KeepsAHostileNameAsText)
{
    const QString name = QStringLiteral("'; DROP TABLE re; --\\");
    ASSERT_TRUE(import(requestFile(withField(3, name))).stored);

    ASSERT_EQ(requests().size(), 1);
    EXPECT_EQ(requests()[0][QStringLiteral("NAME")], name);
    EXPECT_TRUE(mainErrors.errors().isEmpty()) << mainErrors.tags().join(", ").toStdString();
}

TEST_P(RequestFileImport, TakesFieldsAsLongAsTheirColumnsInCharacters)
{
    const QString name = QString(255, u'ö');
    const QString type = QString(29, u'B') + QStringLiteral("€");
    ASSERT_TRUE(import(requestFile(withField(0, type).replace(QStringLiteral("Größer"), name))).stored);

    ASSERT_EQ(requests().size(), 1);
    EXPECT_EQ(requests()[0][QStringLiteral("NAME")], name);
    EXPECT_EQ(requests()[0][QStringLiteral("TYPE")], type);
}

struct RefusalCase {
    const char *name;
    QByteArray fileBytes; // empty: no file at all
    const char *reason;
};

QByteArray utf8File(const QString &dataLines)
{
    return requestFile(dataLines).toUtf8();
}

const QList<RefusalCase> &refusalCases()
{
    static const QList<RefusalCase> cases = {
        {"MissingFile", QByteArray(), "gibt es nicht"},
        {"AboveSixteenKiB", utf8File(withField(22, QString(16 * 1024, u'x'))), "größer als 16 KiB"},
        {"WithoutSectionData", "[Header]\r\nCreator=Orvanta\r\n" + RequestLine.toUtf8() + "\r\nEND\r\n",
         "keinen Abschnitt \"Data\""},
        {"EmptySectionData", "[Data]\r\nEND\r\n", "keine 23"},
        {"TooFewFields", utf8File(RequestLine.section(u'|', 0, 20) + u'|'), "keine 23"},
        {"AFieldBrokenOverTwoLines", utf8File(withField(1, QStringLiteral("12.02.\r\n2025"))),
         "Feld 1 (REQ_DATE) enthält ein Steuerzeichen"},
        {"AControlCharacterInAName", utf8File(withField(3, QStringLiteral("Gr\x01ößer"))),
         "Feld 3 (NAME) enthält ein Steuerzeichen"},
        {"ADeleteCharacterInTheType", utf8File(withField(0, QStringLiteral("B\x7F"))),
         "Feld 0 (TYPE) enthält ein Steuerzeichen"},
        {"AListSeparatorInACount", utf8File(withField(18, QStringLiteral("2\u001F3"))),
         "Feld 18 (Erwachsene) enthält ein Steuerzeichen"},
        {"ARecordSeparatorInACount", utf8File(withField(21, QStringLiteral("\x1E"))),
         "Feld 21 (Haustiere) enthält ein Steuerzeichen"},
        {"AControlCharacterInTheMessage", utf8File(withField(22, QStringLiteral("Hallo\x07"))),
         "Die Nachricht enthält ein Steuerzeichen"},
        {"ANameLongerThanItsColumn", utf8File(withField(3, QString(256, u'ö'))), "Feld 3 (NAME) ist länger als 255"},
        {"ATypeLongerThanItsColumn", utf8File(withField(0, QString(31, u'B'))), "Feld 0 (TYPE) ist länger als 30"},
        {"AnArrivalLongerThanItsColumn", utf8File(withField(16, QString(31, u'1'))),
         "Feld 16 (START) ist länger als 30"},
    };
    return cases;
}

TEST_P(RequestFileImport, RefusesEveryMalformedOrHostileFileWithoutRowOrId)
{
    ASSERT_EQ(net->getNextId(QStringLiteral("RE")), 1);
    const QList<QMap<QString, QString>> countersBefore = counters();
    for (const RefusalCase &refusal : refusalCases()) {
        SCOPED_TRACE(refusal.name);
        const QString path = refusal.fileBytes.isEmpty()
                                 ? connection->folder().filePath(QStringLiteral("tmp/fehlt.txt"))
                                 : writeFile(refusal.fileBytes);
        const RequestImport result = orvanta->importRequestFile(path);
        EXPECT_FALSE(result.stored);
        EXPECT_EQ(result.id, -1);
        EXPECT_TRUE(result.reason.contains(QString::fromUtf8(refusal.reason))) << result.reason.toStdString();
    }
    EXPECT_TRUE(requests().isEmpty());
    EXPECT_EQ(counters(), countersBefore);
    EXPECT_TRUE(mainErrors.errors().isEmpty()) << mainErrors.tags().join(", ").toStdString();
}

TEST_P(RequestFileImport, WithoutAnIdFromTheCounterStoresNothing)
{
    ids->refuse();

    const RequestImport result = import(requestFile(RequestLine));

    EXPECT_FALSE(result.stored);
    EXPECT_EQ(result.reason, QStringLiteral("Keine neue Nummer aus dem Zähler \"RE\"."));
    EXPECT_TRUE(requests().isEmpty());
}

TEST_P(RequestFileImport, TakesAFileOfSixteenKiB)
{
    const QByteArray shortFile = utf8File(withField(22, QString()));
    const QString message(16 * 1024 - shortFile.size(), u'x');
    const QByteArray bytes = utf8File(withField(22, message));
    ASSERT_EQ(bytes.size(), 16 * 1024);

    ASSERT_TRUE(orvanta->importRequestFile(writeFile(bytes)).stored);

    ASSERT_EQ(requests().size(), 1);
    EXPECT_EQ(requests()[0][QStringLiteral("MESSAGE")], message);
}

BRELVO_INSTANTIATE_ENGINE_TESTS(RequestFileImport);

} // namespace
