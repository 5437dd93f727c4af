/*
 * Checks the repair of bookings that share an invoice number, from the database writes to the
 * printed list and the dialogs that start it. The first fixture fills invoices, bookings and
 * payments on a test database, runs the reset directly, through the report or through the dialog's
 * button, and then compares the tables. The second needs no database: it reads printed pages back
 * as text and clicks through the dialogs. Answers to questions are scripted before a click, since
 * the click runs through them before it returns. Clock, dialog service and printer factory are
 * global, so whoever sets one takes it back at the end.
 */
#include "billing/DuplicateInvoiceReset.h"
#include "billing/InvoiceDupesDialog.h"
#include "billing/IWrongVatRecalculation.h"
#include "billing/QRDupeInvoices.h"
#include "billing/WrongNetValuesDialog.h"

#include "BillingDatabaseTest.h"
#include "db/RecordDeletedMessage.h"
#include "platform/DialogService.h"
#include "support/PdfTools.h"
#include "widgets/DefaultPrinter.h"
#include "widgets/WidgetPictures.h"

#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

// Each reading is one second later than the one before, so the order of the invoices shows.
class TickingClock : public Clock {
public:
    // Returns the value before counting on: the first reading is 1700000000, the second
    // 1700000001. The counter is mutable because the interface makes the reading const.
    int64_t civilSeconds() const override { return m_next++; }
    int64_t utcSeconds() const override { return 0; }
    int64_t monotonicMs() const override { return 0; }

private:
    mutable int64_t m_next = 1700000000;
};

// An empty invoice text makes a row for a booking without an invoice number.
DupeInvoiceRow dupeRow(const QString &booking, const QString &invoice)
{
    return {{"ID", booking}, {"INVOICE_ID", invoice}};
}

// Prints on PDF files in a folder of their own instead of a printer.
class PdfPrinters {
public:
    PdfPrinters()
    {
        // The factory runs once for each printer asked for, so the counter names a new file every
        // time and also tells a test how often printing was started.
        DefaultPrinter::setFactory([this] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            // The counter goes up before it is used, so the first run writes list1.pdf and file(1)
            // finds it.
            printer->setOutputFileName(m_folder.filePath(QStringLiteral("list%1.pdf").arg(++m_printed)));
            return printer;
        });
    }
    // The factory holds this object's address, so it has to be removed before the folder and the
    // counter are gone.
    ~PdfPrinters() { DefaultPrinter::setFactory({}); }

    int printed() const { return m_printed; }
    QString file(int run) const { return m_folder.filePath(QStringLiteral("list%1.pdf").arg(run)); }

private:
    QTemporaryDir m_folder;
    int m_printed = 0;
};

class DuplicateInvoiceRepairTest : public BillingDatabaseTest {
protected:
    void SetUp() override
    {
        BillingDatabaseTest::SetUp();
        // Without this return the inserts would run although the base class has skipped the test
        // or failed to prepare the database.
        if (IsSkipped() || HasFailure())
            return;
        Clock::setInstance(&clock);
        DialogService::setInstance(&dialogs);
        for (int invoice : {7, 10})
            insertRow(DBTables::AI, {{"N:ID", QString::number(invoice)}, {"AMOUNT", "100,00"}});
        // Bookings 12 and 15 share number 7, which is the duplicate. Booking 20 alone holds 10.
        // Booking 21 holds 8, which is in no listed row and must come through a reset unchanged.
        insertBooking(12, "7");
        insertBooking(15, "7");
        insertBooking(20, "10");
        insertBooking(21, "8");
        // The last number is the booking the payment came from: payment 1 goes back to booking 12,
        // while payment 2 has 0 there and becomes free.
        insertPayment(1, "50,00", 0, 7, 12);
        insertPayment(2, "20,00", 0, 7, 0);
        insertPayment(3, "30,00", 0, 10, 20);
        insertPayment(4, "40,00", 0, 8, 21);
        // Written without an old assignment at all, unlike payment 2 with its 0. A reset has to
        // free this one too, from "0/10" to "0/0".
        insertRow(DBTables::PA, {{"N:ID", "5"}, {"AMOUNT", "5,00"}, {"N:ASSIGNMENT_ID", "0"}, {"N:INVOICE_ID", "10"}});
    }

    void TearDown() override
    {
        // Both globals point at members of this fixture, so they are cleared before the members
        // are destroyed.
        DialogService::setInstance(nullptr);
        Clock::setInstance(nullptr);
        BillingDatabaseTest::TearDown();
    }

    // Booking 30 has no number and no row in the database. It stands in the list to show that such
    // an entry neither stops a reset nor changes anything.
    QList<DupeInvoiceRow> listedRows() const
    {
        return {dupeRow("12", "7"), dupeRow("15", "7"), dupeRow("20", "10"), dupeRow("30", "")};
    }

    QStringList invoices() { return column("SELECT invoice_id FROM a ORDER BY assignment_id"); }
    QList<QStringList> cancelled()
    {
        return rows("SELECT invoice_id, cancel_bookings, cancel_text FROM ai ORDER BY invoice_id");
    }
    // Each payment as "assignment/invoice".
    QStringList payments()
    {
        QStringList found;
        for (const QStringList &row : rows("SELECT assignment_id, invoice_id FROM pa ORDER BY payment_id"))
            found << row.value(0) + "/" + row.value(1);
        return found;
    }

    TickingClock clock;
    RecordingDialogService dialogs;
};

// The four rows come down to two invoices. Number 7 collects its bookings as "12,15" and number 10
// gets "20", so invoice 7 is written once although two rows name it.
TEST_P(DuplicateInvoiceRepairTest, ResetCancelsEachNumberOnceInTextOrderAndFreesItsPayments)
{
    ASSERT_EQ(DuplicateInvoiceReset(*mainSql, clock).reset(listedRows()), RecordWrite::Written);
    const QString text = DuplicateInvoiceReset::CancelText;
    EXPECT_EQ(cancelled(), QList<QStringList>({{"7", "12,15", text}, {"10", "20", text}}));
    // Each number reads the clock anew: "10" comes before "7".
    EXPECT_EQ(column("SELECT cancel_date FROM ai ORDER BY invoice_id"), QStringList({"1700000001", "1700000000"}));
    // Bookings 12, 15 and 20 lose their number, and 21 keeps its 8.
    EXPECT_EQ(invoices(), QStringList({"0", "0", "0", "8"}));
    // Payments 1 and 3 return to bookings 12 and 20, payments 2 and 5 belong to nothing
    // afterwards, and payment 4 stays on invoice 8.
    EXPECT_EQ(payments(), QStringList({"12/0", "0/0", "20/0", "0/8", "0/0"}));
}

// With the payment table gone, the step that frees payments has to fail. Invoices and bookings
// must then read as before the call, so a reset is kept whole or not at all.
TEST_P(DuplicateInvoiceRepairTest, AStatementFailingMidwayLeavesEverythingAsItWas)
{
    ASSERT_TRUE(mainSql->Execute("DROP TABLE pa"));
    EXPECT_EQ(DuplicateInvoiceReset(*mainSql, clock).reset(listedRows()), RecordWrite::Refused);
    EXPECT_EQ(cancelled(), QList<QStringList>({{"7", "", ""}, {"10", "", ""}}));
    EXPECT_EQ(invoices(), QStringList({"7", "7", "10", "8"}));
}

// Clicks the button twice on the same open dialog: first with both questions refused, then with
// both accepted.
TEST_P(DuplicateInvoiceRepairTest, ZurücksetzenAsksTwicePrintsOnYesAndResetsOnYes)
{
    PdfPrinters printers;
    TQRDupeInvoices report(*mainSql);
    for (const DupeInvoiceRow &row : listedRows())
        report.addRow(row);
    TInvoiceDupesDialog dialog;
    dialog.setReport(&report);
    dialog.show();

    // The first answer is for the question about printing, the second for the warning before the
    // reset. A No to printing does not end the run, so both are needed.
    dialogs.scriptResult(MessageButton::No);
    dialogs.scriptResult(MessageButton::No);
    QTest::mouseClick(dialog.findChild<QPushButton *>("btnReset"), Qt::LeftButton);
    EXPECT_EQ(printers.printed(), 0);
    EXPECT_EQ(invoices(), QStringList({"7", "7", "10", "8"}));
    // A refused reset leaves the modal result at None, which keeps the dialog open for the second
    // click.
    EXPECT_EQ(dialog.modalResult(), ModalResult::None);

    // Drops what the first click recorded, so the three requests counted below belong to the
    // second click alone.
    dialogs.clear();
    dialogs.scriptResult(MessageButton::Yes);
    dialogs.scriptResult(MessageButton::Yes);
    QTest::mouseClick(dialog.findChild<QPushButton *>("btnReset"), Qt::LeftButton);
    EXPECT_EQ(printers.printed(), 1);
    EXPECT_EQ(invoices(), QStringList({"0", "0", "0", "8"}));
    // In order: the question about printing, the warning before the reset and the message that it
    // is done. The size is asserted because the indexes below rely on it.
    ASSERT_EQ(dialogs.requests().size(), 3);
    EXPECT_EQ(dialogs.requests()[0].kind, MessageKind::Confirmation);
    EXPECT_TRUE(dialogs.requests()[0].text.endsWith("Soll eine Liste mit den fehlerhaften Buchungen ausgedruckt werden?\n"));
    EXPECT_EQ(dialogs.requests()[1].kind, MessageKind::Warning);
    EXPECT_EQ(dialogs.requests()[2].kind, MessageKind::Information);
    EXPECT_EQ(dialogs.requests()[2].text, "Rechnungen wurden zurückgesetzt.");
    EXPECT_NE(dialog.modalResult(), ModalResult::None); // it closes
}

// Calls the report directly instead of clicking the button, so no question comes first and the
// error is the only request. A success message after it would make the count 2.
TEST_P(DuplicateInvoiceRepairTest, AFailedResetIsNotReportedAsDone)
{
    ASSERT_TRUE(mainSql->Execute("DROP TABLE pa"));
    TQRDupeInvoices report(*mainSql);
    report.addRow(dupeRow("12", "7"));
    report.resetInvoices();
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().first().kind, MessageKind::Error);
    EXPECT_EQ(dialogs.requests().first().text, "Die Rechnungen konnten nicht zurückgesetzt werden.");
}

// Another workstation deletes a listed invoice while the list shows it: the reset tells it once as
// deleted, writes nothing and leaves the list up.
TEST_P(DuplicateInvoiceRepairTest, AnInvoiceDeletedElsewhereIsToldOnceNothingIsResetAndTheListStays)
{
    TQRDupeInvoices report(*mainSql);
    for (const DupeInvoiceRow &row : listedRows())
        report.addRow(row);
    TInvoiceDupesDialog dialog;
    dialog.setReport(&report);
    dialog.show();
    {
        // The recorder is declared before the connection that reports to it, so it outlives it.
        // Both are gone at the end of the block, before the reset starts.
        ErrorRecorder otherErrors;
        std::unique_ptr<KxSQL> other = connect(otherErrors);
        ASSERT_TRUE(other->Execute("DELETE FROM ai WHERE invoice_id = 7")) << otherErrors.told();
    }
    // No list is printed, but the reset is confirmed, so the third request is the one that tells
    // of the deleted invoice.
    dialogs.scriptResult(MessageButton::No);
    dialogs.scriptResult(MessageButton::Yes);
    QTest::mouseClick(dialog.findChild<QPushButton *>("btnReset"), Qt::LeftButton);
    ASSERT_EQ(dialogs.requests().size(), 3);
    EXPECT_EQ(dialogs.requests()[2].text, recordDeletedText(DBTables::AI));
    // Invoice 10 is still there and could have been cancelled, yet one missing invoice stops the
    // whole reset.
    EXPECT_EQ(cancelled(), QList<QStringList>({{"10", "", ""}}));
    // Bookings 12 and 15 keep number 7 although its invoice row is gone, as nothing at all is
    // written.
    EXPECT_EQ(invoices(), QStringList({"7", "7", "10", "8"}));
    EXPECT_EQ(payments(), QStringList({"0/7", "0/7", "0/10", "0/8", "0/10"}));
    EXPECT_EQ(dialog.modalResult(), ModalResult::None);
    EXPECT_TRUE(dialog.isVisible());
    // A row that is gone is an expected outcome told to the user, so it must not also show up as a
    // database error.
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

BRELVO_INSTANTIATE_ENGINE_TESTS(DuplicateInvoiceRepairTest);

// The report and the dialogs without a database.
class RepairListTest : public ::testing::Test {
protected:
    void SetUp() override { DialogService::setInstance(&dialogs); }
    void TearDown() override { DialogService::setInstance(nullptr); }

    // The report's lines as pdftotext reads them, blank lines dropped.
    static QStringList lines(const QString &text)
    {
        // simplified() folds the gaps between the columns into single spaces, so a printed row
        // compares as "12 7" wherever the columns stand on the page.
        QStringList found;
        for (const QString &line : text.split(u'\n')) {
            if (!line.trimmed().isEmpty())
                found << line.simplified();
        }
        return found;
    }

    RecordingDialogService dialogs;
    // The report wants a connection when it is made, but its rows come from addRow(), so one that
    // was never opened will do.
    KxSQL unconnected; // printing reads nothing
};

// Prints twice from one report object. The second file must match the first, so the report may not
// carry its place in the list over from one run to the next. The booking without a number prints
// as "30" alone.
TEST_F(RepairListTest, PrintsHeadingTitlesAndRowsAndASecondRunAgainFromTheFirstRow)
{
    PdfPrinters printers;
    TQRDupeInvoices report(unconnected);
    report.addRow(dupeRow("12", "7"));
    report.addRow(dupeRow("15", "7"));
    report.addRow(dupeRow("30", ""));
    report.printOnDefaultPrinter();
    report.printOnDefaultPrinter();
    ASSERT_EQ(printers.printed(), 2);
    const QStringList expected = {"Buchungen mit gleichen Rechnungsnummern", "Buchungsnummer Rechnungsnummer", "12 7",
                                  "15 7", "30"};
    EXPECT_EQ(lines(pdfText(printers.file(1))), expected);
    EXPECT_EQ(lines(pdfText(printers.file(2))), expected);
}

// An empty list still gives one page with the heading and the column titles, and a heading set by
// the caller replaces the usual one.
TEST_F(RepairListTest, WithoutRowsOnlyHeadingAndTitlesArePrinted)
{
    PdfPrinters printers;
    TQRDupeInvoices report(unconnected);
    report.setHeading("Buchungen mit falschen Mehrwertsteuerbeträgen");
    report.printOnDefaultPrinter();
    EXPECT_EQ(lines(pdfText(printers.file(1))),
              QStringList({"Buchungen mit falschen Mehrwertsteuerbeträgen", "Buchungsnummer Rechnungsnummer"}));
    EXPECT_EQ(pdfPages(printers.file(1)), 1);
}

// Sixty rows are split as 51 on the first page and 9 on the second. The second page repeats the
// heading but not the column titles, which is why its text has ten lines.
TEST_F(RepairListTest, FiftyOneRowsFitUnderTheTitlesAndFiftyThreeOnLaterPages)
{
    PdfPrinters printers;
    TQRDupeInvoices report(unconnected);
    // Booking and invoice numbers run together from "1001 1" to "1060 60", so the text of a row
    // tells its place in the list.
    for (int row = 1; row <= 60; ++row)
        report.addRow(dupeRow(QString::number(1000 + row), QString::number(row)));
    report.printOnDefaultPrinter();
    ASSERT_EQ(pdfPages(printers.file(1)), 2);
    const QStringList first = lines(pdfText(printers.file(1), 1));
    const QStringList second = lines(pdfText(printers.file(1), 2));
    // Two lines for heading and titles, then the 51 rows. Asserted before first() and last(),
    // which need a list that is not empty.
    ASSERT_EQ(first.size(), 2 + 51);
    EXPECT_EQ(first.first(), "Buchungen mit gleichen Rechnungsnummern");
    EXPECT_EQ(first.last(), "1051 51");
    EXPECT_EQ(second, QStringList({"Buchungen mit gleichen Rechnungsnummern", "1052 52", "1053 53", "1054 54",
                                   "1055 55", "1056 56", "1057 57", "1058 58", "1059 59", "1060 60"}));

    QProcess render;
    // Cuts ".pdf" off the name, because pdftoppm adds ".png" to the name it is given and, with
    // -singlefile, no page number.
    const QString picture = printers.file(1).chopped(4);
    render.start("pdftoppm", {"-png", "-r", "50", "-f", "1", "-l", "1", "-singlefile", printers.file(1), picture});
    // The picture can be loaded only after the other program has finished writing it.
    render.waitForFinished();
    keepPicture(QImage(picture + ".png"), "DupeInvoicesReportPage1");
}

// A factory that returns no printer plays the part of a computer without a default printer. The
// click must end in a message instead of using the null pointer.
TEST_F(RepairListTest, WithoutDefaultPrinterTheUserIsTold)
{
    DefaultPrinter::setFactory([] { return std::unique_ptr<QPrinter>(); });
    TQRDupeInvoices report(unconnected);
    TInvoiceDupesDialog dialog;
    dialog.setReport(&report);
    QTest::mouseClick(dialog.findChild<QPushButton *>("btnPrint"), Qt::LeftButton);
    // Reset by hand, as no PdfPrinters object does it here, and ahead of the ASSERT, which returns
    // from the test at once when it fails.
    DefaultPrinter::setFactory({});
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().first().text, "Es ist kein Standarddrucker eingerichtet.");
}

// Takes the place of the main window and only counts, so a test can tell how often the dialog
// asked for the recalculation.
class RecordingRecalculation : public IWrongVatRecalculation {
public:
    void recalcNet19() override { ++runs; }
    int runs = 0;
};

TEST_F(RepairListTest, AnpassenRecalculatesOnlyAfterTwoYes)
{
    RecordingRecalculation mainWindow;
    TWrongNetValuesDialog dialog;
    dialog.setMainForm(&mainWindow);
    dialog.show();
    auto *adjust = dialog.findChild<QPushButton *>("btnReset");
    // The pairs hold the answers to the first and second question. A 0 scripts no second answer,
    // as a No to the first question already ends the run.
    const std::pair<int, int> refusals[] = {{MessageButton::No, 0}, {MessageButton::Yes, MessageButton::No}};
    for (const auto &[first, second] : refusals) {
        dialogs.scriptResult(first);
        if (second)
            dialogs.scriptResult(second);
        QTest::mouseClick(adjust, Qt::LeftButton);
    }
    // Counted after both refusals: neither a No at once nor a Yes followed by a No may start the
    // recalculation.
    EXPECT_EQ(mainWindow.runs, 0);
    dialogs.scriptResult(MessageButton::Yes);
    dialogs.scriptResult(MessageButton::Yes);
    QTest::mouseClick(adjust, Qt::LeftButton);
    EXPECT_EQ(mainWindow.runs, 1);
    EXPECT_EQ(dialog.modalResult(), ModalResult::None); // it stays open
    EXPECT_EQ(dialogs.requests().last().text, "Sollen die Buchungen neu berechnet werden?\n");
}

// Closing hides the dialog but does not destroy it, so the caller can still read the check box.
// Escape counts as Ok here, so the choice holds however the dialog is left.
TEST_F(RepairListTest, TheWrongVatChoiceIsReadableAfterTheDialogClosed)
{
    TWrongNetValuesDialog dialog;
    dialog.show();
    EXPECT_FALSE(dialog.cbNotNextTime()->isChecked());
    QTest::mouseClick(dialog.cbNotNextTime(), Qt::LeftButton);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.modalResult(), ModalResult::Ok);
    EXPECT_TRUE(dialog.cbNotNextTime()->isChecked());
}

TEST_F(RepairListTest, TheDialogsShowTheirTexts)
{
    TInvoiceDupesDialog dupes;
    // A tree item made with the view as its parent is added to it and owned by it. The rows are
    // there so that the kept picture shows a filled list.
    new QTreeWidgetItem(dupes.ListView(), {"12", "7"});
    new QTreeWidgetItem(dupes.ListView(), {"15", "7"});
    dupes.show();
    EXPECT_EQ(dupes.size(), QSize(584, 507));
    EXPECT_EQ(dupes.findChild<QPushButton *>("btnReset")->text(), "Zurücksetzen");
    keepPicture(pictureOf(dupes), "InvoiceDupesDialog");

    TWrongNetValuesDialog wrongVat;
    new QTreeWidgetItem(wrongVat.ListView(), {"31", "0"});
    wrongVat.show();
    EXPECT_EQ(wrongVat.size(), QSize(584, 527));
    // Both dialogs name their main button btnReset, but it reads "Zurücksetzen" in one and
    // "Anpassen" in the other.
    EXPECT_EQ(wrongVat.findChild<QPushButton *>("btnReset")->text(), "Anpassen");
    EXPECT_EQ(wrongVat.findChild<QPushButton *>("Button4")->text(), "Schließen");
    keepPicture(pictureOf(wrongVat), "WrongNetValuesDialog");
}

} // namespace
