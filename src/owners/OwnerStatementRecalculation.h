#pragma once

#include "app/IOwnerStatementRecalculation.h"

class Clock;
class CompanyRecords;
class IOldBookingConverter;
class IdSource;
class KxSQL;

// The owner statement's recalculation for the folders built before the owner settlement: each
// call rewrites the booking's statement through a fresh OwnerInvoice on the connection.
class OwnerStatementRecalculation : public IOwnerStatementRecalculation {
public:
    OwnerStatementRecalculation(KxSQL &sql, IdSource &counters, const CompanyRecords &companies, const Clock &clock,
                                IOldBookingConverter &converter);

    RecordWrite recalculate(const QString &bookingId) override;

private:
    KxSQL &m_sql;
    IdSource &m_counters;
    const CompanyRecords &m_companies;
    const Clock &m_clock;
    IOldBookingConverter &m_converter;
};
