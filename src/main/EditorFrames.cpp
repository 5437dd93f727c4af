#include "main/EditorFrames.h"

#include "app/AppGlobals.h"
#include "app/Globalvars.h"
#include "app/MenuRegistry.h"
#include "billing/InvoiceFrame.h"
#include "billing/RemovedBookingsFrame.h"
#include "booking/Kurtaxenmodul.h"
#include "db/DBAdapter.h"
#include "dialogs/SystemMainForm.h"
#include "main/MainForm.h"
#include "net/NetControl.h"
#include "pricing/SaisonsFrame.h"

namespace {

constexpr int SeasonEditorRow = 10;
constexpr int TouristTaxRow = 12;
constexpr int RemovedBookingsRow = 14;
constexpr int InvoiceSettingsRow = 17;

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

HostedFrame removedBookings(TSystemMainForm &host)
{
    auto *frame = new TRemovedBookingsFrame(MainForm->SQL(), &host);
    HostedFrame hosted;
    hosted.widget = frame;
    hosted.prepare = [frame] { frame->doSearch(); };
    return hosted;
}

HostedFrame invoiceSettings(TSystemMainForm &host)
{
    auto *frame = new TInvoiceFrame(MainForm->SQL(), MainForm->globals(), &host);
    HostedFrame hosted;
    hosted.widget = frame;
    hosted.save = [frame] { frame->saveSettings(); };
    return hosted;
}

} // namespace

void registerEditorFrames(MenuRegistry &registry)
{
    registry.registerFrame(SeasonEditorRow, seasonEditor);
    registry.registerFrame(TouristTaxRow, touristTaxModule);
    registry.registerFrame(RemovedBookingsRow, removedBookings);
    registry.registerFrame(InvoiceSettingsRow, invoiceSettings);
}
