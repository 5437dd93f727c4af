// The choosers that write one column of a booking, and the catalogue edits of documents, price
// classes and tourist tax, with their record deleted at another workstation while the dialog
// shows it: on each engine the deletion is told once, nothing is written and the dialog stays.
#include "DeletedRecordEditTest.h"

#include "app/CompanyRecords.h"
#include "booking/KurtaxeWaehlenForm.h"
#include "booking/Kurtaxenmodul.h"
#include "chart/CompanyWaehlenForm.h"
#include "chart/EigentuemerWaehlenForm.h"
#include "chart/FreigabedatumAendern.h"
#include "chart/KontingentBearbeitenForm.h"
#include "dialogs/SystemMainForm.h"
#include "masterdata/AppDokumente.h"
#include "masterdata/GastWaehlenForm.h"
#include "masterdata/MasterDataFixture.h"
#include "platform/Clock.h"
#include "pricing/PreisklassenFrame.h"
#include "pricing/PreisklassenWaehlen.h"
#include "widgets/StringGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Presses the confirming button of dialogs and module frames whose record has been deleted
// elsewhere in the meantime, and puts them all to the same check. An entry of the list names the
// edit, its record by table and ID and the tables concerned, and brings a function that builds the
// dialog, gets it ready and hands it to confirm() together with a press not yet made. The base
// class's helpers run the list on the rows of insertRows(), so the IDs in the entries have to
// match those rows.
void click(const QWidget &dialog, const char *button)
{
    dialog.findChild<QAbstractButton *>(QString::fromLatin1(button))->click();
}

// Current item and selection are separate states of a QTreeWidget, so both are set. The row has to
// exist: topLevelItem() gives null for a position outside the list, and setSelected() is called on
// its result directly.
void select(const QWidget &dialog, const char *list, int row)
{
    auto *items = dialog.findChild<QTreeWidget *>(QString::fromLatin1(list));
    items->setCurrentItem(items->topLevelItem(row));
    items->topLevelItem(row)->setSelected(true);
}

class EditOfADeletedRecord : public DeletedRecordEditTest {
protected:
    void SetUp() override
    {
        DeletedRecordEditTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        // The day lies inside the season that insertRows() stores, 01.01. to 31.12.2025.
        clock.setCivilSeconds(civilSecondsOf(QDate(2025, 6, 15)));
        Clock::setInstance(&clock);
    }

    void TearDown() override
    {
        Clock::setInstance(nullptr);
        DeletedRecordEditTest::TearDown();
    }

    void insertRows()
    {
        insertRow(DBTables::AS, {{"N:ID", "1"}, {"N:TYPE", "2"}, {"FREE", "1"}, {"COMPANY_ID", "A"}});
        insertRow(DBTables::TG, {{"N:ID", "5"}, {"NAME", "Ostsee"}});
        insertRow(DBTables::TS, {{"N:ID", "8"},
                                 {"N:GROUP_ID", "5"},
                                 {"NAME", "Jahr"},
                                 {"N:START_DATE", QString::number(civilSecondsOf(QDate(2025, 1, 1)))},
                                 {"N:END_DATE", QString::number(civilSecondsOf(QDate(2025, 12, 31)))}});
        insertRow(DBTables::OW, {{"N:ID", "3"}, {"NAME", "Meier"}, {"FIRSTNAME", "Anna"}});
        insertRow(DBTables::CU, {{"N:ID", "4"}, {"NAME", "Gast"}, {"FIRSTNAME", "Eva"}});
        insertRow(DBTables::DC,
                  {{"N:ID", "6"}, {"NAME", "Vertrag"}, {"TYPE", "Mietvertrag"}, {"PATH", "v.odt"}, {"COPYS", "2"}});
        insertRow(DBTables::PC, {{"N:ID", "2"}, {"NAME", "A"}});
        // The price class of ID 2 is listed here a second time, inside the text of record 7. Its
        // name A thus stands in two tables, and the renaming entry below names both.
        TMiniDB classes;
        classes.CreateDBText({"Name", "Aktiv", "Standard", "ID"});
        classes.NewRecordText({"A", "1", "0", "2"});
        insertRow(DBTables::RO, {{"N:ID", "7"}, {"PRICECLASSES", classes.RawText()}});
    }

    // An edit in the tourist tax's module, of its table's row alone: the press acts on the module.
    DeletedRecordEdit touristTaxEdit(const char *edit, DBTable table, int id,
                                     std::function<void(TKurtaxenmodul &frame)> press)
    {
        // The press is captured by value because the returned edit is run only after this function
        // has ended and its parameter is gone.
        return {edit, table, id, {table}, [this, press](const DeletedRecordEdit::Confirm &confirm) {
                    TSystemMainForm host;
                    // The host is the frame's parent and deletes it at the end of the run, so the
                    // plain new needs no delete.
                    auto *frame = new TKurtaxenmodul(&host, TouristTaxServices{*mainSql, *globals, ids});
                    host.setFrame(frame);
                    frame->reload();
                    confirm(host, [&] { press(*frame); });
                }};
    }

    ManualClock clock;
    FakeMasterDataDialogs editors;
    WorkstationSettings settings;
    CountingIds ids;
};

BRELVO_INSTANTIATE_ENGINE_TESTS(EditOfADeletedRecord);

TEST_P(EditOfADeletedRecord, IsToldOnceNothingIsWrittenAndTheDialogStaysOpen)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    using Confirm = DeletedRecordEdit::Confirm;
    // The functions capture by reference and are run by the last statement of this test, while its
    // locals still exist. Each leaves its press to confirm(), so that the deletion can fall
    // between opening the dialog and pressing the button.
    const QList<DeletedRecordEdit> edits = {
        {"Kurtaxe wählen",
         DBTables::AS,
         1,
         {DBTables::AS},
         [&](const Confirm &confirm) {
             TKurtaxeWaehlenForm dialog(nullptr, *mainSql);
             dialog.bookingId = 1;
             confirm(dialog, [&] {
                 select(dialog, "LVTaxGroups", 0);
                 click(dialog, "btnZuweisen");
             });
         }},
        {"Preisklasse wählen",
         DBTables::AS,
         1,
         {DBTables::AS},
         [&](const Confirm &confirm) {
             TPreisklassenWaehlenForm dialog(*mainSql, dictionary, {});
             dialog.rentObjectId = 7;
             dialog.bookingId = 1;
             dialog.setAssignMode();
             // Takes no arguments and has only the dialog's state to go by, so object, booking and
             // mode are set before it. Object 7 is the one stored with a list of price classes.
             dialog.loadPriceClasses();
             confirm(dialog, [&] {
                 select(dialog, "LVPreisklassen", 0);
                 click(dialog, "Button2");
             });
         }},
        {"Kontingent bearbeiten",
         DBTables::AS,
         1,
         {DBTables::AS},
         [&](const Confirm &confirm) {
             TKontingentBearbeitenForm dialog(*mainSql);
             dialog.setBookingId(1);
             // No control is changed before the press: confirming the values as shown must already
             // bring up the deletion.
             confirm(dialog, [&] { click(dialog, "Ok"); });
         }},
        {"Gast wählen",
         DBTables::AS,
         1,
         {DBTables::AS},
         [&](const Confirm &confirm) {
             TGastWaehlenForm dialog(*mainSql, *globals, editors, settings);
             dialog.BookingId = 1;
             dialog.useAssignGuestToBooking();
             dialog.loadCustomers();
             confirm(dialog, [&] {
                 dialog.findChild<StringGrid *>("CustomersCell")->setCurrentCell(0, 1);
                 click(dialog, "Button1");
             });
         }},
        {"Firma zuweisen",
         DBTables::AS,
         1,
         {DBTables::AS},
         [&](const Confirm &confirm) {
             TMiniDB companies;
             companies.CreateDBText({"ID", "COMPANY"});
             companies.NewRecordText({"B", "Süd"});
             TCompanyWaehlenForm dialog(*mainSql, CompanyRecords::fromStoredText(companies.RawText()));
             dialog.setBookingId(1);
             confirm(dialog, [&] {
                 // Row 1 is the second entry although the text holds a single company, so the list
                 // has to show one entry more than the companies given. The owners below are
                 // chosen in the same way.
                 select(dialog, "LVCompanies", 1);
                 click(dialog, "btnZuweisen");
             });
         }},
        {"Eigentümer wählen",
         DBTables::AS,
         1,
         {DBTables::AS},
         [&](const Confirm &confirm) {
             TEigentuemerWaehlenForm dialog(*mainSql);
             dialog.setBookingId(1);
             confirm(dialog, [&] {
                 select(dialog, "LVOwners", 1);
                 click(dialog, "btnZuweisen");
             });
         }},
        {"Freigabedatum ändern",
         DBTables::AS,
         1,
         {DBTables::AS},
         [&](const Confirm &confirm) {
             TFreigabedatumAendern dialog(*mainSql);
             dialog.setBookingId(1);
             confirm(dialog, [&] { click(dialog, "Button1"); });
         }},
        {"Dokument bearbeiten",
         DBTables::DC,
         6,
         {DBTables::DC},
         [&](const Confirm &confirm) {
             TAppDokumente list(*mainSql, dictionary, ids, {});
             list.loadList();
             select(list, "DokumenteListe", 0);
             // The click on Button2 opens the edit dialog and returns only when that is closed, so
             // the step that works inside it is queued first. It may use confirm by reference, as
             // it runs during that click.
             runner.addStep([&](QDialog &dialog) {
                 confirm(dialog, [&] {
                     dialog.findChild<QLineEdit *>("Dateipfad")->setText("neu.odt");
                     click(dialog, "ButtonAdd");
                 });
                 // The dialog is expected to be still open after the refused edit, so the step
                 // itself ends it; otherwise the list's click would not return.
                 return ModalResult::Cancel;
             });
             click(list, "Button2");
         }},
        {"Preisklasse umbenennen",
         DBTables::PC,
         2,
         {DBTables::PC, DBTables::RO},
         [&](const Confirm &confirm) {
             TSystemMainForm host;
             auto *frame = new TPreisklassenFrame(*mainSql, dictionary, ids, {}, &host);
             host.setFrame(frame);
             frame->loadList();
             confirm(host, [&] {
                 select(*frame, "ListView1", 0);
                 // The new name is asked for during the click, so the answer is laid ready before
                 // it. B differs from the stored A, which gives the edit something to write.
                 dialogs.scriptText("B");
                 click(*frame, "Button4");
             });
         }},
        touristTaxEdit("Kurtaxengruppe umbenennen", DBTables::TG, 5,
                       [&](TKurtaxenmodul &frame) {
                           dialogs.scriptText("Nordsee");
                           click(frame, "Button2");
                       }),
        touristTaxEdit("Kursaison umbenennen", DBTables::TS, 8,
                       [&](TKurtaxenmodul &frame) {
                           dialogs.scriptText("Sommer");
                           click(frame, "Button5");
                       }),
        touristTaxEdit("Kurtaxenpreise", DBTables::TS, 8, [&](TKurtaxenmodul &frame) {
            // The price goes straight into the cell without a cell editor, and no button confirms
            // it; the turn of the year does.
            frame.findChild<StringGrid *>("TaxPersons")->setCell(1, 1, "2,50");
            // Turning to the next year stores the prices shown.
            click(frame, "SpeedButton2");
        }),
    };
    // insertRows() is passed as a function and not called here: seven of the edits lose the same
    // record, ID 1, so the rows have to be there again for each.
    expectEachToldNotWrittenAndOpen(watch([this] { insertRows(); }), edits);
}

} // namespace
