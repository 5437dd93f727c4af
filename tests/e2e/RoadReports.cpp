// Steps 7 and 8: the booking in the report form's lists and in a document.
#include "AgencyRoad.h"

void AgencyRoad::listTheBooking() {}

void AgencyRoad::printADocument() {}
