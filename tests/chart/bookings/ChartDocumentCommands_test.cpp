// The print entries of the chart's popup menu on the database engines, with the document output
// and the booking functions recorded: which template, record and copies reach the output, the
// messages for a missing template, and the checks before an invoice or an owner statement.
#include "ChartFakes.h"
#include "ChartRows.h"
#include "chart/BelegungsPlanInteraction.h"
#include "chart/ChartDocumentCommands.h"
#include "db/Minidb.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "support/MainConnectionTest.h"
#include "support/WriterChooser.h"

#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Printed = RecordingDocumentService::Printed;

// From 10 May 2026: 20-pixel cells, one row per object.
int64_t day(int dayOfMay)
{
    return civilAt(2026, 5, dayOfMay);
}

QString num(int64_t value)
{
    return QString::number(value);
}

const QString Missing = QStringLiteral("Druck nicht möglich...");
const QString Unavailable = QStringLiteral("...kein Dokument verfügbar!");
// Expected when the readiness check reports Incomplete, whereas NoInvoiceWritten belongs to a
// complete booking that still got no number.
const QString NoSnapshots =
    QStringLiteral("Rechnung konnte nicht erstellt werden, es konnten keine \nEigentümer-/Vermietobjekt-/Gastdaten "
                   "gefunden werden.");
const QString NoInvoiceWritten = QStringLiteral("Rechnung konnte nicht erstellt werden!");
// One text covers two causes: the booking has no invoice, or one of its data snapshots is missing.
const QString NoOwnerStatement =
    QStringLiteral("Abrechnung nicht möglich, es wurde bisher keine \nRechnung erstellt oder "
                   "Eigentümer-/Gast-/Vermietobjektdaten fehlen.");

// Booking 10 stays 12 to 15 May in "Haus A", booking 11 arrives there on the 15th; reservation
// 20 is in "Haus B".
class ChartDocumentCommandsTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        // A skip or fatal failure in the base SetUp() only leaves that function, so it has to be
        // checked here before any table is created on the connection.
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::AS, DBTables::RO, DBTables::PA, DBTables::PC, DBTables::DC})
            createTable(table);
        insertRow(DBTables::RO, {{"N:ID", "1"}, {"NAME", "Haus A"}});
        insertRow(DBTables::RO, {{"N:ID", "2"}, {"NAME", "Haus B"}});
        addBooking(10, 1, day(12), day(15), "1");
        addBooking(11, 1, day(15), day(18), "1");
        addBooking(20, 2, day(20), day(24), "2");
        // The fakes are registered by address and are members of this fixture, so TearDown() must
        // take them out again before they are destroyed.
        DialogService::setInstance(&messages);
        ModalRunner::setInstance(&runner);
    }

    void TearDown() override
    {
        ModalRunner::setInstance(nullptr);
        DialogService::setInstance(nullptr);
        // Taken down against the order of construction: the commands refer to the interaction, and
        // the interaction to the chart's model. All of them go before the base class, because the
        // interaction and the model hold a raw pointer to its connection.
        commands.reset();
        interaction.reset();
        chart.reset();
        MainConnectionTest::TearDown();
    }

    void addBooking(int id, int object, int64_t start, int64_t end, const QString &type, Columns more = {})
    {
        insertRow(DBTables::AS, bookingRow(id, object, start, end, type.toInt(), more));
    }

    void addTemplate(int id, const QString &name, const QString &type, const QString &path, const QString &copies)
    {
        // The copies are passed as text, which lets a test store an empty value or a word instead
        // of a number.
        insertRow(DBTables::DC, {{"N:ID", num(id)}, {"NAME", name}, {"TYPE", type}, {"PATH", path}, {"COPYS", copies}});
    }

    void setColumn(int bookingId, const char *key, const QString &value)
    {
        // Writes straight to the database, past the chart. A chart that is already loaded shows
        // the value only after it reads its bookings again.
        const DBAdapter &dictionary = DBAdapter::getInstance();
        ASSERT_TRUE(mainSql->Update(dictionary.getTableName(DBTables::AS),
                                    {dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key))}, {value},
                                    QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::AS, "ID") +
                                        QStringLiteral(" = ") + num(bookingId)));
    }

    // The chart from 10 May, the commands on it, and the press point in the cell of the day.
    void load()
    {
        // One group with two rows, row 0 for "Haus A" and row 1 for "Haus B", starting on 10 May.
        chart =
            std::make_unique<ChartBench>(FakeApps({{QStringLiteral("Haus A"), QStringLiteral("Haus B")}}), 1, day(10));
        interaction = std::make_unique<BelegungsPlanInteraction>(chart->model, chart->settings, &chart->host, timer);
        interaction->setDatabase(mainSql.get(), &DBAdapter::getInstance());
        interaction->setDialogFactory(&factory);
        // The model needs its interaction and database before the first paint, since painting is
        // what fills the grid that pressOn() reads.
        chart->model.setInteraction(interaction.get());
        chart->model.setDatabase(mainSql.get(), &DBAdapter::getInstance());
        chart->paint(1050, 160);
        commands = std::make_unique<ChartDocumentCommands>(*interaction);
    }

    void pressOn(int dayOfMay, int row)
    {
        // The first press loads the chart, so rows a test stores before it are already in the
        // database at that point. Later presses keep the same chart, and a test that wants a
        // reload has to paint again.
        if (!chart)
            load();
        // The column is the distance from 10 May, so the 15th is column 5. A day before the 10th
        // would give a negative number that the cast turns into a huge index.
        const Grid_t &cell = chart->model.grid()[static_cast<size_t>(dayOfMay - 10)][static_cast<size_t>(row)];
        // Five pixels into a 20-pixel cell, which places the press in the left part of the day.
        // This matters on a changeover day, when two bookings share the cell.
        chart->model.state().mouseDownX = cell.rect.Left + 5;
        chart->model.state().mouseDownY = cell.rect.Top + 5;
    }

    // Returned by reference so that tests can clear the record between two commands.
    QList<Printed> &printed() { return factory.printedDocuments.printed; }
    QStringList messageTexts() const { return messages.texts(); }

    FakeDialogs factory;
    RecordingDialogService messages;
    ScriptedModalRunner runner;
    QTimer timer;
    std::unique_ptr<ChartBench> chart;
    std::unique_ptr<BelegungsPlanInteraction> interaction;
    std::unique_ptr<ChartDocumentCommands> commands;
};

using Handler = void (ChartDocumentCommands::*)();

TEST_P(ChartDocumentCommandsTest, BookingDocumentsGoOutWithTheirTemplateBookingAndCopies)
{
    // The stored copies text is kept apart from the number that must reach the output. An empty
    // text and the word "zwei" both become 0, while "3" becomes 3.
    struct Case {
        const char *what;
        Handler handler;
        const char *type;
        const char *copies;
        int expectedCopies;
    };
    const Case cases[] = {
        {"confirmation", &ChartDocumentCommands::OnPrintBookingValidationClick, "Buchungsbestätigung", "2", 2},
        {"reservation confirmation", &ChartDocumentCommands::OnPrintBookedValidationClick, "Reservierungsbestätigung",
         "", 0},
        {"contract", &ChartDocumentCommands::OnPrintHireContactClick, "Mietvertrag", "1", 1},
        {"tourist-tax form", &ChartDocumentCommands::OnPrintCurechargeListClick, "Kurtaxen-Meldeschein", "3", 3},
        {"spa card", &ChartDocumentCommands::OnPrintCurechargeAnnounceClick, "Kurkarte", "zwei", 0},
        {"registration form", &ChartDocumentCommands::OnPrintRegistrationFormClick, "KV Meldeschein", "4", 4},
    };
    int id = 0;
    // Name, type and path are all built from the type, so a handler that picked the wrong template
    // would show up in the printed path.
    for (const Case &c : cases)
        addTemplate(++id, QString::fromUtf8(c.type), QString::fromUtf8(c.type),
                    QStringLiteral("/t/%1.odt").arg(QString::fromUtf8(c.type)), QString::fromUtf8(c.copies));
    // On the changeover day the departing booking's document is made.
    pressOn(15, 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        printed().clear();
        (commands.get()->*c.handler)();
        // Compares the whole record, so each handler must print exactly once, and for booking 10
        // although booking 11 arrives on the same day.
        EXPECT_EQ(printed(), QList<Printed>({{"printBooking",
                                              QStringLiteral("/t/%1.odt").arg(QString::fromUtf8(c.type)),
                                              "10",
                                              c.expectedCopies,
                                              {}}}));
    }
    EXPECT_TRUE(messages.requests().isEmpty());
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(ChartDocumentCommandsTest, AMissingTemplateIsNamedInTheHandlersOwnWords)
{
    struct Case {
        const char *what;
        // A std::function taking the commands accepts both the plain member functions and the
        // lambda that has to pass a template name.
        std::function<void(ChartDocumentCommands &)> run;
        QString text;
        int mask;
    };
    // The wording is part of the test: these handlers say "Typs", while the registration form and
    // the invoice details say "Types".
    const auto missingOf = [](const char *type) {
        return QStringLiteral("Für das Vermietobjekt wurde kein Dokument des Typs \"%1\" gefunden!")
            .arg(QString::fromUtf8(type));
    };
    // Three handlers use this text even though no template is stored at all, so it doesn't show
    // that a record with an empty path was found.
    const QString storedWrongly = QStringLiteral("Das Dokument ist möglicherweise fehlerhaft gespeichert! Kein Pfad "
                                                 "für das gewählte Dokument gefunden!");
    const Case cases[] = {
        {"confirmation", &ChartDocumentCommands::OnPrintBookingValidationClick, missingOf("Buchungsbestätigung"), 4},
        {"reservation confirmation", &ChartDocumentCommands::OnPrintBookedValidationClick,
         missingOf("Reservierungsbestätigung"), 4},
        {"contract", &ChartDocumentCommands::OnPrintHireContactClick, missingOf("Mietvertrag"), 4},
        {"registration form", &ChartDocumentCommands::OnPrintRegistrationFormClick,
         QStringLiteral("Für das Vermietobjekt wurde kein Dokument des Types \"KV Meldeschein\" gefunden!"), 4},
        {"tourist-tax form", &ChartDocumentCommands::OnPrintCurechargeListClick, storedWrongly, 4},
        {"spa card", &ChartDocumentCommands::OnPrintCurechargeAnnounceClick, storedWrongly, 4},
        {"further template", [](ChartDocumentCommands &c) { c.OnPrintMiscListClick(QStringLiteral("Brief")); },
         storedWrongly, 4},
        {"invoice", &ChartDocumentCommands::OnPrintInvoiceClick, missingOf("Rechnung"), 4},
        {"invoice with details", &ChartDocumentCommands::OnPrintInvoiceDetailsClick, missingOf("Rechnung"), 4},
        {"owner statement", &ChartDocumentCommands::OnPrintOwnerBillClick, missingOf("Eigentümerabrechnung"), 4},
    };
    // Gives booking 10 an invoice number and all three snapshots, and lets the settlement write a
    // statement number. Without these the owner statement would stop at an earlier check and never
    // get as far as its missing template.
    setColumn(10, "INVOICE_ID", "7");
    for (const char *snapshot : {"GUEST_DATA", "RENTOBJECT_DATA", "OWNER_DATA"})
        setColumn(10, snapshot, QStringLiteral("x"));
    factory.whileSettling = [this](int bookingId) { setColumn(bookingId, "OWNER_INVOICE_ID", "3"); };
    pressOn(13, 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        c.run(*commands);
        // Exactly one message per handler. Being an ASSERT, it also guards the access to the first
        // request below.
        ASSERT_EQ(messages.requests().size(), 1);
        const DialogRequest &shown = messages.requests().at(0);
        EXPECT_EQ(shown.type, DialogRequest::Type::ShowDiag);
        EXPECT_EQ(shown.title, QStringLiteral("Brelvo Vurizizara"));
        EXPECT_EQ(shown.header, Missing);
        EXPECT_EQ(shown.comment, Unavailable);
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.icon, 3);
        EXPECT_EQ(shown.buttons, c.mask);
    }
    EXPECT_TRUE(printed().isEmpty());

    // The details' own message comes after the invoice was printed, with the one button "Ja".
    addTemplate(1, "Rechnung", "Rechnung", "/t/r.odt", "");
    messages.clear();
    commands->OnPrintInvoiceDetailsClick();
    EXPECT_EQ(printed(), QList<Printed>({{"printInvoice", "/t/r.odt", "10", 0, {}}}));
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_EQ(messages.requests().at(0).text,
              QStringLiteral("Für das Vermietobjekt wurde kein Dokument des Types \"Rechnungsdetails\" gefunden!"));
    EXPECT_EQ(messages.requests().at(0).buttons, 1);
    EXPECT_EQ(messages.requests().at(0).header, Missing);
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(ChartDocumentCommandsTest, FurtherTemplatesByNameAndTheUsersOwnFile)
{
    addTemplate(1, "Brief", "Sonstige", "/g/brief.odt", "2");
    addTemplate(2, "Karte", "Sonstige", "/g/karte.odt", "");
    TMiniDB own;
    own.CreateDBText({"Name", "Type", "Pfad", "Kopien"});
    // Object 2 carries a template list of its own, and its entry wins over the general one with
    // the same name: "Brief" prints from /o/brief.odt with 5 copies instead of /g/brief.odt with
    // 2. "Karte" is missing from the own list and therefore comes from the general table.
    own.NewRecordText({"Brief", "Sonstige", "/o/brief.odt", "5"});
    const DBAdapter &dictionary = DBAdapter::getInstance();
    ASSERT_TRUE(mainSql->Update(
        dictionary.getTableName(DBTables::RO), {dictionary.getFieldName(DBTables::RO, "DOCUMENTS")}, {own.RawText()},
        QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::RO, "ID") + QStringLiteral(" = 2")));
    // Reservation 20 stays from the 20th to the 24th in row 1, whose object has the list stored
    // above.
    pressOn(21, 1);
    commands->OnPrintMiscListClick(QStringLiteral("Brief"));
    commands->OnPrintMiscListClick(QStringLiteral("Karte"));

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("eigen.fodt"));
    // Creates an empty file, so the chooser has an existing one to select. The temporary QFile
    // closes at the end of the statement.
    QFile(file).open(QIODevice::WriteOnly);
    // The steps answer the dialogs in the order they open: the first call picks the file, the
    // second is cancelled. The cast to a reference throws if some other dialog appears.
    runner.addStep([&](QDialog &dialog) {
        auto &chooser = dynamic_cast<QFileDialog &>(dialog);
        expectWriterChooser(chooser);
        chooser.selectFile(file);
        return int(QDialog::Accepted);
    });
    runner.addStep([](QDialog &) { return int(QDialog::Rejected); });
    commands->OnPrintCustomClick();
    commands->OnPrintCustomClick();
    // Three records for four commands, because the cancelled chooser prints nothing. A file picked
    // by the user has no template record and goes out with 0 copies.
    EXPECT_EQ(printed(), QList<Printed>({{"printBooking", "/o/brief.odt", "20", 5, {}},
                                         {"printBooking", "/g/karte.odt", "20", 0, {}},
                                         {"printBooking", file, "20", 0, {}}}));
    EXPECT_TRUE(messages.requests().isEmpty());
}

TEST_P(ChartDocumentCommandsTest, NothingHappensWithoutABookingUnderThePressPoint)
{
    addTemplate(1, "Mietvertrag", "Mietvertrag", "/t/mv.odt", "1");
    // Row 0 is free on the 25th, as its last booking leaves on the 18th.
    pressOn(25, 0);
    commands->OnPrintHireContactClick();
    commands->OnPrintInvoiceClick();
    commands->OnPrintCustomClick();
    chart->model.state().mouseDownX = 5; // the name column
    commands->OnPrintOwnerBillClick();
    EXPECT_TRUE(printed().isEmpty());
    EXPECT_TRUE(messages.requests().isEmpty());
    // The custom print must not even open its file chooser when there is no booking to print.
    EXPECT_TRUE(runner.dialogsRun().isEmpty());
    EXPECT_TRUE(factory.invoiced.empty());
}

TEST_P(ChartDocumentCommandsTest, InvoicesAreWrittenBeforeTheyArePrinted)
{
    addTemplate(1, "Rechnung", "Rechnung", "/t/r.odt", "3");
    // The mark of an imported booking is found inside a longer text, so the column doesn't have to
    // equal it.
    const QString imported = QStringLiteral("x OLDBOOKING y");
    setColumn(10, "USER", imported);
    // Plays the part of the invoicing by storing a number in the booking's row. The command prints
    // only if it finds such a number afterwards.
    factory.whileInvoicing = [this](int bookingId) { setColumn(bookingId, "INVOICE_ID", "44"); };
    pressOn(13, 0);
    commands->OnPrintInvoiceClick();
    EXPECT_EQ(factory.amountsRecalculated, std::vector<int>{10});
    EXPECT_EQ(factory.invoiced, std::vector<int>{10});
    EXPECT_EQ(printed(), QList<Printed>({{"printInvoice", "/t/r.odt", "10", 3, {}}}));
    EXPECT_TRUE(chart->model.redrawFull());

    // Booking 11 is no import: no recalculation. The details keep the invoice's copies when
    // their template has none, and take their own otherwise.
    addTemplate(2, "Details", "Rechnung-Details", "/t/d.odt", "");
    pressOn(17, 0);
    // Painting takes back the reload flag left by the first invoice. Without it the later check
    // that the details don't reload the chart would fail.
    chart->paint(1050, 160);
    printed().clear();
    commands->OnPrintInvoiceDetailsClick();
    // The record grows over the whole test and isn't cleared, so a single 10 means that booking 11
    // added nothing.
    EXPECT_EQ(factory.amountsRecalculated, std::vector<int>{10});
    // The details template has no copies, so the 3 of the invoice template carries over to the
    // second print.
    EXPECT_EQ(printed(), QList<Printed>({{"printInvoice", "/t/r.odt", "11", 3, {}},
                                         {"printInvoiceDetails", "/t/d.odt", "11", 3, {}}}));
    EXPECT_FALSE(chart->model.redrawFull()) << "the details do not reload the chart";
    const DBAdapter &dictionary = DBAdapter::getInstance();
    ASSERT_TRUE(mainSql->Update(
        dictionary.getTableName(DBTables::DC), {dictionary.getFieldName(DBTables::DC, "COPYS")}, {"1"},
        QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::DC, "ID") + QStringLiteral(" = 2")));
    printed().clear();
    commands->OnPrintInvoiceDetailsClick();
    // Index 1 is the details print after the invoice. QList::value() returns a default record if
    // there is none, so a missing print fails the comparison without reading past the end.
    EXPECT_EQ(printed().value(1), (Printed{"printInvoiceDetails", "/t/d.odt", "11", 1, {}}));
    EXPECT_TRUE(messages.requests().isEmpty());
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// "Rechnung drucken" looks for the template before it gives a number; an office that fails
// afterwards leaves the invoice, and the user learns its number.
TEST_P(ChartDocumentCommandsTest, WithoutATemplateNoInvoiceNumberIsGivenAndAFailedOfficeNamesTheInvoice)
{
    factory.whileInvoicing = [this](int bookingId) { setColumn(bookingId, "INVOICE_ID", "44"); };
    pressOn(13, 0);
    // Both commands stop at the missing template before the invoicing hook runs, which is why the
    // number 44 is never stored in this half of the test.
    commands->OnPrintInvoiceDetailsClick();
    commands->OnPrintInvoiceClick();
    EXPECT_TRUE(factory.invoiced.empty());
    const QString missing = QStringLiteral("Für das Vermietobjekt wurde kein Dokument des Typs \"Rechnung\" gefunden!");
    EXPECT_EQ(messageTexts(), QStringList({missing, missing}));
    EXPECT_TRUE(printed().isEmpty());
    EXPECT_TRUE(chart->model.redrawFull());
    // Reloads the bookings, so the -1 below is read from the stored row and not left over from the
    // first load.
    chart->paint(1050, 160);
    EXPECT_EQ(chart->model.bookingDates().at(10).invoiceId, -1);

    addTemplate(1, "Rechnung", "Rechnung", "/t/r.odt", "1");
    // The output still records the call when the office fails, so a record in printed() shows the
    // attempt and not a finished document.
    factory.printedDocuments.officeFails = true;
    messages.clear();
    commands->OnPrintInvoiceClick();
    EXPECT_EQ(factory.invoiced, std::vector<int>{10});
    EXPECT_EQ(printed(), QList<Printed>({{"printInvoice", "/t/r.odt", "10", 1, {}}}));
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_EQ(messages.requests().at(0).kind, MessageKind::Error);
    EXPECT_EQ(messages.requests().at(0).text,
              "Die Rechnung 44 wurde erstellt, aber nicht gedruckt. Sie kann erneut gedruckt werden.");
    EXPECT_TRUE(chart->model.redrawFull());

    // With the details, a failed invoice prints no details after it.
    messages.clear();
    printed().clear();
    commands->OnPrintInvoiceDetailsClick();
    // Only the invoice attempt is recorded: the failure ends the command before it comes to the
    // details, and the message names the same invoice 44 again.
    EXPECT_EQ(printed(), QList<Printed>({{"printInvoice", "/t/r.odt", "10", 1, {}}}));
    EXPECT_EQ(messageTexts(),
              QStringList{"Die Rechnung 44 wurde erstellt, aber nicht gedruckt. Sie kann erneut gedruckt werden."});
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// An imported booking whose recalculation was not stored gets no invoice from the old amounts.
TEST_P(ChartDocumentCommandsTest, AnImportedBookingWhoseRecalculationWasNotStoredIsNotInvoiced)
{
    addTemplate(1, "Rechnung", "Rechnung", "/t/r.odt", "1");
    setColumn(10, "USER", QStringLiteral("x OLDBOOKING y"));
    // The recalculation of booking 10 runs and is recorded, but reports that its amounts were not
    // saved.
    factory.amountsUnsaved = {10};
    pressOn(13, 0);
    for (Handler handler :
         {&ChartDocumentCommands::OnPrintInvoiceClick, &ChartDocumentCommands::OnPrintInvoiceDetailsClick})
        (commands.get()->*handler)();
    // Each command tries the recalculation anew. Neither goes on to the invoicing, so no number is
    // used up on outdated amounts.
    EXPECT_EQ(factory.amountsRecalculated, std::vector<int>({10, 10}));
    EXPECT_TRUE(factory.invoiced.empty());
    EXPECT_TRUE(printed().isEmpty());
    const QString notRecalculated =
        QStringLiteral("Rechnung konnte nicht erstellt werden, die Buchung 10 konnte nicht neu berechnet werden.");
    EXPECT_EQ(messageTexts(), QStringList({notRecalculated, notRecalculated}));
}

TEST_P(ChartDocumentCommandsTest, AnInvoiceIsNeitherWrittenNorPrintedWithoutSnapshotsOrANumber)
{
    // Two templates of the same type make the command ask which one to use. The number of choosers
    // shown then tells whether the choice came before or after the readiness check.
    addTemplate(1, "Rechnung A", "Rechnung", "/t/a.odt", "1");
    addTemplate(2, "Rechnung B", "Rechnung", "/t/b.odt", "1");
    pressOn(13, 0);

    // Incomplete: "Rechnung drucken" has shown the chooser first and still reloads the chart.
    factory.bookingReadiness = InvoiceReadiness::Incomplete;
    commands->OnPrintInvoiceClick();
    EXPECT_EQ(factory.shownChoosers.size(), 1u);
    EXPECT_TRUE(chart->model.redrawFull());
    // Clears the reload flag set by the first command, so that the check after the details speaks
    // for the details alone.
    chart->paint(1050, 160);
    commands->OnPrintInvoiceDetailsClick();
    EXPECT_EQ(factory.shownChoosers.size(), 1u) << "the details check before they choose";
    EXPECT_FALSE(chart->model.redrawFull());
    EXPECT_EQ(messageTexts(), QStringList({NoSnapshots, NoSnapshots}));
    for (const DialogRequest &request : messages.requests()) {
        EXPECT_EQ(request.type, DialogRequest::Type::MessageBox);
        EXPECT_EQ(request.kind, MessageKind::Error);
        EXPECT_EQ(request.buttons, buttonBit(MessageButton::Ok));
    }
    EXPECT_TRUE(factory.invoiced.empty());

    // Complete, but the invoice got no number: the error box, nothing printed.
    factory.bookingReadiness = InvoiceReadiness::Ready;
    messages.clear();
    commands->OnPrintInvoiceClick();
    commands->OnPrintInvoiceDetailsClick();
    EXPECT_EQ(factory.invoiced, std::vector<int>({10, 10}));
    EXPECT_EQ(messageTexts(), QStringList({NoInvoiceWritten, NoInvoiceWritten}));
    EXPECT_TRUE(printed().isEmpty());
}

TEST_P(ChartDocumentCommandsTest, TheOwnerStatementNeedsAnInvoiceAndAStatement)
{
    addTemplate(1, "Abrechnung", "Eigentümerabrechnung", "/t/e.odt", "2");
    pressOn(13, 0);
    // The expected messages also decide whether a settlement is expected: a case with a message
    // must have stopped before it.
    struct Case {
        const char *what;
        Columns booking;
        const char *statementWritten; // by the settlement; null: none
        QStringList messages;
        QList<Printed> printed;
    };
    const Columns snapshots{{"GUEST_DATA", "g"}, {"RENTOBJECT_DATA", "r"}, {"OWNER_DATA", "o"}};
    // The last case passes every check and is settled, but the booking still has no statement
    // number, so the command ends with neither a print nor a message.
    const Case cases[] = {
        {"not invoiced", {{"N:INVOICE_ID", "0"}}, "5", {NoOwnerStatement}, {}},
        {"no owner snapshot",
         {{"N:INVOICE_ID", "7"}, {"GUEST_DATA", "g"}, {"RENTOBJECT_DATA", "r"}},
         "5",
         {NoOwnerStatement},
         {}},
        {"settled", {{"N:INVOICE_ID", "7"}}, "5", {}, {{"printOwnerInvoice", "/t/e.odt", "5", 2, {}}}},
        {"the settlement left no statement", {{"N:INVOICE_ID", "7"}}, nullptr, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const DBAdapter &dictionary = DBAdapter::getInstance();
        // Replaces booking 10 under the same id and dates, so the press point set once before the
        // loop keeps pointing at it.
        ASSERT_TRUE(mainSql->Delete(dictionary.getTableName(DBTables::AS),
                                    QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::AS, "ID") +
                                        QStringLiteral(" = 10")));
        // A case that lists only its invoice number gets all three snapshots. One that lists more
        // columns is taken as it stands, which is how the second case comes to lack OWNER_DATA, so
        // a new case with several columns must name its snapshots itself.
        Columns more = c.booking.size() == 1 ? snapshots : Columns{};
        more.append(c.booking);
        // Starts without a statement, so the 5 that is printed can only come from the settlement.
        more.append(std::pair<QString, QString>("N:OWNER_INVOICE_ID", "0"));
        addBooking(10, 1, day(12), day(15), "1", more);
        const char *statement = c.statementWritten;
        // Captures the pointer by value, because the hook stays installed in the factory after
        // this pass has ended.
        factory.whileSettling = [this, statement](int bookingId) {
            if (statement)
                setColumn(bookingId, "OWNER_INVOICE_ID", QString::fromLatin1(statement));
        };
        messages.clear();
        printed().clear();
        factory.settled.clear();
        commands->OnPrintOwnerBillClick();
        EXPECT_EQ(messageTexts(), c.messages);
        EXPECT_EQ(printed(), c.printed);
        EXPECT_EQ(factory.settled.size(), c.messages.isEmpty() ? 1u : 0u);
    }
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

} // namespace

BRELVO_INSTANTIATE_ENGINE_TESTS(ChartDocumentCommandsTest);
