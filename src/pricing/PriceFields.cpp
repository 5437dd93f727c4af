/*
 * Provides the fixed key lists for pricing results, booking columns and season list fields, each
 * built on its first call and then returned by reference to the same static list.
 */
#include "pricing/PriceFields.h"

namespace PriceKeys {

const QStringList &resultKeys()
{
    static const QStringList keys = {"PRICECLASS_SAISONS", "PC_DISCOUNT",      "PC_DISCOUNT_NET",  "PC_DISCOUNT_VAT",
                                     "PC_ADDCHARGE",       "PC_ADDCHARGE_NET", "PC_ADDCHARGE_VAT", "RENT_VAL",
                                     "RENT_VAL_NET",       "RENT_VAL_VAT",     "PRICECLASS_VAL",   "PRICECLASS_VAL_NET",
                                     "PRICECLASS_VAL_VAT", "PRICECLASS_TYPE"};
    return keys;
}

// The two lists are paired by index alone, so adding, removing or moving an entry here needs the
// same change in resultKeys. Index 4, for example, pairs PC_ADDCHARGE there with PC_ADD_CHARGE
// here.
const QStringList &bookingColumns()
{
    static const QStringList keys = {
        "PRICECLASS_SAISONS", "PC_DISCOUNT",        "PC_DISCOUNT_NET",    "PC_DISCOUNT_VAT", "PC_ADD_CHARGE",
        "PC_ADD_CHARGE_NET",  "PC_ADD_CHARGE_VAT",  "RENT_VAL",           "RENT_VAL_NET",    "RENT_VAL_VAT",
        "PRICECLASS_VAL",     "PRICECLASS_VAL_NET", "PRICECLASS_VAL_VAT", "PRICECLASS_TYPE"};
    return keys;
}

const QStringList &seasonListFields()
{
    static const QStringList fields =
        QStringLiteral("ID,FROM,TO,DAYS,DAY_PRICE,ADDCHARGE,DISCOUNT,SEASON_PRICE,DAY_PRICE_NET,DAY_PRICE_VAT,"
                       "ADDCHARGE_NET,ADDCHARGE_VAT,DISCOUNT_NET,DISCOUNT_VAT,SEASON_PRICE_NET,SEASON_PRICE_VAT")
            .split(u',');
    return fields;
}

} // namespace PriceKeys
