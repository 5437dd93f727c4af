/*
 * Opens the program's file dialog on a temporary program folder and checks what it shows and where
 * it starts. Each test queues a step that reads the open dialog into local variables and ends it
 * with 2; the comparisons follow once execute has returned. The fixture puts the widget setup, the
 * program folder and the scripted runner in place before a dialog is made.
 */
#include "main/ProgramWidgets.h"

#include "../widgets/WidgetPictures.h"
#include "platform/AppPaths.h"
#include "platform/ModalRunner.h"
#include "widgets/OpenDialogSafe.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// The values are the column numbers of the file model, so their order must stay; the loops below
// run from the first to the last.
enum FileColumn { NameColumn, SizeColumn, TypeColumn, DateColumn };

// A folder holding one template last changed on a December day.
class ProgramFileDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        setUpProgramWidgets(*qApp);
        AppPaths::setProgramFolder(m_folder.path());
        QFile file(m_folder.filePath(QStringLiteral("Vorlagen/Rechnung.fodt")));
        // Opening a file for writing doesn't create its folder, so the folder must be there first.
        // The QFile above only holds the path until then.
        QDir(m_folder.path()).mkpath(QStringLiteral("Vorlagen"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 1536 bytes are 1.5 times 1024, which the size column shows as 1,50 KiB.
        file.write(QByteArray(1536, 'x'));
        // Bytes still buffered would be written after the time is set and would change it again.
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 14), QTime(9, 30)), QFileDevice::FileModificationTime));
        ModalRunner::setInstance(&m_runner);
    }

    void TearDown() override
    {
        // The runner is a member of the fixture, so the global pointer to it has to go before the
        // fixture does.
        ModalRunner::setInstance(nullptr);
        AppPaths::setProgramFolder({});
    }

    QTemporaryDir m_folder;
    ScriptedModalRunner m_runner;
};

// The texts a row of the dialog's detail view shows, once the folder is read.
QStringList shownRow(const QTreeView &details, const QString &name)
{
    const QAbstractItemModel &files = *details.model();
    QModelIndex row;
    // The model reads the folder in the background, so the row is polled for while events run.
    // After five seconds without it the caller gets an empty list.
    const bool read = QTest::qWaitFor(
        [&] {
            for (int n = 0; n < files.rowCount(details.rootIndex()); ++n) {
                if (files.index(n, NameColumn, details.rootIndex()).data().toString() == name)
                    row = files.index(n, NameColumn, details.rootIndex());
            }
            return row.isValid();
        },
        5000);
    if (!read)
        return {};
    QStringList texts;
    for (int column = NameColumn; column <= DateColumn; ++column)
        texts << row.siblingAtColumn(column).data().toString();
    return texts;
}

// A template chooser of the program opens in the templates folder, large enough for its detail
// view, whose titles, sizes and dates read German whatever the system's locale.
TEST_F(ProgramFileDialog, ShowsTheTemplatesFolderInGerman)
{
    EXPECT_EQ(QLocale().language(), QLocale::German);
    QStringList titles;
    QStringList row;
    QString folder;
    m_runner.addStep([&](QDialog &dialog) {
        dialog.show();
        auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        // Without the detail view the lists stay empty and the comparisons after the dialog fail,
        // instead of a null pointer being followed here.
        if (!details)
            return 2;
        folder = static_cast<QFileDialog &>(dialog).directory().absolutePath();
        row = shownRow(*details, QStringLiteral("Rechnung.fodt"));
        QApplication::processEvents();
        for (int column = NameColumn; column <= DateColumn; ++column)
            titles << details->model()->headerData(column, Qt::Horizontal).toString();
        // A section narrower than its size hint would cut off its title.
        for (int column = NameColumn; column <= DateColumn; ++column)
            EXPECT_GE(details->header()->sectionSize(column), details->header()->sectionSizeHint(column))
                << titles.value(column).toStdString();
        keepPicture(pictureOf(dialog), QStringLiteral("Dateidialog"));
        return 2;
    });
    TOpenDialogSafe chooser(nullptr, AppPaths::templatesFolder());
    chooser.execute();

    EXPECT_EQ(folder, QDir(m_folder.filePath(QStringLiteral("Vorlagen"))).absolutePath());
    EXPECT_EQ(titles, (QStringList{"Name", "Größe", "Typ", "Änderungsdatum"}));
    // Ends the test on an empty row before the columns are indexed below.
    ASSERT_EQ(row.size(), 4) << "the template is not listed";
    EXPECT_EQ(row[SizeColumn], QStringLiteral("1,50 KiB"));
    EXPECT_EQ(row[DateColumn], QStringLiteral("14. Dez. 2026 09:30"));
}

// Without a folder of its own a file dialog opens in the program folder, not in the process's
// working folder; a file given is chosen in its folder.
TEST_F(ProgramFileDialog, OpensInTheProgramFolderOrAtTheFileGiven)
{
    // The start path handed to the dialog, the folder it must open in, and the file it must have
    // selected; an empty last field leaves the selection unchecked.
    struct Case {
        QString startPath;
        QString folder;
        QString chosen;
    };
    const QString templates = QDir(m_folder.filePath(QStringLiteral("Vorlagen"))).absolutePath();
    // No path gives the program folder, a relative path is taken from the program folder, and a
    // path through the folder "Neu", which doesn't exist, falls back to the existing folder above
    // it.
    const Case cases[] = {
        {{}, QDir(m_folder.path()).absolutePath(), {}},
        {QStringLiteral("Vorlagen/Rechnung.fodt"), templates, templates + QStringLiteral("/Rechnung.fodt")},
        {templates + QStringLiteral("/Neu/Brief.fodt"), templates, {}},
    };
    for (const Case &test : cases) {
        QString folder;
        QStringList chosen;
        m_runner.addStep([&](QDialog &dialog) {
            folder = static_cast<QFileDialog &>(dialog).directory().absolutePath();
            chosen = static_cast<QFileDialog &>(dialog).selectedFiles();
            return 2;
        });
        TOpenDialogSafe(nullptr, test.startPath).execute();
        EXPECT_EQ(folder, test.folder) << test.startPath.toStdString();
        if (!test.chosen.isEmpty())
            EXPECT_EQ(chosen, QStringList{test.chosen}) << test.startPath.toStdString();
    }
}

} // namespace
