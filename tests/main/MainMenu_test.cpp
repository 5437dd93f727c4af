/*
 * Compares the main window's menu bar and toolbar with fixed tables, after starting the program
 * with a chosen set of registered frames. The menu tree is flattened into text lines, so one list
 * comparison covers names, captions, short cuts, default items and order. The toolbar tests run
 * through one table that pairs a button with its menu item and check that the two share their
 * enabled state, that a click reaches the item, and that the hint arrives in the status bar.
 * Frames and commands go into the harness's registry before the start.
 */
#include "main/StartUpHarness.h"

#include "main/HostedRows.h"
#include "main/StartUpEnvironment.h"
#include "widgets/KxXPSpeedButton.h"

#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The menu bar as a reader of the menus sees it: a menu as "name|caption", its items indented,
// "-" for a separator, a default item with "*" in front, and after the caption the short cut.
// clang-format off
const QStringList MenuTree = {
    "Datei1|Programm",
    "  Netzwerkverbindungen|Netzwerkverbindungen|Ctrl+N",
    "  -",
    "  ProgramminsTray1|Programm ins Tray...|F9",
    "  -",
    "  *Beenden1|Beenden|Alt+F4",
    "Kunden1|Gast",
    "  Neu1|Neu...|Ctrl+G",
    "  *Bearbeiten1|Bearbeiten...|Alt+G",
    "  -",
    "  Rekursiverfassen1|Rekursiv erfassen...|",
    "  -",
    "  Angebotdrucken1|Angebot drucken...|",
    "  -",
    "  Seriendruck1|Serienbriefdruck|",
    "  ListeanDokumentbergeben1|Gastliste an Dokument übergeben|",
    "  Listeexportieren1|Gastliste exportieren|",
    "  -",
    "  Geburtstagskindersuchendrucken1|Geburtstagskinder suchen/drucken|",
    "Vermietobjekte1|Vermietobjekte",
    "  Neu2|Neu...|Ctrl+V",
    "  *Bearbeiten2|Bearbeiten...|Alt+V",
    "Eigentmer1|Eigentümer",
    "  Neu3|Neu...|Ctrl+E",
    "  *Bearbeiten3|Bearbeiten...|Alt+E",
    "  -",
    "  N17|Abrechnung stornieren|",
    "  -",
    "  Abrechnung1|Abrechnung...|Ctrl+Alt+E",
    "SaisonsundPreise1|Saisons und Preise",
    "  Vermietobjekte2|Saisons bearbeiten...|Ctrl+S",
    "  Preise1|Preise...|Ctrl+P",
    "  -",
    "  Kurkartenmodul1|Kurtaxenmodul|Ctrl+K",
    "Belegungsplan1|Belegungsplan",
    "  *GehezuBuchungber1|Gehe zu Buchung über Buchungsnummer...|Ctrl+F",
    "  GehezuBuchungber2|Gehe zu Buchung über Rechnungsnummer... |",
    "  GehezuBuchungber3|Gehe zu Buchung über Appartment und Anreise Datum...|",
    "  GehezuBuchungberGast1|Gehe zu Buchung über Gast|Alt+F",
    "Orvanta1|Orvanta",
    "  Vakanzensenden1|Vakanzen senden...|",
    "  Vakanzenholen1|Vakanzen empfangen...|",
    "  -",
    "  Vakanzenberabeiten1|Vakanzen bearbeiten...|",
    "Suchen1|Suchen",
    "  *FreigegebeneResevierungen1|Freigegebene Reservierungen...|",
    "  FreieObjekte1|Freie Objekte...|",
    "  -",
    "  AnAbreise1|An- Abreise...|",
    "  Buchungen1|Buchungsliste...|",
    "  Rechnungen1|Rechnungsliste...|",
    "  Zahlungen1|Zahlungsliste...|",
    "  FreieZeitrume1|Freie Zeiträume...|",
    "  AnzahlderPersonen1|Personen pro Tag...|",
    "  Beherbergungststatistik1|Beherbergungsstatistik...|",
    "  Aufenthaltsliste1|Gastaufenthalte...|",
    "  Leistungen1|Leistungsliste...|",
    "  Auslastungen1|Appartementauslastungen...|",
    "  offeneRechnung1|Ungedruckte Rechnungen...|",
    "  -",
    "  gelschteBuchungen1|gelöschte Buchungen...|",
    "Optionen1|Optionen",
    "  Einstellungen1|Programmeinstellungen...|",
    "  -",
    "  Sortieren2|Vermietobjektsortierung|",
    "  Rechnungen2|Rechnungen...|",
    "  Ausstattungen1|Ausstattungen...|",
    "  ZusatzKostenAbzge1|Zusatz-Kosten/Abzüge|",
    "  Leistungenbearbeiten1|Leistungen...|",
    "  Belegung1|Belegung...|",
    "  -",
    "  Dokumente2|Dokumente",
    "    Dokumente1|Dokumentverwaltung|Ctrl+Alt+D",
    "    DokumentManagerTaskbar1|DokumentManager Taskleiste|Ctrl+Alt+T",
    "Hilfe1|Hilfe",
    "  Inhalt1|Inhalt...|F1",
    "  Index1|Index...|",
    "  -",
    "  Hotline1|Hotline...|",
    "  -",
    "  Infober1|Info über...|F10",
};
// clang-format on

void walk(const QMenu &menu, const QString &indent, QStringList &lines)
{
    // A menu's line has two fields and an item's has three, so an item without a short cut still
    // ends in "|". A submenu is walked with two more spaces: "Dokumente2" stands at two and its
    // own items at four.
    lines << indent + menu.objectName() + u'|' + menu.title();
    for (QAction *action : menu.actions()) {
        // A submenu's name and caption are read from the QMenu, not from the action that opens it,
        // which is why that case recurses before the action's own texts are used. PortableText
        // keeps short cuts such as "Ctrl+N" the same on each platform and in each language, so
        // they can be compared with literals.
        if (action->isSeparator())
            lines << indent + QStringLiteral("  -");
        else if (action->menu())
            walk(*action->menu(), indent + QStringLiteral("  "), lines);
        else
            lines << indent + QStringLiteral("  ") +
                         (menu.defaultAction() == action ? QStringLiteral("*") : QString()) + action->objectName() +
                         u'|' + action->text() + u'|' + action->shortcut().toString(QKeySequence::PortableText);
    }
}

// Ties a toolbar button to the menu item it stands for, both by object name as findChild looks
// them up. A misspelt name gives a null pointer, which the tests dereference without a check.
struct ButtonItem {
    const char *button;
    const char *item;
    // UTF-8 text, expected in the status bar while the mouse is over the button.
    const char *hint;
};

// A new toolbar button that stands for a menu item needs a row here, or the three tests that loop
// over the table pass it by.
const ButtonItem ToolbarButtons[] = {
    {"BTN_CUSTOMER_ADD", "Neu1", "Gast erfassen"},
    {"BTN_CUSTOMER_EDIT", "Bearbeiten1", "Gast bearbeiten"},
    {"BTN_RENTOBJECT_ADD", "Neu2", "Vermietobjekt erfassen"},
    {"BTN_RENTOBJECT_EDIT", "Bearbeiten2", "Vermietobjekt bearbeiten"},
    {"BTN_OWNER_ADD", "Neu3", "Eigentümer erfassen"},
    {"BTN_OWNER_EDIT", "Bearbeiten3", "Eigentümer bearbeiten"},
    {"BTN_OWNER_COL_SETTLEMENT", "Abrechnung1", "Eigentümerabrechnung"},
    {"BTN_PRICECLASSES", "Preise1", "Preisklassen..."},
    {"BTN_SEASONS", "Vermietobjekte2", "Saisons..."},
    {"BTN_SERVICES", "Leistungenbearbeiten1", "Leistungen..."},
    {"BTN_ORV_EDIT", "Vakanzenberabeiten1", "Vakanzen bearbeiten..."},
};

// Gives a factory for an empty 300 by 200 widget. Each call makes a new one without a parent, so
// one factory can be registered for several rows.
HostedFrameFactory standInFrame()
{
    return [](TSystemMainForm &) {
        HostedFrame frame;
        frame.widget = new QWidget;
        frame.widget->resize(300, 200);
        return frame;
    };
}

class MainMenu : public ::testing::Test {
protected:
    TMainForm &startWith(const QList<int> &registeredRows)
    {
        for (int row : registeredRows)
            harness.registry.registerFrame(row, standInFrame());
        harness.chooseConnection("SQLite");
        return harness.start();
    }

    StartUpHarness harness;
};

TEST_F(MainMenu, TheMenuBarHoldsTheTreeInOrder)
{
    const TMainForm &mainForm = startWith({});
    QStringList lines;
    // Each entry of the bar must open a menu, as its menu() is dereferenced unchecked. The list
    // comparison also fails on an additional, missing or moved line.
    for (QAction *action : mainForm.findChild<QMenuBar *>("MainMenu")->actions())
        walk(*action->menu(), QString(), lines);
    EXPECT_EQ(lines, MenuTree);
}

TEST_F(MainMenu, AHostedItemAndItsButtonAreEnabledExactlyWhenTheirFrameIsRegistered)
{
    // A selection with gaps, so that the loop meets both outcomes: row 3 must be enabled, row 4
    // must not.
    const QList<int> registered = {1, 3, 5, 9, 16, 21, 26};
    const TMainForm &mainForm = startWith(registered);
    for (const HostedRow &row : hostedRows()) {
        const auto *item = mainForm.findChild<QAction *>(row.menuItem);
        ASSERT_NE(item, nullptr) << row.menuItem;
        EXPECT_EQ(item->isEnabled(), registered.contains(row.row)) << row.menuItem;
    }
    for (const ButtonItem &pair : ToolbarButtons) {
        const auto *button = mainForm.findChild<TKxXPSpeedButton *>(pair.button);
        // The button is held against its item and not against the list above, so the pair must
        // agree whether the item is enabled or disabled.
        EXPECT_EQ(button->isEnabled(), mainForm.findChild<QAction *>(pair.item)->isEnabled()) << pair.button;
    }
}

// A new agency enters its first guest and its first owner through these items: the program's
// commands leave none of the toolbar's items disabled, the online requests included.
TEST_F(MainMenu, TheProgramsCommandsEnableEveryMasterDataEditorAndItsButton)
{
    registerProgramCommands(harness.registry);
    const TMainForm &mainForm = startWith({});
    for (const ButtonItem &pair : ToolbarButtons) {
        EXPECT_TRUE(mainForm.findChild<QAction *>(pair.item)->isEnabled()) << pair.item;
        EXPECT_TRUE(mainForm.findChild<TKxXPSpeedButton *>(pair.button)->isEnabled()) << pair.button;
    }
}

TEST_F(MainMenu, TheDialogItemsWaitForTheirDialogs)
{
    // Nothing is registered, so an item here that is enabled would offer a command without its
    // dialog.
    const TMainForm &mainForm = startWith({});
    for (const char *item :
         {"AnAbreise1", "offeneRechnung1", "GehezuBuchungber1", "GehezuBuchungberGast1", "FreigegebeneResevierungen1",
          "Belegung1", "Vakanzensenden1", "Vakanzenholen1", "DokumentManagerTaskbar1"})
        EXPECT_FALSE(mainForm.findChild<QAction *>(item)->isEnabled()) << item;
}

TEST_F(MainMenu, EachToolbarButtonClicksItsItemAndShowsItsHintInTheStatusBar)
{
    // Registers a frame for each row from 1 to HostedRowCount, since a disabled action does not
    // emit triggered.
    QList<int> all;
    for (int row = 1; row <= HostedRowCount; ++row)
        all << row;
    TMainForm &mainForm = startWith(all);
    for (const ButtonItem &pair : ToolbarButtons) {
        auto *button = mainForm.findChild<TKxXPSpeedButton *>(pair.button);
        // The spy is made anew for each pair and before the click, so a count of 1 means that this
        // click triggered the item once.
        QSignalSpy triggered(mainForm.findChild<QAction *>(pair.item), &QAction::triggered);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(triggered.count(), 1) << pair.button;

        QEvent enter(QEvent::Enter);
        // sendEvent delivers at once, so the hint can be read on the next line without running the
        // event loop or moving the real mouse pointer.
        QApplication::sendEvent(button, &enter);
        EXPECT_EQ(mainForm.statusBar()->currentMessage(), QString::fromUtf8(pair.hint)) << pair.button;
    }
}

} // namespace
