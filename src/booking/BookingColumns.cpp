/*
 * Keeps three fixed lists of booking field keys: one for each side of the billing and one for the
 * fields that tell whether a side is still open. Each list is a function-local static, built on
 * the first call and returned by const reference, so callers share one copy and need not keep
 * their own. The functions depend on no other state and can be called in any order.
 */
#include "booking/BookingColumns.h"

namespace BookingColumns {

// No key here also stands in ownerSide, so each column belongs to one side. OWNER_DATA is in this
// list despite its name.
const QStringList &guestSide()
{
    static const QStringList keys = {
        "CLEANING",
        "CLEANING_NET",
        "CLEANING_VAT",
        "CLEANING_INCLUDED",
        "PRICECLASS_SAISONS",
        "PERSONS",
        "EXTRA_CHARGES",
        "EXTRA_DISCOUNTS",
        "PRICECLASS_VAL",
        "PRICECLASS_VAL_NET",
        "PRICECLASS_VAL_VAT",
        "PC_ADD_CHARGE",
        "PC_ADD_CHARGE_NET",
        "PC_ADD_CHARGE_VAT",
        "PC_DISCOUNT",
        "PC_DISCOUNT_NET",
        "PC_DISCOUNT_VAT",
        "RENT_VAL",
        "RENT_VAL_NET",
        "RENT_VAL_VAT",
        "EXTRA_CHARGES_VAL",
        "EXTRA_CHARGES_VAL_NET",
        "EXTRA_CHARGES_VAL_VAT",
        "EXTRA_DISCOUNTS_VAL",
        "EXTRA_DISCOUNTS_VAL_NET",
        "EXTRA_DISCOUNTS_VAL_VAT",
        "RENTOBJECT_DATA",
        "GUEST_DATA",
        "OWNER_DATA",
        "GROSS_TOTAL",
        "GROSS_AMOUNT",
        "GROSS_AMOUNT_NET",
        "GROSS_AMOUNT_VAT",
        "AMOUNT",
        "SERVICES",
        "SERVICES_TOTAL",
        "SERVICES_VAL",
        "SERVICES_VAL_NET",
        "SERVICES_VAL_VAT",
    };
    return keys;
}

// CLEANING_OWNER stands here, apart from the other cleaning keys, which belong to the guest's
// side.
const QStringList &ownerSide()
{
    static const QStringList keys = {
        "CLEANING_OWNER",
        "OW_EXTRA_CHARGES",
        "OW_EXTRA_CHARGES_ADD",
        "OW_EXTRA_CHARGES_ADD_VAL",
        "OW_EXTRA_DISCOUNTS",
        "OW_EXTRA_DISCOUNTS_ADD",
        "OW_EXTRA_DISCOUNTS_ADD_VAL",
        "OWNER_EXPENSES",
        "OWNER_EXPENSES_VAL",
        "OWNER_EXPENSES_VAL_NET",
        "OWNER_EXPENSES_VAL_VAT",
        "BROKERAGE",
        "BROKERAGE_VAL",
        "BROKERAGE_VAL_NET",
        "BROKERAGE_VAL_VAT",
        "OW_RENTVAL",
        "OW_RENTVAL_NET",
        "OW_RENTVAL_VAT",
        "OW_GROSS_AMOUNT",
        "OW_GROSS_AMOUNT_NET",
        "OW_GROSS_AMOUNT_VAT",
        "OW_AMOUNT",
        "OW_EXTRA_CHARGES_VAL",
        "OW_EXTRA_CHARGES_VAL_NET",
        "OW_EXTRA_CHARGES_VAL_VAT",
        "OW_EXTRA_DISCOUNTS_VAL",
        "OW_EXTRA_DISCOUNTS_VAL_NET",
        "OW_EXTRA_DISCOUNTS_VAL_VAT",
    };
    return keys;
}

// None of these keys is in the two lists above, so writing a side's columns does not touch the
// markers.
const QStringList &sideMarkers()
{
    static const QStringList keys = {"INVOICE_ID", "OWNER_INVOICE_ID", "USER"};
    return keys;
}

} // namespace BookingColumns
