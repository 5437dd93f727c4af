#include "main/EditorFrames.h"

#include "app/AppGlobals.h"
#include "app/Globalvars.h"
#include "app/MenuRegistry.h"
#include "booking/Kurtaxenmodul.h"
#include "db/DBAdapter.h"
#include "dialogs/SystemMainForm.h"
#include "main/MainForm.h"
#include "main/MasterDataDialogs.h"
#include "masterdata/EigentuemerBearbeiten.h"
#include "net/NetControl.h"
#include "pricing/SaisonsFrame.h"

namespace {

constexpr int OwnersListRow = 7;
constexpr int SeasonEditorRow = 10;
constexpr int TouristTaxRow = 12;

HostedFrame ownersList(TSystemMainForm &host)
{
    MasterDataDialogs &dialogs = MasterDataDialogs::instance();
    auto *frame = new TEigentuemerBearbeiten(MainForm->SQL(), dialogs, dialogs, AppSettings, &host);
    HostedFrame hosted;
    hosted.widget = frame;
    // "Ok" edits the selected owner.
    hosted.save = [frame] { frame->Bearbeiten1Click(); };
    return hosted;
}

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

} // namespace

void registerEditorFrames(MenuRegistry &registry)
{
    registry.registerFrame(OwnersListRow, ownersList);
    registry.registerFrame(SeasonEditorRow, seasonEditor);
    registry.registerFrame(TouristTaxRow, touristTaxModule);
}
