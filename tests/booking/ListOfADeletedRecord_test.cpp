// The deletions from the lists of owners, rental objects, services, document templates and price
// classes, and the tourist tax module's changes of several rows (a group deleted with its seasons,
// a season deleted or added with its neighbour's date moved along), with a record they
// name deleted at another workstation while the list shows it: on each engine the deletion is told
// once, nothing is written and the window stays.
#include "MasterDataDeletedRecordTest.h"

#include "booking/Kurtaxenmodul.h"
#include "booking/TaxSaisonAdd.h"
#include "dialogs/SystemMainForm.h"
#include "masterdata/AppDokumente.h"
#include "masterdata/CompleteRentObject.h"
#include "masterdata/EigentuemerBearbeiten.h"
#include "masterdata/Fr_leistungen.h"
#include "masterdata/MasterDataFixture.h"
#include "masterdata/VermietobjektBearbeiten.h"
#include "pricing/PreisklassenFrame.h"
#include "widgets/KxXPImageButton.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Pressed through the common base class, so push buttons and image buttons are both found by their
// object name, and the named button has to be in the window. A disabled button ignores click(), so
// a press selects its row first.
void click(const QWidget &window, const char *button)
{
    window.findChild<QAbstractButton *>(QString::fromLatin1(button))->click();
}

// Selects the grid's row whose id column holds the id.
void selectId(const QWidget &window, const char *grid, int idColumn, int id)
{
    // The position in the column's texts serves as the grid row without any shift, so the id has
    // to be listed already: indexOf gives -1 for an id that is not there, and no row would be
    // chosen.
    auto &cells = *window.findChild<StringGrid *>(QString::fromLatin1(grid));
    cells.setCurrentCell(0, static_cast<int>(cells.colTexts(idColumn).indexOf(QString::number(id))));
}

// Start of the day in civil seconds, the unit shared by the test clock and the start and end
// columns of the seasons.
qint64 at(int year, int month, int day)
{
    return civilSecondsOf(QDate(year, month, day));
}

class ListOfADeletedRecord : public MasterDataDeletedRecordTest {
protected:
    // Civil and UTC time stand at the same value, 12.06.2025, which lies inside "Vorsaison"
    // (01.01. to 30.06.2025) of the rows below.
    ListOfADeletedRecord() : MasterDataDeletedRecordTest(at(2025, 6, 12), at(2025, 6, 12)) {}

    // Stores the records that the edits name by id: owner 3, object 7, service 9, template 6,
    // price class 2 and tax group 5 with its seasons 8 and 9. An id changed here has to be changed
    // in the edits as well.
    void insertRows()
    {
        // A second owner and rental object, so that neither list is left empty.
        insertRow(DBTables::OW, {{"N:ID", "3"}, {"NAME", "Meier"}, {"FIRSTNAME", "Anna"}, {"CITY", "Kiel"}});
        insertRow(DBTables::OW, {{"N:ID", "4"}, {"NAME", "Zorn"}, {"FIRSTNAME", "Zeno"}, {"CITY", "Husum"}});
        // Object 7 belongs to tax group 5, so that the edit which takes the group away really
        // changes something.
        insertRow(DBTables::RO, completeRentObject(7, "Haus Möwe") + Columns{{"N:CURE_CHARGE_ID", "5"}});
        insertRow(DBTables::RO, {{"N:ID", "8"}, {"NAME", "Strandkorb"}, {"PERSONS", "2"}});
        insertTowelService();
        insertRow(DBTables::DC,
                  {{"N:ID", "6"}, {"NAME", "Vertrag"}, {"TYPE", "Mietvertrag"}, {"PATH", "v.odt"}, {"COPYS", "2"}});
        insertRow(DBTables::PC, {{"N:ID", "2"}, {"NAME", "A"}});
        // A price row of class 2, so that deleting the class concerns two tables, which its edit
        // lists as PC and PCD.
        insertRow(DBTables::PCD, {{"N:ID", "20"}, {"N:PRICECLASS_IDX", "2"}, {"N:SAISON_IDX", "1"}, {"NAME", "A"}});
        insertRow(DBTables::TG, {{"N:ID", "5"}, {"NAME", "Ostsee"}});
        // The two seasons adjoin, 30.06. and 01.07., which gives a season deleted or added a
        // neighbour whose date has to move.
        for (const auto &[id, name, start, end] : {std::tuple{8, "Vorsaison", at(2025, 1, 1), at(2025, 6, 30)},
                                                   std::tuple{9, "Sommer", at(2025, 7, 1), at(2025, 12, 31)}})
            insertRow(DBTables::TS, {{"N:ID", QString::number(id)},
                                     {"N:GROUP_ID", "5"},
                                     {"NAME", name},
                                     {"N:START_DATE", QString::number(start)},
                                     {"N:END_DATE", QString::number(end)}});
    }

    // A list in its host, shown and loaded before the record is deleted.
    void confirmInHost(
        QWidget *list, const DeletedRecordEdit::Confirm &confirm, const std::function<void()> &press,
        const std::function<bool()> &loaded = [] { return true; })
    {
        // The host lives on the stack of this call, so the confirmation and the press have to be
        // finished before it returns.
        TSystemMainForm host;
        host.setFrame(list);
        host.show();
        // Waits up to two seconds for lists that fill themselves after being shown. The default
        // condition is true at once, for frames that need no waiting. A timeout is recorded as a
        // failure, but the confirmation still runs.
        EXPECT_TRUE(QTest::qWaitFor(loaded, 2000));
        confirm(host, press);
    }

    // A change in the tourist tax module, of the tables of groups and seasons.
    DeletedRecordEdit touristTaxEdit(const char *edit, DBTable table, int id,
                                     std::function<void(TKurtaxenmodul &frame)> press)
    {
        // The press is captured by value because the edit is run after this function has returned;
        // a reference to the parameter would dangle by then. A new frame is made each time the
        // edit runs.
        return {
            edit, table, id, {DBTables::TG, DBTables::TS}, [this, press](const DeletedRecordEdit::Confirm &confirm) {
                auto *frame = new TKurtaxenmodul(nullptr, TouristTaxServices{*mainSql, *globals, ids});
                // Loaded before the host shows it, so the grid has its seasons when the press
                // selects one by row.
                frame->reload();
                confirmInHost(frame, confirm, [&] { press(*frame); });
            }};
    }

    // The owners' list is constructed with all three of these, the rental objects' list with the
    // settings alone. As members of the fixture they outlive the windows that use them.
    FakeMasterDataDialogs editors;
    RecordingOwnerDocuments documents;
    WorkstationSettings settings;
};

BRELVO_INSTANTIATE_ENGINE_TESTS(ListOfADeletedRecord);

TEST_P(ListOfADeletedRecord, IsToldOnceNothingIsWrittenAndTheWindowStays)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    using Confirm = DeletedRecordEdit::Confirm;
    // Chooses the season by grid row. Row 1 is "Vorsaison" (8) and row 2 "Sommer" (9).
    const auto selectSeason = [](TKurtaxenmodul &frame, int row) {
        frame.findChild<StringGrid *>("TaxSaisons")->setCurrentCell(0, row);
    };
    // Each entry names the edit, the table and id of the record that goes, the tables concerned,
    // and the code that opens the window and hands it to confirm together with the press. The
    // press is only handed over, not carried out here, so that the deletion elsewhere can come
    // between loading and pressing.
    const QList<DeletedRecordEdit> edits = {
        {"Eigentümer löschen",
         DBTables::OW,
         3,
         {DBTables::OW},
         [&](const Confirm &confirm) {
             auto *list = new TEigentuemerBearbeiten(*mainSql, editors, documents, settings);
             confirmInHost(
                 list, confirm,
                 [&] {
                     // Found by id in column 4, so the press does not depend on how the list sorts
                     // Meier and Zorn.
                     selectId(*list, "OwnersCell", 4, 3);
                     click(*list, "Button2");
                 },
                 [&] { return !list->findChild<StringGrid *>("OwnersCell")->cell(0, 1).isEmpty(); });
         }},
        {"Vermietobjekt löschen",
         DBTables::RO,
         7,
         {DBTables::RO},
         [&](const Confirm &confirm) {
             auto *list = new TVermietobjektBearbeiten({*mainSql, *globals, sortGroups, nullptr, {}}, *net, settings);
             confirmInHost(
                 list, confirm,
                 [&] {
                     // The condition awaited below looks at this same id column, so the search for
                     // 7 does not run on an empty grid.
                     selectId(*list, "ObjectsCell", 4, 7);
                     click(*list, "Button2");
                 },
                 [&] { return !list->findChild<StringGrid *>("ObjectsCell")->cell(4, 1).isEmpty(); });
         }},
        // Taking the tourist tax group away writes a column of its own beside the form's.
        {"Vermietobjekt bearbeiten, Kurtaxengruppe entfernt",
         DBTables::RO,
         7,
         {DBTables::RO},
         [&](const Confirm &confirm) {
             // The base class opens the editor and presses "OK" after this change; only the choice
             // of the group is made here.
             editRentObject(7, confirm, [](QDialog &editor) {
                 auto *groups = editor.findChild<QComboBox *>("edCureGroup");
                 // The entry of a single blank stands for no group. findText compares the whole
                 // text, so the blank has to match exactly.
                 groups->setCurrentIndex(groups->findText(QStringLiteral(" ")));
             });
         }},
        {"Leistung löschen",
         DBTables::SV,
         9,
         {DBTables::SV},
         [&](const Confirm &confirm) {
             auto *list = new TLeistungenFrame(*mainSql, dictionary, false);
             confirmInHost(list, confirm, [&] {
                 // A tree widget counts its items from 0, unlike the grids above, whose first
                 // record is in row 1. Service 9 is the one insertRows stores.
                 select(*list, "LVItems", 0);
                 click(*list, "Button4");
             });
         }},
        {"Dokumentvorlage löschen",
         DBTables::DC,
         6,
         {DBTables::DC},
         [&](const Confirm &confirm) {
             auto *list = new TAppDokumente(*mainSql, dictionary, ids, {});
             // The list is filled by this call, before the host shows it, so item 0 exists when
             // the press selects it.
             list->loadList();
             confirmInHost(list, confirm, [&] {
                 select(*list, "DokumenteListe", 0);
                 click(*list, "Button3");
             });
         }},
        {"Preisklasse löschen",
         DBTables::PC,
         2,
         {DBTables::PC, DBTables::PCD},
         [&](const Confirm &confirm) {
             // Class 2 carries price row 20, so "nothing written" has to hold for the class and
             // for its prices.
             auto *list = new TPreisklassenFrame(*mainSql, dictionary, ids, {});
             list->loadList();
             confirmInHost(list, confirm, [&] {
                 select(*list, "ListView1", 0);
                 click(*list, "Button3");
             });
         }},
        touristTaxEdit("Kurtaxengruppe löschen", DBTables::TG, 5,
                       [&](TKurtaxenmodul &frame) { click(frame, "Button3"); }),
        touristTaxEdit("Kursaison löschen", DBTables::TS, 9,
                       [&](TKurtaxenmodul &frame) {
                           // Season 9 is both the one selected here and the one deleted elsewhere.
                           selectSeason(frame, 2);
                           click(frame, "Button6");
                       }),
        // The season before takes the deleted one's days.
        touristTaxEdit("Kursaison löschen, die Saison davor anderswo gelöscht", DBTables::TS, 8,
                       [&](TKurtaxenmodul &frame) {
                           // The same press as before, but now the neighbour is gone: season 9
                           // still exists, while season 8, whose end would move from 30.06. to
                           // 31.12.2025, does not.
                           selectSeason(frame, 2);
                           click(frame, "Button6");
                       }),
        // The new season shortens the one before it; its dialog is the window that stays.
        {"Kursaison hinzufügen",
         DBTables::TS,
         9,
         {DBTables::TG, DBTables::TS},
         [&](const Confirm &confirm) {
             // confirmInHost does not fit here, because the window to be watched is the dialog the
             // frame opens and not the host.
             TSystemMainForm host;
             auto *frame = new TKurtaxenmodul(&host, TouristTaxServices{*mainSql, *globals, ids});
             host.setFrame(frame);
             frame->reload();
             // Registered before the click further down, since that click opens the dialog and the
             // step has to be waiting for it.
             runner.addStep([&](QDialog &dialog) {
                 confirm(dialog, [&] {
                     dialog.findChild<QLineEdit *>("EDSaisonName")->setText(QStringLiteral("Herbst"));
                     // 01.10. falls into season 9 (01.07. to 31.12.2025), so the new season would
                     // have to shorten exactly the record that is gone.
                     dialog.findChild<QLineEdit *>("EDStartD")->setText(QStringLiteral("01"));
                     dialog.findChild<QLineEdit *>("EDStartM")->setText(QStringLiteral("10"));
                     dialog.findChild<TKxXPImageButton *>("Button4")->click();
                 });
                 // Closes the dialog once confirm is through, as it is expected to be still open
                 // after the refused save.
                 return ModalResult::Cancel;
             });
             // This is the frame's own "Button4", which opens the dialog; the one pressed inside
             // the step belongs to the dialog.
             click(*frame, "Button4");
         }},
    };
    // The rows are passed as a function, so watch decides when they are stored. The edits refer to
    // locals of this test and therefore have to be run before it ends.
    expectEachToldNotWrittenAndOpen(watch([this] { insertRows(); }), edits);
}

} // namespace
