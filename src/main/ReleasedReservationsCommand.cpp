/*
 * Registers a factory that builds the reservation dialog from the main window's connection and
 * chart at the moment it is opened, so MainForm may be created after the registration.
 */
#include "main/ReleasedReservationsCommand.h"

#include "app/MenuRegistry.h"
#include "booking/ReservationDeleteForm.h"
#include "db/DBAdapter.h"
#include "documents/DocManager.h"
#include "main/MainForm.h"
#include "platform/Clock.h"

void registerReleasedReservations(MenuRegistry &registry)
{
    registry.registerDialog(
        MenuRegistry::ReleasedReservations, [](QWidget *owner, int) -> std::unique_ptr<ModalDialog> {
            KxSQL &sql = MainForm->SQL();
            // Set before the form is given the document manager.
            DocManager::setMainConnection(&sql);
            return std::make_unique<TReservationDeleteForm>(sql, DBAdapter::getInstance(), DocManager::getInstance(),
                                                            MainForm->bPlan(), Clock::instance(), owner);
        });
}
