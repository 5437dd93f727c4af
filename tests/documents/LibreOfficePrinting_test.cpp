#include "HeadlessOfficeTest.h"

#include "app/ShippedDefaults.h"
#include "platform/AppPaths.h"
#include "support/OfficePrinter.h"
#include "support/PdfTools.h"
#include "support/PrivatePrintSystem.h"
#include "support/RequiredPeer.h"

#include <QFileInfo>

namespace {

const QString Queue = QStringLiteral("Brelvo-PDF");
const QString InvoiceTemplate = QStringLiteral("Vorlagen/Rechnung.fodt");

// The document manager on the real office, headless, printing through a CUPS print system of the
// test's own, prepared but not yet started: until a test starts it, no print system answers.
class PrintSystemOfficeTest : public HeadlessOfficeTest {
protected:
    void SetUp() override
    {
        if (KXOpenOffice::getInstallPath().isEmpty())
            return missingPeer("LibreOffice is not installed");
        const QString reason = m_printSystem.prepare();
        if (!reason.isEmpty())
            return missingPeer(reason.toStdString());
        HeadlessOfficeTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        installShippedDefaults(AppPaths::programFolder());
        insertInvoicedBooking();
    }

    // The invoice the office left open, closed after its text was read.
    QString openInvoiceText()
    {
        const DispatchObject open = m_office->getCurrentComponent();
        if (!open)
            return {};
        const QString kept = m_folder.filePath("offen.pdf");
        m_office->storeDocument(open, kept, "writer_pdf_Export");
        m_office->closeDocument(open);
        return pdfText(kept);
    }

    // The text of the printed file once the queue has written it.
    QString printedText() const { return printWrittenWithin(m_printed) ? pdfText(m_printed) : QString(); }

    void startPrintSystem()
    {
        const QString reason = m_printSystem.startScheduler();
        if (!reason.isEmpty())
            missingPeer(reason.toStdString());
    }

    PrivatePrintSystem m_printSystem;
    const QString m_printed = m_printSystem.outputFile("gedruckt.pdf");
};

// The print system runs from the start.
class RunningPrintSystemTest : public PrintSystemOfficeTest {
protected:
    void SetUp() override
    {
        PrintSystemOfficeTest::SetUp();
        if (!IsSkipped() && !HasFailure())
            startPrintSystem();
    }
};

// With one queue, the default printer, that writes its jobs into a file.
class LibreOfficePrinting : public RunningPrintSystemTest {
protected:
    void SetUp() override
    {
        RunningPrintSystemTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        ASSERT_TRUE(m_printSystem.addQueue(Queue, m_printed)) << m_printSystem.errorLog().toStdString();
    }
};

TEST_P(LibreOfficePrinting, AnAcceptedJobPrintsAndLeavesNothingOpen)
{
    EXPECT_EQ(manager->printInvoice(InvoiceTemplate, 5, 1), DocumentOutcome::Done);
    EXPECT_EQ(messages(), QStringList());
    ASSERT_TRUE(m_office);
    EXPECT_FALSE(m_office->getCurrentComponent()) << "the printed invoice stayed open";
    EXPECT_TRUE(printedText().contains(QString::fromUtf8("Jürgen Größer"))) << m_printSystem.errorLog().toStdString();
}

TEST_P(LibreOfficePrinting, AJobThePrintSystemRefusesLeavesTheInvoiceShownAndPrintableAgain)
{
    ASSERT_TRUE(m_printSystem.refuseJobs(Queue));
    EXPECT_EQ(manager->printInvoice(InvoiceTemplate, 5, 1), DocumentOutcome::NotPrinted);
    EXPECT_EQ(messages(), QStringList{"Der Druck ist fehlgeschlagen: Die Rechnung 9 wurde erstellt, aber nicht "
                                      "gedruckt. Sie kann erneut gedruckt werden."});
    ASSERT_TRUE(m_office);
    EXPECT_TRUE(openInvoiceText().contains(QString::fromUtf8("Jürgen Größer"))) << "the refused invoice was closed";
    EXPECT_FALSE(QFileInfo::exists(m_printed));

    dialogs.clear();
    ASSERT_TRUE(m_printSystem.acceptJobs(Queue));
    EXPECT_EQ(manager->printInvoice(InvoiceTemplate, 5, 1), DocumentOutcome::Done);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_TRUE(printedText().contains(QString::fromUtf8("Jürgen Größer")));
}

TEST_P(LibreOfficePrinting, APrinterRemovedAfterTheOfficeStartedIsNoticedAtTheNextPrint)
{
    EXPECT_EQ(manager->printInvoice(InvoiceTemplate, 5, 1), DocumentOutcome::Done);
    ASSERT_EQ(messages(), QStringList());
    ASSERT_TRUE(m_printSystem.removeQueue(Queue));

    EXPECT_EQ(manager->printInvoice(InvoiceTemplate, 5, 1), DocumentOutcome::NotPrinted);
    EXPECT_EQ(messages(), QStringList{"Kein Drucker eingerichtet: Die Rechnung 9 wurde erstellt, aber nicht "
                                      "gedruckt. Sie kann erneut gedruckt werden."});
    EXPECT_TRUE(openInvoiceText().contains(QString::fromUtf8("Jürgen Größer"))) << "the unprinted invoice was closed";
}

class APrinterSetUpLater : public RunningPrintSystemTest {};

// The office reads the print system's printers at its start: a queue set up while it runs is
// used at the next print all the same, and "Kein Drucker eingerichtet" is said only while the
// print system has none.
TEST_P(APrinterSetUpLater, IsUsedAtTheNextPrint)
{
    EXPECT_EQ(manager->printInvoice(InvoiceTemplate, 5, 1), DocumentOutcome::NotPrinted);
    EXPECT_EQ(messages(), QStringList{"Kein Drucker eingerichtet: Die Rechnung 9 wurde erstellt, aber nicht "
                                      "gedruckt. Sie kann erneut gedruckt werden."});
    ASSERT_TRUE(m_office);
    // The user closes the invoice the office showed.
    EXPECT_TRUE(openInvoiceText().contains(QString::fromUtf8("Jürgen Größer")));

    ASSERT_TRUE(m_printSystem.addQueue(Queue, m_printed)) << m_printSystem.errorLog().toStdString();
    dialogs.clear();
    EXPECT_EQ(manager->printInvoice(InvoiceTemplate, 5, 1), DocumentOutcome::Done);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_TRUE(printedText().contains(QString::fromUtf8("Jürgen Größer"))) << m_printSystem.errorLog().toStdString();
}

// While the user still has a document of the running office open, the office cannot be started
// anew for the new printer: the user is told when it is used.
TEST_P(APrinterSetUpLater, WaitsForTheUsersOpenDocuments)
{
    EXPECT_EQ(manager->printInvoice(InvoiceTemplate, 5, 1), DocumentOutcome::NotPrinted);
    ASSERT_TRUE(m_office);
    ASSERT_TRUE(m_printSystem.addQueue(Queue, m_printed)) << m_printSystem.errorLog().toStdString();
    dialogs.clear();

    EXPECT_EQ(manager->printInvoice(InvoiceTemplate, 5, 1), DocumentOutcome::NotPrinted);
    EXPECT_EQ(messages(), QStringList{"Der neu eingerichtete Drucker wird verwendet, sobald die geöffneten "
                                      "LibreOffice-Dokumente geschlossen sind: Die Rechnung 9 wurde erstellt, aber "
                                      "nicht gedruckt. Sie kann erneut gedruckt werden."});
}

class APrintSystemStartedLater : public PrintSystemOfficeTest {};

// The office started while no print system answered; the print system then comes up with a ready
// default queue, and the next "Rechnung drucken" prints on it.
TEST_P(APrintSystemStartedLater, IsUsedAtTheNextPrint)
{
    const DispatchObject document = manager->openDocument(InvoiceTemplate);
    ASSERT_TRUE(document) << messages().join('\n').toStdString();
    manager->closeDocument(document);
    EXPECT_EQ(manager->printInvoice(InvoiceTemplate, 5, 1), DocumentOutcome::NotPrinted);
    EXPECT_EQ(messages(), QStringList{"Kein Drucker eingerichtet: Die Rechnung 9 wurde erstellt, aber nicht "
                                      "gedruckt. Sie kann erneut gedruckt werden."});
    // The user closes the invoice the office showed.
    EXPECT_TRUE(openInvoiceText().contains(QString::fromUtf8("Jürgen Größer")));

    ASSERT_NO_FATAL_FAILURE(startPrintSystem());
    ASSERT_TRUE(m_printSystem.addQueue(Queue, m_printed)) << m_printSystem.errorLog().toStdString();
    dialogs.clear();
    EXPECT_EQ(manager->printInvoice(InvoiceTemplate, 5, 1), DocumentOutcome::Done);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_TRUE(printedText().contains(QString::fromUtf8("Jürgen Größer"))) << m_printSystem.errorLog().toStdString();
    EXPECT_TRUE(m_printSystem.jobLogged(Queue)) << "the print system logged no job";
}

} // namespace

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(LibreOfficePrinting, TestDatabase::SQLite);
BRELVO_INSTANTIATE_ENGINE_TEST_FOR(APrinterSetUpLater, TestDatabase::SQLite);
BRELVO_INSTANTIATE_ENGINE_TEST_FOR(APrintSystemStartedLater, TestDatabase::SQLite);
