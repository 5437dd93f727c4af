// The list of released reservations with a listed reservation deleted at another workstation
// while the list shows it, deleted as the selected row or as the checked ones: on each engine the
// deletion is told once, nothing is written and the dialog stays.
#include "DeletedRecordEditTest.h"

#include "booking/ReservationDeleteForm.h"
#include "platform/Clock.h"
#include "support/RecordingDocumentService.h"

#include <QAction>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class ReleasedReservationsOfADeletedRecord : public DeletedRecordEditTest {
protected:
    void SetUp() override
    {
        DeletedRecordEditTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        clock.setCivilSeconds(civilSecondsOf(QDate(2026, 5, 20), QTime(10, 0)));
    }

    // Reservations 40 and 41, released on 10 May.
    void insertRows()
    {
        for (const char *id : {"40", "41"})
            insertRow(DBTables::AS, {{"N:ID", id},
                                     {"N:RENTOBJECT", "1"},
                                     {"N:START_DATE", QString::number(civilSecondsOf(QDate(2026, 6, 1)))},
                                     {"N:END_DATE", QString::number(civilSecondsOf(QDate(2026, 6, 8)))},
                                     {"TYPE", "2"},
                                     {"N:FREEDATE", QString::number(civilSecondsOf(QDate(2026, 5, 10)))}});
    }

    // The list as the menu opens it, reservation 40 deleted elsewhere; the press asks first.
    DeletedRecordEdit deleteListed(const char *edit, const QString &asked,
                                   std::function<void(ModalDialog &dialog, QTreeWidgetItem &listed)> press)
    {
        DeletedRecordEdit deletion{
            edit, DBTables::AS, 40, {DBTables::AS}, [this, press](const DeletedRecordEdit::Confirm &confirm) {
                TReservationDeleteForm dialog(*mainSql, DBAdapter::getInstance(), documents, nullptr, clock);
                confirm(dialog, [&] {
                    auto *list = dialog.findChild<QTreeWidget *>("ListView1");
                    dialogs.scriptResult(MessageButton::Ok);
                    press(dialog, *list->topLevelItem(0));
                });
            }};
        deletion.asked = {asked};
        return deletion;
    }

    ManualClock clock;
    RecordingDocumentService documents;
};

BRELVO_INSTANTIATE_ENGINE_TESTS(ReleasedReservationsOfADeletedRecord);

TEST_P(ReleasedReservationsOfADeletedRecord, IsToldOnceNothingIsWrittenAndTheDialogStaysOpen)
{
    const QList<DeletedRecordEdit> edits = {
        deleteListed("Markierung löschen", "Möchten Sie die ausgewählte Resevierungen wirklich löschen?",
                     [](ModalDialog &dialog, QTreeWidgetItem &listed) {
                         listed.treeWidget()->setCurrentItem(&listed);
                         listed.setSelected(true);
                         dialog.findChild<QAction *>("Markierunglschen1")->trigger();
                     }),
        deleteListed("Ausgewählte löschen", "Möchten Sie die ausgewählten Resevierungen wirklich löschen?",
                     [](ModalDialog &dialog, QTreeWidgetItem &listed) {
                         listed.setCheckState(0, Qt::Checked);
                         dialog.findChild<QPushButton *>("btnAusgewhltelschen")->click();
                     }),
    };
    expectEachToldNotWrittenAndOpen(watch([this] { insertRows(); }), edits);
}

} // namespace
