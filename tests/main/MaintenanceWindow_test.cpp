/*
 * Starts the program with "/M" inside a test harness and operates the maintenance window through
 * its real widgets, which are looked up by object name. Steps are queued before the start, because
 * the modal dialogs open and close within the start call and each step receives the dialog then
 * running. Results are read back from the form, from files in the harness folder and from the
 * recorded dialogs. Exported scripts are compared with what DBAdapter writes for the same dialect.
 */
#include "main/StartUpHarness.h"

#include "app/FR_BrelvoEinstellungen.h"
#include "db/DBAdapter.h"
#include "db/SqlDialect.h"
#include "main/FO_Maintenance.h"
#include "widgets/WidgetPictures.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The maintenance window of a start with "/M", driven by the check.
class MaintenanceWindow : public ::testing::Test {
protected:
    // The check is held by reference, which holds because the step runs inside harness.start()
    // below. An ASSERT that fails in the check leaves only the check, so the step still returns
    // its result and the dialog ends.
    void runWith(const std::function<void(TMaintenanceForm &)> &check)
    {
        harness.chooseConnection("SQLite");
        harness.runner.addStep([&check](QDialog &dialog) {
            check(static_cast<TMaintenanceForm &>(dialog));
            return 2;
        });
        harness.start("/M");
        ASSERT_EQ(harness.runner.dialogsRun(), QStringList({"MaintenanceForm"}));
    }

    // Looks at direct children only, so a widget of the same name deeper down, for instance in the
    // settings frame inside Panel1, is not taken. Gives null if the form has no such child.
    template <typename Widget> static Widget *own(TMaintenanceForm &form, const char *name)
    {
        return form.findChild<Widget *>(name, Qt::FindDirectChildrenOnly);
    }

    StartUpHarness harness;
};

TEST_F(MaintenanceWindow, HoldsTheSettingsFrameAndTheExportRow)
{
    runWith([](TMaintenanceForm &form) {
        EXPECT_EQ(form.windowTitle(), "Brelvo Wartung");
        EXPECT_EQ(form.size(), QSize(731, 442));
        QWidget *panel = own<QWidget>(form, "Panel1");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->height(), 401);
        // The frame found by type inside the panel must be the very one the form hands out.
        EXPECT_EQ(panel->findChild<TAEinstellungen *>(), form.settingsFrame());
        auto *dbType = own<QComboBox>(form, "DBType");
        ASSERT_NE(dbType, nullptr);
        EXPECT_TRUE(dbType->isEditable());
        EXPECT_EQ(dbType->currentText(), "FIREBIRD");
        EXPECT_EQ(dbType->itemText(0), "FIREBIRD");
        EXPECT_EQ(dbType->itemText(1), "MYSQL");
        EXPECT_EQ(own<QPushButton>(form, "Button1")->text(), "...");
        EXPECT_EQ(own<QPushButton>(form, "Button2")->text(), "in Datei exportieren");
        EXPECT_EQ(own<QPushButton>(form, "Button3")->text(), "Schließen");
        keepPicture(pictureOf(form), "MaintenanceForm");
    });
}

// The type must match in upper case: "FIREBIRD" writes a script, while "Firebird" and "sqlite"
// write none, and neither does a valid type with an empty path.
TEST_F(MaintenanceWindow, TheExportWritesTheSchemaOfAnExactlyNamedDialect)
{
    struct Case {
        const char *dbType;
        const char *connectionType; // empty: no file
        bool withPath;
    };
    const Case cases[] = {{"FIREBIRD", "Firebird", true}, {"MYSQL", "MySQL", true}, {"SQLITE", "SQLite", true},
                          {"sqlite", "", true},           {"Firebird", "", true},   {"FIREBIRD", "", false}};
    runWith([this, &cases](TMaintenanceForm &form) {
        int number = 0;
        for (const Case &exportCase : cases) {
            // A file name of its own for each case, schema1.sql to schema6.sql, so that a script
            // left by an earlier case cannot pass for this one's.
            const QString file = harness.folder.filePath(QStringLiteral("schema%1.sql").arg(++number));
            // The box is editable, so a text missing from its list, such as "sqlite", still
            // becomes the current text.
            own<QComboBox>(form, "DBType")->setCurrentText(exportCase.dbType);
            own<QLineEdit>(form, "Path")->setText(exportCase.withPath ? file : QString());
            own<QPushButton>(form, "Button2")->click();
            const QString expected = QString(exportCase.connectionType);
            ASSERT_EQ(QFile::exists(file), !expected.isEmpty()) << exportCase.dbType;
            if (expected.isEmpty())
                continue;
            const QString other = harness.folder.filePath(QStringLiteral("expected%1.sql").arg(number));
            // Without a connection the statements go to the file alone, which gives the script to
            // compare with.
            DBAdapter::getInstance().createTables(nullptr, other, SqlDialect::forConnectionType(expected));
            QFile written(file);
            QFile wanted(other);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly) && wanted.open(QIODevice::ReadOnly));
            EXPECT_EQ(written.readAll(), wanted.readAll()) << exportCase.dbType;
        }
        // The three refused cases are passed over without a message.
        EXPECT_TRUE(harness.dialogs.requests().isEmpty());
    });
}

// "..." chooses the script's file with a save dialog, which takes the name of a file not there yet.
TEST_F(MaintenanceWindow, TheScriptsFileIsChosenWithASaveDialogThatTakesANewName)
{
    const QString chosen = harness.folder.filePath(QStringLiteral("neues schema.sql"));
    harness.chooseConnection("SQLite");
    // The click on Button1 opens the file dialog while this step is still running, so the second
    // step runs nested in it and the path is set once the click returns.
    harness.runner.addStep([&chosen](QDialog &dialog) {
        auto &form = static_cast<TMaintenanceForm &>(dialog);
        own<QPushButton>(form, "Button1")->click();
        EXPECT_EQ(own<QLineEdit>(form, "Path")->text(), chosen);
        own<QPushButton>(form, "Button2")->click();
        EXPECT_TRUE(QFile::exists(chosen));
        return 2;
    });
    harness.runner.addStep([&chosen](QDialog &dialog) {
        auto *files = qobject_cast<QFileDialog *>(&dialog);
        EXPECT_NE(files, nullptr);
        // ASSERT cannot be used in a lambda that returns a value, so a wrong dialog is rejected by
        // hand.
        if (!files)
            return int(QDialog::Rejected);
        EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_NE(files->fileMode(), QFileDialog::ExistingFile);
        files->selectFile(chosen);
        return int(QDialog::Accepted);
    });
    harness.start("/M");
    // A step left over would mean the file dialog never opened and its checks never ran.
    EXPECT_EQ(harness.runner.stepsLeft(), 0);
}

TEST_F(MaintenanceWindow, AFileThatCannotBeWrittenIsToldAsInformation)
{
    runWith([this](TMaintenanceForm &form) {
        // "data" is the folder that holds config.ini, and a folder cannot be opened as a file for
        // writing.
        own<QLineEdit>(form, "Path")->setText(harness.folder.filePath("data"));
        own<QPushButton>(form, "Button2")->click();
        ASSERT_EQ(harness.dialogs.requests().size(), 1);
        EXPECT_EQ(harness.dialogs.requests().first().type, DialogRequest::Type::SimpleDiag);
    });
}

TEST_F(MaintenanceWindow, CloseSavesTheSettingsWithoutABookingMode)
{
    runWith([](TMaintenanceForm &form) { own<QPushButton>(form, "Button3")->click(); });
    // The empty default keeps a key that was not saved apart from a saved "-1".
    EXPECT_EQ(IniFile(harness.folder.filePath("data/config.ini")).readString("SETTINGS", "BOOKINGTYPE", {}), "-1");
}

} // namespace
