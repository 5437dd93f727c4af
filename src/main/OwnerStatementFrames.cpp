#include "main/OwnerStatementFrames.h"

#include "app/AppGlobals.h"
#include "app/Globalvars.h"
#include "app/MenuRegistry.h"
#include "dialogs/SystemMainForm.h"
#include "documents/DocManager.h"
#include "main/MainForm.h"
#include "main/OldBookingConversion.h"
#include "owners/FR_EgtAbrReset.h"
#include "owners/FR_Eigentuemerabrechnung.h"
#include "platform/Clock.h"

namespace {

constexpr int CancellationRow = 8;
constexpr int SettlementRow = 9;

// The documents are made on the main window's connection.
IDocumentService &programDocuments()
{
    DocManager::setMainConnection(&MainForm->SQL());
    return DocManager::getInstance();
}

// The booking side's opener of the edit-booking dialog is not connected yet: "Bearbeiten" opens
// nothing until it is.
HostedFrame ownerSettlement(TSystemMainForm &host)
{
    const OwnerSettlementServices services{
        MainForm->SQL(), MainForm->net(),     TAppGlobals::getInstance().companyRecords(),
        AppSortGroups,   *ConfigIni,          Clock::instance(),
        nullptr,         &programDocuments(), &oldBookingConversion()};
    HostedFrame hosted;
    hosted.widget = new TEigentuemerabrechnung(services, &host);
    return hosted;
}

HostedFrame ownerStatementCancellation(TSystemMainForm &host)
{
    auto *frame = new TEgtAbrReset(MainForm->SQL(), Clock::instance(), programDocuments(), &host);
    HostedFrame hosted;
    hosted.widget = frame;
    hosted.onShow = [frame] { frame->FocusNumberEdit(); };
    return hosted;
}

} // namespace

void registerOwnerStatementFrames(MenuRegistry &registry)
{
    registry.registerFrame(CancellationRow, ownerStatementCancellation);
    registry.registerFrame(SettlementRow, ownerSettlement);
}
