/*
 * Shows the guest list in a modal host and copies the confirmed row into a plain struct.
 */
#include "masterdata/GuestListChooser.h"

#include "dialogs/SystemMainForm.h"
#include "masterdata/KundenBearbeiten.h"
#include "widgets/ModalResult.h"

#include <QPushButton>

namespace {

// Positions in the texts that the frame's currentRow returns.
constexpr int NameColumn = 1;
constexpr int FirstNameColumn = 2;
constexpr int IdColumn = 6;

} // namespace

ListChosenGuest chooseGuestFromList(QWidget *owner, const GuestListServices &services)
{
    TSystemMainForm host(owner);
    host.setWindowTitle(QStringLiteral("Gast auswählen"));
    host.setHeader(QStringLiteral("Gast auswählen"), QStringLiteral("Wählen Sie den Gast bitte aus der Liste."));
    auto *frame = new TKundenBearbeiten(services, &host);
    frame->useAsChooser();
    host.setFrame(frame);
    host.setButtonModalResult(host.Button1(), ModalResult::Ok);
    ListChosenGuest chosen;
    chosen.result = host.showModal();
    // The row must be read while the host, which owns the frame, still exists. Any other result
    // leaves the names empty and the id at "-1".
    if (chosen.result == ModalResult::Ok) {
        const QStringList row = frame->currentRow();
        chosen.name = row.at(NameColumn);
        chosen.firstName = row.at(FirstNameColumn);
        chosen.id = row.at(IdColumn);
    }
    return chosen;
}
