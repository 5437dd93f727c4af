#include "main/FreeObjectsCommand.h"

#include "app/AppGlobals.h"
#include "app/Globalvars.h"
#include "app/IChartView.h"
#include "app/MenuRegistry.h"
#include "db/DBAdapter.h"
#include "main/HostedCommand.h"
#include "main/HostedRows.h"
#include "main/MainForm.h"
#include "main/MasterDataDialogs.h"
#include "masterdata/GastWaehlenForm.h"
#include "widgets/ModalResult.h"

namespace {

constexpr int FreeObjectsRow = 13;

std::optional<QString> pickGuest(QWidget *owner)
{
    TGastWaehlenForm picker(MainForm->SQL(), MainForm->globals(), MasterDataDialogs::instance(), AppSettings, owner);
    if (picker.showModal() != ModalResult::Ok)
        return std::nullopt;
    return picker.GuestId;
}

// Stand-in until the new-booking command's BookWithoutDialog is merged: it stores nothing and
// answers false, so no success message follows. Wire the real command (with its period claim)
// here.
bool bookWithoutDialog(const FreeObjectBookingRequest &)
{
    return false;
}

FreeObjectServices mainServices()
{
    FreeObjectServices services;
    services.sql = &MainForm->SQL();
    services.dictionary = &DBAdapter::getInstance();
    services.globals = &MainForm->globals();
    services.pickGuest = pickGuest;
    services.bookWithoutDialog = bookWithoutDialog;
    services.redrawChart = [] {
        if (IChartView *chart = MainForm->bPlan())
            chart->setRedrawFull(true);
    };
    return services;
}

HostedFrameFactory frameFactory(const std::optional<StayDays> &preset)
{
    return [preset](TSystemMainForm &) { return freeObjectsHostedFrame(mainServices(), preset); };
}

} // namespace

void registerFreeObjectsFrame(MenuRegistry &registry)
{
    registry.registerFrame(FreeObjectsRow, frameFactory(std::nullopt));
}

void openFreeObjectSearch(QWidget *owner, const std::optional<StayDays> &preset)
{
    MenuRegistry presetRegistry;
    presetRegistry.registerFrame(FreeObjectsRow, frameFactory(preset));
    HostedCommandContext context;
    context.owner = owner;
    context.registry = &presetRegistry;
    context.globals = &MainForm->globals();
    context.sortGroups = &AppSortGroups;
    context.net = []() -> NetControl & { return MainForm->net(); };
    runHostedCommand(hostedRow(FreeObjectsRow), context);
}
