#include "app/FO_TransferDB.h"

#include "TransferTables.h"
#include "app/DatabaseTools.h"
#include "db/SqlDialect.h"
#include "platform/DialogService.h"
#include "platform/IniFile.h"
#include "platform/KeyState.h"
#include "platform/ModalRunner.h"
#include "support/KxsqlTestConnection.h"
#include "support/ProgramFolder.h"
#include "widgets/WidgetPictures.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

const QStringList AdministratorTools = {QStringLiteral("createTablesBtn"), QStringLiteral("insertDefaultBtn"),
                                        QStringLiteral("deleteTablesBtn"), QStringLiteral("dropTablesBtn"),
                                        QStringLiteral("loadFromFileBtn"), QStringLiteral("sqlQueryBtn")};

class TransferDBFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogService::setInstance(&dialogs);
        ModalRunner::setInstance(&runner);
        KeyState::setInstance(&keys);
        KxsqlTestConnection::installShippedConnectionFiles(folder);
        IniFile list(folder.filePath(QStringLiteral("data/connections.ini")), IniFile::Access::Private);
        addSqliteEntry(list, QStringLiteral("Eins"), QStringLiteral("data/eins.db"));
        addSqliteEntry(list, QStringLiteral("Zwei"), QStringLiteral("data/zwei.db"));
        addSqliteEntry(list, QStringLiteral("NochmalEins"), folder.filePath(QStringLiteral("data/eins.db")));
        IniFile config(folder.filePath(QStringLiteral("data/config.ini")), IniFile::Access::Private);
        config.writeString(QStringLiteral("DATABASE"), QStringLiteral("DatabaseConnection"), QStringLiteral("Zwei"));
    }

    void TearDown() override
    {
        KeyState::setInstance(nullptr);
        ModalRunner::setInstance(nullptr);
        DialogService::setInstance(nullptr);
    }

    static void addSqliteEntry(IniFile &list, const QString &name, const QString &file)
    {
        list.writeString(name, QStringLiteral("Type"), QStringLiteral("SQLITE"));
        list.writeString(name, QStringLiteral("Database"), file);
    }

    // Opens the window as "DBTools" does and hands it to the check.
    void openWith(const std::function<void(QDialog &)> &check)
    {
        runner.addStep([&check](QDialog &dialog) {
            check(dialog);
            return 2;
        });
        TTransferDBForm::open(nullptr);
        ASSERT_FALSE(runner.dialogsRun().isEmpty());
        EXPECT_EQ(runner.dialogsRun().last(), QStringLiteral("TransferDBForm"));
    }

    static QStringList logOf(QDialog &dialog)
    {
        QStringList lines;
        auto *view = dialog.findChild<QTreeWidget *>(QStringLiteral("LV"));
        for (int row = 0; row < view->topLevelItemCount(); ++row)
            lines << view->topLevelItem(row)->text(0);
        return lines;
    }

    ScopedProgramFolder folder;
    RecordingDialogService dialogs;
    ScriptedModalRunner runner;
    ManualKeyState keys;
};

TEST_F(TransferDBFormTest, WithoutShiftAndCtrlOnlyTheTransferIsUsable)
{
    openWith([](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Datenbankwerkzeuge"));
        EXPECT_EQ(dialog.size(), QSize(632, 423));
        EXPECT_EQ(dialog.findChild<QComboBox *>(QStringLiteral("transferDBSource"))->currentText(),
                  QStringLiteral("Zwei"));
        EXPECT_EQ(dialog.findChild<QComboBox *>(QStringLiteral("transferDBTarget"))->currentIndex(), -1);
        for (const QString &name :
             {QStringLiteral("transferDBBtn"), QStringLiteral("cancel"), QStringLiteral("closeBtn")})
            EXPECT_TRUE(dialog.findChild<QPushButton *>(name)->isEnabled()) << name.toStdString();
        for (const QString &name : AdministratorTools)
            EXPECT_FALSE(dialog.findChild<QPushButton *>(name)->isEnabled()) << name.toStdString();
        keepPicture(pictureOf(dialog), QStringLiteral("TransferDBForm"));
    });
}

TEST_F(TransferDBFormTest, ShiftAndCtrlEnableTheAdministratorTools)
{
    keys.hold(true, true);
    openWith([](QDialog &dialog) {
        for (const QString &name : AdministratorTools)
            EXPECT_TRUE(dialog.findChild<QPushButton *>(name)->isEnabled()) << name.toStdString();
    });
}

TEST_F(TransferDBFormTest, EqualNamesAndEqualDatabasesAreRefused)
{
    for (const QString &target : {QStringLiteral("Zwei"), QStringLiteral("Eins")}) {
        dialogs.clear();
        dialogs.scriptResult(MessageButton::Ok);
        openWith([&target](QDialog &dialog) {
            if (target == QStringLiteral("Eins"))
                dialog.findChild<QComboBox *>(QStringLiteral("transferDBSource"))
                    ->setCurrentText(QStringLiteral("NochmalEins"));
            dialog.findChild<QComboBox *>(QStringLiteral("transferDBTarget"))->setCurrentText(target);
            static_cast<TTransferDBForm &>(dialog).transferDBBtnClick();
            EXPECT_TRUE(logOf(dialog).isEmpty());
        });
        ASSERT_EQ(dialogs.requests().size(), 2) << target.toStdString();
        EXPECT_EQ(dialogs.requests().at(0).kind, MessageKind::Warning);
        EXPECT_EQ(dialogs.requests().at(1).text,
                  QStringLiteral("Übertragen von Quell- in Zieldatenbank nicht möglich, da beide gleich sind!"));
    }
}

TEST_F(TransferDBFormTest, TheDefaultScriptLogsEveryLineAndRunsTheNonEmptyOnes)
{
    folder.writeFile(QStringLiteral("data/default.sql"),
                     "CREATE TABLE t (x INTEGER)\n\nINSERT INTO t (x) VALUES (1)\n");
    dialogs.scriptResult(MessageButton::Ok);
    keys.hold(true, true);
    openWith([](QDialog &dialog) {
        dialog.findChild<QComboBox *>(QStringLiteral("transferDBTarget"))->setCurrentText(QStringLiteral("Eins"));
        static_cast<TTransferDBForm &>(dialog).insertDefaultBtnClick();
        EXPECT_EQ(
            logOf(dialog),
            QStringList({QStringLiteral("Trage Standardwerte ein..."), QStringLiteral("CREATE TABLE t (x INTEGER)"),
                         QString(), QStringLiteral("INSERT INTO t (x) VALUES (1)"), QStringLiteral("Fertig.")}));
    });
}

// A line of the script that fails ends the run: its error and the line are logged, the lines after
// it are not run, and the log ends with what was done instead of "Fertig.".
TEST_F(TransferDBFormTest, ADefaultScriptWithAFailingLineEndsWithoutFertig)
{
    folder.writeFile(QStringLiteral("data/default.sql"),
                     "CREATE TABLE t (x INTEGER)\nINSERT INTO fehlt (x) VALUES (1)\nINSERT INTO t (x) VALUES (2)\n");
    dialogs.scriptResult(MessageButton::Ok);
    keys.hold(true, true);
    openWith([](QDialog &dialog) {
        dialog.findChild<QComboBox *>(QStringLiteral("transferDBTarget"))->setCurrentText(QStringLiteral("Eins"));
        static_cast<TTransferDBForm &>(dialog).insertDefaultBtnClick();
        const QStringList shown = logOf(dialog);
        EXPECT_FALSE(shown.contains(QStringLiteral("Fertig."))) << shown.join(u'\n').toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("INSERT INTO t (x) VALUES (2)")));
        EXPECT_EQ(shown.filter(QStringLiteral("SQL-Fehler bei Zieldatenbank: ")).size(), 1);
        EXPECT_TRUE(shown.contains(QStringLiteral("Fehlgeschlagene Anweisung: INSERT INTO fehlt (x) VALUES (1)")));
        EXPECT_EQ(shown.last(), QStringLiteral("Abgebrochen; zuvor ausgeführt: 1 Anweisung."));
    });
}

TEST_F(TransferDBFormTest, WithoutTheDefaultScriptTheLogSaysThatTheFileIsMissing)
{
    dialogs.scriptResult(MessageButton::Ok);
    keys.hold(true, true);
    const QString script = QDir::toNativeSeparators(folder.filePath(QStringLiteral("data/default.sql")));
    openWith([&script](QDialog &dialog) {
        dialog.findChild<QComboBox *>(QStringLiteral("transferDBTarget"))->setCurrentText(QStringLiteral("Eins"));
        static_cast<TTransferDBForm &>(dialog).insertDefaultBtnClick();
        EXPECT_EQ(logOf(dialog),
                  QStringList({QStringLiteral("Trage Standardwerte ein..."),
                               QStringLiteral("Die Datei %1 fehlt; es wurde nichts eingetragen.").arg(script)}));
    });
}

// A target that already holds an agency's guests: the transfer leaves it alone and offers the
// tools to empty it, without Shift and Ctrl; emptied, it takes the copy.
TEST_F(TransferDBFormTest, ATargetHoldingDataOffersTheToolsToEmptyItAndThenTakesTheCopy)
{
    KxSQL source;
    KxSQL target;
    for (const auto &[sql, entry, guests] :
         {std::tuple{&source, QStringLiteral("Zwei"), 3}, std::tuple{&target, QStringLiteral("Eins"), 1}}) {
        ASSERT_EQ(sql->setDBConnectionMode(entry), 1);
        DBAdapter::getInstance().createTables(sql, QString(), sql->dialect());
        sql->setUseAddSlashes(true);
        for (int n = 1; n <= guests; ++n)
            insertRow(*sql, DBTables::CU, n + 4);
    }
    // The questions before the transfer, the emptying and the second transfer.
    for (int question = 0; question < 3; ++question)
        dialogs.scriptResult(MessageButton::Ok);
    openWith([](QDialog &dialog) {
        dialog.findChild<QComboBox *>(QStringLiteral("transferDBTarget"))->setCurrentText(QStringLiteral("Eins"));
        auto *transfer = dialog.findChild<QPushButton *>(QStringLiteral("transferDBBtn"));
        auto *empty = dialog.findChild<QPushButton *>(QStringLiteral("deleteTablesBtn"));
        auto *drop = dialog.findChild<QPushButton *>(QStringLiteral("dropTablesBtn"));
        ASSERT_FALSE(empty->isEnabled());
        ASSERT_FALSE(drop->isEnabled());

        transfer->click();

        EXPECT_TRUE(empty->isEnabled());
        EXPECT_TRUE(drop->isEnabled());
        EXPECT_TRUE(logOf(dialog).contains(
            QStringLiteral("Die Zieldatenbank enthält bereits Daten (Tabellen: cu). Bitte leeren Sie ihre Tabellen "
                           "zuerst mit \"Tabellen leeren\" oder wählen Sie eine neue Datenbank.")))
            << logOf(dialog).join(u'\n').toStdString();
        EXPECT_EQ(logOf(dialog).last(), QStringLiteral("Transfer wurde mit Fehler beendet!"));

        empty->click();
        transfer->click();

        EXPECT_EQ(logOf(dialog).last(), QStringLiteral("Transfer wurde beendet"))
            << logOf(dialog).join(u'\n').toStdString();
    });
    EXPECT_EQ(tableRows(target, DBTables::CU), tableRows(source, DBTables::CU));
    EXPECT_EQ(tableRows(target, DBTables::CU).size(), 3);
}

TEST(DatabaseToolsEntries, TwoEntriesOfOneSqliteFileNameOneDatabase)
{
    ScopedProgramFolder folder;
    IniFile list(folder.filePath(QStringLiteral("data/connections.ini")), IniFile::Access::Private);
    for (const auto &[name, file] : {std::pair{QStringLiteral("A"), QStringLiteral("data/x.db")},
                                     std::pair{QStringLiteral("B"), folder.filePath(QStringLiteral("data/x.db"))},
                                     std::pair{QStringLiteral("C"), QStringLiteral("data/y.db")}}) {
        list.writeString(name, QStringLiteral("Type"), QStringLiteral("SQLITE"));
        list.writeString(name, QStringLiteral("Database"), file);
    }
    EXPECT_TRUE(DatabaseTools::sameDatabase(QStringLiteral("A"), QStringLiteral("B")));
    EXPECT_FALSE(DatabaseTools::sameDatabase(QStringLiteral("A"), QStringLiteral("C")));
    EXPECT_FALSE(DatabaseTools::sameDatabase(QStringLiteral("A"), QStringLiteral("fehlt")));
}

} // namespace
