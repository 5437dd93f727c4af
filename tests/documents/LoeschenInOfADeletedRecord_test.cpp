// "Dokumente löschen in Vermietobjekte" with a checked rental object deleted at another
// workstation while the dialog shows it: on each engine the deletion is told once, no list is
// emptied and the dialog stays.
#include "booking/DeletedRecordEditTest.h"

#include "documents/LoeschenIn.h"
#include "support/MainConnectionTest.h"

#include <QPushButton>
#include <QTreeWidget>

namespace {

class LoeschenInOfADeletedRecord : public MainConnectionDeletedRecordTest<MainConnectionTest> {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::RO);
        DialogService::setInstance(&dialogs);
        ModalRunner::setInstance(&runner);
    }

    void TearDown() override
    {
        ModalRunner::setInstance(nullptr);
        DialogService::setInstance(nullptr);
        MainConnectionTest::TearDown();
    }

    DeletedRecordWatch watch()
    {
        return watchOnMainConnection(
            dialogs, runner,
            [this] {
                insertRow(DBTables::RO, {{"N:ID", "3"}, {"NAME", "Seeblick"}, {"DOCUMENTS", "Liste 3"}});
                insertRow(DBTables::RO, {{"N:ID", "8"}, {"NAME", "Almhütte"}, {"DOCUMENTS", "Liste 8"}});
            },
            {DBTables::RO});
    }

    RecordingDialogService dialogs;
    ScriptedModalRunner runner;
};

BRELVO_INSTANTIATE_ENGINE_TESTS(LoeschenInOfADeletedRecord);

TEST_P(LoeschenInOfADeletedRecord, IsToldOnceNoListIsEmptiedAndTheDialogStays)
{
    const QList<DeletedRecordEdit> edits = {
        // The other checked object keeps its list: the checked lists are emptied all or none.
        {"Dokumente löschen in",
         DBTables::RO,
         8,
         {DBTables::RO},
         [&](const DeletedRecordEdit::Confirm &confirm) {
             TLoeschenIn dialog(*mainSql);
             dialog.loadRentObjects();
             confirm(dialog, [&] {
                 dialog.findChild<QPushButton *>("Button4")->click();
                 dialog.findChild<QPushButton *>("Button1")->click();
             });
         }},
    };
    expectEachToldNotWrittenAndOpen(watch(), edits);
}

} // namespace
