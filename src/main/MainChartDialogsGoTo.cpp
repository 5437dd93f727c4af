/*
 * Turns the guest picked in the master-data dialog into the chart's own choice type, passing on
 * "nothing picked" as an empty optional.
 */
#include "main/MainChartDialogs.h"

#include "main/MasterDataDialogs.h"
#include "masterdata/PickedGuest.h"

std::optional<IChartDialogFactory::GuestChoice> MainChartDialogs::chooseGuest(QWidget *owner)
{
    const std::optional<PickedGuest> guest =
        pickGuest(m_sql, m_globals, MasterDataDialogs::instance(), m_settings, owner);
    if (!guest)
        return std::nullopt;
    return GuestChoice{guest->id, guest->name, guest->firstName};
}
