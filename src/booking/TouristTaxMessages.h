#pragma once

#include "booking/TouristTaxTables.h"

// Shows the message of a refused operation of the tourist-tax module; Done and Silent show nothing.
void showTaxOutcome(TaxOutcome outcome);
