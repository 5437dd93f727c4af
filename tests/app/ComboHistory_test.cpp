/*
 * Tests a combo box history kept in a text file with one entry per line: loading it, adding the
 * typed text and deleting the selected entry. Each test gets its own temporary folder, in which
 * the file does not exist at first. The marker "<missing>" therefore shows that an operation wrote
 * nothing at all, which an empty result could not.
 */
#include "app/ComboHistory.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ComboBoxHistory : public ::testing::Test {
protected:
    // setEditText has no effect on a box that is not editable.
    void SetUp() override { box.setEditable(true); }

    QStringList entries() const
    {
        QStringList items;
        for (int i = 0; i < box.count(); ++i)
            items << box.itemText(i);
        return items;
    }

    QByteArray fileContents() const
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    void writeFile(const QByteArray &contents) const
    {
        QFile file(fileName);
        // A failed assertion here leaves only this helper, not the calling test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    QTemporaryDir folder;
    // Uses folder, so it must stay declared after it; members are initialised in the order of
    // their declaration.
    QString fileName = folder.filePath("status.txt");
    QComboBox box;
};

TEST_F(ComboBoxHistory, LoadingReplacesTheEntriesByTheLinesOfAnExistingFile)
{
    box.addItems({"alt"});
    ComboHistory::loadComboItems(box, fileName);
    // Without a file the existing entries are kept rather than cleared.
    EXPECT_EQ(entries(), QStringList{"alt"});

    // Mixes both kinds of line end with a lone byte E4, which is not valid UTF-8 but must still be
    // read as "ä".
    writeFile("Anfrage\r\nStammgast\nBar \xe4 Kasse\n"); // lines of an old Windows workstation
    ComboHistory::loadComboItems(box, fileName);
    EXPECT_EQ(entries(), QStringList({"Anfrage", "Stammgast", "Bar ä Kasse"}));
}

TEST_F(ComboBoxHistory, ANewTextIsAddedAndAllEntriesWritten)
{
    box.addItems({"Anfrage"});
    box.setEditText("Überweisung");
    ComboHistory::addComboItem(box, fileName);
    EXPECT_EQ(entries(), QStringList({"Anfrage", "Überweisung"}));
    // The whole list is written, including the entry that was in no file before, and the text goes
    // out as UTF-8.
    EXPECT_EQ(fileContents(), "Anfrage\nÜberweisung\n");
}

TEST_F(ComboBoxHistory, EmptyBlankAndKnownTextsAddNothingAndLeaveTheFileAlone)
{
    box.addItems({"Anfrage"});
    // Known entries are compared without regard to case, and a single space counts as blank.
    for (const char *text : {"", " ", "ANFRAGE", "anfrage"}) {
        box.setEditText(QString::fromLatin1(text));
        ComboHistory::addComboItem(box, fileName);
    }
    EXPECT_EQ(entries(), QStringList{"Anfrage"});
    EXPECT_EQ(fileContents(), "<missing>");
}

TEST_F(ComboBoxHistory, OnlyCtrlSpaceDeletesTheSelectedEntry)
{
    box.addItems({"A", "B", "C"});
    box.setCurrentIndex(1);
    ComboHistory::deleteComboItem(box, fileName, Qt::NoModifier, Qt::Key_Space);
    ComboHistory::deleteComboItem(box, fileName, Qt::ControlModifier, Qt::Key_Delete);
    EXPECT_EQ(entries(), QStringList({"A", "B", "C"}));
    EXPECT_EQ(fileContents(), "<missing>");

    // Ctrl only has to be among the modifiers, so an additional Shift does not prevent the
    // deletion.
    ComboHistory::deleteComboItem(box, fileName, Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Space);
    EXPECT_EQ(entries(), QStringList({"A", "C"}));
    EXPECT_EQ(fileContents(), "A\nC\n");
}

TEST_F(ComboBoxHistory, CtrlSpaceWithoutASelectedEntryChangesNothing)
{
    box.addItems({"A"});
    // Adding entries to an empty box selects the first one, so the selection has to be removed
    // explicitly.
    box.setCurrentIndex(-1);
    ComboHistory::deleteComboItem(box, fileName, Qt::ControlModifier, Qt::Key_Space);
    EXPECT_EQ(entries(), QStringList{"A"});
    EXPECT_EQ(fileContents(), "<missing>");
}

} // namespace
