/*
 * Drives the rental-object picker as a user does, by typing, clicking titles and pressing buttons,
 * and reads the result from its grid. Every test starts from four stored objects and a freshly
 * shown form whose first load is already complete when show() returns. The tests share the
 * settings with the form, so a change to them affects searches in a form that is already open.
 */
#include "MasterDataFixture.h"

#include "masterdata/VermietObjekteWaehlen.h"
#include "widgets/LabeledEdit.h"
#include "widgets/StringGrid.h"
#include "widgets/WidgetPictures.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

class RentObjectPicker : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        // The id also determines size and persons: object 3 appears as "30 qm" for 3 persons. The
        // sorting test relies on this when it orders by persons.
        addRentObject(1, "O'Neils Hütte", 7);
        addRentObject(2, "Haus Möwe 1", 7);
        addRentObject(3, "Apartment 12", 8);
        addRentObject(4, "Müllers Kate", 8);
    }

    std::unique_ptr<TVermietObjekteWaehlen> shown()
    {
        auto form = std::make_unique<TVermietObjekteWaehlen>(*mainSql, settings);
        form->show();
        return form;
    }

    static StringGrid &grid(TVermietObjekteWaehlen &form) { return *form.findChild<StringGrid *>("CustomersCell"); }
    static LabeledEdit &search(TVermietObjekteWaehlen &form) { return *form.findChild<LabeledEdit *>("KFSuchenach"); }

    // Drops the heading, which is row 0 of the grid. A search without hits leaves one blank row,
    // so it gives a list with one empty string and not an empty list.
    static QStringList names(TVermietObjekteWaehlen &form)
    {
        QStringList texts = grid(form).colTexts(0);
        texts.removeFirst();
        return texts;
    }
};

TEST_P(RentObjectPicker, OpensWithItsControlsAndEveryObjectByName)
{
    auto form = shown();
    EXPECT_EQ(form->windowTitle(), "Vermietobjekt suchen...");
    EXPECT_EQ(form->size(), QSize(695, 441));
    for (const char *name : {"Label1", "Label2", "CustomersCell", "SCB", "KFSuchenach", "Button1", "Button2",
                             "CBSMethode", "PB1", "btnSort"})
        EXPECT_TRUE(form->findChild<QWidget *>(name)) << name;
    EXPECT_EQ(grid(*form).rowTexts(0),
              (QStringList{"Name", "Grösse", "Personen", "Eigentümernummer", "Vermietobjekt--Nummer"}));
    EXPECT_EQ(names(*form), (QStringList{"Apartment 12", "Haus Möwe 1", "Müllers Kate", "O'Neils Hütte"}));
    EXPECT_EQ(grid(*form).rowTexts(1), (QStringList{"Apartment 12", "30 qm", "3", "8", "3"}));
    keepPicture(pictureOf(*form), "TVermietObjekteWaehlen");
    // OK right after the first load takes the first row.
    form->findChild<QPushButton *>("Button1")->click();
    EXPECT_EQ(form->ObjectName, "Apartment 12");
}

TEST_P(RentObjectPicker, FindsAnywhereWithExactSearchOnAndAtTheStartWithItOff)
{
    auto form = shown();
    QTest::keyClicks(&search(*form), "O'N");
    EXPECT_EQ(names(*form), QStringList{"O'Neils Hütte"});
    search(*form).setText("1");
    EXPECT_EQ(names(*form), (QStringList{"Apartment 12", "Haus Möwe 1"}));
    // Changed while the form is open: the next search must read the setting anew. "1" found two
    // objects anywhere but finds none at the start of a name.
    settings.exactSearch = false;
    search(*form).setText("Mü");
    EXPECT_EQ(names(*form), QStringList{"Müllers Kate"});
    search(*form).setText("1");
    EXPECT_TRUE(names(*form) == QStringList{""});
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].header, "Keine Daten gefunden...");
    EXPECT_EQ(dialogs.requests()[0].comment, " ");
    EXPECT_EQ(dialogs.requests()[0].text, "Es sind keine weiteren Einträge verfügbar!");
    EXPECT_EQ(dialogs.requests()[0].icon, 3);
    EXPECT_TRUE(mainErrors.tags().isEmpty());
}

TEST_P(RentObjectPicker, SortAndTitleClicksAndTheSearchedColumnOrderTheList)
{
    auto form = shown();
    auto *sort = form->findChild<QPushButton *>("btnSort");
    // The button names the direction the next click would give, not the present one: it reads
    // "Aufsteigend" while the list runs downwards from "O'Neils Hütte".
    sort->click();
    EXPECT_EQ(sort->text(), "Aufsteigend");
    EXPECT_EQ(names(*form).first(), "O'Neils Hütte");
    sort->click();
    EXPECT_EQ(sort->text(), "Absteigend");
    QHeaderView *titles = grid(*form).horizontalHeader();
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                      QPoint(titles->sectionViewportPosition(2) + 5, titles->height() / 2));
    EXPECT_EQ(form->findChild<QComboBox *>("CBSMethode")->currentText(), "Personen");
    EXPECT_EQ(names(*form).first(), "Apartment 12"); // not reloaded
    // The field is already empty, so setting "" alone would be no change and start no search; "x"
    // in between makes it one. The reload then orders by the clicked column, persons 1, 2, 3, 4,
    // which are the ids of the four names expected.
    search(*form).setText("x");
    search(*form).setText("");
    EXPECT_EQ(names(*form), (QStringList{"O'Neils Hütte", "Haus Möwe 1", "Apartment 12", "Müllers Kate"}));
}

TEST_P(RentObjectPicker, AKeystrokeDuringALongFillLeavesOneConsistentList)
{
    // Ids 10 to 59 give fifty names that contain "haus ", of which only 50 to 59 also match "haus
    // 5".
    for (int id = 10; id < 60; ++id)
        addRentObject(id, QStringLiteral("Ferienhaus %1").arg(id), 9);
    auto form = shown();
    LabeledEdit &edit = search(*form);
    edit.setFocus();
    // The key arrives while the grid is being filled for "haus ".
    QCoreApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5"));
    edit.setText("haus ");
    QTest::qWait(0);
    EXPECT_EQ(edit.text(), "haus 5");
    QStringList expected;
    for (int id = 50; id < 60; ++id)
        expected << QStringLiteral("Ferienhaus %1").arg(id);
    EXPECT_EQ(names(*form), expected);
    // Ten hits and the heading. Rows left over from the overtaken fill for "haus " would raise the
    // count.
    EXPECT_EQ(grid(*form).rowCount(), 11);
}

BRELVO_INSTANTIATE_ENGINE_TESTS(RentObjectPicker);

} // namespace
