/*
 * Connects the main window's menu items and toolbar buttons to their commands and enables them by
 * what the registry in m_environment holds. setUpMenus runs the binders in turn: hosted rows and
 * dialog items get their enabled state first, then the toolbar buttons copy it and follow later
 * changes. A hosted item ends in a Click method that passes a fixed row number to runHostedRow,
 * which fills a context from the window and hands it to runHostedCommand with the row. Row numbers
 * start at 1 and have to agree between hostedRows, the handler table and the Click methods.
 */
#include "main/MainForm.h"

#include "ui_MainForm.h"

#include "app/AppGlobals.h"
#include "app/Globalvars.h"
#include "app/IChartView.h"
#include "app/MenuRegistry.h"
#include "main/HostedCommand.h"
#include "main/HostedRows.h"
#include "platform/CommandConnect.h"

#include <QMenu>
#include <array>

namespace {

using Handler = void (TMainForm::*)();

// The handler of each hosted row, row 1 first.
const std::array<Handler, HostedRowCount> &hostedHandlers()
{
    // The position is the row number: bindHostedRows reads entry row - 1, so row 9 takes index 8,
    // Abrechnung1Click. An entry inserted or moved here shifts the rows after it to other
    // commands. One entry too many does not compile, but one too few leaves a null member pointer
    // at the end.
    static const std::array<Handler, HostedRowCount> handlers = {{
        &TMainForm::Neu1Click,
        &TMainForm::Bearbeiten1Click,
        &TMainForm::Rekursiverfassen1Click,
        &TMainForm::Neu2Click,
        &TMainForm::Bearbeiten2Click,
        &TMainForm::Neu3Click,
        &TMainForm::Bearbeiten3Click,
        &TMainForm::N17Click,
        &TMainForm::Abrechnung1Click,
        &TMainForm::Vermietobjekte2Click,
        &TMainForm::Preise1Click,
        &TMainForm::Kurkartenmodul1Click,
        &TMainForm::FreieObjekte1Click,
        &TMainForm::gelschteBuchungen1Click,
        &TMainForm::Einstellungen1Click,
        &TMainForm::Sortieren2Click,
        &TMainForm::Rechnungen2Click,
        &TMainForm::Ausstattungen1Click,
        &TMainForm::Leistungenbearbeiten1Click,
        &TMainForm::Dokumente1Click,
        &TMainForm::NetzwerkverbindungenClick,
        &TMainForm::Seriendruck1Click,
        &TMainForm::ListeanDokumentbergeben1Click,
        &TMainForm::Listeexportieren1Click,
        &TMainForm::Geburtstagskindersuchendrucken1Click,
        &TMainForm::Vakanzenberabeiten1Click,
    }};
    return handlers;
}

// The menu items of the report form's start pages 0 to 10 and of the go-to-booking modes 0 to 3.
const std::array<const char *, 11> ReportPageItems = {"AnAbreise1",
                                                      "Buchungen1",
                                                      "Rechnungen1",
                                                      "Zahlungen1",
                                                      "FreieZeitrume1",
                                                      "AnzahlderPersonen1",
                                                      "Beherbergungststatistik1",
                                                      "Aufenthaltsliste1",
                                                      "Leistungen1",
                                                      "Auslastungen1",
                                                      "offeneRechnung1"};
// The index is the mode handed to openGoToBooking, so reordering the names changes what an item
// opens; GehezuBuchungberGast1 is mode 3.
const std::array<const char *, 4> GoToBookingItems = {"GehezuBuchungber1", "GehezuBuchungber2", "GehezuBuchungber3",
                                                      "GehezuBuchungberGast1"};

// Both fields are object names that findChild looks up at run time. A widget or action renamed in
// the form has to be renamed here too, as the compiler does not notice a mismatch.
struct ButtonItem {
    const char *button;
    const char *item;
};

// Toolbar buttons that click a menu item, so they run exactly the item's command.
const std::array<ButtonItem, 13> ButtonItems = {{
    {"BTN_CUSTOMER_ADD", "Neu1"},
    {"BTN_CUSTOMER_EDIT", "Bearbeiten1"},
    {"BTN_RENTOBJECT_ADD", "Neu2"},
    {"BTN_RENTOBJECT_EDIT", "Bearbeiten2"},
    {"BTN_OWNER_ADD", "Neu3"},
    {"BTN_OWNER_EDIT", "Bearbeiten3"},
    {"BTN_OWNER_COL_SETTLEMENT", "Abrechnung1"},
    {"BTN_PRICECLASSES", "Preise1"},
    {"BTN_SEASONS", "Vermietobjekte2"},
    {"BTN_SERVICES", "Leistungenbearbeiten1"},
    {"BTN_ORV_SEND", "Vakanzensenden1"},
    {"BTN_ORV_RECEIVE", "Vakanzenholen1"},
    {"BTN_ORV_EDIT", "Vakanzenberabeiten1"},
}};

} // namespace

void TMainForm::setUpMenus()
{
    // The item drawn in bold is its menu's default item.
    for (QMenu *menu : m_ui->MainMenu->findChildren<QMenu *>()) {
        // A menu has one default item, so where several are bold the last one in menu order wins.
        for (QAction *action : menu->actions()) {
            if (action->font().bold())
                menu->setDefaultAction(action);
        }
    }
    bindHostedRows();
    bindDialogCommands();
    // Stands after the two binders above so that the buttons start with the enabled state those
    // have just set on the items.
    bindToolbarButtons();
    bindNavigation();
    bindClosingCommands();
    bindHelpCommands();
}

void TMainForm::bindHostedRows()
{
    for (const HostedRow &row : hostedRows()) {
        auto *item = findChild<QAction *>(QLatin1String(row.menuItem));
        // An item whose row has no frame in the registry is greyed out. The registry is read once
        // here, so a frame registered later would not enable the item by itself.
        item->setEnabled(m_environment.registry->frame(row.row) != nullptr);
        // Row 1 becomes index 0. A row of 0 would wrap to a huge index, which at() answers with an
        // exception instead of reading outside the table.
        connectCommand(item, &QAction::triggered, this, hostedHandlers().at(static_cast<std::size_t>(row.row - 1)));
    }
}

void TMainForm::bindDialogCommands()
{
    const MenuRegistry &registry = *m_environment.registry;
    for (std::size_t page = 0; page < ReportPageItems.size(); ++page) {
        auto *item = findChild<QAction *>(QLatin1String(ReportPageItems[page]));
        item->setEnabled(registry.dialog(MenuRegistry::ReportForm) != nullptr);
        // The page is captured by value because the loop variable is gone by the time the item is
        // triggered. Rechnungen1 has index 2 and so calls openSearch(2).
        connectCommand(item, &QAction::triggered, this, [this, page] { openSearch(static_cast<int>(page)); });
    }
    for (std::size_t mode = 0; mode < GoToBookingItems.size(); ++mode) {
        auto *item = findChild<QAction *>(QLatin1String(GoToBookingItems[mode]));
        // The four items share one dialog, so they are enabled or disabled together.
        item->setEnabled(registry.dialog(MenuRegistry::GoToBooking) != nullptr);
        connectCommand(item, &QAction::triggered, this, [this, mode] { openGoToBooking(static_cast<int>(mode)); });
    }
    // Commands with a condition of their own, or with none: the last two are enabled whatever the
    // registry holds. The items come from m_ui and not by name, so a renamed one fails to compile.
    const struct {
        QAction *item;
        Handler handler;
        bool available;
    } commands[] = {
        {m_ui->FreigegebeneResevierungen1, &TMainForm::FreigegebeneResevierungen1Click,
         registry.dialog(MenuRegistry::ReleasedReservations) != nullptr},
        {m_ui->Belegung1, &TMainForm::Belegung1Click, static_cast<bool>(registry.personTypeDialog())},
        {m_ui->Vakanzensenden1, &TMainForm::Vakanzensenden1Click, registry.hasOrvanta()},
        {m_ui->Vakanzenholen1, &TMainForm::Vakanzenholen1Click, registry.hasOrvanta()},
        {m_ui->DokumentManagerTaskbar1, &TMainForm::DokumentManagerTaskbar1Click,
         registry.dialog(MenuRegistry::DocumentBar) != nullptr},
        {m_ui->Angebotdrucken1, &TMainForm::Angebotdrucken1Click, true},
        {m_ui->ZusatzKostenAbzge1, &TMainForm::ZusatzKostenAbzge1Click, true},
    };
    for (const auto &command : commands) {
        command.item->setEnabled(command.available);
        connectCommand(command.item, &QAction::triggered, this, command.handler);
    }
}

void TMainForm::bindToolbarButtons()
{
    for (const ButtonItem &pair : ButtonItems) {
        auto *button = findChild<TKxXPSpeedButton *>(QLatin1String(pair.button));
        auto *item = findChild<QAction *>(QLatin1String(pair.item));
        // The changed signal tells only of later changes, so the first state is copied by hand.
        button->setEnabled(item->isEnabled());
        // The signal also comes when an item's text or icon changes; setting the same enabled
        // state again then has no effect.
        connectCommand(item, &QAction::changed, button, [button, item] { button->setEnabled(item->isEnabled()); });
        // The button triggers the item rather than calling its handler, so the command is bound in
        // one place, and a disabled item ignores the trigger.
        connectCommand(button, &TKxXPSpeedButton::clicked, item, &QAction::trigger);
    }
    // These buttons have no menu item behind them: they call their handlers directly, and their
    // enabled state is not touched here.
    const std::pair<TKxXPSpeedButton *, Handler> chartButtons[] = {
        {m_ui->BTN_BOOKING, &TMainForm::BTN_BuchungClick},       {m_ui->BTN_RESERVE, &TMainForm::BTN_ResevierungClick},
        {m_ui->BTN_CONTINGENT, &TMainForm::BTN_KontingentClick}, {m_ui->BTN_BLOCK, &TMainForm::BTN_SperrungClick},
        {m_ui->BTN_SEARCH, &TMainForm::BTN_SEARCHClick},         {m_ui->BTN_INFO, &TMainForm::BTN_INFOClick},
        {m_ui->BTN_BPRINT, &TMainForm::BTN_BPRINTClick},
    };
    for (const auto &[button, handler] : chartButtons)
        connectCommand(button, &TKxXPSpeedButton::clicked, this, handler);
}

// Expects a row number from 1 on, as the Click methods below pass it. The context is built anew
// for each run, so it carries the registry and globals the environment holds at that moment.
void TMainForm::runHostedRow(int row)
{
    HostedCommandContext context;
    context.owner = this;
    context.registry = m_environment.registry;
    context.globals = m_environment.globals;
    context.sortGroups = &AppSortGroups;
    // Passed as a function so that net() runs only if the command asks for it. The return type is
    // spelled out because a lambda would otherwise deduce a plain NetControl and drop the
    // reference.
    context.net = [this]() -> NetControl & { return net(); };
    // The chart is looked for when the callback runs, not when the context is built; without a
    // chart the redraw is dropped.
    context.redrawChart = [this] {
        if (m_bPlan)
            m_bPlan->setRedrawFull(true);
    };
    runHostedCommand(hostedRow(row), context);
}

// The number has to be this method's place in hostedHandlers. BTN_CUSTOMER_ADD ends here as well:
// ButtonItems pairs it with Neu1, the click triggers that item, and row 1 runs.
void TMainForm::Neu1Click()
{
    runHostedRow(1);
}

void TMainForm::Bearbeiten1Click()
{
    runHostedRow(2);
}

void TMainForm::Rekursiverfassen1Click()
{
    runHostedRow(3);
}

void TMainForm::Neu2Click()
{
    runHostedRow(4);
}

void TMainForm::Bearbeiten2Click()
{
    runHostedRow(5);
}

void TMainForm::Neu3Click()
{
    runHostedRow(6);
}

void TMainForm::Bearbeiten3Click()
{
    runHostedRow(7);
}

void TMainForm::N17Click()
{
    runHostedRow(8);
}

void TMainForm::Abrechnung1Click()
{
    runHostedRow(9);
}

// Also reached from BTN_SEASONS, which triggers Vermietobjekte2; the neighbouring row 11 belongs
// to BTN_PRICECLASSES through Preise1.
void TMainForm::Vermietobjekte2Click()
{
    runHostedRow(10);
}

void TMainForm::Preise1Click()
{
    runHostedRow(11);
}

void TMainForm::Kurkartenmodul1Click()
{
    runHostedRow(12);
}

void TMainForm::FreieObjekte1Click()
{
    runHostedRow(13);
}

void TMainForm::gelschteBuchungen1Click()
{
    runHostedRow(14);
}

void TMainForm::Einstellungen1Click()
{
    runHostedRow(15);
}

void TMainForm::Sortieren2Click()
{
    runHostedRow(16);
}

void TMainForm::Rechnungen2Click()
{
    runHostedRow(17);
}

void TMainForm::Ausstattungen1Click()
{
    runHostedRow(18);
}

void TMainForm::Leistungenbearbeiten1Click()
{
    runHostedRow(19);
}

void TMainForm::Dokumente1Click()
{
    runHostedRow(20);
}

void TMainForm::NetzwerkverbindungenClick()
{
    runHostedRow(21);
}

void TMainForm::Seriendruck1Click()
{
    runHostedRow(22);
}

void TMainForm::ListeanDokumentbergeben1Click()
{
    runHostedRow(23);
}

void TMainForm::Listeexportieren1Click()
{
    runHostedRow(24);
}

void TMainForm::Geburtstagskindersuchendrucken1Click()
{
    runHostedRow(25);
}

// The last row of the table. A further one needs a larger HostedRowCount, its handler at the
// table's end and a Click method passing 27. BTN_ORV_EDIT comes here through its item, while
// BTN_ORV_SEND and BTN_ORV_RECEIVE trigger items bound in bindDialogCommands.
void TMainForm::Vakanzenberabeiten1Click()
{
    runHostedRow(26);
}
