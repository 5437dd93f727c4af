#pragma once

// The main window's recalculation of the bookings from 2007 on whose VAT rate is not 19 %.
class IWrongVatRecalculation {
public:
    virtual ~IWrongVatRecalculation() = default;
    virtual void recalcNet19() = 0;
};
