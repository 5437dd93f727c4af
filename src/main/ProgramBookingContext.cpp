#include "main/ProgramBookingContext.h"

#include "main/MasterDataDialogs.h"
#include "masterdata/GastWaehlenForm.h"
#include "widgets/ModalResult.h"

BuchenContext programBookingContext(KxSQL &sql, TAppGlobals &globals, NetControl &net, IBillingService &billing,
                                    const WorkstationSettings &settings, QWidget *owner)
{
    const auto chooseGuest = [&sql, &globals, &settings, owner]() -> std::optional<PickedGuest> {
        TGastWaehlenForm picker(sql, globals, MasterDataDialogs::instance(), settings, owner);
        if (picker.showModal() != ModalResult::Ok)
            return std::nullopt;
        return PickedGuest{picker.GuestName, picker.GuestFirstName, picker.GuestId};
    };
    return BuchenContext{sql, globals, net, billing, settings, chooseGuest, {}};
}
