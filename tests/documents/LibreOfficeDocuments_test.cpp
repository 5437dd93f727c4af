/*
 * Runs the document manager against a real office and checks the outcome in the office's open
 * document, in the exported or printed PDF text and in the recorded dialogs. Each test first
 * inserts its rows and provides a template, either built through the office link or taken from the
 * shipped defaults, and then calls a print method with the booking's ID and a number of copies.
 * Where a document stays open, the test inspects and closes it through m_office before it lets the
 * manager go.
 */
#include "HeadlessOfficeTest.h"

#include "app/ShippedDefaults.h"
#include "booking/AmountText.h"
#include "platform/AppPaths.h"
#include "support/OfficePrinter.h"
#include "support/PdfTools.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The booking test expects these four as "Jürgen Größer", "01.02.2007", "7" and "Agentur Seeblick
// GmbH".
const QStringList FieldNames{"CU.NAME", "AS.START_DATE", "AS.CALC.DAYS", "DEFAULT.USER.COMPANY"};

class LibreOfficeDocuments : public HeadlessOfficeTest {
protected:
    // A template with the user fields, one per line, made through the office link.
    void buildTemplate(KXOpenOffice &office, const QString &path)
    {
        const DispatchObject document = office.loadDocument(QString(), {}, true);
        ASSERT_TRUE(document) << office.getLastErrorText().toStdString();
        const DispatchObject masters = office.getTextFieldMasters(document);
        const DispatchObject cursor = office.getViewCursor(office.getCurrentController(document));
        const DispatchObject text = office.getText(document);
        ASSERT_TRUE(masters && cursor && text);
        for (const QString &name : FieldNames) {
            // Each variable starts with its own name in angle brackets as content, so a field that
            // was not filled shows up in the PDF text as, say, <CU.NAME>.
            const DispatchObject master = office.setUserField(document, masters, name, "<" + name + ">");
            const DispatchObject field = office.createUserField(document);
            ASSERT_TRUE(office.attachFieldMaster(master, field)) << name.toStdString();
            ASSERT_EQ(office.insertTextContent(text, field, cursor), Dispatch::Ok) << name.toStdString();
        }
        ASSERT_EQ(office.storeDocument(document, path), Dispatch::Ok);
        EXPECT_EQ(office.closeDocument(document), Dispatch::Ok);
    }

    // Every file below the folder with its checksum.
    QMap<QString, QByteArray> checksums(const QString &folder) const
    {
        // The path is the key, so comparing two maps reveals added, removed and changed files
        // alike. A file that cannot be opened is left out of the map.
        QMap<QString, QByteArray> sums;
        QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly))
                sums.insert(file.fileName(), QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
        }
        return sums;
    }
};

TEST_P(LibreOfficeDocuments, ABookingWithoutCopiesStaysOpenFilledWithItsVariables)
{
    // The start, 1170288000, is 1 February 2007 at 00:00 UTC. Seven times 86400 seconds later is
    // the end, which gives the expected 7 days.
    globals.addCompany({{"COMPANY", "Agentur Seeblick GmbH"}});
    insertRow(DBTables::CU, {{"N:ID", "7"}, {"NAME", "Jürgen Größer"}});
    insertRow(DBTables::AS, {{"N:ID", "5"},
                             {"N:CUSTOMER", "7"},
                             {"N:START_DATE", "1170288000"},
                             {"N:END_DATE", QString::number(1170288000 + 7 * 86400)}});
    const QString templatePath = m_folder.filePath("Buchung.odt");
    const QString pdfPath = m_folder.filePath("Buchung.pdf");
    {
        // The builder lives only in this block, so its link is gone before the manager works with
        // the template.
        KXOpenOffice builder;
        builder.connect();
        buildTemplate(builder, templatePath);
    }
    // A failed ASSERT inside buildTemplate only leaves that helper, not the test, so the result is
    // checked here again.
    ASSERT_TRUE(QFile::exists(templatePath));

    manager->printBooking(templatePath, 5, 0);
    ASSERT_TRUE(m_office);
    EXPECT_TRUE(dialogs.requests().isEmpty());
    const DispatchObject open = m_office->getCurrentComponent();
    ASSERT_TRUE(open) << "the document was closed";
    ASSERT_EQ(m_office->storeDocument(open, pdfPath, "writer_pdf_Export"), Dispatch::Ok);
    m_office->closeDocument(open);
    manager.reset();

    const QString text = pdfText(pdfPath);
    // The names contain umlauts, so the literals are decoded as UTF-8 before the comparison.
    for (const char *value : {"Jürgen Größer", "01.02.2007", "7", "Agentur Seeblick GmbH"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(value))) << text.toStdString();
}

TEST_P(LibreOfficeDocuments, FilledDocumentsAreNewAndSavingThemLeavesEveryTemplateAsItWas)
{
    installShippedDefaults(AppPaths::programFolder());
    const QString templates = AppPaths::inProgramFolder("Vorlagen");
    // The checksums are taken after the defaults are installed and before the first document is
    // made, so any later difference comes from the steps under test.
    const QMap<QString, QByteArray> before = checksums(templates);
    // With an empty map the comparison at the end would hold without having checked a single file.
    ASSERT_FALSE(before.isEmpty());
    insertInvoicedBooking();

    for (const char *shipped : {"Vorlagen/Rechnung.fodt", "Vorlagen/Buchungsbestaetigung.fodt"}) {
        // Both templates run through the same checks, and this adds the template's path to a
        // failure message.
        SCOPED_TRACE(shipped);
        if (QString::fromLatin1(shipped).contains("Rechnung"))
            EXPECT_EQ(manager->printInvoice(shipped, 5, 0), DocumentOutcome::Done);
        else
            manager->printBooking(shipped, 5, 0);
        ASSERT_TRUE(m_office);
        const DispatchObject filled = m_office->getCurrentComponent();
        ASSERT_TRUE(filled) << "the document was closed";
        // An untitled document: the office has nowhere to store it without asking for a name.
        EXPECT_EQ(m_office->CallMethodVariant(filled, "getURL").toString(), QString());
        EXPECT_FALSE(m_office->CallMethodVariant(filled, "hasLocation").toBool());
        // Storing without a name must fail here; success would mean the document is tied to a
        // file, possibly the template.
        EXPECT_FALSE(Dispatch::succeeded(m_office->CallMethod(filled, "store", {})));
        EXPECT_EQ(m_office->closeDocument(filled), Dispatch::Ok);
    }
    manager.reset();
    EXPECT_TRUE(dialogs.requests().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_EQ(checksums(templates), before);
}

TEST_P(LibreOfficeDocuments, WithoutAPrinterTheInvoiceStaysOpenAndPrintsOnceThereIsOne)
{
    installShippedDefaults(AppPaths::programFolder());
    insertInvoicedBooking();

    // One copy is requested, so a printer is needed. The outcome NotPrinted stands apart from
    // NotMade: the filled invoice exists and stays open.
    EXPECT_EQ(manager->printInvoice("Vorlagen/Rechnung.fodt", 5, 1), DocumentOutcome::NotPrinted);
    EXPECT_EQ(messages(), QStringList{"Kein Drucker eingerichtet: Die Rechnung 9 wurde erstellt, aber nicht "
                                      "gedruckt. Sie kann erneut gedruckt werden."});
    ASSERT_TRUE(m_office);
    const DispatchObject open = m_office->getCurrentComponent();
    ASSERT_TRUE(open) << "the unprinted invoice was closed";
    const QString kept = m_folder.filePath("Rechnung-offen.pdf");
    ASSERT_EQ(m_office->storeDocument(open, kept, "writer_pdf_Export"), Dispatch::Ok);
    EXPECT_TRUE(pdfText(kept).contains(QString::fromUtf8("Jürgen Größer")));
    m_office->closeDocument(open);
    // The program ends; its next run's office starts with a printer of its own.
    manager.reset();
    UnoOfficeSession::endProgramOffice();
    // Drops the message about the missing printer, so the check for dialogs below covers the
    // second attempt alone.
    dialogs.clear();
    const QString printed = m_folder.filePath("gedruckt.pdf");
    ASSERT_TRUE(giveOfficeAPrinter(AppPaths::tmpFolder() + "/OfficeProfile", printed));
    manager = std::make_unique<DocManager>(*mainSql, globals, vars, [this] { return makeOffice(); });

    // The same booking is printed again with the same arguments. This time the outcome is Done and
    // the document is closed afterwards.
    EXPECT_EQ(manager->printInvoice("Vorlagen/Rechnung.fodt", 5, 1), DocumentOutcome::Done);
    EXPECT_TRUE(dialogs.requests().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_FALSE(m_office->getCurrentComponent()) << "the printed invoice stayed open";
    // The print file can be finished later than the call returns, so the test waits for it before
    // reading the text.
    ASSERT_TRUE(printWrittenWithin(printed));
    EXPECT_TRUE(pdfText(printed).contains(QString::fromUtf8("Jürgen Größer")));
}

// "Rechnung + Details" after one payment before the invoice and one after: the table of payments
// lists both, and they add up to what the page states as paid.
TEST_P(LibreOfficeDocuments, TheInvoiceDetailsListThePaymentsBeforeAndAfterTheInvoice)
{
    installShippedDefaults(AppPaths::programFolder());
    globals.addCompany({{"COMPANY", "Agentur Seeblick GmbH"}});
    insertRow(DBTables::CU, {{"N:ID", "7"}, {"NAME", "Jürgen Größer"}});
    ASSERT_FALSE(invoicePaidBeforeAndAfter().isEmpty());

    manager->printInvoiceDetails("Vorlagen/Rechnung-Details.fodt", 5, 0);
    ASSERT_TRUE(m_office);
    const DispatchObject open = m_office->getCurrentComponent();
    ASSERT_TRUE(open) << "the document was closed";
    const QString pdf = m_folder.filePath("Details.pdf");
    ASSERT_EQ(m_office->storeDocument(open, pdf, "writer_pdf_Export"), Dispatch::Ok);
    m_office->closeDocument(open);
    manager.reset();
    EXPECT_TRUE(dialogs.requests().isEmpty()) << messages().join('\n').toStdString();

    const QString text = pdfText(pdf);
    // The captured group holds only the amount, so "Bereits gezahlt 150,00 €" yields "150,00".
    const QRegularExpressionMatch paid =
        QRegularExpression(QStringLiteral("Bereits gezahlt\\s+(\\d+,\\d\\d) €")).match(text);
    ASSERT_TRUE(paid.hasMatch()) << text.toStdString();
    EXPECT_EQ(paid.captured(1), "150,00");
    // The heading has to stand alone on its line, for which the multiline option makes ^ and $
    // match at line ends. Amounts are then taken only between it and the closing greeting, which
    // keeps the other sums on the page out of the list.
    const qsizetype from =
        text.indexOf(QRegularExpression(QStringLiteral("^\\s*Zahlungen\\s*$"), QRegularExpression::MultilineOption));
    const qsizetype to = text.indexOf(QStringLiteral("Mit freundlichen Grüßen"));
    ASSERT_TRUE(from >= 0 && to > from) << text.toStdString();
    QStringList listed;
    double sum = 0;
    // Matches digits, a comma and exactly two more digits, so dates written with dots are not
    // taken for amounts.
    auto amounts = QRegularExpression(QStringLiteral("\\b\\d+,\\d\\d\\b")).globalMatch(text.mid(from, to - from));
    while (amounts.hasNext()) {
        listed << amounts.next().captured();
        sum += AmountText::read(listed.constLast());
    }
    EXPECT_EQ(listed, QStringList({"100,00", "50,00"})) << text.mid(from, to - from).toStdString();
    // 100,00 and 50,00 add up to 150, written back as "150,00", the same text the page states as
    // paid.
    EXPECT_EQ(AmountText::write(sum), paid.captured(1));
}

} // namespace

// The callers keep the invoice and tell the user it was not printed only when the office's
// failure reaches them as one.
TEST_P(LibreOfficeDocuments, AnInvoiceTheOfficeCannotLoadIsReportedNotPrinted)
{
    insertRow(DBTables::AS, {{"N:ID", "5"}, {"N:START_DATE", "1170288000"}, {"N:END_DATE", "1170892800"}});
    const QString missing = m_folder.filePath("Rechnung.odt");
    // No file was created at this path, so loading fails before there is anything to print, and
    // exactly one dialog names the template.
    EXPECT_EQ(manager->printInvoice(missing, 5, 1), DocumentOutcome::NotMade);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().at(0).text,
              QStringLiteral("Die Vorlage %1 konnte nicht geladen werden.").arg(missing));
}

// Parameterized tests run only once they are instantiated; this one does so for SQLite.
BRELVO_INSTANTIATE_ENGINE_TEST_FOR(LibreOfficeDocuments, TestDatabase::SQLite);
