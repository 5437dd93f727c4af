#pragma once

#include <QString>
#include <optional>

class KxSQL;

// The defaults of a booking's first payment.
struct FirstPaymentDefaults {
    int type = 0;   // 0 fixed amount, 1 percentage of the rent value, anything else of the total price
    QString value;  // the amount or percentage as typed
    int until = 0;  // days of the term "Anzahlung in X Tagen:"
    int till = 0;   // days before arrival
    int option = 0; // which term applies: 0 the days of the term, 1 the days before arrival
};

// The invoice settings every workstation shares through table gl: the stored VAT text and the
// first-payment defaults.
struct InvoiceSettingsValues {
    QString globalTax;
    FirstPaymentDefaults firstPayment;
};

namespace InvoiceSettings {

// What is stored; a missing key or a number that cannot be read gives the default. Nothing when
// the read failed (told by the connection).
std::optional<InvoiceSettingsValues> load(KxSQL &sql);

// Stores the six keys in one transaction, so other workstations never read half of them;
// false when it was rolled back.
bool store(KxSQL &sql, const InvoiceSettingsValues &values);

} // namespace InvoiceSettings
