/*
 * Gathers what the requests frame needs from the main window, the free-object search and the
 * master data dialogs, and registers the frame under its menu row. Registration only stores a
 * function: the services are put together when that function is called, so MainForm has to exist
 * by then and not earlier.
 */
#include "main/OrvantaAnfragenCommand.h"

#include "app/AppGlobals.h"
#include "app/Globalvars.h"
#include "app/IChartView.h"
#include "app/MenuRegistry.h"
#include "booking/Fo_buchen.h"
#include "db/DBAdapter.h"
#include "main/FreeObjectsCommand.h"
#include "main/MainForm.h"
#include "main/MasterDataDialogs.h"
#include "main/ProgramBilling.h"
#include "main/ProgramBookingContext.h"
#include "net/NetControl.h"
#include "requests/OrvantaAnfragenHost.h"

namespace {

constexpr int RequestsRow = 26;

int runBookingDialog(QWidget *owner, const std::function<void(TBuchenForm &)> &prepare)
{
    // Declared before the form, which gets it through the context, so that it is destroyed after
    // the form.
    Invoice billing = programBilling();
    TBuchenForm form(
        programBookingContext(MainForm->SQL(), MainForm->globals(), MainForm->net(), billing, AppSettings, owner),
        owner);
    prepare(form);
    return form.showModal();
}

} // namespace

OrvantaAnfragenServices programOrvantaAnfragenServices()
{
    // The booking without its dialog and the chart's redraw are those of the free-object search.
    const FreeObjectServices shared = programFreeObjectServices();
    OrvantaAnfragenServices services;
    services.sql = &MainForm->SQL();
    services.dictionary = &DBAdapter::getInstance();
    services.net = &MainForm->net();
    // The net session serves twice, as the coordination and as the source of ids.
    services.ids = &MainForm->net();
    services.bookWithoutDialog = shared.bookWithoutDialog;
    services.runBookingDialog = runBookingDialog;
    services.newGuestEditor = [](TSystemMainForm &host) { return MasterDataDialogs::instance().newGuestEditor(host); };
    services.redrawChart = shared.redrawChart;
    return services;
}

void registerOrvantaAnfragenFrame(MenuRegistry &registry)
{
    registry.registerFrame(
        RequestsRow, [](TSystemMainForm &) { return orvantaAnfragenHostedFrame(programOrvantaAnfragenServices()); });
}
