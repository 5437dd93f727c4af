/*
 * Checks the dialog for a new service: its start values, its keys, the check of price and rate on
 * leaving a field, and the list of units it keeps in a text file. Each test gets a program folder
 * of its own and a recorder in place of real message boxes. The unit file has to be written before
 * the dialog is constructed, because the items are expected right afterwards. Changes to the units
 * are compared both in the combo box and on disk, since the two are updated without waiting for
 * Ok.
 */
#include "app/TextList.h"
#include "masterdata/Fo_neueleistung.h"
#include "platform/DialogService.h"
#include "support/ProgramFolder.h"
#include "support/ShippedProgramFiles.h"
#include "support/TypedNumberPlaces.h"
#include "widgets/WidgetPictures.h"
#include "widgets/XPWizardHeader.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

QStringList unitItems(const TNeueLeistung &dialog)
{
    QStringList items;
    for (int i = 0; i < dialog.Chunks()->count(); ++i)
        items << dialog.Chunks()->itemText(i);
    return items;
}

QStringList unitsOnDisk()
{
    return TextList::read(TNeueLeistung::unitsFile()).value_or(QStringList{"<none>"});
}

// GoogleTest builds a new fixture object for each test, so units written by one test do not reach
// the next.
class NewService : public ::testing::Test {
protected:
    void SetUp() override { DialogService::setInstance(&dialogs); }
    // Unhooks the recorder before it is destroyed along with the fixture.
    void TearDown() override { DialogService::setInstance(nullptr); }

    ScopedProgramFolder folder;
    RecordingDialogService dialogs;
};

TEST_F(NewService, OpensAsDesignedWithTheUnitsOfTheFile)
{
    folder.writeFile("data/einheit.txt", "pauschal\nStück\nPerson\n");
    TNeueLeistung dialog;
    EXPECT_EQ(dialog.windowTitle(), "Leistung");
    EXPECT_EQ(dialog.size(), QSize(529, 185));
    EXPECT_THAT(dialog.glWizardHeader1()->captions(), ElementsAre("Neue Leistung erstellen..."));
    EXPECT_THAT(dialog.glWizardHeader1()->comments(), ElementsAre("...und Werte festlegen..."));
    EXPECT_THAT(unitItems(dialog), ElementsAre("pauschal", "Stück", "Person"));
    // Units are offered but none is chosen in advance, even though the list has entries.
    EXPECT_TRUE(dialog.Chunks()->currentText().isEmpty());
    // A new service starts as automatic and without day price; the catalogue entry depends on
    // these two marks if the user changes nothing.
    EXPECT_TRUE(dialog.Auto()->isChecked());
    EXPECT_FALSE(dialog.DayPrice()->isChecked());
    EXPECT_EQ(dialog.Auto()->text(), "Automatisch");
    EXPECT_EQ(dialog.DayPrice()->text(), "Tagespreis");
    EXPECT_EQ(dialog.findChild<QPushButton *>("OkBtn")->text(), "Ok");
    EXPECT_EQ(dialog.findChild<QPushButton *>("CancelBtn")->text(), "Abbrechen");
    dialog.Desc()->setText("Endreinigung");
    dialog.Chunks()->setEditText("pauschal");
    dialog.Price()->setText("45,00");
    dialog.Tax()->setText("19");
    dialog.show();
    keepPicture(pictureOf(dialog), "Fo_neueleistung");
}

TEST_F(NewService, WithoutTheFileTheUnitsAreEmpty)
{
    // The program folder holds no unit file at this point, and the dialog must still open, just
    // with nothing to offer.
    TNeueLeistung dialog;
    EXPECT_EQ(dialog.Chunks()->count(), 0);
}

TEST_F(NewService, ANewInstallationOffersTheShippedUnits)
{
    // Must run before the dialog is built. The expected units, in this order, are the contents of
    // the shipped file, so changing that file means changing this list.
    copyShippedProgramFiles(folder.path());
    TNeueLeistung dialog;
    EXPECT_THAT(unitItems(dialog), ElementsAre("pauschal", "pro Tag", "pro Woche", "pro Person", "pro Stück"));
}

TEST_F(NewService, CtrlSMovesOnAndEnterDoesNot)
{
    TNeueLeistung dialog;
    dialog.show();
    // hasFocus is true only in the active window, so the checks below would fail at random without
    // activating it and waiting.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_TRUE(dialog.Desc()->hasFocus()) << "the name field has the focus when shown";
    // Enter is used up without effect: it neither moves on nor presses Ok.
    QTest::keyClick(dialog.Desc(), Qt::Key_Return);
    EXPECT_TRUE(dialog.Desc()->hasFocus());
    QTest::keyClick(dialog.Desc(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(dialog.Chunks()->hasFocus());
    EXPECT_TRUE(dialog.Desc()->text().isEmpty()) << "the key is swallowed";
    // Starts a second hop at Price, because one step from the name field would not show that
    // Ctrl+S works further along too.
    dialog.Price()->setFocus();
    QTest::keyClick(dialog.Price(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(dialog.Tax()->hasFocus());
}

// The price and the rate are checked when left: an accepted number is written as the program writes
// its kind, a refused one is said under the field's name and the field gets its text back.
TEST_F(NewService, APriceOrRateTypedAndLeftIsWrittenOrRefused)
{
    const char *const window = "Leistung";
    // A point groups thousands in 1.234,5, which becomes 1234,50, but is refused as a decimal sign
    // in 12.50. Prices get two decimals, while the rate loses its trailing zero, 7,50 to 7,5.
    // Negative prices are accepted.
    const TypedNumberPlace places[] = {
        {window, "Price", "1.234,5", "1234,50"},
        {window, "Price", "-5", "-5,00"},
        refusedAt(window, "Price", "12.50", "Preis"),
        refusedAt(window, "Price", "12345678901234567890", "Preis"),
        {window, "Tax", "7,50", "7,5"},
        refusedAt(window, "Tax", "7.5", "Mwst"),
    };
    for (const TypedNumberPlace &place : places) {
        SCOPED_TRACE(::testing::PrintToString(place));
        TNeueLeistung dialog;
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialogs.clear();
        auto *field = dialog.findChild<QLineEdit *>(QString::fromLatin1(place.field));
        typeIntoFieldAndLeave(*field, QString::fromUtf8(place.typed));
        expectTypedNumberMessages(dialogs, place);
        // The field was empty before typing, so the text restored after a refusal is the empty
        // one.
        expectStored(place, "", field->text());
        // The focus returns to the refused field, so the user can correct it straight away.
        if (place.refused())
            EXPECT_TRUE(field->hasFocus());
    }
}

TEST_F(NewService, ANewUnitIsKeptWhenTheFieldIsLeftEvenIfTheDialogIsCancelled)
{
    folder.writeFile("data/einheit.txt", "pauschal\n");
    {
        // The inner block destroys the first dialog before the second is built, so the second can
        // know the unit only from the file.
        TNeueLeistung dialog;
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.Chunks()->setFocus();
        dialog.Chunks()->setEditText("Woche");
        // Moving the focus away is what stores the unit; setting the text alone does not leave the
        // field.
        dialog.Price()->setFocus();
        EXPECT_THAT(unitItems(dialog), ElementsAre("pauschal", "Woche"));
        EXPECT_THAT(unitsOnDisk(), ElementsAre("pauschal", "Woche"));
        dialog.Chunks()->setFocus();
        // Case is ignored when looking for a known unit, so the spelling stored first, Woche,
        // stays.
        dialog.Chunks()->setEditText("WOCHE");
        dialog.Price()->setFocus();
        EXPECT_THAT(unitsOnDisk(), ElementsAre("pauschal", "Woche")) << "a unit known in other letters is not added";
        // Cancelling gives up the service but not the unit, which is already on disk.
        dialog.findChild<QPushButton *>("CancelBtn")->click();
    }
    TNeueLeistung again;
    EXPECT_THAT(unitItems(again), ElementsAre("pauschal", "Woche"));
}

TEST_F(NewService, CtrlSpaceDeletesTheSelectedUnit)
{
    folder.writeFile("data/einheit.txt", "pauschal\nStück\nPerson\n");
    TNeueLeistung dialog;
    // Index 1 is Stück, the middle entry, so the result also shows that its neighbours keep their
    // order.
    dialog.Chunks()->setCurrentIndex(1);
    QTest::keyClick(dialog.Chunks(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_THAT(unitItems(dialog), ElementsAre("pauschal", "Person"));
    EXPECT_THAT(unitsOnDisk(), ElementsAre("pauschal", "Person"));
}

TEST_F(NewService, AUnitFileThatCannotBeWrittenIsReported)
{
    // The folder must go before a file can take its name. With a plain file called data in the
    // way, nothing can be created beneath it and saving the unit fails.
    QDir(folder.filePath("data")).removeRecursively();
    QFile blocker(folder.filePath("data"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    TNeueLeistung dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.Chunks()->setFocus();
    dialog.Chunks()->setEditText("Woche");
    dialog.Price()->setFocus();
    // The failed write does not take the unit out of the open dialog; the user can still use it
    // for this service.
    EXPECT_THAT(unitItems(dialog), ElementsAre("Woche"));
    // Stops here if no message was recorded, because the next line reads the first one.
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_TRUE(dialogs.requests().first().text.contains("einheit.txt"));
}

} // namespace
