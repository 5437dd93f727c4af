/*
 * Builds a new invoice service per call from MainForm, which must already exist.
 */
#include "main/ProgramBilling.h"

#include "app/AppGlobals.h"
#include "main/MainForm.h"
#include "net/NetControl.h"
#include "platform/Clock.h"

Invoice programBilling()
{
    return Invoice(MainForm->SQL(), MainForm->net(), MainForm->globals().companyRecords(), Clock::instance());
}
