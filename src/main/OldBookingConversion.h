#pragma once

class IOldBookingConverter;

// The conversion of imported bookings as the program has it now: the booking side's conversion
// is not built yet, so such bookings are settled as they are and keep their marker.
IOldBookingConverter &oldBookingConversion();
