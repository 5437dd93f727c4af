#pragma once

#include "db/RecordUpdate.h"

#include <QString>

class IOwnerStatementRecalculation;
class Invoice;
class KxSQL;
class TAppGlobals;

// Gives one booking a new VAT rate and brings what is computed from it up to date: the
// booking's amounts, its guest invoice (under its numbers and date) and its owner statement.
// It is all written in one transaction, so that a failure anywhere leaves the rate, the booking
// and both documents as they were; inside it no number is drawn.
class VatRateChange {
public:
    VatRateChange(KxSQL &sql, TAppGlobals &globals, Invoice &invoice, IOwnerStatementRecalculation &ownerStatements);

    // True when the change was kept; false when the booking does not exist or a step failed.
    bool apply(int bookingId, int rate);
    // What a change came to under the one row rule: the rule's answer and, for DeletedElsewhere,
    // the record whose row another workstation deleted (the booking, its invoice or its owner
    // statement).
    struct Outcome {
        RecordWrite write = RecordWrite::Refused;
        DBTable record = DBTables::AS;
    };
    // The same, untold.
    Outcome change(int bookingId, int rate);

private:
    struct Documents {
        bool found = false;
        QString invoiceId;
        QString ownerInvoiceId;
    };
    RecordWrite writeRate(int bookingId, int rate);
    Documents readDocuments(int bookingId);
    bool recalculateBooking(int bookingId);

    KxSQL &m_sql;
    TAppGlobals &m_globals;
    Invoice &m_invoice;
    IOwnerStatementRecalculation &m_ownerStatements;
};
