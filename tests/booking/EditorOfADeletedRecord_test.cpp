// The master-data editors (guest, owner, rental object), a guest's status, the services
// catalogue and the season editor with their record deleted at another workstation while they
// show it: on each engine the deletion is told once, nothing is written and the dialog stays.
#include "MasterDataDeletedRecordTest.h"

#include "dialogs/SystemMainForm.h"
#include "masterdata/CompleteRentObject.h"
#include "masterdata/EigentuemerNeu.h"
#include "masterdata/Fr_kundenneu.h"
#include "masterdata/Fr_leistungen.h"
#include "masterdata/GuestListServices.h"
#include "masterdata/HostedEditor.h"
#include "masterdata/KundenBearbeiten.h"
#include "masterdata/MasterDataFixture.h"
#include "platform/CivilTime.h"
#include "platform/CommandConnect.h"
#include "pricing/SaisonsFrame.h"
#include "support/ProgramFolder.h"
#include "support/RecordingDocumentService.h"
#include "widgets/StringGrid.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Finds a child line edit by its object name. The result is null when no child carries that name,
// and the callers here use it at once, so a renamed widget in a dialog ends the test run instead
// of failing one expectation.
QLineEdit *edit(const QWidget &dialog, const char *name)
{
    return dialog.findChild<QLineEdit *>(QString::fromLatin1(name));
}

// Fixture that adds to its base the rows of the edited records and the hosts in which the editors
// are confirmed. A host lives on the stack of the closure that builds it, so each edit starts with
// a fresh one.
class EditorOfADeletedRecord : public MasterDataDeletedRecordTest {
protected:
    EditorOfADeletedRecord()
        : MasterDataDeletedRecordTest(civilSecondsOf(QDate(2025, 6, 12), QTime(9, 30)),
                                      civilSecondsOf(QDate(2025, 6, 12), QTime(7, 30)))
    {
    }

    void SetUp() override
    {
        MasterDataDeletedRecordTest::SetUp();
        // A skip or failure in the base only returns from the base's own SetUp. Without this check
        // the lines below would run although the engine is not ready for the test.
        if (IsSkipped() || HasFailure())
            return;
        // The adapter is one instance for the whole program, while the id source belongs to this
        // test. TearDown must therefore take the pointer back before the fixture goes.
        DBAdapter::getInstance().setIdSource(&ids);
        sortGroups.AddGroup(QStringLiteral("Alle"));
    }

    void TearDown() override
    {
        DBAdapter::getInstance().setIdSource(nullptr);
        MasterDataDeletedRecordTest::TearDown();
    }

    // Writes one record for each table that the edits touch. The ids are repeated in the list of
    // the test (guest 4, owner 3, object 7, season 2), so an id changed here has to be changed
    // there as well.
    void insertRows()
    {
        // Guest and owner get the same columns and values, only table and id differ.
        for (const auto &[table, id] : {std::pair{DBTables::CU, "4"}, std::pair{DBTables::OW, "3"}})
            insertRow(table, {{"N:ID", id},
                              {"TITLE", "Frau"},
                              {"NAME", "Meier"},
                              {"FIRSTNAME", "Anna"},
                              {"STREET", "Weg"},
                              {"STREET_NUMBER", "2"},
                              {"ZIP_CODE", "24103"},
                              {"CITY", "Kiel"},
                              {"COUNTRY", "Deutschland"}});
        // A guest of his own, no fellow traveller, so the guest list shows him.
        updateRows(DBTables::CU, {{"TYPE", "0"}},
                   QStringLiteral("WHERE ") + DBAdapter::getInstance().getFieldName(DBTables::CU, "ID") +
                       QStringLiteral(" = 4"));
        insertRow(DBTables::RO, completeRentObject(7, "Haus Möwe"));
        insertTowelService();
        // Both bounds are stored as seconds in text form. The season spans the whole of 2025, so
        // it includes the June day given to the constructor.
        insertRow(DBTables::SA, {{"N:ID", "2"},
                                 {"NAME", "Sommer"},
                                 {"N:START", QString::number(civilSecondsOf(QDate(2025, 1, 1)))},
                                 {"N:END", QString::number(civilSecondsOf(QDate(2025, 12, 31)))},
                                 {"SPECIAL", "0"},
                                 {"YEAR", "2025"}});
    }

    // Selects the row for the editor, as the lists do before they open it.
    void selectRow(DBTable table, int id)
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        // A failed assertion leaves only this helper, not the closure that called it; the test is
        // marked as failed and goes on.
        ASSERT_TRUE(mainSql->Select(
            dictionary.getTableName(table), QStringLiteral("*"),
            QStringLiteral("WHERE %1 = %2").arg(dictionary.getFieldName(table, QStringLiteral("ID"))).arg(id)));
        // Puts the shared result set on the selected record, which is where the editor built next
        // finds it.
        mainSql->getDataSet().first();
    }

    // The editor in its host, whose Ok stores it, as the program hosts it.
    template <typename Editor>
    void confirmHosted(TSystemMainForm &host, Editor *editor, const DeletedRecordEdit::Confirm &confirm,
                       const char *field)
    {
        const MasterDataEditor hosted = hostedEditor(host, editor, {});
        host.setFrame(editor);
        // The host's button knows nothing of the editor until its click is tied to the save
        // command that hostedEditor returned.
        connectCommand(host.Button1(), &QPushButton::clicked, &host, hosted.save);
        // Typing and confirming are handed over as one callback, so confirm decides when they run
        // in relation to the rest of the scenario.
        confirm(host, [&] {
            // The rows were inserted with Kiel as the city, so Husum makes a real change that
            // would show in the table if it were written.
            edit(*editor, field)->setText(QStringLiteral("Husum"));
            host.Button1()->click();
        });
    }

    // The season editor's command on its first season.
    void changeSeason(const DeletedRecordEdit::Confirm &confirm, const char *command)
    {
        TSystemMainForm host;
        // The host is the frame's parent and deletes it at the end of this function, so the plain
        // new needs no delete.
        auto *frame = new TSaisonsFrame(*mainSql, DBAdapter::getInstance(), *net, &host);
        host.setFrame(frame);
        confirm(host, [&] {
            // Row 0 is the season with id 2, the one that insertRows puts into the table.
            select(*frame, "Sa", 0);
            // The text is queued before the trigger, because the command runs to its end inside
            // trigger() and has to find its answer waiting.
            dialogs.scriptText(QStringLiteral("Hochsommer"));
            frame->findChild<QAction *>(QString::fromLatin1(command))->trigger();
        });
    }
};

// A TEST_P runs only for the parameters instantiated here, one run for each engine.
BRELVO_INSTANTIATE_ENGINE_TESTS(EditorOfADeletedRecord);

TEST_P(EditorOfADeletedRecord, IsToldOnceNothingIsWrittenAndTheDialogStaysOpen)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    using Confirm = DeletedRecordEdit::Confirm;
    // An entry holds the name used in messages, the table and id of the record, the tables
    // concerned and the closure that performs the edit. The closures capture by reference and run
    // inside the call at the end of the test, while the list and the fixture still exist.
    const QList<DeletedRecordEdit> edits = {
        {"Gast bearbeiten",
         DBTables::CU,
         4,
         {DBTables::CU},
         [&](const Confirm &confirm) {
             TSystemMainForm host;
             // The row is selected before the editor is built on the same connection; loadRow then
             // fills the fields from record 4.
             selectRow(DBTables::CU, 4);
             auto *editor = new TKundenNeu(*mainSql, *globals, &host);
             editor->loadRow(4);
             confirmHosted(host, editor, confirm, "EFCU_CITY");
         }},
        {"Eigentümer bearbeiten",
         DBTables::OW,
         3,
         {DBTables::OW},
         [&](const Confirm &confirm) {
             TSystemMainForm host;
             selectRow(DBTables::OW, 3);
             auto *editor = new TEigentuemerNeu(*mainSql, &host);
             editor->loadRow(3);
             confirmHosted(host, editor, confirm, "EFOW_CITY");
         }},
        {"Vermietobjekt bearbeiten",
         DBTables::RO,
         7,
         {DBTables::RO},
         [&](const Confirm &confirm) {
             // Here the base opens and confirms the dialog itself; only the change of the city is
             // supplied.
             editRentObject(7, confirm,
                            [](QDialog &editor) { edit(editor, "EFRO_CITY")->setText(QStringLiteral("Husum")); });
         }},
        {"Leistungen",
         DBTables::SV,
         9,
         {DBTables::SV},
         [&](const Confirm &confirm) {
             // The catalogue's close stores it.
             TSystemMainForm host;
             auto *frame = new TLeistungenFrame(*mainSql, dictionary, false, &host);
             host.setFrame(frame);
             // The frame is the receiver, so the connection ends with it and a later click cannot
             // reach a deleted catalogue.
             connectCommand(host.Button1(), &QPushButton::clicked, frame, &TLeistungenFrame::SaveAndClose);
             confirm(host, [&] {
                 // Button3 opens the entry dialog modally, so the step that fills it must be
                 // queued before the click. It returns the result that the Ok button has set, as a
                 // person's click would.
                 runner.addStep([](QDialog &entry) {
                     edit(entry, "Desc")->setText(QStringLiteral("Badetuch"));
                     entry.findChild<QPushButton *>("OkBtn")->click();
                     return static_cast<ModalDialog &>(entry).modalResult();
                 });
                 select(*frame, "LVItems", 0);
                 frame->findChild<QPushButton *>("Button3")->click();
                 // The entry's Ok has changed the catalogue only; this second click closes the
                 // catalogue and with that stores it.
                 host.Button1()->click();
             });
         }},
        {"Saison umbenennen",
         DBTables::SA,
         2,
         {DBTables::SA},
         [&](const Confirm &confirm) { changeSeason(confirm, "Umbenennen1"); }},
        {"Saison löschen",
         DBTables::SA,
         2,
         {DBTables::SA},
         [&](const Confirm &confirm) { changeSeason(confirm, "Lschen1"); }},
    };
    // The rows are passed as a callback and not inserted beforehand, so the watching code decides
    // when they are written.
    expectEachToldNotWrittenAndOpen(watch([this] { insertRows(); }), edits);
}

} // namespace
