#pragma once

#include "billing/Invoice.h"

// The guest invoicing as the program's commands run it: on the main window's connection and
// coordination session, with the agency's companies.
Invoice programBilling();
