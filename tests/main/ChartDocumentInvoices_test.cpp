// The chart's invoice and owner-statement entries with the program's builders on the database
// engines: what is written before a document is printed, and what a second print finds.
#include "app/AppDatabaseTest.h"
#include "app/WorkstationSettings.h"
#include "chart/BelegungsPlanInteraction.h"
#include "chart/ChartDocumentCommands.h"
#include "chart/ChartFakes.h"
#include "db/Minidb.h"
#include "db/RecordDeletedMessage.h"
#include "main/MainChartDialogs.h"
#include "net/NetControl.h"
#include "platform/DialogService.h"
#include "support/RecordingDocumentService.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Printed = RecordingDocumentService::Printed;

// Days of May 2026 as civil seconds. Bookings and the chart's first day both come from here, so a
// day's column follows from its distance to 10 May.
int64_t may(int day)
{
    return civilAt(2026, 5, day);
}

// insertRow() takes text for numbers too, so ids and times go through here.
QString num(int64_t value)
{
    return QString::number(value);
}

// The refusal expected when a snapshot column was left out of the booking. The line break is part
// of the compared text.
const QString NoSnapshots =
    QStringLiteral("Rechnung konnte nicht erstellt werden, es konnten keine \nEigentümer-/Vermietobjekt-/Gastdaten "
                   "gefunden werden.");
// The refusal expected when the snapshots are there but OW_RENTVAL was left out.
const QString NeverCalculated = QStringLiteral(
    "Rechnung konnte nicht erstellt werden, weil die Beträge der Buchung nie berechnet und gespeichert wurden.");

// Runs the chart's document commands against a real database while two recorders take the place of
// the outside world: documents collects what would be printed, messages what would be told. A test
// adds templates and bookings, calls pressOn() for a day and then a command, and reads the result
// back with stored() and rowsOf(). The bookings' object 1 and owner 3 are the rows inserted in
// SetUp().
class ChartDocumentInvoicesTest : public AppDatabaseTest {
protected:
    // The base class may skip or fail, and then there may be no usable connection. The early
    // return keeps the rest from running on it.
    void SetUp() override
    {
        AppDatabaseTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::AS, DBTables::AI, DBTables::PA, DBTables::OI, DBTables::PC, DBTables::NC,
                              DBTables::NCI, DBTables::NCA, DBTables::NCE, DBTables::NCS})
            createTable(table);
        // The time is fixed before NetControl is built on the clock and ticked, so its first tick
        // already sees this value and not the machine's time.
        clock.setUtcSeconds(1'800'000'000);
        net = std::make_unique<NetControl>(
            connect(netErrors), clock, [](int) {}, SessionIdentity{QStringLiteral("OWN"), QStringLiteral("PC/user")});
        net->tick();
        insertRow(DBTables::RO, {{"N:ID", "1"}, {"NAME", "Haus A"}, {"N:OWNER_ID", "3"}});
        insertRow(DBTables::OW, {{"N:ID", "3"}, {"NAME", "Eigner"}});
        dialogs = std::make_unique<MainChartDialogs>(*mainSql, *globals, DBAdapter::getInstance(), *net, settings);
        // Both recorders are in place before a test issues its first command, so each request to
        // print or to tell something lands in a list that the test can compare.
        dialogs->setDocumentService(&documents);
        DialogService::setInstance(&messages);
    }

    // Objects go in the reverse order of their making, because each was built on the next:
    // commands on the interaction, the interaction on chart and dialogs, the dialogs on net and
    // mainSql. The base class, which provides the connection, comes last. The dialog service is
    // reset first, as messages is a member and dies with the fixture.
    void TearDown() override
    {
        DialogService::setInstance(nullptr);
        commands.reset();
        interaction.reset();
        chart.reset();
        dialogs.reset();
        net.reset();
        AppDatabaseTest::TearDown();
    }

    // A booking of "Haus A" whose rent was stored as 999,00, with all snapshots, less the column
    // dropped.
    void addBooking(int id, int64_t start, int64_t end, const QString &user = QString(),
                    const char *droppedColumn = nullptr)
    {
        // Both invoice numbers start at 0, which the tests read as "not invoiced yet". The 999,00
        // is a sum that no calculation here yields, so a changed value shows that a recalculation
        // took place.
        Columns columns{{"N:ID", num(id)},
                        {"N:RENTOBJECT", "1"},
                        {"N:START_DATE", num(start)},
                        {"N:END_DATE", num(end)},
                        {"TYPE", "1"},
                        {"N:OWNER", "3"},
                        {"N:INVOICE_ID", "0"},
                        {"N:OWNER_INVOICE_ID", "0"},
                        {"N:CLEANING_INCLUDED", "0"},
                        {"N:CLEANING_OWNER", "0"},
                        {"CLEANING", "0"},
                        {"RENT_VAL", "999,00"},
                        {"OW_RENTVAL", "999,00"},
                        {"USER", user}};
        for (const char *snapshot : {"GUEST_DATA", "RENTOBJECT_DATA", "OWNER_DATA"})
            columns.append({QString::fromLatin1(snapshot), QStringLiteral("Daten")});
        // The column is left out of the INSERT altogether and not written as an empty text, so the
        // booking looks as if the value had never been stored. Comparing a QString with a C string
        // compares the text, not the pointer.
        if (droppedColumn)
            columns.removeIf([droppedColumn](const auto &column) { return column.first == droppedColumn; });
        insertRow(DBTables::AS, columns);
    }

    // The type serves as name too. It is the word the commands quote when they find no template,
    // and the path comes back in the printed record.
    void addTemplate(int id, const QString &type, const QString &path)
    {
        insertRow(DBTables::DC, {{"N:ID", num(id)}, {"NAME", type}, {"TYPE", type}, {"PATH", path}, {"COPYS", "1"}});
    }

    QString stored(int bookingId, const char *key)
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        EXPECT_TRUE(mainSql->Select(dictionary.getTableName(DBTables::AS),
                                    dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key)),
                                    QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::AS, "ID") +
                                        QStringLiteral(" = ") + num(bookingId)));
        KxDataSet &rows = mainSql->getDataSet();
        rows.first();
        return rows.eof() ? QStringLiteral("<none>") : rows.field(0).asString();
    }

    // Counts the rows of a whole table, whichever booking they belong to. This is how the tests
    // see that a refused or repeated print wrote no further invoice or statement.
    int rowsOf(DBTable table)
    {
        EXPECT_TRUE(
            mainSql->Query(QStringLiteral("SELECT COUNT(*) FROM ") + DBAdapter::getInstance().getTableName(table)));
        mainSql->getDataSet().first();
        return mainSql->getDataSet().field(0).asString().toInt();
    }

    // The chart from 10 May with the press point on the day in "Haus A".
    void pressOn(int dayOfMay)
    {
        // The chart is built at the first press only, and later presses in the same test reuse it.
        // A test that needs its bookings on the first painting must add them before.
        if (!chart) {
            chart = std::make_unique<ChartBench>(FakeApps({{QStringLiteral("Haus A")}}), 1, may(10));
            interaction =
                std::make_unique<BelegungsPlanInteraction>(chart->model, chart->settings, &chart->host, timer);
            // Model, interaction and the test share mainSql, so a hook set on it sees the
            // statements that the commands run.
            interaction->setDatabase(mainSql.get(), &DBAdapter::getInstance());
            interaction->setDialogFactory(dialogs.get());
            chart->model.setInteraction(interaction.get());
            chart->model.setDatabase(mainSql.get(), &DBAdapter::getInstance());
            commands = std::make_unique<ChartDocumentCommands>(*interaction);
        }
        // Painting lays out the cells whose rectangles are read below. It also clears a pending
        // full redraw, on which the refusal test relies.
        chart->paint(1050, 100);
        // Columns count from 10 May, so day 13 is column 3, and row 0 is "Haus A". A day before
        // the 10th would turn into a huge index, so callers must stay at 10 or later.
        const Grid_t &cell = chart->model.grid()[static_cast<size_t>(dayOfMay - 10)][0];
        // The press point is written straight into the state without a mouse event. Five pixels
        // inwards keep it off the cell's border.
        chart->model.state().mouseDownX = cell.rect.Left + 5;
        chart->model.state().mouseDownY = cell.rect.Top + 5;
    }

    QStringList messageTexts() const { return messages.texts(); }

    ManualClock clock;
    ErrorRecorder netErrors;
    std::unique_ptr<NetControl> net;
    WorkstationSettings settings;
    std::unique_ptr<MainChartDialogs> dialogs;
    RecordingDocumentService documents;
    RecordingDialogService messages;
    QTimer timer;
    std::unique_ptr<ChartBench> chart;
    std::unique_ptr<BelegungsPlanInteraction> interaction;
    std::unique_ptr<ChartDocumentCommands> commands;
};

// Booking 10 carries the import marker and booking 11 does not. Both are stored with 999,00, so
// the rent afterwards tells which one was recalculated.
TEST_P(ChartDocumentInvoicesTest, AnImportedBookingIsRecalculatedAndAnInvoiceIsPrintedOnce)
{
    addTemplate(1, QStringLiteral("Rechnung"), QStringLiteral("/t/r.odt"));
    // The marker is a small text table with one row, OLDBOOKING = 1, kept in the booking's USER
    // column. Booking 11 gets an empty USER.
    TMiniDB marker;
    marker.CreateDBText({"NAME", "VALUE"});
    marker.NewRecordText({"OLDBOOKING", "1"});
    addBooking(10, may(12), may(15), marker.RawText());
    addBooking(11, may(16), may(19));

    // The 13th lies within the stay from the 12th to the 15th.
    pressOn(13);
    commands->OnPrintInvoiceClick();
    EXPECT_EQ(stored(10, "RENT_VAL"), QStringLiteral("0,00")) << "recalculated before its invoice";
    const QString imported = stored(10, "INVOICE_ID");
    EXPECT_NE(imported, QStringLiteral("0"));

    pressOn(17);
    commands->OnPrintInvoiceClick();
    const QString invoice = stored(11, "INVOICE_ID");
    // The second print must find the number already stored in the booking. Taking a new one would
    // change INVOICE_ID and leave a third row in AI.
    commands->OnPrintInvoiceClick();
    EXPECT_EQ(stored(11, "RENT_VAL"), QStringLiteral("999,00")) << "no import, no recalculation";
    EXPECT_EQ(stored(11, "INVOICE_ID"), invoice) << "printed twice, invoiced once";
    EXPECT_EQ(rowsOf(DBTables::AI), 2);
    // Three prints against two invoice rows: the repeat goes to the printer again with the same
    // booking.
    EXPECT_EQ(documents.printed, QList<Printed>({{"printInvoice", "/t/r.odt", "10", 1, {}},
                                                 {"printInvoice", "/t/r.odt", "11", 1, {}},
                                                 {"printInvoice", "/t/r.odt", "11", 1, {}}}));
    // No rate is known in this database: the imported booking was recalculated without VAT.
    EXPECT_EQ(messageTexts(), QStringList{"Für den Anreisetag ist kein Mehrwertsteuersatz hinterlegt. Die Buchung "
                                          "wurde ohne Mehrwertsteuer berechnet."});
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(ChartDocumentInvoicesTest, WithoutASnapshotOrAStoredCalculationNoInvoiceIsWritten)
{
    struct Case {
        int bookingId;
        int dayOfMay;
        const char *droppedColumn;
        QString refusal;
    };
    // The stays run from 20 to 23 and from 24 to 27 May, so they do not overlap, and the press on
    // the day after arrival (21 and 25) hits just one booking.
    const Case cases[] = {
        {12, 20, "OWNER_DATA", NoSnapshots},
        {13, 24, "OW_RENTVAL", NeverCalculated},
    };
    addTemplate(1, QStringLiteral("Rechnung"), QStringLiteral("/t/r.odt"));
    for (const Case &c : cases)
        addBooking(c.bookingId, may(c.dayOfMay), may(c.dayOfMay + 3), QString(), c.droppedColumn);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.droppedColumn);
        messages.clear();
        pressOn(c.dayOfMay + 1);
        commands->OnPrintInvoiceClick();
        EXPECT_TRUE(chart->model.redrawFull()) << "\"Rechnung drucken\" still reloads the chart";
        // Pressing again repaints the chart and clears the flag left by the first command. Without
        // this the check after the second command could not tell whose redraw it sees.
        pressOn(c.dayOfMay + 1);
        EXPECT_FALSE(chart->model.redrawFull());
        commands->OnPrintInvoiceDetailsClick();
        EXPECT_FALSE(chart->model.redrawFull()) << "\"Rechnung+Details drucken\" does not";
        // One refusal from each of the two commands. The number staying 0 shows that the check
        // comes before a number is given.
        EXPECT_EQ(messageTexts(), QStringList({c.refusal, c.refusal}));
        EXPECT_EQ(stored(c.bookingId, "INVOICE_ID"), QStringLiteral("0"));
    }
    EXPECT_EQ(rowsOf(DBTables::AI), 0);
    EXPECT_TRUE(documents.printed.isEmpty());
}

// Without an invoice template no number is given; a missing statement template leaves the
// statement written.
TEST_P(ChartDocumentInvoicesTest, AMissingInvoiceTemplateGivesNoNumberAndAMissingStatementTemplateLeavesTheStatement)
{
    addBooking(11, may(16), may(19));
    pressOn(17);
    commands->OnPrintInvoiceClick();
    EXPECT_EQ(stored(11, "INVOICE_ID"), QStringLiteral("0"));
    EXPECT_EQ(rowsOf(DBTables::AI), 0);

    // With the template added, the same press point serves again. The earlier refusal must not
    // have left anything that blocks the invoice.
    addTemplate(1, QStringLiteral("Rechnung"), QStringLiteral("/t/r.odt"));
    commands->OnPrintInvoiceClick();
    EXPECT_NE(stored(11, "INVOICE_ID"), QStringLiteral("0"));
    EXPECT_EQ(rowsOf(DBTables::AI), 1);
    commands->OnPrintOwnerBillClick();
    EXPECT_NE(stored(11, "OWNER_INVOICE_ID"), QStringLiteral("0"));
    EXPECT_EQ(rowsOf(DBTables::OI), 1);
    EXPECT_EQ(messageTexts(),
              QStringList({"Für das Vermietobjekt wurde kein Dokument des Typs \"Rechnung\" gefunden!",
                           "Für das Vermietobjekt wurde kein Dokument des Typs \"Eigentümerabrechnung\" gefunden!"}));
    // Only the invoice reached the printer, although the statement was written and counted above.
    ASSERT_EQ(documents.printed.size(), 1);
    EXPECT_EQ(documents.printed.at(0).operation, QStringLiteral("printInvoice"));
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(ChartDocumentInvoicesTest, TheOwnerStatementNeedsAnInvoice)
{
    addTemplate(1, QStringLiteral("Rechnung"), QStringLiteral("/t/r.odt"));
    addTemplate(2, QStringLiteral("Eigentümerabrechnung"), QStringLiteral("/t/e.odt"));
    addBooking(11, may(16), may(19));
    pressOn(17);
    // The booking still has invoice number 0, so the statement is refused. The same call succeeds
    // below, once the invoice exists.
    commands->OnPrintOwnerBillClick();
    EXPECT_EQ(messageTexts(), QStringList{"Abrechnung nicht möglich, es wurde bisher keine \nRechnung erstellt oder "
                                          "Eigentümer-/Gast-/Vermietobjektdaten fehlen."});
    EXPECT_EQ(rowsOf(DBTables::OI), 0);

    commands->OnPrintInvoiceClick();
    commands->OnPrintOwnerBillClick();
    commands->OnPrintOwnerBillClick();
    const QString statement = stored(11, "OWNER_INVOICE_ID");
    EXPECT_NE(statement, QStringLiteral("0"));
    EXPECT_EQ(rowsOf(DBTables::OI), 1) << "printed twice, settled once";
    ASSERT_EQ(documents.printed.size(), 3);
    // The statement is printed by its own number, while an invoice is printed by the booking's.
    EXPECT_EQ(documents.printed.at(1), (Printed{"printOwnerInvoice", "/t/e.odt", statement, 1, {}}));
    EXPECT_EQ(documents.printed.at(2), documents.printed.at(1));
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// Another workstation deletes the booking while the chart still shows it: both invoice commands
// tell it once as deleted, with nothing written or printed.
TEST_P(ChartDocumentInvoicesTest, ABookingDeletedElsewhereWhileTheChartShowsItIsToldAsDeleted)
{
    addTemplate(1, QStringLiteral("Rechnung"), QStringLiteral("/t/r.odt"));
    // Pointers to member functions let both commands run through the same steps.
    const std::pair<const char *, void (ChartDocumentCommands::*)()> commandsTried[] = {
        {"Rechnung drucken", &ChartDocumentCommands::OnPrintInvoiceClick},
        {"Rechnung+Details drucken", &ChartDocumentCommands::OnPrintInvoiceDetailsClick},
    };
    for (const auto &[name, command] : commandsTried) {
        SCOPED_TRACE(name);
        // Id 11 is free again in the second round, because the first one ended with the booking
        // deleted.
        addBooking(11, may(16), may(19));
        pressOn(17);
        ErrorRecorder otherErrors;
        // The other workstation is a second connection with its own recorder, so mainErrors holds
        // only what the program's connection reported. It acts after pressOn(), when the chart has
        // been painted with the booking.
        std::unique_ptr<KxSQL> other = connect(otherErrors);
        ASSERT_TRUE(other->Execute(QStringLiteral("DELETE FROM a WHERE assignment_id = 11"))) << otherErrors.told();
        messages.clear();
        ((*commands).*command)();
        EXPECT_EQ(messageTexts(), QStringList{recordDeletedText(DBTables::AS)});
        EXPECT_TRUE(documents.printed.isEmpty());
        EXPECT_EQ(rowsOf(DBTables::AI), 0);
        EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
    }
}

// Another workstation deletes the booking, or invoices it first, after the invoice read it and
// before it claims it: a deleted booking is told once as deleted, with nothing written or printed;
// the booking invoiced elsewhere keeps that invoice, which is printed, untold.
TEST_P(ChartDocumentInvoicesTest, ABookingDeletedOrInvoicedElsewhereBeforeItsClaimIsToldApart)
{
    // What the other workstation does at the critical moment, and the messages, prints and
    // INVOICE_ID expected afterwards.
    struct Case {
        const char *name;
        QString elsewhere;
        QStringList told;
        QList<Printed> printed;
        QString invoice;
    };
    const Case cases[] = {
        {"deleted",
         QStringLiteral("DELETE FROM a WHERE assignment_id = 11"),
         QStringList{recordDeletedText(DBTables::AS)},
         {},
         QStringLiteral("<none>")},
        {"invoiced", QStringLiteral("UPDATE a SET invoice_id = 99 WHERE assignment_id = 11"), QStringList(),
         QList<Printed>{{"printInvoice", "/t/r.odt", "11", 1, {}}}, QStringLiteral("99")},
    };
    addTemplate(1, QStringLiteral("Rechnung"), QStringLiteral("/t/r.odt"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        addBooking(11, may(16), may(19));
        messages.clear();
        documents.printed.clear();
        bool done = false;
        // The hook places the other workstation's statement between the invoice's reading and its
        // claim. It waits for the first completed SELECT that mentions OLDBOOKING, and done keeps
        // later ones from triggering it again.
        mainSql->OnSelectComplete = [&](KxSQL *, const QString &statement) {
            if (done || !statement.contains(QLatin1String("OLDBOOKING")))
                return;
            done = true;
            ErrorRecorder otherErrors;
            std::unique_ptr<KxSQL> other = connect(otherErrors);
            EXPECT_TRUE(other->Execute(c.elsewhere)) << otherErrors.told();
        };
        pressOn(17);
        commands->OnPrintInvoiceClick();
        // The lambda refers to locals of this round, and stored() and rowsOf() select through the
        // same connection, so it must go before they run.
        mainSql->OnSelectComplete = nullptr;
        // Proves that the hook fired. Otherwise the case would only test an undisturbed print.
        EXPECT_TRUE(done);
        EXPECT_EQ(messageTexts(), c.told);
        EXPECT_EQ(documents.printed, c.printed);
        EXPECT_EQ(stored(11, "INVOICE_ID"), c.invoice);
        // Zero in both cases: number 99 was only set in the booking, so a row in AI could only
        // come from this program's own attempt.
        EXPECT_EQ(rowsOf(DBTables::AI), 0);
        EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
        // The invoiced booking is still there, and its id is needed again in the next round.
        ASSERT_TRUE(mainSql->Execute(QStringLiteral("DELETE FROM a")));
    }
}

} // namespace

BRELVO_INSTANTIATE_ENGINE_TESTS(ChartDocumentInvoicesTest);
