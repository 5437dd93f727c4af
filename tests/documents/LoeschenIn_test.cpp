/*
 * Clicks through the dialog that empties the DOCUMENTS lists of rental objects, on a real database
 * connection. Each test opens a dialog on three known rows, sets check marks and leaves by one of
 * its ways out, then compares the modal result and the lists read back from the table. The dialog
 * shows rows in name order while lists() reads them in id order, so row indexes and expected lists
 * do not line up.
 */
#include "documents/LoeschenIn.h"

#include "db/KxDataSet.h"
#include "support/MainConnectionTest.h"
#include "widgets/WidgetPictures.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Three rental objects with their own template lists, listed in name order (not id order).
class ClearingDocumentLists : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        // A skip or a fatal failure in the base SetUp() returns from that function alone, so it
        // has to be asked for before the connection is used.
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::RO);
        // The ids run against the names: by name the rows come as Almhütte (8), Mühle (12),
        // Seeblick (3). Mixing up a row's position with its id would therefore empty the wrong
        // list.
        insertRow(DBTables::RO, {{"N:ID", "3"}, {"NAME", "Seeblick"}, {"DOCUMENTS", "Liste 3"}});
        insertRow(DBTables::RO, {{"N:ID", "8"}, {"NAME", "Almhütte"}, {"DOCUMENTS", "Liste 8"}});
        insertRow(DBTables::RO, {{"N:ID", "12"}, {"NAME", "Mühle"}, {"DOCUMENTS", "Liste 12"}});
    }

    std::unique_ptr<TLoeschenIn> dialog()
    {
        auto form = std::make_unique<TLoeschenIn>(*mainSql);
        form->loadRentObjects();
        return form;
    }

    // findChild() gives null for an unknown name, so the names used in these tests must match the
    // object names the dialog gives its controls.
    static QTreeWidget &list(TLoeschenIn &form) { return *form.findChild<QTreeWidget *>("lvVObjekte"); }
    static void click(TLoeschenIn &form, const char *button) { form.findChild<QPushButton *>(button)->click(); }

    // One text per row in display order: name, id and, when checked, a mark, as in "Almhütte|8|x".
    static QStringList rows(TLoeschenIn &form)
    {
        QStringList texts;
        for (int i = 0; i < list(form).topLevelItemCount(); ++i) {
            const QTreeWidgetItem *row = list(form).topLevelItem(i);
            texts << row->text(0) + "|" + row->text(1) + (row->checkState(0) == Qt::Checked ? "|x" : "");
        }
        return texts;
    }

    // Each rental object's id and list; NULL shows as "<NULL>".
    QStringList lists()
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        const QString id = dictionary.getFieldName(DBTables::RO, "ID");
        EXPECT_TRUE(
            mainSql->Select("ro", id + "," + dictionary.getFieldName(DBTables::RO, "DOCUMENTS"), "ORDER BY " + id));
        QStringList texts;
        KxDataSet &data = mainSql->getDataSet();
        // NULL is kept apart from an empty text because clearing has to store the empty text: the
        // tests expect "3:" and not "3:<NULL>".
        for (data.first(); !data.eof(); data.next())
            texts << data.field(0).asString() + ":" + (data.field(1).isNull() ? "<NULL>" : data.field(1).asString());
        return texts;
    }

    const QStringList untouched{"3:Liste 3", "8:Liste 8", "12:Liste 12"};
};

TEST_P(ClearingDocumentLists, EmptiesTheListsOfTheCheckedRentObjectsOnly)
{
    auto form = dialog();
    EXPECT_EQ(rows(*form), (QStringList{"Almhütte|8", "Mühle|12", "Seeblick|3"}));

    click(*form, "Button4");
    EXPECT_EQ(rows(*form), (QStringList{"Almhütte|8|x", "Mühle|12|x", "Seeblick|3|x"}));
    // Row 1 is Mühle with id 12, so "Liste 12" is the one list that has to survive.
    list(*form).topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    click(*form, "Button1");

    EXPECT_EQ(form->modalResult(), ModalResult::Ok);
    EXPECT_EQ(lists(), (QStringList{"3:", "8:", "12:Liste 12"}));
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();

    // A fresh dialog reads the rows again. Two of the lists are already empty by now, and clearing
    // them once more must do no harm.
    auto all = dialog();
    click(*all, "Button4");
    click(*all, "Button1");
    EXPECT_EQ(lists(), (QStringList{"3:", "8:", "12:"}));
}

TEST_P(ClearingDocumentLists, KeineMarkierenSchliessenEscapeAndNothingCheckedChangeNothing)
{
    auto form = dialog();
    list(*form).topLevelItem(0)->setCheckState(0, Qt::Checked);
    list(*form).topLevelItem(2)->setCheckState(0, Qt::Checked);
    // Button3 takes back both check marks, so the Button1 click that follows closes with Ok
    // although it has nothing to clear.
    click(*form, "Button3");
    EXPECT_EQ(rows(*form), (QStringList{"Almhütte|8", "Mühle|12", "Seeblick|3"}));
    click(*form, "Button1");
    EXPECT_EQ(form->modalResult(), ModalResult::Ok);
    EXPECT_EQ(lists(), untouched);

    // Three ways out without Button1 follow: Button2, Escape and reject(). Each dialog has its
    // rows checked first, so if one of them wrote after all, the comparison at the end would show
    // emptied lists.
    auto closed = dialog();
    click(*closed, "Button4");
    click(*closed, "Button2");
    EXPECT_EQ(closed->modalResult(), ModalResult::Cancel);

    auto escaped = dialog();
    click(*escaped, "Button4");
    escaped->show();
    // The key press is sent to a window, so the test waits until that window is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(escaped.get()));
    QTest::keyClick(escaped.get(), Qt::Key_Escape);
    EXPECT_EQ(escaped->modalResult(), ModalResult::Cancel);

    auto boxClosed = dialog();
    click(*boxClosed, "Button4");
    boxClosed->reject();
    EXPECT_EQ(lists(), untouched);
}

BRELVO_INSTANTIATE_ENGINE_TESTS(ClearingDocumentLists);

// A suite of its own lets the window test be instantiated for SQLite alone. The tests of the base
// fixture are not repeated, since TEST_P binds a test to the suite it names.
class ClearingDocumentListsWindow : public ClearingDocumentLists {};

TEST_P(ClearingDocumentListsWindow, ShowsTheDialogsControls)
{
    auto form = dialog();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(form->windowTitle(), "Löschen in...");
    EXPECT_EQ(form->size(), QSize(269, 372));
    const QStringList texts{"Alle markieren", "Keine markieren", "Löschen", "Schließen"};
    // Same order as the texts above: the loop pairs them by index.
    const char *buttons[] = {"Button4", "Button3", "Button1", "Button2"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(form->findChild<QPushButton *>(buttons[i])->text(), texts[i]);
    EXPECT_TRUE(form->findChild<QPushButton *>("Button1")->isDefault());
    EXPECT_EQ(list(*form).headerItem()->text(0), "Vermietobjekt");
    EXPECT_EQ(list(*form).columnWidth(0), 200);
    // One checked row, so that the kept picture shows both states of the check box.
    list(*form).topLevelItem(1)->setCheckState(0, Qt::Checked);
    keepPicture(pictureOf(*form), "TLoeschenIn");
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(ClearingDocumentListsWindow, TestDatabase::SQLite);

} // namespace
