#pragma once

// The edits of a record that another workstation deletes while the edit's dialog shows it. Each
// edit is opened through its real dialog, the record deleted from a second connection, the edit
// confirmed as the user confirms it; what follows is observed: the messages told, the rows of the
// tables the edit writes, and whether its dialog is still up.
#include "TouristTaxFixture.h"

#include "db/DBAdapter.h"
#include "db/RecordDeletedMessage.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "widgets/ModalDialog.h"
#include "widgets/ModalResult.h"

#include <QTest>
#include <functional>
#include <gmock/gmock.h>

// What followed the user's confirmation.
struct DeletedRecordAnswer {
    QStringList told;
    bool written = false;
    bool open = false;
};

// One user edit: the record it is about, the tables it writes, and the way to it: `run` opens the
// real dialog and hands it to `confirm` (with the press that confirms the edit) while it shows the
// record.
struct DeletedRecordEdit {
    using Confirm = std::function<void(QDialog &dialog, const std::function<void()> &press)>;

    const char *edit;
    DBTable table;
    int id;
    QList<DBTable> written;
    std::function<void(const Confirm &confirm)> run;
    // The questions the press asks before its write, told ahead of the deletion.
    QStringList asked = {};
};

// What an edit's table needs of its fixture: the recorded messages, the record deleted from a
// second connection, the stored rows of tables, and the records of each edit made anew.
struct DeletedRecordWatch {
    RecordingDialogService &dialogs;
    const ScriptedModalRunner &runner;
    std::function<void(DBTable table, int id)> deleteElsewhere;
    std::function<QList<QStringList>(const QList<DBTable> &tables)> stored;
    std::function<void()> insertRows;
    std::function<void()> clearRows;
    std::function<std::string()> failedStatements;
};

// The texts of the messages, without the inputs asked.
inline QStringList messagesTold(const RecordingDialogService &dialogs)
{
    QStringList texts;
    for (const DialogRequest &request : dialogs.requests())
        if (request.type != DialogRequest::Type::SimpleInput)
            texts << request.text;
    return texts;
}

// Shows the dialog, deletes the record from another workstation, presses and lets the events of
// the press run (a close the press asked for included).
inline DeletedRecordAnswer confirmedAfterDeletion(const DeletedRecordWatch &watch, const DeletedRecordEdit &edit,
                                                  QDialog &dialog, const std::function<void()> &press)
{
    dialog.show();
    watch.deleteElsewhere(edit.table, edit.id);
    const QList<QStringList> before = watch.stored(edit.written);
    watch.dialogs.clear();
    press();
    QTest::qWait(0);
    const auto *modal = qobject_cast<ModalDialog *>(&dialog);
    const bool open = dialog.isVisible() && (!modal || modal->modalResult() == ModalResult::None);
    DeletedRecordAnswer answer{messagesTold(watch.dialogs), watch.stored(edit.written) != before, open};
    dialog.hide();
    return answer;
}

// Each edit on records of its own: told once, nothing written, its dialog still up.
inline void expectEachToldNotWrittenAndOpen(const DeletedRecordWatch &watch, const QList<DeletedRecordEdit> &edits)
{
    for (const DeletedRecordEdit &edit : edits) {
        SCOPED_TRACE(edit.edit);
        watch.insertRows();
        std::optional<DeletedRecordAnswer> answer;
        edit.run([&](QDialog &dialog, const std::function<void()> &press) {
            answer = confirmedAfterDeletion(watch, edit, dialog, press);
        });
        if (!answer)
            ADD_FAILURE() << "the edit's dialog never showed the record";
        else {
            EXPECT_EQ(answer->told, edit.asked + QStringList{recordDeletedText(edit.table)});
            EXPECT_FALSE(answer->written);
            EXPECT_TRUE(answer->open);
        }
        EXPECT_EQ(watch.failedStatements(), "");
        EXPECT_EQ(watch.runner.stepsLeft(), 0);
        watch.clearRows();
    }
}

// The stored rows of the tables, by id, every column as text.
inline QString storedRowsStatement(DBTable table)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    return QStringLiteral("SELECT * FROM %1 ORDER BY %2")
        .arg(dictionary.getTableName(table), dictionary.getFieldName(table, QStringLiteral("ID")));
}

// The tables of the edits on every engine, messages recorded and nested dialogs scripted.
class DeletedRecordEditTest : public TouristTaxDatabaseTest {
protected:
    void SetUp() override
    {
        TouristTaxDatabaseTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::PC, DBTables::PCD, DBTables::SA, DBTables::SG, DBTables::SV, DBTables::PA,
                              DBTables::AI, DBTables::OI})
            createTable(table);
        DialogService::setInstance(&dialogs);
        ModalRunner::setInstance(&runner);
    }

    void TearDown() override
    {
        ModalRunner::setInstance(nullptr);
        DialogService::setInstance(nullptr);
        TouristTaxDatabaseTest::TearDown();
    }

    DeletedRecordWatch watch(std::function<void()> insertRows)
    {
        return {dialogs,
                runner,
                [this](DBTable table, int id) { deleteElsewhere(table, id); },
                [this](const QList<DBTable> &tables) {
                    QList<QStringList> all;
                    for (DBTable table : tables)
                        all << rows(storedRowsStatement(table));
                    return all;
                },
                std::move(insertRows),
                [this] { clearRows(); },
                [this] { return mainErrors.told(); }};
    }

    void deleteElsewhere(DBTable table, int id)
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        ErrorRecorder otherErrors;
        std::unique_ptr<KxSQL> other = connect(otherErrors);
        ASSERT_TRUE(other->Delete(
            dictionary.getTableName(table),
            QStringLiteral("WHERE %1 = %2").arg(dictionary.getFieldName(table, QStringLiteral("ID"))).arg(id)));
        ASSERT_EQ(other->rowsAffected(), 1);
    }

    // Empties every table an edit writes, for the next edit's rows.
    void clearRows()
    {
        for (DBTable table :
             {DBTables::AS, DBTables::TG, DBTables::TS, DBTables::OW, DBTables::CU, DBTables::RO, DBTables::DC,
              DBTables::PC, DBTables::PCD, DBTables::SA, DBTables::SG, DBTables::SV, DBTables::PA, DBTables::OI})
            ASSERT_TRUE(mainSql->Delete(DBAdapter::getInstance().getTableName(table), {}));
    }

    RecordingDialogService dialogs;
    ScriptedModalRunner runner;
};

// A fixture on the main connection whose edits' records another workstation deletes: the record
// deleted through a connection of its own, the stored rows read on the main connection, and the
// tables the edits' rows stand in emptied after each edit.
template <class Fixture> class MainConnectionDeletedRecordTest : public Fixture {
protected:
    DeletedRecordWatch watchOnMainConnection(RecordingDialogService &dialogs, const ScriptedModalRunner &runner,
                                             std::function<void()> insertRows, QList<DBTable> cleared)
    {
        return {dialogs,
                runner,
                [this](DBTable table, int id) { deleteThroughOwnConnection(table, id); },
                [this](const QList<DBTable> &tables) {
                    QList<QStringList> all;
                    for (DBTable table : tables)
                        all << this->MainConnectionTest::rows(storedRowsStatement(table));
                    return all;
                },
                std::move(insertRows),
                [this, cleared] {
                    for (DBTable table : cleared)
                        ASSERT_TRUE(this->mainSql->Delete(DBAdapter::getInstance().getTableName(table), {}));
                },
                [this] { return this->mainErrors.told(); }};
    }

    // The record deleted by id as another workstation deletes it; exactly that row goes.
    void deleteThroughOwnConnection(DBTable table, int id)
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        std::unique_ptr<KxSQL> other = this->connection->connect();
        ASSERT_TRUE(other);
        ASSERT_TRUE(other->Delete(
            dictionary.getTableName(table),
            QStringLiteral("WHERE %1 = %2").arg(dictionary.getFieldName(table, QStringLiteral("ID"))).arg(id)));
        ASSERT_EQ(other->rowsAffected(), 1);
    }
};
