#pragma once

#include <QString>

// Keys of the settings shared by all workstations in table gl.
namespace GlKeys {

inline const QString TravelerGroup = QStringLiteral("TRAVELER_GROUP");
inline const QString DefaultTravelerType = QStringLiteral("DEFAULT_TRAVELER_TYPE");
inline const QString AddChargeDefaults = QStringLiteral("ADDCHARGE_DEFAULTS");
inline const QString DiscountDefaults = QStringLiteral("DISCOUNT_DEFAULTS");
inline const QString DBVersion = QStringLiteral("APPE_DBVERSION");
inline const QString NeedUpdate = QStringLiteral("NEED_UPDATE");
inline const QString GlobalTax = QStringLiteral("GLOBALTAX");
inline const QString Companies = QStringLiteral("COMPANIES");
// "1" once the recalculation of all bookings for release 1.0.9.0 is complete.
inline const QString RecalculationFor1090Done = QStringLiteral("CALCALL1090_DONE");
// "1" switches the start-up check for shared invoice numbers of imported bookings off.
inline const QString NoInvoiceDupeCheck = QStringLiteral("NO_INVOICEDUPE_CHECK");
// The invoice counter's values read at the last two starts whose check for shared invoice numbers
// found none ("earlier,last"): only the numbers drawn since the earlier one are read again.
inline const QString InvoiceDupesCheckedUpTo = QStringLiteral("INVOICEDUPE_CHECKED_UPTO");
// "1" switches the start-up check for wrong VAT rates from 2007 on off.
inline const QString NoWrongNet19Check = QStringLiteral("NO_WRONGNET19_CHECK");

} // namespace GlKeys
