#pragma once

class ModalDialog;

// The report form, the go-to-booking dialog and the released-reservations dialog exactly while
// the main window's command has them open; null otherwise.
extern ModalDialog *SucheNew;
extern ModalDialog *GeheZuBuchungForm;
extern ModalDialog *ReservationDeleteForm;
