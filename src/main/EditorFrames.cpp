#include "main/EditorFrames.h"

#include "app/AppGlobals.h"
#include "app/Globalvars.h"
#include "app/MenuRegistry.h"
#include "booking/Kurtaxenmodul.h"
#include "db/DBAdapter.h"
#include "dialogs/SystemMainForm.h"
#include "main/MainForm.h"
#include "masterdata/Fr_leistungen.h"
#include "net/NetControl.h"
#include "pricing/SaisonsFrame.h"

namespace {

constexpr int SeasonEditorRow = 10;
constexpr int TouristTaxRow = 12;
constexpr int ServicesRow = 19;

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

// The catalogue closes its host only once its changes are stored.
HostedFrame servicesCatalogue(TSystemMainForm &host)
{
    auto *frame = new TLeistungenFrame(MainForm->SQL(), DBAdapter::getInstance(),
                                       AppSettings.askBefore && AppSettings.askService, &host);
    HostedFrame hosted;
    hosted.widget = frame;
    hosted.save = [frame] { frame->SaveAndClose(); };
    return hosted;
}

} // namespace

void registerEditorFrames(MenuRegistry &registry)
{
    registry.registerFrame(SeasonEditorRow, seasonEditor);
    registry.registerFrame(TouristTaxRow, touristTaxModule);
    registry.registerFrame(ServicesRow, servicesCatalogue);
}
