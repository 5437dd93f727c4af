#pragma once

#include <QString>

// Tells the user that the booking item (its type's text, "die Buchung" say) cannot be changed
// because its invoice has been made; the invoice exists whether or not it came out of a printer.
void refuseInvoicedChange(const QString &typeText);
