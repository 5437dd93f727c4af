/*
 * Creates the two owner frames when their menu rows are opened and hands them the program's
 * connection, clock and document service; the settlement also gets the booking editor and the
 * old-booking conversion. Both reach the documents through programDocuments(). MainForm and, for
 * the settlement, ConfigIni must be set before a frame is made, since they are dereferenced here.
 */
#include "main/OwnerStatementFrames.h"

#include "app/AppGlobals.h"
#include "app/Globalvars.h"
#include "app/MenuRegistry.h"
#include "booking/BookingEditOpener.h"
#include "dialogs/SystemMainForm.h"
#include "documents/DocManager.h"
#include "main/MainForm.h"
#include "main/OldBookingConversion.h"
#include "main/ProgramBilling.h"
#include "net/NetControl.h"
#include "owners/FR_EgtAbrReset.h"
#include "owners/FR_Eigentuemerabrechnung.h"
#include "owners/IBookingEditOpener.h"
#include "platform/Clock.h"

namespace {

constexpr int CancellationRow = 8;
constexpr int SettlementRow = 9;

// The documents are made on the main window's connection.
IDocumentService &programDocuments()
{
    // Set on each call before the instance is handed out, so that neither frame gets the documents
    // without the main connection.
    DocManager::setMainConnection(&MainForm->SQL());
    return DocManager::getInstance();
}

// "Bearbeiten" of the owner settlement opens the booking as the chart does, on the main
// window's connection; the frame keeps the period lock and tells the other workstations.
class ProgramBookingEditOpener : public IBookingEditOpener {
public:
    bool editBooking(QWidget *owner, int bookingId) override
    {
        Invoice billing = programBilling();
        // Every result but Saved comes back as false, so the caller learns only whether the
        // booking was stored.
        return editStoredBooking(owner, MainForm->SQL(), TAppGlobals::getInstance(), billing, bookingId) ==
               BookingEditResult::Saved;
    }
};

IBookingEditOpener &programBookingEditOpener()
{
    // Static because the settlement frame is given its address, which must stay valid after
    // ownerSettlement() has returned.
    static ProgramBookingEditOpener opener;
    return opener;
}

HostedFrame ownerSettlement(TSystemMainForm &host)
{
    const OwnerSettlementServices services{MainForm->SQL(),
                                           MainForm->net(),
                                           TAppGlobals::getInstance().companyRecords(),
                                           AppSortGroups,
                                           *ConfigIni,
                                           Clock::instance(),
                                           &programBookingEditOpener(),
                                           &programDocuments(),
                                           &oldBookingConversion()};
    HostedFrame hosted;
    hosted.widget = new TEigentuemerabrechnung(services, &host);
    return hosted;
}

HostedFrame ownerStatementCancellation(TSystemMainForm &host)
{
    auto *frame = new TEgtAbrReset(MainForm->SQL(), Clock::instance(), programDocuments(), &host);
    HostedFrame hosted;
    hosted.widget = frame;
    // Holds the plain pointer, so it may be called only while the frame exists.
    hosted.onShow = [frame] { frame->FocusNumberEdit(); };
    return hosted;
}

} // namespace

void registerOwnerStatementFrames(MenuRegistry &registry)
{
    registry.registerFrame(CancellationRow, ownerStatementCancellation);
    registry.registerFrame(SettlementRow, ownerSettlement);
}
