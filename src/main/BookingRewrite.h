#pragma once

#include "billing/Invoice.h"
#include "booking/BookingCalc.h"
#include "db/IdSource.h"
#include "owners/OwnerStatementRecalculation.h"

#include <QString>
#include <functional>

struct BatchRow;
class Clock;
class IBatchRunView;
class KxSQL;
class TAppGlobals;

// What the maintenance runs do to one stored booking. Each step joins the caller's transaction
// on the main connection and draws no number: every invoice and statement it writes exists.
class IBookingRewrite {
public:
    virtual ~IBookingRewrite() = default;

    // Loads the booking (an imported one converted first), recalculates every amount and saves
    // it with force, so both sides are written whatever its invoice and statement state.
    virtual BookingSaveResult recalculate(const QString &bookingId) = 0;
    // Writes the guest invoice of the imported booking from its new amounts under its number and
    // sums its payments again.
    virtual void recreateInvoice(const QString &bookingId) = 0;
    // Rewrites the booking's guest invoice in place, numbers and date kept, its payments
    // assigned and summed again.
    virtual void rewriteInvoice(const QString &bookingId) = 0;
    // Rewrites the booking's owner statement from all bookings that carry it.
    virtual void rewriteOwnerStatement(const QString &bookingId) = 0;
};

// The rewrite with the program's calculator, guest invoice and owner settlement.
class ProgramBookingRewrite : public IBookingRewrite {
public:
    ProgramBookingRewrite(KxSQL &sql, TAppGlobals &globals, const Clock &clock);

    BookingSaveResult recalculate(const QString &bookingId) override;
    void recreateInvoice(const QString &bookingId) override;
    void rewriteInvoice(const QString &bookingId) override;
    void rewriteOwnerStatement(const QString &bookingId) override;

private:
    Invoice freshInvoice();

    KxSQL &m_sql;
    // Every invoice and statement rewritten exists; a draw inside the booking's transaction
    // would wait for its own lock on SQLite.
    NoIdSource m_noNumbers;
    TAppGlobals &m_globals;
    const Clock &m_clock;
    OwnerStatementRecalculation m_ownerStatements;
};

// The steps of one booking around its recalculation; each returns false when it failed.
struct BookingRewriteSteps {
    std::function<bool()> beforeRecalculation;
    std::function<bool()> afterRecalculation;
};

// Runs the booking's steps and recalculation in one write transaction, so a run that ends inside
// a booking leaves it as it was. True when the booking was done, or rolled back because another
// workstation changed it since the load (a later batch takes it again); false when a step or
// statement failed.
bool rewriteBooking(KxSQL &sql, IBookingRewrite &rewrite, const QString &bookingId, const BookingRewriteSteps &steps);

// The guest invoice and the owner statement that the row names (INVOICE_ID, OWNER_INVOICE_ID;
// empty or "0" for none) rewritten from the booking's new amounts, each after its log line.
void rewriteDocuments(IBookingRewrite &rewrite, IBatchRunView &view, const BatchRow &row);
