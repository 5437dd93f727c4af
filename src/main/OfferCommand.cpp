/*
 * Prints an offer for a guest the user picks. The order is template, guest, print, and giving up
 * the guest choice ends it without a message. The template and guest choosers and the document
 * service are passed in, and the menu handler supplies the program's own.
 */
#include "main/OfferCommand.h"

#include "app/AppGlobals.h"
#include "app/Globalvars.h"
#include "app/IDocumentService.h"
#include "dialogs/Kxdialogclass.h"
#include "documents/DocManager.h"
#include "documents/DocumentChooser.h"
#include "main/MainForm.h"
#include "main/MasterDataDialogs.h"
#include "masterdata/GastWaehlenForm.h"
#include "platform/DiagButtons.h"
#include "platform/StrToInt.h"

#include <QApplication>

namespace {

const QString OfferType = QStringLiteral("Angebot");
constexpr int NoticeIcon = 3;

} // namespace

void printOffer(DocumentChooser &chooser, const std::function<ChosenGuest()> &chooseGuest, IDocumentService &documents,
                const QString &title)
{
    int copies = 0;
    const QString path = chooser.chooseDocument(OfferType, copies);
    const ChosenGuest guest = chooseGuest();
    if (guest.result != 1)
        return;
    // Both the "-1" for no guest and the fallback 0 for unreadable text stop here, as only
    // positive IDs are printed.
    const int guestId = SafeStrToInt(guest.guestId, 0);
    if (guestId <= 0)
        return;
    if (!path.isEmpty()) {
        documents.printCustomer(path, guestId, copies);
        return;
    }
    ShowDiag(title, QStringLiteral("Druck nicht möglich..."), QStringLiteral("...kein Dokument verfügbar!"),
             QStringLiteral("Es wurde kein Dokument des Typs \"%1\" gefunden!").arg(OfferType), NoticeIcon,
             DiagButtons::Ok);
}

void TMainForm::Angebotdrucken1Click()
{
    TGastWaehlenForm guests(SQL(), globals(), MasterDataDialogs::instance(), AppSettings, this);
    DocumentChooser chooser(SQL(), this);
    printOffer(
        chooser,
        [&guests] {
            // The dialog exists already but opens only now, after the template choice; the ID is
            // read once it has closed.
            const int result = guests.showModal();
            return ChosenGuest{result, guests.GuestId};
        },
        DocManager::getInstance(), QApplication::applicationName());
}
