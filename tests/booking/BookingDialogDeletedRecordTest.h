#pragma once

// The edit-booking dialog with records it shows deleted at another workstation: the dialog opened
// as the program opens it for booking 1, its lists ticked and its buttons pressed by name.
#include "DeletedRecordEditTest.h"
#include "EditBookingTest.h"

#include "booking/BookingEditOpener.h"

#include <QPushButton>
#include <QTreeWidget>

class BookingDialogDeletedRecordTest : public MainConnectionDeletedRecordTest<EditBookingTest> {
protected:
    void SetUp() override
    {
        MainConnectionDeletedRecordTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::OI);
        ModalRunner::setInstance(&runner);
    }

    // The booking's dialog as the program opens it, the user's part played by `inDialog`.
    void editBooking(const std::function<void(QDialog &)> &inDialog)
    {
        runner.addStep([inDialog](QDialog &dialog) {
            inDialog(dialog);
            return ModalResult::Cancel;
        });
        editStoredBooking(nullptr, *mainSql, *globals, billing, 1);
    }

    // Every item of the dialog's list ticked.
    static void tickAll(const QDialog &dialog, const char *list)
    {
        auto *items = dialog.findChild<QTreeWidget *>(QString::fromLatin1(list));
        for (int row = 0; row < items->topLevelItemCount(); ++row)
            items->topLevelItem(row)->setCheckState(0, Qt::Checked);
    }

    // The dialog's button pressed.
    static void click(const QDialog &dialog, const char *button)
    {
        dialog.findChild<QPushButton *>(QString::fromLatin1(button))->click();
    }

    ScriptedModalRunner runner;
};
