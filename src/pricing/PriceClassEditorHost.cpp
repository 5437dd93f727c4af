/*
 * Builds a modal window around the price-class editor, fills it from the request and runs it until
 * it closes. priceClassEditorOpener binds services and owner to that call, so its users need only
 * a request.
 */
#include "pricing/PriceClassEditorHost.h"

#include "dialogs/SystemMainForm.h"
#include "platform/CommandConnect.h"
#include "pricing/PreisklassenBearbeiten.h"

#include <QLineEdit>
#include <QPushButton>

void openPriceClassEditor(const PriceClassEditorServices &services, const PriceClassEditRequest &request,
                          QWidget *owner)
{
    TSystemMainForm host(owner);
    host.setWindowTitle(request.windowCaption);
    if (!request.headerCaption.isEmpty() || !request.headerComment.isEmpty())
        host.setHeader(request.headerCaption, request.headerComment);
    auto *editor =
        new TPreisklassenBearbeiten(services.sql, services.dictionary, services.ids, services.globals, &host);
    host.setFrame(editor);
    editor->Edit1()->setText(request.name);
    if (request.nameReadOnly) {
        editor->Edit1()->setReadOnly(true);
        // Gives the read-only name the button colour as background, so it does not look like an
        // input field.
        QPalette face = editor->Edit1()->palette();
        face.setColor(QPalette::Base, face.color(QPalette::Button));
        editor->Edit1()->setPalette(face);
    }
    editor->mode = request.mode;
    editor->priceClassId = request.priceClassId;
    // Loading waits until the host is shown; mode and priceClassId must be set by then.
    host.setShowMethod([editor] { editor->loadPriceClass(); });
    connectCommand(host.Button1(), &QPushButton::clicked, editor, &TPreisklassenBearbeiten::saveAndClose);
    host.showModal();
}

PriceClassEditorOpener priceClassEditorOpener(PriceClassEditorServices services, QWidget *owner)
{
    // Copying services copies references only, so the objects behind them must outlive the opener.
    return [services, owner](const PriceClassEditRequest &request) { openPriceClassEditor(services, request, owner); };
}
