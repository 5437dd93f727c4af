/*
 * Rewrites one booking's owner statement by delegating to an OwnerInvoice built for that call, so
 * no settlement state carries over between bookings.
 */
#include "owners/OwnerStatementRecalculation.h"

#include "owners/OwnerInvoice.h"

OwnerStatementRecalculation::OwnerStatementRecalculation(KxSQL &sql, IdSource &counters,
                                                         const CompanyRecords &companies, const Clock &clock,
                                                         IOldBookingConverter &converter)
    : m_sql(sql), m_counters(counters), m_companies(companies), m_clock(clock), m_converter(converter)
{
}

RecordWrite OwnerStatementRecalculation::recalculate(const QString &bookingId)
{
    OwnerInvoice statement(m_sql, m_counters, m_companies, m_clock, m_converter);
    statement.recalculate(bookingId);
    // Read only after the recalculation has run; every outcome other than a statement deleted
    // elsewhere is reported as Written.
    return statement.statementDeletedElsewhere() ? RecordWrite::DeletedElsewhere : RecordWrite::Written;
}
