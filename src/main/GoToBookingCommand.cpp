/*
 * Registers a factory that builds the go-to-booking dialog from the main form's connection and
 * chart each time it is called.
 */
#include "main/GoToBookingCommand.h"

#include "app/AppGlobals.h"
#include "app/Globalvars.h"
#include "app/MenuRegistry.h"
#include "chart/BelegungsPlan.h"
#include "chart/GeheZuBuchungForm.h"
#include "chart/SortGroupsAppSource.h"
#include "db/DBAdapter.h"
#include "main/MainChartDialogs.h"
#include "main/MainForm.h"

void registerGoToBooking(MenuRegistry &registry)
{
    registry.registerDialog(MenuRegistry::GoToBooking, [](QWidget *owner, int mode) -> std::unique_ptr<ModalDialog> {
        // Gives null when there is no chart or it is not a TBelegungsPlan, and then no dialog is
        // built.
        auto *chart = dynamic_cast<TBelegungsPlan *>(MainForm->bPlan());
        if (!chart)
            return nullptr;
        // Static, so it is built at the first opening with a chart and outlives each form.
        static const SortGroupsAppSource apps(AppSortGroups, TAppGlobals::getInstance());
        const GoToBookingServices services{MainForm->SQL(), DBAdapter::getInstance(), apps, AppSettings, *chart};
        auto form = std::make_unique<TGeheZuBuchungForm>(
            services,
            std::make_unique<MainChartDialogs>(MainForm->SQL(), TAppGlobals::getInstance(), DBAdapter::getInstance(),
                                               MainForm->net(), AppSettings),
            owner);
        form->SearchMode = mode;
        return form;
    });
}
