#include "main/ProgramBookingContext.h"

#include "main/MasterDataDialogs.h"
#include "masterdata/PickedGuest.h"

BuchenContext programBookingContext(KxSQL &sql, TAppGlobals &globals, NetControl &net, IBillingService &billing,
                                    const WorkstationSettings &settings, QWidget *owner)
{
    const auto chooseGuest = [&sql, &globals, &settings, owner] {
        return pickGuest(sql, globals, MasterDataDialogs::instance(), settings, owner);
    };
    return BuchenContext{sql, globals, net, billing, settings, chooseGuest, {}};
}
