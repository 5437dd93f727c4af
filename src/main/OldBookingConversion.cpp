/*
 * Offers the conversion of imported bookings behind an interface, so that callers need not know
 * the main window. The connection, globals and billing object are gathered anew on each call.
 */
#include "main/OldBookingConversion.h"

#include "app/AppGlobals.h"
#include "billing/Invoice.h"
#include "booking/BookingRecalc.h"
#include "main/MainForm.h"
#include "net/NetControl.h"
#include "owners/IOldBookingConverter.h"
#include "platform/Clock.h"

namespace {

// On the main window's connection, the guest invoices numbered by the process's session.
class ProgramOldBookingConversion : public IOldBookingConverter {
public:
    ConversionOutcome ConvertOldBookings(const QStringList &bookingIds, int invoiceFlag) override
    {
        // Without a main window there is no connection, and an empty outcome is returned.
        if (!MainForm)
            return {};
        KxSQL &sql = MainForm->SQL();
        TAppGlobals &globals = TAppGlobals::getInstance();
        Invoice billing(sql, NetControl::getInstance(), globals.companyRecords(), Clock::instance());
        // The leading :: selects the free function; without it the method would find its own name.
        return ::ConvertOldBookings({sql, globals, billing}, bookingIds, invoiceFlag);
    }
};

} // namespace

IOldBookingConverter &oldBookingConversion()
{
    static ProgramOldBookingConversion conversion;
    return conversion;
}
