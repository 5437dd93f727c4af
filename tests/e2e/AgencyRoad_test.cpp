// Like the program, each engine's road needs a process of its own (ctest runs every engine's road
// apart): the program's global services live as long as the process.
#include "AgencyRoad.h"

namespace {

BRELVO_INSTANTIATE_ENGINE_TESTS(AgencyRoad);

TEST_P(AgencyRoad, FromAnEmptyDatabaseToTheOwnersBankFile)
{
    enterMasterData();
    enterGuest();
    bookOnTheChart();
    checkTheBookingsFigures();
    invoiceAndPay();
    settleWithTheOwner();
    listTheBooking();
    printADocument();
    printTheShippedConfirmation();
}

} // namespace
