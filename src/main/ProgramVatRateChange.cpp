/*
 * Creates the invoice and owner statement builders first, since m_change is constructed from both;
 * the members' declaration order ensures this.
 */
#include "main/ProgramVatRateChange.h"

#include "app/AppGlobals.h"
#include "main/OldBookingConversion.h"

ProgramVatRateChange::ProgramVatRateChange(KxSQL &sql, IdSource &counters, TAppGlobals &globals, const Clock &clock)
    : m_invoice(sql, counters, globals.companyRecords(), clock),
      m_ownerStatements(sql, counters, globals.companyRecords(), clock, oldBookingConversion()),
      m_change(sql, globals, m_invoice, m_ownerStatements)
{
}
