#include "main/EditorFrames.h"

#include "app/AppGlobals.h"
#include "app/Globalvars.h"
#include "app/MenuRegistry.h"
#include "booking/Kurtaxenmodul.h"
#include "db/DBAdapter.h"
#include "dialogs/SystemMainForm.h"
#include "main/MainForm.h"
#include "net/NetControl.h"
#include "owners/FR_Eigentuemerabrechnung.h"
#include "platform/Clock.h"
#include "pricing/SaisonsFrame.h"

namespace {

constexpr int OwnerSettlementRow = 9;
constexpr int SeasonEditorRow = 10;
constexpr int TouristTaxRow = 12;

HostedFrame seasonEditor(TSystemMainForm &host)
{
    auto *frame = new TSaisonsFrame(MainForm->SQL(), DBAdapter::getInstance(), MainForm->net(), &host);
    HostedFrame hosted;
    hosted.widget = frame;
    hosted.onShow = [frame] { frame->focusNameField(); };
    return hosted;
}

// The booking side's opener of the edit-booking dialog is not connected yet: "Bearbeiten" opens
// nothing until it is.
HostedFrame ownerSettlement(TSystemMainForm &host)
{
    const OwnerSettlementServices services{
        MainForm->SQL(),   MainForm->net(), TAppGlobals::getInstance().companyRecords(), AppSortGroups, *ConfigIni,
        Clock::instance(), nullptr};
    HostedFrame hosted;
    hosted.widget = new TEigentuemerabrechnung(services, &host);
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

} // namespace

void registerEditorFrames(MenuRegistry &registry)
{
    registry.registerFrame(OwnerSettlementRow, ownerSettlement);
    registry.registerFrame(SeasonEditorRow, seasonEditor);
    registry.registerFrame(TouristTaxRow, touristTaxModule);
}
