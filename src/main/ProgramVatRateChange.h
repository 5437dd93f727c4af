#pragma once

#include "billing/Invoice.h"
#include "billing/VatRateChange.h"
#include "owners/OwnerStatementRecalculation.h"

class Clock;
class IdSource;
class KxSQL;
class TAppGlobals;

// The VAT change of a booking as the program runs it: the guest invoice and the owner statement
// are rewritten by their own builders on the same connection, the statement through the owner
// settlement's recalculation. The chart's command gives the change to TChangeMwstForm.
class ProgramVatRateChange {
public:
    ProgramVatRateChange(KxSQL &sql, IdSource &counters, TAppGlobals &globals, const Clock &clock);

    VatRateChange &change() { return m_change; }
    IOwnerStatementRecalculation &ownerStatements() { return m_ownerStatements; }

private:
    Invoice m_invoice;
    OwnerStatementRecalculation m_ownerStatements;
    VatRateChange m_change;
};
