#pragma once

class IBillingService;
class KxSQL;
class QWidget;
class TAppGlobals;

// How an edit of a stored booking ended.
enum class BookingEditResult {
    Cancelled, // the dialog was closed without OK (also after a booking found deleted, or one it could not
               // read); nothing was stored
    Saved,     // OK: the calculator's values and the dialog's bound fields were stored together
    NotSaved,  // OK, but nothing was stored: the user kept another workstation's save
};

// Opens the edit-booking dialog on a stored booking, driven by a calculator for it, and at OK
// stores the calculator's values and the dialog's bound fields (status, information, fellow
// travellers) in one transaction, so that neither is stored without the other. When another
// workstation saved the booking since it was opened, the user is asked, outside the
// transaction, whether to save over it; when another workstation deleted it or a write failed,
// the user is told, nothing is stored and the dialog stays open with the input. Period locks and
// events stay with the caller; the dialog is freed before this returns.
BookingEditResult editStoredBooking(QWidget *owner, KxSQL &sql, TAppGlobals &globals, IBillingService &billing,
                                    int bookingId);
