#pragma once

// The master-data windows' edits of a record another workstation deletes while they show it: the
// session's coordination on a connection of its own, at a clock of the test's, beside the edits'
// tables.
#include "DeletedRecordEditTest.h"

#include "app/AppSortGroups.h"
#include "masterdata/RentObjectEditorOpening.h"
#include "masterdata/RentObjectEditorServices.h"
#include "net/NetControl.h"
#include "platform/Clock.h"

#include <QPushButton>
#include <QTreeWidget>

// Makes the list's row the current and selected one, as the user's click does.
inline void select(const QWidget &window, const char *list, int row)
{
    auto *items = window.findChild<QTreeWidget *>(QString::fromLatin1(list));
    items->setCurrentItem(items->topLevelItem(row));
    items->topLevelItem(row)->setSelected(true);
}

class MasterDataDeletedRecordTest : public DeletedRecordEditTest {
protected:
    // The clock stands at the moment given, in civil and in UTC seconds.
    MasterDataDeletedRecordTest(qint64 civilSeconds, qint64 utcSeconds)
    {
        clock.setCivilSeconds(civilSeconds);
        clock.setUtcSeconds(utcSeconds);
    }

    void SetUp() override
    {
        DeletedRecordEditTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::EN);
        createCoordinationTables();
        Clock::setInstance(&clock);
        net = std::make_unique<NetControl>(
            connection->connect(), clock, [](int) {},
            SessionIdentity{QStringLiteral("A0000000000000000000000000000001"), QStringLiteral("PC/A000")});
    }

    void TearDown() override
    {
        net.reset();
        Clock::setInstance(nullptr);
        DeletedRecordEditTest::TearDown();
    }

    // The service 9, "Handtuch", of the services catalogue.
    void insertTowelService()
    {
        insertRow(DBTables::SV, {{"N:ID", "9"},
                                 {"NAME", "Handtuch"},
                                 {"CHUNKS", "Stück"},
                                 {"COSTS", "3"},
                                 {"TAX", "19"},
                                 {"GROUP", "Standard"}});
    }

    // "Vermietobjekt bearbeiten" for the rental object, as the program opens its editor: `confirm`
    // is handed the editor with the press that makes the change and stores it with "OK".
    void editRentObject(int id, const DeletedRecordEdit::Confirm &confirm,
                        const std::function<void(QDialog &editor)> &change)
    {
        runner.addStep([&](QDialog &dialog) {
            confirm(dialog, [&] {
                change(dialog);
                dialog.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
            });
            return ModalResult::Cancel;
        });
        RentObjectEditorOpening::editRentObject(nullptr, {*mainSql, *globals, sortGroups, nullptr, {}}, id);
    }

    ManualClock clock;
    CountingIds ids;
    std::unique_ptr<NetControl> net;
    TAppSortGroups sortGroups;
};
