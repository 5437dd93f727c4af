#pragma once

class IOldBookingConverter;

// The conversion of imported bookings as the program runs it, on the main window's connection.
IOldBookingConverter &oldBookingConversion();
