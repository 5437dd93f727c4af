#include "platform/AppPaths.h"
#include "platform/ModalRunner.h"
#include "support/ProgramFolder.h"
#include "widgets/ColumnFitting.h"
#include "widgets/OpenDialogSafe.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QListView>
#include <QStandardPaths>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The user's own Qt settings, which every Qt program of the user reads and writes.
QString sharedQtSettingsFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .absoluteFilePath(QStringLiteral("QtProject.conf"));
}

// The file's bytes, or none while it does not exist.
std::optional<QByteArray> contentOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// A file dialog of the program, opened on a folder of long-named files and answered by the step.
class ProgramFileDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ListColumnFitting::install(*qApp);
        ModalRunner::setInstance(&runner);
    }
    void TearDown() override { ModalRunner::setInstance(nullptr); }

    void addFile(const QString &name)
    {
        QFile file(QDir(AppPaths::programFolder()).absoluteFilePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    ScopedProgramFolder folder;
    ScriptedModalRunner runner;
};

// Browsing and closing the program's file dialogs leaves the user's shared Qt settings as they
// were: what the dialogs remember stays with the program.
TEST_F(ProgramFileDialog, LeavesTheUsersSharedQtSettingsAsTheyWere)
{
    const QString shared = sharedQtSettingsFile();
    const std::optional<QByteArray> before = contentOf(shared);
    for (const QString &folder : {QDir::tempPath(), AppPaths::programFolder()}) {
        runner.addStep([](QDialog &dialog) {
            dialog.show();
            QApplication::processEvents();
            return QDialog::Rejected;
        });
        TOpenDialogSafe dialog(nullptr, folder);
        dialog.execute();
    }
    EXPECT_EQ(contentOf(shared), before) << shared.toStdString();
}

// Shown, the dialog's places read whole, and every column of its file list ends inside the list
// however long the files' names are.
TEST_F(ProgramFileDialog, ShowsItsPlacesWholeAndEveryColumnInsideTheList)
{
    addFile(QStringLiteral("Rechnung mit Einzelheiten zur Buchung und allen Leistungen der Gäste.odt"));
    addFile(QStringLiteral("Buchungsbestätigung.odt"));
    runner.addStep([](QDialog &dialog) {
        dialog.show();
        auto *files = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        auto *places = dialog.findChild<QListView *>(QStringLiteral("sidebar"));
        EXPECT_TRUE(files && places);
        if (!files || !places)
            return QDialog::Rejected;
        EXPECT_TRUE(QTest::qWaitFor([files] { return files->model()->rowCount(files->rootIndex()) >= 2; }));
        // Fitted as it was filled.
        QApplication::processEvents();
        QApplication::processEvents();
        for (int row = 0; row < places->model()->rowCount(); ++row) {
            const QModelIndex place = places->model()->index(row, 0);
            EXPECT_LE(places->visualRect(place).left() + places->sizeHintForIndex(place).width(),
                      places->viewport()->width())
                << place.data().toString().toStdString();
        }
        const QHeaderView &header = *files->header();
        for (int column = 0; column < header.count(); ++column) {
            if (!header.isSectionHidden(column))
                EXPECT_LE(header.sectionViewportPosition(column) + header.sectionSize(column),
                          files->viewport()->width())
                    << column;
        }
        return QDialog::Rejected;
    });
    TOpenDialogSafe dialog;
    dialog.execute();
}

} // namespace
