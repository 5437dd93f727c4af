/*
 * Defines the shared dialog pointers, which start out null.
 */
#include "app/OpenDialogs.h"

ModalDialog *SucheNew = nullptr;
ModalDialog *GeheZuBuchungForm = nullptr;
ModalDialog *ReservationDeleteForm = nullptr;
