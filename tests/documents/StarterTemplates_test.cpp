/*
 * Fills the shipped starter templates with known bookings and invoices on a real office and checks
 * what a reader would see. The fixture copies the templates into the test's program folder and
 * stores a company, a guest, an owner and a rented object; each test adds bookings and invoices
 * that refer to them. The manager's print call leaves a document open, and openDocumentText must
 * follow it at once, because it exports whichever document is current, closes it and returns the
 * PDF's text. Blanks are then evened out, so that expectations can be written as whole lines.
 */
#include "DocumentDatabaseTest.h"

#include "documents/UnoOfficeSession.h"
#include "platform/AppPaths.h"
#include "support/PdfTools.h"
#include "support/ProcessDisplay.h"
#include "support/ShippedProgramFiles.h"

#include <QRegularExpression>
#include <functional>

namespace {

// A stored date: the day's civil seconds as text.
QString stored(int year, int month, int day)
{
    return QString::number(civilSecondsOf(QDate(year, month, day)));
}

// The order of these names is the column order of each row in TwoRates. In a row, net and tax add
// up to the gross value: 84,03 + 15,97 = 100,00 and 46,73 + 3,27 = 50,00.
const QStringList RateFields{"PERCENT", "VAL", "NET", "VAT"};
const QStringList TwoRates[] = {{"19,00", "100,00", "84,03", "15,97"}, {"7,00", "50,00", "46,73", "3,27"}};

// The starter templates of a fresh installation in the test's program folder, filled by the document manager on the
// real office (headless, as in CI) and read back from their PDF export.
class StarterTemplates : public DocumentDatabaseTest {
protected:
    // As a member it exists before SetUp runs and lasts until after TearDown, so it spans the
    // whole life of the office.
    ProcessDisplay m_headless;

    void SetUp() override
    {
        DocumentDatabaseTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before the rest relies on a working fixture.
        if (IsSkipped() || HasFailure())
            return;
        copyShippedProgramFiles(AppPaths::programFolder());
        // The manager receives the link as its owner, while the fixture keeps a plain pointer to
        // it for exporting and closing. m_office therefore stays null until the manager first asks
        // for an office.
        makeOffice = [this] {
            auto office = std::make_unique<KXOpenOffice>();
            m_office = office.get();
            return office;
        };
        globals.addCompany({{"COMPANY", "Agentur Seeblick GmbH"}, {"CITY", "Norddeich"}});
        // The numbers 7, 3 and 2 are the ones addBooking writes as guest, owner and object;
        // changing one here means changing it there.
        insertRow(DBTables::CU, {{"N:ID", "7"}, {"FIRSTNAME", "Jürgen"}, {"NAME", "Größer"}});
        insertRow(DBTables::OW, {{"N:ID", "3"}, {"FIRSTNAME", "Olga"}, {"NAME", "Ostermann"}});
        insertRow(DBTables::RO, {{"N:ID", "2"}, {"NAME", "Haus Düne"}});
    }

    // The program's end: its office ends with the test, once the manager lets go of its link,
    // and before the program folder holding the office's profile goes.
    void TearDown() override
    {
        UnoOfficeSession::endProgramOffice();
        DocumentDatabaseTest::TearDown();
    }

    // A week's booking of guest 7 in object 2 of owner 3 for 150,00 at the rates given; its final
    // cleaning charged on its own, or (cleaning "0,00") booked as a service.
    void addBooking(int id, const QList<QStringList> &rates, const QString &rent = "120,00",
                    const QString &cleaning = "30,00", const QString &services = "0,00")
    {
        // With the default arguments the sums agree: rent 120,00 + cleaning 30,00 + tourist tax
        // 12,50 = 162,50. AMOUNT is a fixed text and does not follow other arguments, so a rent of
        // 500,00 still stands beside 162,50. The booking's number serves as its invoice number
        // too, and every booking belongs to owner invoice 1.
        insertRow(DBTables::AS, {{"N:ID", QString::number(id)},
                                 {"N:CUSTOMER", "7"},
                                 {"N:RENTOBJECT", "2"},
                                 {"N:OWNER", "3"},
                                 {"N:START_DATE", stored(2007, 2, 1)},
                                 {"N:END_DATE", stored(2007, 2, 8)},
                                 {"N:INVOICE_ID", QString::number(id)},
                                 {"N:OWNER_INVOICE_ID", "1"},
                                 {"RENT_VAL", rent},
                                 {"CLEANING", cleaning},
                                 {"SERVICES_VAL", services},
                                 {"EXTRA_CHARGES_VAL", "0,00"},
                                 {"EXTRA_DISCOUNTS_VAL", "0,00"},
                                 {"CURE_CHARGE_VAL", "12,50"},
                                 {"GROSS_TOTAL", miniTable(RateFields, rates)},
                                 {"AMOUNT", "162,50"},
                                 {"OW_RENTVAL", "96,00"}});
    }

    // The booking's invoice with the same breakdown, its sums those of the rates.
    void addInvoice(int id, const QList<QStringList> &rates, const QString &gross, const QString &net,
                    const QString &vat)
    {
        // Nothing is added up here: the caller passes gross, net and tax that match the rates. For
        // both rates that is 150,00 = 130,76 + 19,24. The invoice must get the booking's number,
        // since the booking refers to it by that. The cancellation columns are filled for every
        // invoice, and the cancellation test relies on them.
        insertRow(DBTables::AI, {{"N:ID", QString::number(id)},
                                 {"N:DATE", stored(2006, 12, 23)},
                                 {"GROSS_TOTAL", miniTable(RateFields, rates)},
                                 {"GROSS_AMOUNT", gross},
                                 {"GROSS_AMOUNT_NET", net},
                                 {"GROSS_AMOUNT_VAT", vat},
                                 {"GROSS_ADD", "12,50"},
                                 {"AMOUNT", "162,50"},
                                 {"PAYMENTS_VAL", "0,00"},
                                 {"REM_AMOUNT", "162,50"},
                                 {"N:CANCEL_DATE", stored(2006, 12, 23)},
                                 {"CANCEL_TEXT", "Reise abgesagt"}});
    }

    void setDeposit(const QString &percent, const QString &daysToPay)
    {
        setSetting("GLOBALFIRSTPAYMENTTYPE", "1");
        setSetting("GLOBALFIRSTPAYMENTVAL", percent);
        setSetting("GLOBALFIRSTPAYMENTOPTION", "0");
        setSetting("GLOBALFIRSTPAYMENTUNTIL", daysToPay);
        // The stored settings are read into globals again, so that the next print works with the
        // new deposit and not with the previous case's.
        globals.loadInvoiceSettings();
    }

    // The document the manager left open, as PDF text; the document is closed afterwards.
    QString openDocumentText(const QString &name)
    {
        const QString pdf = AppPaths::inProgramFolder(name + ".pdf");
        // A message the manager raised while printing counts as a failure. The list is then
        // emptied, so that one document's message is not reported again for the next.
        for (const auto &request : dialogs.requests())
            ADD_FAILURE() << name.toStdString() << ": " << request.text.toStdString();
        dialogs.clear();
        // Still null when no print has made the manager open its link; the empty text then fails
        // the caller's check of the heading.
        if (!m_office)
            return {};
        const DispatchObject open = m_office->getCurrentComponent();
        EXPECT_TRUE(open) << name.toStdString() << " is not open";
        if (!open)
            return {};
        // A failed export is recorded without leaving the function, so the document is still
        // closed and cannot be taken for the next one.
        EXPECT_EQ(m_office->storeDocument(open, pdf, "writer_pdf_Export"), Dispatch::Ok) << name.toStdString();
        m_office->closeDocument(open);
        return pdfText(pdf);
    }

    // Not owned: it is valid only while the manager holds the link.
    KXOpenOffice *m_office = nullptr;
};

// Every amount in the text has its figure: no "€" stands after a blank field.
void expectNoEmptyAmount(const QString &text, const std::string &document)
{
    // Matches a "€" that has only blanks between it and the start of the line or a character that
    // is no digit. "Bruttobetrag €" matches, "Bruttobetrag 150,00 €" does not, because the
    // character before the blank is a digit.
    const QRegularExpression emptyAmount(QStringLiteral(R"((^|[^\d\s])[ \t]*€)"), QRegularExpression::MultilineOption);
    EXPECT_FALSE(emptyAmount.match(text).hasMatch()) << document << "\n" << text.toStdString();
}

// The text with every run of blanks made one, so that a line reads as the person reads it.
QString simplifiedLines(const QString &text)
{
    // The text is split first because simplified() turns line breaks into blanks as well and would
    // join everything into one line.
    QStringList lines;
    for (const QString &line : text.split(u'\n'))
        lines << line.simplified();
    return lines.join(u'\n');
}

TEST_P(StarterTemplates, TheConfirmationStatesADepositOnlyWhenTheBookingHasOne)
{
    struct Case {
        const char *name;
        QString percent;
        QString daysToPay;
        QString rent;
        QString depositLine; // empty: no deposit line at all
    };
    // The deposit is 30 percent of the rent: 500,00 gives 150,00. The due date 06.01.2007 lies 14
    // days after 23.12.2006. Without days to pay the sentence ends right after the amount, and
    // without a percentage or a rent the word "Anzahlung" must not appear at all.
    const Case cases[] = {
        {"deposit due in 14 days", "30", "14", "500,00",
         "Bitte überweisen Sie eine Anzahlung von 150,00 € bis zum 06.01.2007."},
        {"deposit without a due date", "30", "", "500,00", "Bitte überweisen Sie eine Anzahlung von 150,00 €."},
        {"no deposit set up", "", "14", "500,00", ""},
        {"no rent to take it from", "30", "14", "", ""},
    };
    int id = 0;
    for (const Case &test : cases) {
        // The settings come before the print, and each case gets a booking number of its own, so
        // no case sees the rent of an earlier one.
        setDeposit(test.percent, test.daysToPay);
        addBooking(++id, {TwoRates[0]}, test.rent);
        manager->printBooking("Vorlagen/Buchungsbestaetigung.fodt", id, 0);
        const QString text = simplifiedLines(openDocumentText(QStringLiteral("Bestaetigung%1").arg(id)));
        ASSERT_TRUE(text.contains("Buchungsbestätigung Nr. " + QString::number(id))) << text.toStdString();
        EXPECT_TRUE(text.contains("Abreise 08.02.2007")) << text.toStdString();
        if (test.depositLine.isEmpty())
            EXPECT_FALSE(text.contains("Anzahlung")) << test.name << "\n" << text.toStdString();
        else
            EXPECT_TRUE(text.contains(test.depositLine)) << test.name << "\n" << text.toStdString();
        // Catches a due date that was left blank while the words around it were still printed.
        EXPECT_FALSE(text.contains("bis zum .")) << test.name;
    }
}

TEST_P(StarterTemplates, InvoicesStateNetAmountAndTaxPerRateAndTheGrossTotal)
{
    // Booking 1 carries both rates and booking 2 only the first, so the second pair of tax lines
    // has to appear in one document and vanish from the other.
    addBooking(1, {TwoRates[0], TwoRates[1]});
    addInvoice(1, {TwoRates[0], TwoRates[1]}, "150,00", "130,76", "19,24");
    addBooking(2, {TwoRates[0]});
    addInvoice(2, {TwoRates[0]}, "100,00", "84,03", "15,97");
    const QStringList rate19{"Nettobetrag zum Steuersatz 19 % 84,03 €", "Umsatzsteuer 19 % 15,97 €"};
    const QStringList rate7{"Nettobetrag zum Steuersatz 7 % 46,73 €", "Umsatzsteuer 7 % 3,27 €"};
    struct Case {
        int booking;
        QStringList lines;
        QStringList absent;
    };
    // "Steuersatz %" is what would remain of a tax line whose rate is blank. Booking 2 must also
    // show neither line of the 7 percent rate, nor "7 %" anywhere.
    const Case cases[] = {
        {1, QStringList(rate19) << rate7 << "Bruttobetrag 150,00 €", {"Steuersatz %"}},
        {2, QStringList(rate19) << "Bruttobetrag 100,00 €", {rate7[0], rate7[1], "Steuersatz %", "7 %"}},
    };
    const std::pair<const char *, std::function<void(int)>> invoices[] = {
        {"Rechnung", [this](int booking) { manager->printInvoice("Vorlagen/Rechnung.fodt", booking, 0); }},
        {"Rechnung-Details",
         [this](int booking) { manager->printInvoiceDetails("Vorlagen/Rechnung-Details.fodt", booking, 0); }},
    };
    for (const auto &[templateName, print] : invoices) {
        for (const Case &test : cases) {
            const std::string document = templateName + std::to_string(test.booking);
            print(test.booking);
            const QString text = simplifiedLines(openDocumentText(QString::fromStdString(document)));
            // This heading check fits both templates, since "Einzelheiten zur Rechnung Nr. 1"
            // contains the shorter "Rechnung Nr. 1".
            ASSERT_TRUE(text.contains("Rechnung Nr. " + QString::number(test.booking))) << text.toStdString();
            // Expected lines must match a whole line of the text, while the absent ones may not
            // occur even as part of a line.
            for (const QString &line : test.lines)
                EXPECT_TRUE(text.split(u'\n').contains(line)) << document << ": " << line.toStdString() << "\n"
                                                              << text.toStdString();
            for (const QString &absent : test.absent)
                EXPECT_FALSE(text.contains(absent)) << document << ": " << absent.toStdString();
            expectNoEmptyAmount(text, document);
        }
    }
}

// A final cleaning booked as a service is counted under "Leistungen"; the documents then leave out
// the line of the cleaning charged on its own rather than print it at 0,00 €.
// Five services of a booking, as the new-booking command lists them.
QString fiveServices()
{
    // The five rows at 10,00 make 50,00, the services total that the test passes to addBooking.
    const QStringList fields{"COUNT", "DESCRIPTION", "DATE", "CHUNKS", "MWST", "SINGLE_PRICE", "FULL_PRICE"};
    QList<QStringList> rows;
    for (const char *service : {"Brötchenservice", "Bettwäsche", "Handtücher", "Kinderbett", "Parkplatz"})
        rows << QStringList{"1", QString::fromUtf8(service), "", "Woche", "19", "10,00", "10,00"};
    return miniTable(fields, rows);
}

// The pages of the PDF, each as its text with every run of blanks made one.
QStringList pageTexts(const QString &pdf)
{
    QStringList pages;
    // Pages are asked for by numbers from 1, so page n ends up at index n - 1 of the list.
    for (int page = 1; page <= pdfPages(pdf); ++page)
        pages << simplifiedLines(pdfText(pdf, page));
    return pages;
}

// The number of the last page holding a line that starts with the text; 0 where none does.
int pageOfLine(const QStringList &pages, const QString &start)
{
    // Runs from the back, so a line repeated on several pages counts where it stands last: found
    // on pages 1 and 2, it gives 2. The index must be signed, because the loop ends when it drops
    // to -1.
    for (qsizetype page = pages.size() - 1; page >= 0; --page) {
        for (const QString &line : pages.at(page).split(u'\n')) {
            if (line.startsWith(start))
                return int(page) + 1;
        }
    }
    return 0;
}

// The details of a booking with five services keep their closing lines and footer with the body:
// the document is one page, or the page that holds the footer also holds the last table's rows and
// the closing lines, so the footer never stands alone on a page of its own.
TEST_P(StarterTemplates, TheDetailsKeepTheirFooterWithTheBody)
{
    addBooking(1, {TwoRates[0]}, "120,00", "30,00", "50,00");
    // addBooking stores only the services' total, so the list itself is added afterwards. The
    // condition covers every booking, which is right only while the test has just this one.
    updateRows(DBTables::AS, {{"SERVICES", fiveServices()}}, QStringLiteral("WHERE 1 = 1"));
    addInvoice(1, {TwoRates[0]}, "100,00", "84,03", "15,97");
    manager->printInvoiceDetails("Vorlagen/Rechnung-Details.fodt", 1, 0);
    const QString name = QStringLiteral("Details-Leistungen");
    const QString text = simplifiedLines(openDocumentText(name));
    ASSERT_TRUE(text.contains("Einzelheiten zur Rechnung Nr. 1")) << text.toStdString();
    for (const char *service : {"Brötchenservice", "Bettwäsche", "Handtücher", "Kinderbett", "Parkplatz"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(service))) << service << "\n" << text.toStdString();
    // Reads the file that openDocumentText has just exported under the same name, so that call has
    // to come first.
    const QStringList pages = pageTexts(AppPaths::inProgramFolder(name + ".pdf"));
    ASSERT_FALSE(pages.isEmpty());
    const int footer = pageOfLine(pages, "Bank:");
    // Must stop here on 0: a missing footer and a missing closing line would both give page 0 and
    // pass as equal below.
    ASSERT_GT(footer, 0) << text.toStdString();
    const std::pair<const char *, int> withTheFooter[] = {
        {"the footer's first line", pageOfLine(pages, "Agentur Seeblick GmbH · Telefon")},
        {"the closing", pageOfLine(pages, "Mit freundlichen Grüßen")},
        {"the last table's title", pageOfLine(pages, "Zahlungen")},
        {"the last table's header", pageOfLine(pages, "Datum Zahlungsart Betrag")},
    };
    for (const auto &[what, page] : withTheFooter)
        EXPECT_EQ(page, footer) << what << " is not on the footer's page " << footer << " of " << pages.size() << ":\n"
                                << pages.join(QStringLiteral("\n---- page break ----\n")).toStdString();
}

// Booking 1 has its cleaning within the services, at 0,00 for itself and 30,00 for them; booking 2
// has it charged on its own. The second is the counterpart that keeps a template from passing by
// dropping the line altogether.
TEST_P(StarterTemplates, TheCleaningLineIsLeftOutWhenTheCleaningIsAService)
{
    addBooking(1, {TwoRates[0]}, "120,00", "0,00", "30,00");
    addInvoice(1, {TwoRates[0]}, "100,00", "84,03", "15,97");
    addBooking(2, {TwoRates[0]});
    addInvoice(2, {TwoRates[0]}, "100,00", "84,03", "15,97");
    const std::pair<const char *, std::function<void(int)>> documents[] = {
        {"Rechnung", [this](int booking) { manager->printInvoice("Vorlagen/Rechnung.fodt", booking, 0); }},
        {"Rechnung-Details",
         [this](int booking) { manager->printInvoiceDetails("Vorlagen/Rechnung-Details.fodt", booking, 0); }},
        {"Buchungsbestaetigung",
         [this](int booking) { manager->printBooking("Vorlagen/Buchungsbestaetigung.fodt", booking, 0); }},
    };
    for (const auto &[templateName, print] : documents) {
        print(1);
        const std::string asService = templateName + std::string("-Leistung");
        const QStringList serviceLines =
            simplifiedLines(openDocumentText(QString::fromStdString(asService))).split(u'\n');
        EXPECT_TRUE(serviceLines.contains("Leistungen 30,00 €")) << asService << "\n"
                                                                 << serviceLines.join(u'\n').toStdString();
        // filter() looks for the word inside the lines, so the cleaning may not show up with any
        // amount, 0,00 included.
        EXPECT_TRUE(serviceLines.filter("Endreinigung").isEmpty()) << asService << "\n"
                                                                   << serviceLines.join(u'\n').toStdString();

        print(2);
        const std::string charged = templateName + std::string("-Endreinigung");
        const QStringList chargedLines =
            simplifiedLines(openDocumentText(QString::fromStdString(charged))).split(u'\n');
        EXPECT_TRUE(chargedLines.contains("Endreinigung 30,00 €")) << charged << "\n"
                                                                   << chargedLines.join(u'\n').toStdString();
    }
}

TEST_P(StarterTemplates, CancellationsAndTheOwnerStatementFillEveryAmountAndKeepDatesOnOneLine)
{
    addBooking(1, {TwoRates[0], TwoRates[1]});
    addInvoice(1, {TwoRates[0], TwoRates[1]}, "150,00", "130,76", "19,24");
    addBooking(2, {TwoRates[0]});
    addInvoice(2, {TwoRates[0]}, "100,00", "84,03", "15,97");
    // The statement sums up both bookings: rent 2 * 96,00 = 192,00 and cleaning 2 * 30,00 = 60,00.
    // The payout is 192,00 - 48,00 + 60,00 = 204,00, and the brokerage of 48,00 splits into 40,34
    // net and 7,66 tax. Its number 1 is the owner invoice that addBooking writes into each
    // booking.
    insertRow(DBTables::OI, {{"N:ID", "1"},
                             {"N:DATE", stored(2006, 12, 23)},
                             {"OW_RENTVAL", "192,00"},
                             {"BROKERAGE_VAL", "48,00"},
                             {"CLEANING", "60,00"},
                             {"OW_EXTRA_CHARGES_VAL", "0,00"},
                             {"OW_EXTRA_DISCOUNTS_VAL", "0,00"},
                             {"OWNER_EXPENSES_VAL", "0,00"},
                             {"GROSS_AMOUNT_NET", "40,34"},
                             {"GROSS_AMOUNT_VAT", "7,66"},
                             {"AMOUNT", "204,00"},
                             {"OWNER_DATA", miniTable({"ID", "NAME"}, {{"3", "Ostermann"}})},
                             {"N:CANCEL_DATE", stored(2006, 12, 23)},
                             {"CANCEL_TEXT", "Doppelt abgerechnet"},
                             {"CANCEL_BOOKINGS", "1,2"}});

    manager->printInvoiceCancel("Vorlagen/Rechnung-Stornieren.fodt", 1, 0);
    const QString invoiceCancel = simplifiedLines(openDocumentText("Rechnung-Stornieren"));
    EXPECT_TRUE(invoiceCancel.contains("Stornierter Betrag 162,50 €")) << invoiceCancel.toStdString();
    expectNoEmptyAmount(invoiceCancel, "Rechnung-Stornieren");

    manager->printOwnerInvoiceCancel("Vorlagen/Eigentuemerabrechnung-Stornieren.fodt", 1, 0);
    const QString ownerCancel = simplifiedLines(openDocumentText("Eigentuemerabrechnung-Stornieren"));
    EXPECT_TRUE(ownerCancel.contains("Stornierter Betrag 204,00 €")) << ownerCancel.toStdString();
    expectNoEmptyAmount(ownerCancel, "Eigentuemerabrechnung-Stornieren");

    // The period covers all of February 2007 and so includes both stays, from 1 to 8 February.
    manager->printOwnerInvoice({{"SEARCH.FROM", "01.02.2007"}, {"SEARCH.TO", "28.02.2007"}},
                               "Vorlagen/Eigentuemerabrechnung.fodt", 1, 0);
    const QString statement = simplifiedLines(openDocumentText("Eigentuemerabrechnung"));
    expectNoEmptyAmount(statement, "Eigentuemerabrechnung");
    EXPECT_TRUE(statement.contains("Auszahlungsbetrag 204,00 €")) << statement.toStdString();
    // Each booking's row reads on one line: arrival and departure whole, side by side.
    const QStringList lines = statement.split(u'\n');
    // Compared with whole lines: a date broken across two lines in its table cell would split the
    // row and fail here.
    for (const char *row : {"1 Haus Düne 01.02.2007 08.02.2007 96,00", "2 Haus Düne 01.02.2007 08.02.2007 96,00"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(row))) << row << "\n" << statement.toStdString();
}

} // namespace

// Names SQLite as the single engine for these tests, which check the printed text.
BRELVO_INSTANTIATE_ENGINE_TEST_FOR(StarterTemplates, TestDatabase::SQLite);
