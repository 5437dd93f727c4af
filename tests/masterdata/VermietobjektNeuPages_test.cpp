/*
 * Drives the list pages of the rental object editor (price classes, pictures, services, charge
 * grids) through its widgets, looked up by object name, and compares what they show with what
 * Save() leaves in the object's row. The fixture opens the database first and then makes a
 * temporary program folder, so pictures are really copied and removed on disk. Steps queued on
 * runner answer the editor's dialogs and have to be queued before the click that opens the dialog.
 * Stored list columns are split into records with TMiniDB before they are compared. A derived
 * fixture checks layout, value histories and key filtering on SQLite.
 */
#include "RentObjectEditorTest.h"

#include "app/ShippedDefaults.h"
#include "masterdata/GlobalAddchargeDiscount.h"
#include "masterdata/RentObjectListTexts.h"
#include "masterdata/RentObjectPictures.h"
#include "support/ProgramFolder.h"
#include "widgets/CheckStringGrid.h"
#include "widgets/ModalDialog.h"
#include "widgets/WidgetPictures.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Reads the top-level rows in display order, so a comparison with the result also checks how the
// list is sorted.
QStringList columnTexts(const QTreeWidget &list, int column)
{
    QStringList texts;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        texts << list.topLevelItem(i)->text(column);
    return texts;
}

// The field names at the head of the text do not count as a record: a column with a header and no
// rows gives an empty list.
QList<QStringList> records(const QString &text)
{
    TMiniDB db;
    db.WriteRawText(text);
    QList<QStringList> result;
    for (qsizetype i = 0; i < db.GetRecordCount(); ++i)
        result << db.GetRecordText(i);
    return result;
}

// Adds a program folder and a separate folder of pictures to choose from. Cases find the stored
// files below program() and the sources below chosenFolder.
class RentObjectEditorPages : public RentObjectEditorTest {
protected:
    void SetUp() override
    {
        RentObjectEditorTest::SetUp();
        // A skip or a fatal failure in the base SetUp() returns only from that function, so it has
        // to be asked for here before going on.
        if (IsSkipped() || HasFailure())
            return;
        // Made after the connection, which brings a program folder of its own; no further
        // connection is opened here.
        programFolder = std::make_unique<ScopedProgramFolder>();
        // The editor refuses to add a picture when its target folder does not exist, so the folder
        // has to be there before a case adds one.
        QDir(program().path()).mkdir(QStringLiteral("Bilder"));
        // The content is no decodable image. Copying and naming by digest need just fixed bytes;
        // the case that looks at a shown picture makes a real bitmap.
        QFile file(chosenFolder.filePath(QStringLiteral("Haus.jpg")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("JPEG bytes of a house");
    }

    // Inserted neither in the order of the names nor of the IDs, so the list has to sort them:
    // Advent, the special class, becomes row 0, Basis row 1 and Zentral row 2.
    void addPriceClasses()
    {
        insertRow(DBTables::PC, {{"N:ID", "7"}, {"NAME", "Zentral"}, {"SPECIAL", ""}});
        insertRow(DBTables::PC, {{"N:ID", "5"}, {"NAME", "Basis"}, {"SPECIAL", ""}});
        insertRow(DBTables::PC, {{"N:ID", "6"}, {"NAME", "Advent"}, {"SPECIAL", "1"}});
    }

    // One service in one group. AUTO "1" appears as "Ja" in the catalogue, and the price of 0,50
    // is the one a later edit has to differ from.
    void addService()
    {
        insertRow(DBTables::SV, {{"N:ID", "1"},
                                 {"NAME", "Brötchen"},
                                 {"DESCRIPTION", "früh"},
                                 {"CHUNKS", "Stück"},
                                 {"AUTO", "1"},
                                 {"COSTS", "0,50"},
                                 {"GROUP", "Extras"},
                                 {"TAX", "7"},
                                 {"MULTIPLICATION", "0"}});
    }

    // The file dialog answers with the chosen picture.
    void choosePicture(const QString &file)
    {
        // The path is captured by value because the step runs after this function has returned.
        // The cast relies on the file dialog being the next dialog to run.
        runner.addStep([file](QDialog &dialog) {
            static_cast<QFileDialog &>(dialog).selectFile(file);
            return int(QDialog::Accepted);
        });
    }

    // Queues the answer first, because the click runs the file dialog before it returns.
    void addHouse(TVermietobjektNeu &editor)
    {
        choosePicture(chosenFolder.filePath(QStringLiteral("Haus.jpg")));
        child<QPushButton>(editor, "BitBtn3")->click();
    }

    // The button is told no row, so the row to delete has to be made the current one first.
    void deletePicture(TVermietobjektNeu &editor, int row)
    {
        child<QListWidget>(editor, "LBPictures")->setCurrentRow(row);
        child<QPushButton>(editor, "BitBtn2")->click();
    }

    // Lists plain files by name and leaves out directories, so the size is the number of picture
    // files on disk.
    QStringList storedPictures() const { return QDir(program().filePath("Bilder")).entryList(QDir::Files); }

    // Emits the signal itself, so the page need not be shown and laid out, and no mouse press can
    // change the check box of the row on the way.
    static void doubleClick(QTreeWidget &list, int row)
    {
        QTreeWidgetItem *item = list.topLevelItem(row);
        list.setCurrentItem(item);
        emit list.itemDoubleClicked(item, 0);
    }

    // The click goes to the middle of the cell's laid-out rectangle, so the page with the grid has
    // to be visible before this is called.
    static void clickCell(TCheckStringGrid &grid, int col, int row)
    {
        grid.setCurrentCell(col, row);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(col, row).center());
    }

    // Undoes SetUp() in reverse: the program folder goes before the base class ends. After an
    // early return from SetUp() the pointer is null and reset() does nothing.
    void TearDown() override
    {
        programFolder.reset();
        RentObjectEditorTest::TearDown();
    }

    // Valid between a completed SetUp() and TearDown(); outside that span the pointer is null.
    const ScopedProgramFolder &program() const { return *programFolder; }

    std::unique_ptr<ScopedProgramFolder> programFolder;
    // Kept apart from the program folder, so a file found in Bilder was put there by the editor or
    // by the case itself.
    QTemporaryDir chosenFolder;
};

// Follows the standard mark through ticking, saving, reopening and double-clicking. One class at a
// time holds it, and a special class is refused it.
TEST_P(RentObjectEditorPages, PriceClassesGetAStandardAndASpecialOneCannotBeIt)
{
    addPriceClasses();
    auto editor = newObject();
    auto *list = child<QTreeWidget>(*editor, "LVPreisklassen");
    EXPECT_EQ(columnTexts(*list, 0), (QStringList{"Advent", "Basis", "Zentral"}));
    EXPECT_EQ(columnTexts(*list, 2), (QStringList{"Ja", "Nein", "Nein"}));
    // Zentral is ticked before Basis, yet Basis is stored as the standard, so the first tick does
    // not settle the matter.
    list->topLevelItem(2)->setCheckState(0, Qt::Checked);
    list->topLevelItem(1)->setCheckState(0, Qt::Checked);
    ASSERT_TRUE(editor->Save());
    // The fields are name, active, standard and ID. Advent was not ticked and leaves no record at
    // all.
    EXPECT_EQ(records(objectColumn(101, "PRICECLASSES")),
              (QList<QStringList>{{"Basis", "1", "1", "5"}, {"Zentral", "1", "0", "7"}}));

    auto again = existingObject(101, *mainSql);
    list = child<QTreeWidget>(*again, "LVPreisklassen");
    EXPECT_EQ(columnTexts(*list, 1), (QStringList{"", "aktiv", ""}));
    // Row 0 is the special class Advent. The refusal must change neither the standard mark nor the
    // check box of that row.
    doubleClick(*list, 0);
    EXPECT_EQ(lastComment(), "...Sonder-Preisklasse!");
    EXPECT_EQ(lastText(), "Sonder-Preisklassen können nicht als Standard gesetzt werden!");
    EXPECT_EQ(columnTexts(*list, 1), (QStringList{"", "aktiv", ""}));
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Unchecked);
    // Zentral takes the mark and Basis loses it but stays active: its record goes from "1", "1" to
    // "1", "0".
    doubleClick(*list, 2);
    EXPECT_EQ(columnTexts(*list, 1), (QStringList{"", "", "aktiv"}));
    ASSERT_TRUE(again->Save());
    EXPECT_EQ(records(objectColumn(101, "PRICECLASSES")),
              (QList<QStringList>{{"Basis", "1", "0", "5"}, {"Zentral", "1", "1", "7"}}));
}

// Two entries for the same picture share one file, because equal bytes give an equal digest and so
// the same file name.
TEST_P(RentObjectEditorPages, APictureIsStoredUnderItsDigestAndMayBeAddedTwice)
{
    auto editor = newObject();
    addHouse(*editor);
    addHouse(*editor);
    auto *list = child<QListWidget>(*editor, "LBPictures");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), "Haus.jpg");
    EXPECT_EQ(storedPictures().size(), 1);
    ASSERT_TRUE(editor->Save());
    const QList<QStringList> stored = records(objectColumn(101, "PICTURES"));
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0][0], "Haus.jpg");
    // The stored path is the folder with its closing slash, a second slash, 32 upper-case
    // hexadecimal digits and the extension of the chosen file. The name the user knows survives in
    // the first field alone.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\./Bilder//[0-9A-F]{32}\\.jpg$")).match(stored[0][1]).hasMatch())
        << stored[0][1].toStdString();
    EXPECT_EQ(stored[0], stored[1]);
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

// Two reasons to refuse a picture: its target folder is missing, or that folder already holds a
// file with the chosen file's own name.
TEST_P(RentObjectEditorPages, AMissingFolderAndAnExistingNameAreRefused)
{
    auto editor = newObject(QStringLiteral("Haus Möwe"), QStringLiteral("./Fehlt/"));
    addHouse(*editor);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].header, "Fehler..");
    EXPECT_EQ(lastComment(), "Ordner nicht gefunden!");
    // Just the start of the text is compared; it quotes the folder as it was given to the object.
    EXPECT_TRUE(lastText().startsWith("Der Ordner \"./Fehlt/\"\n konnte nicht gefunden werden\r\n"));

    // Copied under its plain name, not its digest. The check must therefore look at the original
    // name, although a stored picture would be called something else.
    QFile(chosenFolder.filePath("Haus.jpg")).copy(program().filePath("Bilder/Haus.jpg"));
    auto other = newObject();
    addHouse(*other);
    EXPECT_EQ(lastComment(), "Datei schon vorhanden!");
    EXPECT_EQ(child<QListWidget>(*other, "LBPictures")->count(), 0);
    EXPECT_EQ(storedPictures(), QStringList{"Haus.jpg"});
}

// A picture file lives as long as a saved list names it, whichever object that list belongs to.
// The blocks take away one reference after another; each editor is gone at the end of its block,
// so the next one starts from the saved row.
TEST_P(RentObjectEditorPages, ADeletedPictureKeepsItsFileUntilNoStoredListNamesIt)
{
    {
        auto editor = newObject();
        addHouse(*editor);
        addHouse(*editor);
        ASSERT_TRUE(editor->Save());
    }
    ASSERT_EQ(storedPictures().size(), 1);
    {
        // Both entries are deleted but Save() is not called, so the file has to stay: the saved
        // list still names it twice.
        auto cancelled = existingObject(101, *mainSql);
        deletePicture(*cancelled, 0);
        deletePicture(*cancelled, 0);
        EXPECT_EQ(child<QListWidget>(*cancelled, "LBPictures")->count(), 0);
    }
    EXPECT_EQ(storedPictures().size(), 1);
    {
        auto editor = existingObject(101, *mainSql);
        deletePicture(*editor, 0);
        ASSERT_TRUE(editor->Save());
    }
    EXPECT_EQ(storedPictures().size(), 1) << "the object's other entry names the file";
    {
        // The second object becomes number 102 and adds the same bytes, so it refers to the file
        // that object 101 already uses.
        auto editor = newObject(QStringLiteral("Haus Sonne"));
        addHouse(*editor);
        ASSERT_TRUE(editor->Save());
    }
    {
        // This empties the list of object 101, but the file must outlast it because of object 102.
        auto editor = existingObject(101, *mainSql);
        deletePicture(*editor, 0);
        ASSERT_TRUE(editor->Save());
    }
    EXPECT_EQ(records(objectColumn(101, "PICTURES")), QList<QStringList>{});
    EXPECT_EQ(storedPictures().size(), 1) << "object 102 names the file";
    {
        // The last reference goes with this save, and the file goes with it.
        auto editor = existingObject(102, *mainSql);
        deletePicture(*editor, 0);
        ASSERT_TRUE(editor->Save());
    }
    EXPECT_TRUE(storedPictures().isEmpty());
}

// Adding from the catalogue raises the count of a matching row. A row whose price was edited no
// longer matches, so the same service then gets a second row.
TEST_P(RentObjectEditorPages, ServicesCountUpAnEditedOneMakesASecondRowAndACountIsTakenOnlyWhenItIsOne)
{
    addService();
    auto editor = newObject();
    EXPECT_EQ(child<QComboBox>(*editor, "CBLGruppen")->currentText(), "Extras");
    auto *catalogue = child<QTreeWidget>(*editor, "LVItems");
    ASSERT_EQ(catalogue->topLevelItemCount(), 1);
    EXPECT_EQ(catalogue->topLevelItem(0)->text(2), "Ja");
    catalogue->setCurrentItem(catalogue->topLevelItem(0));
    auto *chosen = child<QTreeWidget>(*editor, "SERVICES");
    QPushButton *add = child<QPushButton>(*editor, "SERVICES_ADD");
    // Two clicks give one row with the count 2, not two rows.
    add->click();
    add->click();
    EXPECT_EQ(columnTexts(*chosen, 0), QStringList{"2"});

    chosen->setCurrentItem(chosen->topLevelItem(0));
    // Selecting a chosen row brings its count into the COUNT field, which then edits that row.
    EXPECT_EQ(edit(*editor, "COUNT")->text(), "2");
    // The click on OkBtn sets the dialog's modal result, and the step has to hand it back as the
    // outcome of the run. The price is typed as 0,6 and comes out as 0,60 in the list.
    runner.addStep([](QDialog &dialog) {
        EXPECT_EQ(child<QLineEdit>(dialog, "Price")->text(), "0,50");
        child<QLineEdit>(dialog, "Price")->setText(QStringLiteral("0,6"));
        child<QPushButton>(dialog, "OkBtn")->click();
        return static_cast<ModalDialog &>(dialog).modalResult();
    });
    child<QPushButton>(*editor, "SERVICES_EDIT")->click();
    EXPECT_EQ(columnTexts(*chosen, 3), QStringList{"0,60"});
    // The catalogue still offers 0,50 while the chosen row now costs 0,60, so this click starts a
    // row with the count 1.
    catalogue->setCurrentItem(catalogue->topLevelItem(0));
    add->click();
    EXPECT_EQ(columnTexts(*chosen, 0), (QStringList{"2", "1"}));

    // A text that is no count is refused when the field is left, and the field and the row keep
    // their count.
    chosen->setCurrentItem(chosen->topLevelItem(0));
    edit(*editor, "COUNT")->clear();
    QTest::keyClicks(edit(*editor, "COUNT"), "x3");
    QTest::keyClick(edit(*editor, "COUNT"), Qt::Key_Return);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().at(0).title, "Anzahl");
    EXPECT_EQ(lastText(), "'x3' ist kein gültiger Integerwert");
    EXPECT_EQ(edit(*editor, "COUNT")->text(), "2");
    EXPECT_EQ(columnTexts(*chosen, 0), (QStringList{"2", "1"}));
    edit(*editor, "COUNT")->clear();
    // A valid count reaches the row with the keystroke; the field is not left here.
    QTest::keyClicks(edit(*editor, "COUNT"), "3");
    EXPECT_EQ(columnTexts(*chosen, 0), (QStringList{"3", "1"}));
    // With no row selected there is nothing to count: the 5 falls back to 0 and both rows keep
    // their numbers.
    chosen->clearSelection();
    edit(*editor, "COUNT")->setText(QStringLiteral("5"));
    EXPECT_EQ(edit(*editor, "COUNT")->text(), "0");
    EXPECT_EQ(columnTexts(*chosen, 0), (QStringList{"3", "1"}));

    ASSERT_TRUE(editor->Save());
    // The second field is the service's name, not its description "früh". Both rows differ in
    // count and price alone.
    EXPECT_EQ(records(objectColumn(101, "SERVICES_DEFAULTS")),
              (QList<QStringList>{{"3", "Brötchen", "Stück", "0,60", "7", "0"},
                                  {"1", "Brötchen", "Stück", "0,50", "7", "0"}}));
}

// Runs the same clicks on the surcharge and the discount grid. Columns 3 and 4 exclude each other,
// while column 2 is independent of them.
TEST_P(RentObjectEditorPages, ChargeGridsExcludeTheOwnerFlagsAndEmptyTheirOnlyRow)
{
    auto editor = newObject();
    // Shown and switched to the page of the grids first, because clickCell() needs cells with a
    // real position on screen.
    editor->resize(760, 620);
    editor->show();
    child<QToolButton>(*editor, "B_Standardwerte")->click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    for (const auto &[gridName, dropName] : {std::pair{"sgAddcharge", "Button2"}, std::pair{"sgDiscount", "Button4"}}) {
        TCheckStringGrid &grid = *child<TCheckStringGrid>(*editor, gridName);
        grid.setRowTexts(1, {"Hund", "5,00", "0", "0", "0"});
        clickCell(grid, 3, 1);
        EXPECT_EQ(grid.rowTexts(1), (QStringList{"Hund", "5,00", "0", "1", "0"})) << gridName;
        // Ticking column 4 clears the tick in column 3: "0", "1", "0" becomes "0", "0", "1".
        clickCell(grid, 4, 1);
        EXPECT_EQ(grid.rowTexts(1), (QStringList{"Hund", "5,00", "0", "0", "1"})) << gridName;
        clickCell(grid, 2, 1);
        EXPECT_EQ(grid.rowTexts(1), (QStringList{"Hund", "5,00", "1", "0", "1"})) << gridName;
        child<QPushButton>(*editor, dropName)->click();
        // Two rows are the heading and one data row. Dropping the last data row empties it instead
        // of removing it.
        EXPECT_EQ(grid.rowCount(), 2);
        EXPECT_EQ(grid.rowTexts(1), (QStringList{"", "", "0", "0", "0"})) << gridName;
    }
    // The grid now has two blank data rows. Neither may be stored, so both columns must equal the
    // text of an empty charge list.
    child<QPushButton>(*editor, "Button1")->click();
    EXPECT_EQ(child<TCheckStringGrid>(*editor, "sgAddcharge")->rowCount(), 3);
    ASSERT_TRUE(editor->Save());
    EXPECT_EQ(objectColumn(101, "ADDCHARGE_DEFAULTS"), storeChargesText({}));
    EXPECT_EQ(objectColumn(101, "DISCOUNT_DEFAULTS"), storeChargesText({}));
}

// Selecting an entry loads its file into Image1. If the file has vanished, the entry itself is
// taken out of the list.
TEST_P(RentObjectEditorPages, ASelectedPictureIsShownAndOneWhoseFileIsGoneIsDropped)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(chosenFolder.filePath("Strand.bmp")));
    auto editor = newObject();
    addHouse(*editor);
    choosePicture(chosenFolder.filePath("Strand.bmp"));
    child<QPushButton>(*editor, "BitBtn3")->click();
    auto *list = child<QListWidget>(*editor, "LBPictures");
    ASSERT_EQ(list->count(), 2);
    auto *shown = child<QLabel>(*editor, "Image1");
    list->setCurrentRow(1);
    EXPECT_FALSE(shown->pixmap().isNull());

    // Stored files carry digests as names, so the extension tells the house from the bitmap, whose
    // file has to stay.
    for (const QString &file : storedPictures()) {
        if (file.endsWith(".jpg"))
            QFile::remove(program().filePath("Bilder/" + file));
    }
    // Row 0 is the house, whose file was just removed. The entry disappears and the bitmap moves
    // up to row 0.
    list->setCurrentRow(0);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "Strand.bmp");
}

// Without this the parameterised cases of the fixture would not run. Cases belong to the fixture
// they are declared on, so a derived fixture does not repeat them.
BRELVO_INSTANTIATE_ENGINE_TESTS(RentObjectEditorPages);

// How the editor and the agency-wide frame look: one engine is enough.
class RentObjectEditorLook : public RentObjectEditorPages {};

// Guards the object names that other cases look widgets up by, and then walks through the pages to
// see that one shows at a time.
TEST_P(RentObjectEditorLook, OpensWithItsControlsOnEightPages)
{
    addPriceClasses();
    addService();
    insertRow(DBTables::EN, {{"N:ID", "1"}, {"NAME", "Sauna"}, {"DESCRIPTION", "finnisch"}, {"ACTIVE", "1"}});
    auto editor = newObject();
    const QStringList edits =
        QStringLiteral("EFRO_NAME EFRO_SIZE EFRO_PERSONS EFRO_FLOOR EFRO_NUMBER EFRO_BEDS EFRO_ID EFRO_RONR "
                       "EFRO_HOUSE_NAME EFRO_STREET EFRO_STREET_NUMBER EFRO_ZIP_CODE EFRO_CITY EFRO_PHONE_PREFIX "
                       "EFRO_PHONE EFRO_FAX_PREFIX EFRO_FAX EFRO_EMAIL EFRO_URL EFRO_OWNER_ID EFRO_CURE_CHARGE_ID "
                       "EFRO_COMPANY_ID EFRO_PRICECLASSES EFRO_ENVIRONMENT EFRO_PICTURES EFRO_ASSIGNMENT_DATE "
                       "EFRO_LAST_CHANGED ASSIGNMENT_DATE LAST_CHANGED EFRO_DOCUMENTS EFRO_TIDY_PRICE "
                       "EFRO_BROKERAGE EFRO_ACCOUNT_MANAGEMENT EFRO_ADDCHARGE_DEFAULTS EFRO_DISCOUNT_DEFAULTS "
                       "EFRO_SERVICES_DEFAULTS TEName TEBeschreibung COUNT")
            .split(u' ');
    for (const QString &name : edits)
        EXPECT_NE(editor->findChild<QLineEdit *>(name), nullptr) << name.toStdString();
    for (const char *name : {"EFRO_CATEGORY", "EFRO_TYPE", "edOwner", "edCureGroup", "edCompanyId", "CBLGruppen"})
        EXPECT_NE(editor->findChild<QComboBox *>(name), nullptr) << name;
    for (const char *name : {"LVPreisklassen", "LVAusstattung", "LVFormulare", "LVItems", "SERVICES"})
        EXPECT_NE(editor->findChild<QTreeWidget *>(name), nullptr) << name;
    for (const char *name : {"BitBtn1", "BitBtn2", "BitBtn3", "SERVICES_ADD", "SERVICES_EDIT", "SERVICES_DEL",
                             "Button1", "Button2", "Button3", "Button4"})
        EXPECT_NE(editor->findChild<QPushButton *>(name), nullptr) << name;
    EXPECT_NE(editor->findChild<QListWidget *>("LBPictures"), nullptr);
    EXPECT_NE(editor->findChild<QLabel *>("Image1"), nullptr);
    EXPECT_EQ(edit(*editor, "EFRO_ZIP_CODE")->maxLength(), 5);
    EXPECT_EQ(edit(*editor, "EFRO_ACCOUNT_MANAGEMENT")->text(), "0,00");
    EXPECT_FALSE(edit(*editor, "EFRO_ID")->isEnabled());
    // Asks isHidden() because the editor is not shown yet: isVisible() would be false for its
    // visible fields too.
    EXPECT_TRUE(edit(*editor, "EFRO_PRICECLASSES")->isHidden());

    editor->resize(760, 620);
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    // The eighth page, for user data, has its button switched off and out of sight, which is why
    // the table below holds seven.
    auto *userPage = child<QToolButton>(*editor, "B_Benutzerdaten");
    EXPECT_FALSE(userPage->isVisible());
    EXPECT_FALSE(userPage->isEnabled());
    const std::pair<const char *, const char *> pages[] = {
        {"B_Hauptdaten", "PHauptdaten"}, {"B_Ausstattung", "PAusstattung"}, {"B_Bilder", "PBilder"},
        {"B_Dokumente", "PDokumente"},   {"B_Information", "PInformation"}, {"B_Standardwerte", "PStandardwerte"},
        {"B_Leistungen", "PLeistungen"}};
    EXPECT_TRUE(child<QWidget>(*editor, "PHauptdaten")->isVisible());
    for (const auto &[buttonName, pageName] : pages) {
        auto *button = child<QToolButton>(*editor, buttonName);
        button->click();
        // The names are compared as pointers. That works because both come from the same array, so
        // a page equals itself and no other.
        for (const auto &[otherButton, otherPage] : pages)
            EXPECT_EQ(child<QWidget>(*editor, otherPage)->isVisible(), otherPage == pageName) << buttonName;
        EXPECT_FALSE(child<QWidget>(*editor, "PBenutzerdaten")->isVisible());
        keepPicture(pictureOf(*editor), QStringLiteral("VermietobjektNeu_") + button->text());
    }
}

// The lists are installed before the editor is opened, since its boxes are read straight
// afterwards without a reload.
TEST_P(RentObjectEditorLook, ANewAgencyIsOfferedTheShippedKindsAndCategories)
{
    installShippedDefaults(program().path());
    auto editor = newObject();
    const auto items = [&](const char *name) {
        const auto *box = child<QComboBox>(*editor, name);
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    };
    EXPECT_EQ(items("EFRO_TYPE"), (QStringList{"Ferienwohnung", "Ferienhaus", "Appartement", "Bungalow", "Zimmer"}));
    EXPECT_EQ(items("EFRO_CATEGORY"), (QStringList{"1 Stern", "2 Sterne", "3 Sterne", "4 Sterne", "5 Sterne"}));
}

// Leaving either box adds its new text to a file in the data folder, and Ctrl+Space takes the
// chosen entry out again.
TEST_P(RentObjectEditorLook, TypesAndCategoriesKeepTheirHistoryAndThePostcodeTakesDigits)
{
    program().writeFile("data/art.txt", "Ferienwohnung\nBungalow\n");
    auto editor = newObject();
    auto *types = child<QComboBox>(*editor, "EFRO_TYPE");
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->currentText(), "");
    types->setCurrentText(QStringLiteral("Hausboot"));
    // Sent straight to the box, so the case does not depend on the window system moving the focus.
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(types, &leave);
    auto *categories = child<QComboBox>(*editor, "EFRO_CATEGORY");
    categories->setCurrentText(QStringLiteral("4 Sterne"));
    QApplication::sendEvent(categories, &leave);
    types->setCurrentIndex(types->findText("Ferienwohnung"));
    QTest::keyClick(types, Qt::Key_Space, Qt::ControlModifier);
    const auto lines = [this](const char *file) {
        QFile text(program().filePath(QString::fromLatin1(file)));
        EXPECT_TRUE(text.open(QIODevice::ReadOnly)) << file;
        return QString::fromUtf8(text.readAll()).split(QRegularExpression("\\r?\\n"), Qt::SkipEmptyParts);
    };
    // Hausboot was added on leaving and Ferienwohnung removed by the key, which leaves Bungalow
    // and Hausboot in this order.
    EXPECT_EQ(lines("data/art.txt"), (QStringList{"Bungalow", "Hausboot"}));
    EXPECT_EQ(lines("data/kategorie.txt"), QStringList{"4 Sterne"});

    QLineEdit *zip = edit(*editor, "EFRO_ZIP_CODE");
    zip->clear();
    // Letters and the dash are dropped, and the 6 no longer fits the five places: 12345 remains.
    // Backspace must still get through the filter.
    QTest::keyClicks(zip, "12a3-45x6");
    EXPECT_EQ(zip->text(), "12345");
    QTest::keyClick(zip, Qt::Key_Backspace);
    EXPECT_EQ(zip->text(), "1234");
    auto *persons = edit(*editor, "EFRO_PERSONS");
    persons->clear();
    // The number of persons may be a span, so the digit filter must not apply to this field.
    QTest::keyClicks(persons, "2-4");
    EXPECT_EQ(persons->text(), "2-4");
}

TEST_P(RentObjectEditorLook, TheAgencyWideFrameInItsHost)
{
    TSystemMainForm host;
    host.setWindowTitle(QStringLiteral("Zusatz-Kosten/Abzüge"));
    host.setHeader(QStringLiteral("Zusatz-Kosten/Abzüge"),
                   QStringLiteral("Hier können Sie die Standardwerte für Zusatzkosten und Zusatzabzüge eintragen."));
    // The host is the parent and deletes the frame, so no smart pointer may hold it.
    auto *frame = new TGlobalAddchargeDiscount(&host);
    host.setFrame(frame);
    frame->loadLists(storeChargesText({{"Endreinigung", "40", "0", "0", "0"}, {"Parkplatz", "5", "1", "0", "1"}}),
                     QString());
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    keepPicture(pictureOf(host), QStringLiteral("GlobalAddchargeDiscount_host"));
    // The heading plus the two charges loaded above.
    EXPECT_EQ(frame->sgAddcharge().rowCount(), 3);
}

// SQLite alone, for the cases declared on this fixture.
BRELVO_INSTANTIATE_ENGINE_TEST_FOR(RentObjectEditorLook, TestDatabase::SQLite);

} // namespace
