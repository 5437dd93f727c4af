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
#include "masterdata/AppAusstattung.h"
#include "masterdata/AppDokumente.h"
#include "masterdata/GlobaleGaeste.h"
#include "masterdata/VermietobjekteSortieren.h"
#include "net/NetControl.h"
#include "pricing/SaisonsFrame.h"

namespace {

constexpr int SeasonEditorRow = 10;
constexpr int TouristTaxRow = 12;
constexpr int RemovedBookingsRow = 14;
constexpr int InvoiceSettingsRow = 17;
constexpr int SortGroupsRow = 16;
constexpr int EquipmentRow = 18;
constexpr int DocumentTemplatesRow = 20;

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

HostedFrame sortGroups(TSystemMainForm &host)
{
    auto *frame = new TVermietobjekteSortieren(TAppGlobals::getInstance(), AppSortGroups, MainForm->bPlan(), &host);
    HostedFrame hosted;
    hosted.widget = frame;
    hosted.save = [frame] { frame->confirmAndClose(); };
    return hosted;
}

HostedFrame equipmentCatalogue(TSystemMainForm &host)
{
    auto *frame = new TAppAusstattung(MainForm->SQL(), DBAdapter::getInstance(), MainForm->net(),
                                      AppSettings.askBefore && AppSettings.askEnvironment, &host);
    HostedFrame hosted;
    hosted.widget = frame;
    hosted.save = [frame] { frame->save(); };
    return hosted;
}

HostedFrame documentTemplates(TSystemMainForm &host)
{
    // The dialog that clears the rental objects' own lists belongs to the documents, not built yet.
    auto *frame = new TAppDokumente(MainForm->SQL(), DBAdapter::getInstance(), MainForm->net(), {}, &host);
    HostedFrame hosted;
    hosted.widget = frame;
    return hosted;
}

} // namespace

void registerEditorFrames(MenuRegistry &registry)
{
    registry.registerFrame(SeasonEditorRow, seasonEditor);
    registry.registerFrame(TouristTaxRow, touristTaxModule);
    registry.registerFrame(RemovedBookingsRow, removedBookings);
    registry.registerFrame(InvoiceSettingsRow, invoiceSettings);
    registry.registerFrame(SortGroupsRow, sortGroups);
    registry.registerFrame(EquipmentRow, equipmentCatalogue);
    registry.registerFrame(DocumentTemplatesRow, documentTemplates);
    registry.registerPersonTypeDialog([](QWidget *owner) { return std::make_unique<TGlobaleGaeste>(owner); });
}
