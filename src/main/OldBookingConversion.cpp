#include "main/OldBookingConversion.h"

#include "owners/IOldBookingConverter.h"

namespace {

class UnconvertedOldBookings : public IOldBookingConverter {
public:
    void ConvertOldBookings(const QStringList &, int) override {}
};

} // namespace

IOldBookingConverter &oldBookingConversion()
{
    static UnconvertedOldBookings conversion;
    return conversion;
}
