#pragma once

#include "billing/ChangeMwstForm.h"
#include "platform/DialogService.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

// The question "Mehrwertsteuer ändern" asks before it brings a booking up to date.
inline const QString VatRateChangeQuestion =
    QStringLiteral("Soll diese Buchung, Rechnung und mögliche Eigentümerabrechnung auf diesen \nneuen "
                   "Mehrwertsteuerwert angepasst werden?");

// "Mehrwertsteuer ändern" for the booking as the user changes its rate: `confirm` is handed the
// dialog showing the booking and the press that enters the rate 7 and answers the question "Ja".
inline void driveVatRateChange(VatRateChange &change, int booking, RecordingDialogService &dialogs,
                               const std::function<void(QDialog &dialog, const std::function<void()> &press)> &confirm)
{
    TChangeMwstForm dialog(change);
    dialog.setBookingId(booking);
    confirm(dialog, [&] {
        dialog.findChild<QLineEdit *>(QStringLiteral("MWST"))->setText(QStringLiteral("7"));
        dialogs.scriptResult(MessageButton::Yes);
        dialog.findChild<QPushButton *>(QStringLiteral("btnZuweisen"))->click();
    });
}
