/*
 * Builds a temporary host dialog around the search frame and runs it modally.
 */
#include "chart/FreeObjectsSearch.h"

#include "chart/IChartDialogFactory.h"
#include "dialogs/SystemMainForm.h"
#include "widgets/ModalResult.h"

#include <QPushButton>
#include <QScreen>

void showFreeObjectsSearch(QWidget *owner, IChartDialogFactory &dialogs, int64_t arrival, int64_t departure)
{
    TSystemMainForm host(owner);
    // The host exists first because the frame is created with it as parent.
    QWidget *frame = dialogs.createFreeObjectsFrame(&host, arrival, departure);
    if (!frame)
        return;
    host.setWindowTitle(QStringLiteral("Freie Objekte"));
    host.setHeader(QStringLiteral("Suche nach..."), QStringLiteral("...freien Objekten"));
    host.setFrame(frame);
    QPushButton *close = host.Button1();
    close->setText(QStringLiteral("Schließen"));
    host.setButtonModalResult(close, ModalResult::Cancel);
    host.setCancelButton(close);
    host.Button2()->hide();
    // Centres on the available area, without task bars; with no screen known, the host keeps its
    // default position.
    if (const QScreen *screen = host.screen())
        host.move(screen->availableGeometry().center() - host.rect().center());
    host.showModal();
}
