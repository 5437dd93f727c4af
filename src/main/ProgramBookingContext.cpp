/*
 * Bundles the booking dialog's dependencies with a guest picker that opens the guest list on
 * demand.
 */
#include "main/ProgramBookingContext.h"

#include "documents/DocManager.h"
#include "main/MasterDataDialogs.h"
#include "masterdata/GuestListChooser.h"
#include "masterdata/GuestListServices.h"
#include "widgets/ModalResult.h"

// The picker keeps references to the connection, globals and settings, so these must outlive the
// returned context.
BuchenContext programBookingContext(KxSQL &sql, TAppGlobals &globals, NetControl &net, IBillingService &billing,
                                    const WorkstationSettings &settings, QWidget *owner)
{
    // The guest list in its host, "Gast auswählen".
    const auto chooseGuest = [&sql, &globals, &settings, owner]() -> std::optional<PickedGuest> {
        const GuestListServices services{sql, globals, MasterDataDialogs::instance(), DocManager::getInstance(),
                                         settings};
        const ListChosenGuest chosen = chooseGuestFromList(owner, services);
        // Closing the list without Ok yields no guest, which differs from a guest with empty
        // fields.
        if (chosen.result != ModalResult::Ok)
            return std::nullopt;
        return PickedGuest{chosen.name, chosen.firstName, chosen.id};
    };
    return BuchenContext{sql, globals, net, billing, settings, chooseGuest, {}};
}
