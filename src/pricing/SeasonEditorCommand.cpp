/*
 * Builds the dialog host around a new season frame, sets up its buttons and runs it modally until
 * it is closed.
 */
#include "pricing/SeasonEditorCommand.h"

#include "dialogs/SystemMainForm.h"
#include "pricing/SaisonsFrame.h"
#include "widgets/ModalResult.h"

#include <QPushButton>

int runSeasonEditor(QWidget *owner, KxSQL &sql, const DBAdapter &dictionary, NetControl &net)
{
    TSystemMainForm host(owner);
    const QString title = QStringLiteral("Saisons bearbeiten");
    host.setWindowTitle(title);
    host.setHeader(title, QStringLiteral("Wählen Sie die zu bearbeitende Saison bitte aus der Liste.\r\n"
                                         "Oder fügen Sie eine neue Saison hinzu."));
    // The host is the frame's Qt parent and lives on the stack, so the frame is deleted with it
    // when this function returns.
    auto *frame = new TSaisonsFrame(sql, dictionary, net, &host);
    host.setFrame(frame);
    host.Button1()->setText(QStringLiteral("Schließen"));
    host.setButtonModalResult(host.Button1(), ModalResult::Ok);
    host.setCancelButton(host.Button1());
    host.Button2()->hide();
    // The captured frame pointer stays valid for as long as the host can call this.
    host.setShowMethod([frame] { frame->focusNameField(); });
    return host.showModal();
}
