/*
 * Opens a modal host around a frame that edits two default lists, loading both from the globals
 * before it is shown and handing both texts back in one call from the Ok check. The main form's
 * menu handler starts it with itself as owner.
 */
#include "main/DefaultChargesCommand.h"

#include "app/AppGlobals.h"
#include "dialogs/SystemMainForm.h"
#include "main/MainForm.h"
#include "masterdata/GlobalAddchargeDiscount.h"
#include "widgets/ModalResult.h"

#include <QPushButton>

namespace {

const QString Title = QStringLiteral("Zusatz-Kosten/Abzüge");

} // namespace

void editDefaultCharges(TAppGlobals &globals, QWidget *owner)
{
    TSystemMainForm host(owner);
    host.setWindowTitle(Title);
    host.setHeader(Title, QStringLiteral("Hier können Sie die Standardwerte für Zusatzkosten und Zusatzabzüge "
                                         "eintragen."));
    auto *frame = new TGlobalAddchargeDiscount(&host);
    host.setFrame(frame);
    host.setButtonModalResult(host.Button1(), ModalResult::Ok);
    host.setButtonModalResult(host.Button2(), ModalResult::Cancel);
    frame->loadLists(globals.getAddChargeDefaults(), globals.getDiscountDefaults());
    // Stored by the Ok press: a failed save keeps the host open with what was typed.
    host.setOkCheck([&globals, frame] {
        // The call's result is the check's answer, so both texts are read from the frame while it
        // still exists.
        return globals.setChargeAndDiscountDefaults(frame->addchargesText(), frame->discountsText());
    });
    // Comes last, as the frame, the button results and the check have to be in place before the
    // dialog runs.
    host.showModal();
}

void TMainForm::ZusatzKostenAbzge1Click()
{
    editDefaultCharges(globals(), this);
}
