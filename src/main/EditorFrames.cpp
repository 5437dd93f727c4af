#include "main/EditorFrames.h"

#include "app/AppGlobals.h"
#include "app/FR_BrelvoEinstellungen.h"
#include "app/Globalvars.h"
#include "app/MenuRegistry.h"
#include "app/RasManager.h"
#include "booking/Kurtaxenmodul.h"
#include "db/DBAdapter.h"
#include "dialogs/SystemMainForm.h"
#include "main/MainForm.h"
#include "net/NetControl.h"
#include "pricing/SaisonsFrame.h"

namespace {

constexpr int SeasonEditorRow = 10;
constexpr int TouristTaxRow = 12;
constexpr int SettingsRow = 15;

HostedFrame seasonEditor(TSystemMainForm &host)
{
    auto *frame = new TSaisonsFrame(MainForm->SQL(), DBAdapter::getInstance(), MainForm->net(), &host);
    HostedFrame hosted;
    hosted.widget = frame;
    hosted.onShow = [frame] { frame->focusNameField(); };
    return hosted;
}

HostedFrame touristTaxModule(TSystemMainForm &host)
{
    const TouristTaxServices services{MainForm->SQL(), TAppGlobals::getInstance(), MainForm->net(),
                                      AppSettings.askBefore};
    auto *frame = new TKurtaxenmodul(&host, services);
    HostedFrame hosted;
    hosted.widget = frame;
    hosted.prepare = [frame] { frame->reload(); };
    // Prices typed before "Ok", a cell still being edited included, are kept.
    hosted.accepted = [frame] { frame->commitPersonPrices(); };
    return hosted;
}

HostedFrame settingsFrame(TSystemMainForm &host)
{
    const auto openDatabaseTools = [](QWidget *owner) {
        if (const auto &open = MenuRegistry::instance().databaseTools())
            open(owner);
    };
    const SettingsFrameServices services{
        AppSettings, *ConfigIni,       TAppGlobals::getInstance(), MainForm->bPlan(), RasPhoneBook::standard(),
        {},          openDatabaseTools};
    auto *frame = new TAEinstellungen(&host, services);
    HostedFrame hosted;
    hosted.widget = frame;
    hosted.prepare = [frame] { frame->loadCompanies(); };
    hosted.accepted = [frame] { frame->saveSettings(); };
    return hosted;
}

} // namespace

void registerEditorFrames(MenuRegistry &registry)
{
    registry.registerFrame(SeasonEditorRow, seasonEditor);
    registry.registerFrame(TouristTaxRow, touristTaxModule);
    registry.registerFrame(SettingsRow, settingsFrame);
}
