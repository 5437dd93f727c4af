/*
 * Shows a warning box with a fixed German text and a single OK button, and hands no answer back to
 * the caller.
 */
#include "booking/VatRateMessages.h"

#include "platform/DialogService.h"

void tellCalculatedWithoutVat()
{
    DialogService::instance().messageBox(MessageKind::Warning,
                                         QStringLiteral("Für den Anreisetag ist kein Mehrwertsteuersatz hinterlegt. "
                                                        "Die Buchung wurde ohne Mehrwertsteuer berechnet."),
                                         buttonBit(MessageButton::Ok));
}
