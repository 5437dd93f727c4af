/*
 * Connects the free-object frame to the running program. A factory is registered under the
 * command's row; when it runs, it collects the main form's connection and globals and the
 * callbacks for picking a guest, booking and redrawing. These go through MainForm, which must
 * exist by then.
 */
#include "main/FreeObjectsCommand.h"

#include "app/AppGlobals.h"
#include "app/Globalvars.h"
#include "app/IChartView.h"
#include "app/MenuRegistry.h"
#include "booking/Fo_buchen.h"
#include "db/DBAdapter.h"
#include "main/MainForm.h"
#include "main/MasterDataDialogs.h"
#include "main/ProgramBilling.h"
#include "main/ProgramBookingContext.h"
#include "masterdata/PickedGuest.h"
#include "net/NetControl.h"

namespace {

// Has to equal the number of the command's row in hostedRows(), because runHostedCommand looks the
// frame up by it.
constexpr int FreeObjectsRow = 13;

std::optional<QString> pickGuestId(QWidget *owner)
{
    const auto guest =
        pickGuest(MainForm->SQL(), MainForm->globals(), MasterDataDialogs::instance(), AppSettings, owner);
    // No picked guest becomes an empty optional, not an empty id.
    return guest ? std::optional<QString>(guest->id) : std::nullopt;
}

// The new-booking command without its dialog, with its period claim.
bool bookWithoutDialog(const FreeObjectBookingRequest &request)
{
    // A local of this call, so it lives until BookWithoutDialog has returned.
    Invoice billing = programBilling();
    const BuchenContext context =
        programBookingContext(MainForm->SQL(), MainForm->globals(), MainForm->net(), billing, AppSettings, MainForm);
    return TBuchenForm::BookWithoutDialog(context, request.type, request.start, request.end, request.rentObject,
                                          request.priceClass, request.guest, request.persons, request.information);
}

} // namespace

FreeObjectServices programFreeObjectServices()
{
    FreeObjectServices services;
    services.sql = &MainForm->SQL();
    services.dictionary = &DBAdapter::getInstance();
    services.globals = &MainForm->globals();
    services.pickGuest = pickGuestId;
    services.bookWithoutDialog = bookWithoutDialog;
    services.redrawChart = [] {
        // Without a chart the redraw is skipped.
        if (IChartView *chart = MainForm->bPlan())
            chart->setRedrawFull(true);
    };
    return services;
}

void registerFreeObjectsFrame(MenuRegistry &registry)
{
    // The services are collected when the factory runs, so registering does not yet need MainForm.
    registry.registerFrame(FreeObjectsRow, [](TSystemMainForm &) {
        return freeObjectsHostedFrame(programFreeObjectServices(), std::nullopt);
    });
}
