// The main window's one-off runs over many bookings and the start-up checks that offer them.

#include "main/MainForm.h"

#include "main/BatchProgressWindow.h"
#include "main/BookingRewrite.h"
#include "main/OldBookingRecalculation.h"
#include "main/OwnerExpenseConversion.h"
#include "main/Recalculation1090.h"
#include "main/StartUpChecks.h"
#include "main/VatCorrection2007.h"
#include "platform/Clock.h"

// Unlike the recalculations below, this hands the conversion's result back to its caller and does
// not end the program itself; quitApplication is only the callback given to the progress window.
bool TMainForm::recalcOwnerExpenses()
{
    BatchProgressWindow window([this] { quitApplication(); });
    return convertOwnerExpenses(SQL(), window, *m_environment.dictionary);
}

void TMainForm::resetOldBookings()
{
    OldBookingRecalculation::resetOldBookings(SQL(), *m_environment.dictionary);
}

void TMainForm::recalcOldBookings()
{
    {
        // The inner block destroys the rewrite and then the progress window before quitApplication
        // is called below, so neither is still alive when the program is told to end.
        BatchProgressWindow window([this] { quitApplication(); });
        ProgramBookingRewrite rewrite(SQL(), globals(), Clock::instance());
        OldBookingRecalculation::recalcOldBookings(SQL(), window, *m_environment.dictionary, rewrite);
    }
    quitApplication();
}

// Runs when the user answers Yes in offerRecalculationFor1090. It finishes by calling
// quitApplication, so the start is not meant to go on with the data it read before.
void TMainForm::recalcAll1090()
{
    {
        BatchProgressWindow window([this] { quitApplication(); });
        ProgramBookingRewrite rewrite(SQL(), globals(), Clock::instance());
        Recalculation1090::recalcAll1090(SQL(), window, *m_environment.dictionary, rewrite, globals());
    }
    quitApplication();
}

void TMainForm::recalcNet19()
{
    {
        BatchProgressWindow window([this] { quitApplication(); });
        ProgramBookingRewrite rewrite(SQL(), globals(), Clock::instance());
        VatCorrection2007::recalcNet19(SQL(), window, *m_environment.dictionary, rewrite);
    }
    quitApplication();
}

// The NoInvoiceDupeCheck switch is tested in checkInvoiceDupesUnlessOff and not here, so a direct
// call skips that test.
void TMainForm::checkInvoiceDupes()
{
    StartUpChecks::checkInvoiceDupes(SQL(), *m_environment.dictionary, globals(), this);
}

void TMainForm::checkWrongNet19()
{
    StartUpChecks::checkWrongNet19(SQL(), *m_environment.dictionary, globals(), this, this);
}
