/*
 * Builds the requests frame with its deferred list load and runs it in a modal dialog with a
 * single closing button.
 */
#include "requests/OrvantaAnfragenHost.h"

#include "dialogs/SystemMainForm.h"
#include "requests/Fr_orvantaanfragenbearbeiten.h"
#include "widgets/ModalResult.h"

#include <QPushButton>

HostedFrame orvantaAnfragenHostedFrame(const OrvantaAnfragenServices &services)
{
    auto *frame = new TOrvantaAnfragenFrame(services);
    HostedFrame hosted;
    hosted.widget = frame;
    // Captures the bare frame pointer, so prepare may run only while that widget exists.
    hosted.prepare = [frame] { frame->loadAnfragen(); };
    return hosted;
}

void showOrvantaAnfragen(QWidget *owner, const OrvantaAnfragenServices &services)
{
    TSystemMainForm host(owner);
    host.setWindowTitle(QStringLiteral("Orvanta"));
    host.setHeader(QStringLiteral("Anfragen bearbeiten"),
                   QStringLiteral("Hier können Sie die Orvanta-Anfragen bearbeiten."));
    const HostedFrame frame = orvantaAnfragenHostedFrame(services);
    host.setFrame(frame.widget);
    host.Button1()->setText(QStringLiteral("Schließen"));
    host.setButtonModalResult(host.Button1(), ModalResult::Ok);
    host.setCancelButton(host.Button1());
    host.Button2()->hide();
    // The list is loaded before showModal(), which keeps control until the dialog closes.
    frame.prepare();
    host.showModal();
}
