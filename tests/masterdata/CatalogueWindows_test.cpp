/*
 * Builds the equipment, template and sort group windows over a test database and holds them to
 * fixed sizes, positions, captions, column titles and menu entries. Each test first puts its rows
 * into the tables and then constructs the frame, so that the frame meets them when it is built.
 * Controls are looked up by object name through control(), while the add dialogs are built
 * separately, without a frame, and filled by hand. Each window ends in a picture passed to
 * keepPicture().
 */
#include "CataloguesTest.h"

#include "app/AppGlobals.h"
#include "app/AppSortGroups.h"
#include "masterdata/AddAusstattung.h"
#include "masterdata/AddDokumente.h"
#include "masterdata/AppAusstattung.h"
#include "masterdata/AppDokumente.h"
#include "masterdata/VermietobjekteSortieren.h"
#include "widgets/KxXPImageButton.h"

#include "widgets/WidgetPictures.h"
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <gmock/gmock.h>

namespace {

// Reads the titles column by column, so that a single comparison covers their number, order and
// wording.
QStringList headers(QTreeWidget &list)
{
    QStringList texts;
    for (int column = 0; column < list.columnCount(); ++column)
        texts << list.headerItem()->text(column);
    return texts;
}

// Joins object name and text with a bar, in menu order. An action without text leaves nothing
// behind the bar, as in "N1|", so its position in the menu is compared as well.
QStringList actionNames(QMenu &menu)
{
    QStringList names;
    for (const QAction *action : menu.actions())
        names << action->objectName() + u'|' + action->text();
    return names;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own, which the macro at
// the end instantiates for SQLite alone.
class CatalogueWindows : public CataloguesTest {};

TEST_P(CatalogueWindows, TheEquipmentCatalogueAndItsDialog)
{
    insertRow(DBTables::EN, {{"N:ID", "1"}, {"NAME", "Sauna"}, {"DESCRIPTION", "finnisch"}, {"ACTIVE", "1"}});
    insertRow(DBTables::EN, {{"N:ID", "2"}, {"NAME", "Balkon"}, {"DESCRIPTION", "Südseite"}, {"ACTIVE", "0"}});
    TAppAusstattung frame(*mainSql, DBAdapter::getInstance(), ids, false);
    EXPECT_EQ(frame.size(), QSize(458, 389));
    // The lookup goes by widget type and object name together, so renaming a control or changing
    // its class makes the test fail here.
    QTreeWidget *list = control<QTreeWidget>(frame, "AusstattungListe");
    EXPECT_EQ(list->geometry(), QRect(8, 24, 441, 305));
    EXPECT_EQ(headers(*list), (QStringList{"Ausstattung", "Beschreibung"}));
    EXPECT_EQ(list->columnWidth(0), 150);
    EXPECT_EQ(control<QProgressBar>(frame, "Progress")->geometry(), QRect(8, 336, 441, 11));
    EXPECT_EQ(control<QPushButton>(frame, "Button1")->geometry(), QRect(56, 352, 89, 25));
    EXPECT_EQ(control<QPushButton>(frame, "Button2")->text(), "Bearbeiten");
    EXPECT_EQ(control<QPushButton>(frame, "Button3")->text(), "Löschen");
    // Object names such as "Hinzufgen1" lack the umlaut that the visible text has. They are
    // compared letter by letter, so correcting the spelling in the window means changing this list
    // too.
    EXPECT_EQ(actionNames(*frame.PopupMenu()),
              (QStringList{"Hinzufgen1|Hinzufügen", "Bearbeiten1|Bearbeiten", "N1|", "Lschen1|Löschen"}));
    keepPicture(pictureOf(frame), "Fr_appausstattung");

    TAddAusstattung dialog;
    EXPECT_EQ(dialog.size(), QSize(377, 51));
    EXPECT_EQ(dialog.windowTitle(), "Ausstattung Hinzufügen");
    EXPECT_EQ(control<QLineEdit>(dialog, "AusstattungEdit")->geometry().topLeft(), QPoint(8, 24));
    EXPECT_EQ(control<QLineEdit>(dialog, "BeschreibungEdit")->geometry().topLeft(), QPoint(136, 24));
    EXPECT_EQ(control<QPushButton>(dialog, "ButtonAdd")->geometry(), QRect(296, 24, 75, 21));
    // The dialog opens on its own here, so its fields are filled directly to give the picture some
    // content.
    dialog.AusstattungEdit()->setText("Sauna");
    dialog.BeschreibungEdit()->setText("finnisch");
    keepPicture(pictureOf(dialog), "Fo_appausstattungadd");
}

TEST_P(CatalogueWindows, TheTemplateCatalogueAndItsDialog)
{
    // This one row is enough to disable the last menu entry checked below.
    insertRow(DBTables::DC, {{"N:ID", "1"},
                             {"NAME", "Bestätigung"},
                             {"TYPE", "Buchungsbestätigung"},
                             {"PATH", "/vorlagen/bestaetigung.sxw"},
                             {"COPYS", "2"}});
    TAppDokumente frame(*mainSql, DBAdapter::getInstance(), ids, {});
    EXPECT_EQ(frame.size(), QSize(657, 285));
    QTreeWidget *list = control<QTreeWidget>(frame, "DokumenteListe");
    EXPECT_EQ(list->geometry(), QRect(12, 8, 633, 233));
    EXPECT_EQ(headers(*list), (QStringList{"Dokument", "Typ", "Datei", "Kopien", "Id"}));
    EXPECT_EQ(control<QPushButton>(frame, "Button4")->geometry(), QRect(497, 248, 97, 25));
    EXPECT_EQ(control<QPushButton>(frame, "Button4")->text(), "Löschen in...");
    EXPECT_EQ(actionNames(*frame.PopupMenu()),
              (QStringList{"Hinzufgen1|Hinzufügen...", "Bearbeiten1|Bearbeiten...", "N1|", "Lschen1|Löschen", "N2|",
                           "Mustervorlagen1|Mustervorlagen eintragen"}));
    // The shipped templates are offered only to a catalogue that holds none.
    EXPECT_FALSE(frame.PopupMenu()->actions().last()->isEnabled());
    keepPicture(pictureOf(frame), "Fr_appdokumente");

    TAddDokumente dialog;
    EXPECT_EQ(dialog.size(), QSize(349, 178));
    EXPECT_EQ(dialog.windowTitle(), "Dokument Hinzufügen");
    EXPECT_EQ(dialog.Dokumentname()->geometry(), QRect(8, 24, 329, 21));
    EXPECT_EQ(dialog.cbType()->geometry().topLeft(), QPoint(8, 72));
    EXPECT_EQ(dialog.Kopien()->geometry().topLeft(), QPoint(288, 72));
    EXPECT_EQ(dialog.Dateipfad()->geometry().topLeft(), QPoint(8, 120));
    EXPECT_EQ(dialog.BitBtn1()->geometry(), QRect(312, 120, 25, 21));
    EXPECT_EQ(dialog.ButtonAdd()->geometry(), QRect(136, 152, 75, 21));
    dialog.Dokumentname()->setText("Bestätigung");
    // The type is chosen by its text, the same one the stored row carries in TYPE.
    dialog.selectType("Buchungsbestätigung");
    dialog.Dateipfad()->setText("/vorlagen/bestaetigung.sxw");
    keepPicture(pictureOf(dialog), "Fo_appdokumenteadd");
}

TEST_P(CatalogueWindows, TheSortGroups)
{
    // The fixture creates only the equipment and template tables, so the owners and rental objects
    // this window lists need theirs created here.
    createTable(DBTables::OW);
    createTable(DBTables::RO);
    insertRow(DBTables::OW, {{"N:ID", "1"}, {"NAME", "Meier"}, {"FIRSTNAME", "Anna"}});
    // Counts up through the loop, so Alpenblick gets id 1 and Fischerhaus id 5. All five refer to
    // owner 1, inserted above.
    int id = 1;
    for (const char *name : {"Alpenblick", "Bergblick", "Dünenhaus", "Eckhaus", "Fischerhaus"})
        insertRow(
            DBTables::RO,
            {{"N:ID", QString::number(id++)}, {"NAME", name}, {"SIZE", "45"}, {"PERSONS", "4"}, {"N:OWNER_ID", "1"}});
    // The file has to be there before the frame is built. Its two sections, Strand and Berge, are
    // the two lists expected from groupLists() further down.
    connection->folder().writeFile("data/sortierung.ini", "[Strand]\n000=3\n001=1\n[Berge]\n000=2\n");
    TAppGlobals globals;
    // The frame receives no connection of its own, only the globals, so these must be given theirs
    // first.
    globals.initSQL(*mainSql);
    TAppSortGroups groups;
    TVermietobjekteSortieren frame(globals, groups, nullptr);
    EXPECT_EQ(frame.size(), QSize(741, 379));
    QTreeWidget *list = control<QTreeWidget>(frame, "ListView1");
    EXPECT_EQ(list->geometry(), QRect(8, 24, 314, 345));
    EXPECT_EQ(headers(*list), (QStringList{"Name", "Größe", "Pers.", "Eigentümer", "ID"}));
    // All five objects are listed, although the file has only three entries.
    EXPECT_EQ(list->topLevelItemCount(), 5);
    EXPECT_EQ(control<QWidget>(frame, "TabControl1")->geometry(), QRect(328, 24, 401, 313));
    // The arrows are characters in the caption and not icons, which is why the font family is
    // checked along with them.
    EXPECT_EQ(control<QPushButton>(frame, "SpeedButton1")->text(), "▲");
    EXPECT_EQ(control<QPushButton>(frame, "SpeedButton2")->text(), "▼");
    EXPECT_EQ(control<QPushButton>(frame, "SpeedButton1")->font().family(), "DejaVu Sans");
    EXPECT_EQ(control<TKxXPImageButton>(frame, "KxXPImageButton1")->caption(), "Neue Gruppe");
    EXPECT_EQ(control<TKxXPImageButton>(frame, "KxXPImageButton2")->caption(), "Aus Gruppe löschen");
    EXPECT_EQ(control<TKxXPImageButton>(frame, "KxXPImageButton3")->geometry(), QRect(250, 7, 153, 25));
    // The frame has not been shown yet, so isVisible() would be false for every control.
    // isVisibleTo() tells whether the box would appear once the frame does.
    EXPECT_FALSE(control<QListWidget>(frame, "MainBox")->isVisibleTo(&frame));
    // An assertion, because the next line uses the current list and makes no sense without the
    // groups.
    ASSERT_EQ(frame.groupLists().size(), 2);
    frame.currentList()->setCurrentRow(0);
    keepPicture(pictureOf(frame), "Fr_vermietobjektesortieren");
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(CatalogueWindows, TestDatabase::SQLite);

} // namespace
