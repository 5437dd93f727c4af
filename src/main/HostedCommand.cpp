/*
 * Runs a menu command described by a table row in a modal host window. A refusal check comes
 * first; then the registered factory builds the frame, the row decides on buttons and shape, and
 * the frame's callbacks run around the modal loop. The modal result and the frame's saved flag
 * decide what follows: another round, a message to other sessions, or a reload of the
 * rental-object list.
 */
#include "main/HostedCommand.h"

#include "app/AppGlobals.h"
#include "app/MenuRegistry.h"
#include "dialogs/Kxdialogclass.h"
#include "dialogs/SystemMainForm.h"
#include "main/HostedRows.h"
#include "net/NetControl.h"
#include "platform/CommandConnect.h"
#include "widgets/ModalResult.h"

#include <QPushButton>
#include <QScreen>

namespace {

constexpr int ScreenMargin = 150;
const QString CloseCaption = QStringLiteral("Schließen");
const QString ReloadAppsEvent = QStringLiteral("RELOADAPPS");

// Shows the notice and gives true when the row's table is empty.
bool refused(Refusal refusal, TAppGlobals &globals)
{
    switch (refusal) {
    case Refusal::None:
        return false;
    case Refusal::NoGuest:
        if (globals.getCustomerCount() > 0)
            return false;
        SimpleDiag(QStringLiteral("Keine Gäste vorhanden!"),
                   QStringLiteral("Es sind noch keine Gäste in der Datenbank vorhanden!"));
        return true;
    case Refusal::NoRentObject:
        if (globals.getRentObjectCount() > 0)
            return false;
        SimpleDiag(QStringLiteral("Keine Vermietobjekte vorhanden!"),
                   QStringLiteral("Es sind noch keine Vermietobjekte in der Datenbank vorhanden!"));
        return true;
    case Refusal::NoOwner:
        if (globals.getOwnerCount() > 0)
            return false;
        SimpleDiag(QStringLiteral("Keine Eigentümer vorhanden!"),
                   QStringLiteral("Es sind noch keine Eigentümer in der Datenbank vorhanden!"));
        return true;
    }
    return false;
}

void connectSave(QPushButton *button, const HostedFrame &frame)
{
    // A frame without a save callback leaves the button unconnected. The callback is copied into
    // the connection, so it does not depend on the HostedFrame object.
    if (frame.save)
        connectCommand(button, &QPushButton::clicked, button, [save = frame.save] { save(); });
}

void setUpButtons(TSystemMainForm &host, const HostedRow &row, const HostedFrame &frame)
{
    QPushButton *ok = host.Button1();
    QPushButton *cancel = host.Button2();
    switch (row.buttons) {
    case HostButtons::Save:
        connectSave(ok, frame);
        break;
    // Both use a single button that ends the dialog with the row's result and also serves as the
    // cancel button; they differ in the caption alone.
    case HostButtons::Close:
    case HostButtons::OkOnly:
        if (row.buttons == HostButtons::Close)
            ok->setText(CloseCaption);
        host.setButtonModalResult(ok, row.result);
        host.setCancelButton(ok);
        cancel->hide();
        break;
    case HostButtons::OkResult:
        host.setButtonModalResult(ok, row.result);
        break;
    // No modal result is attached to the button here; the click runs the frame's save.
    case HostButtons::CloseSaves:
        ok->setText(CloseCaption);
        connectSave(ok, frame);
        if (row.escapeOnSave)
            host.setCancelButton(ok);
        cancel->hide();
        break;
    // The first button carries both a modal result and the save, whereas the second just cancels.
    case HostButtons::OkSaves:
        host.setButtonModalResult(ok, row.result);
        connectSave(ok, frame);
        host.setButtonModalResult(cancel, ModalResult::Cancel);
        break;
    }
}

void shapeHost(TSystemMainForm &host, const HostedRow &row)
{
    if (row.hideLeftPanel) {
        host.PanelLeft()->hide();
        // The window shrinks by the width of the hidden panel, so the frame does not grow into the
        // space.
        host.resize(host.width() - host.PanelLeft()->maximumWidth(), host.height());
    }
    if (row.sizeable) {
        host.setSizeGripEnabled(true);
        const QSize screen = host.screen()->geometry().size();
        // Replaces the size set above: a 1920 x 1080 screen gives 1770 x 930.
        host.resize(screen.width() - ScreenMargin, screen.height() - ScreenMargin);
    }
}

// One round of the host; returns whether the frame stored a record.
bool showHost(const HostedRow &row, const HostedFrameFactory &factory, const HostedCommandContext &context, int &result)
{
    // The host lives for one round, so accepted and saved must be called before the return
    // destroys it.
    TSystemMainForm host(context.owner);
    host.setWindowTitle(row.title);
    host.setHeader(row.caption, row.comment);
    const HostedFrame frame = factory(host);
    host.setFrame(frame.widget);
    setUpButtons(host, row, frame);
    shapeHost(host, row);
    // Runs once the frame is in the host and before the window is shown.
    if (frame.prepare)
        frame.prepare();
    if (frame.onShow)
        host.setShowMethod(frame.onShow);
    result = host.showModal();
    if (result == ModalResult::Ok && frame.accepted)
        frame.accepted();
    // A frame without a saved callback counts as not saved, which ends a repeated entry after one
    // round.
    return frame.saved && frame.saved();
}

} // namespace

void reloadRentObjectList(TAppGlobals &globals, TAppSortGroups &sortGroups)
{
    // The objects are loaded before their sorting.
    globals.loadApps(sortGroups);
    globals.loadAppSorting(sortGroups);
}

void runHostedCommand(const HostedRow &row, const HostedCommandContext &context)
{
    if (refused(row.refusal, *context.globals)) {
        // A refused row may still reload: row 5 without rental objects shows its notice and then
        // reads the list again, without redrawing the chart.
        if (row.after == AfterClose::ReloadApps)
            reloadRentObjectList(*context.globals, *context.sortGroups);
        return;
    }
    const HostedFrameFactory *factory = context.registry->frame(row.row);
    if (!factory)
        return;
    int result = ModalResult::None;
    bool saved = showHost(row, *factory, context, result);
    // Each round builds a new host and frame; the first round that stores nothing ends the loop.
    // For row 3, two stored guests and then a cancel make three rounds.
    while (row.after == AfterClose::Repeat && saved)
        saved = showHost(row, *factory, context, result);
    // Other sessions are told only after Ok, while the local reload below also follows a cancel.
    if (row.after == AfterClose::BroadcastAndReloadApps && result == ModalResult::Ok)
        context.net().broadcastEvent(ReloadAppsEvent, false, QString());
    if (row.after == AfterClose::ReloadApps || row.after == AfterClose::BroadcastAndReloadApps) {
        reloadRentObjectList(*context.globals, *context.sortGroups);
        // The editor's own redraw may have run while the list was still the old one.
        if (context.redrawChart)
            context.redrawChart();
    }
}
