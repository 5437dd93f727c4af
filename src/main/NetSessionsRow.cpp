/*
 * Registers a factory that builds a sessions frame on the main window's connection and network
 * object, leaving the reading of the list to prepare and the focus to onShow.
 */
#include "main/NetSessionsRow.h"

#include "app/MenuRegistry.h"
#include "main/MainForm.h"
#include "net/NetSessionsFrame.h"

namespace {

constexpr int NetSessionsRowNumber = 21;

} // namespace

void registerNetSessionsFrame(MenuRegistry &registry)
{
    registry.registerFrame(NetSessionsRowNumber, [](TSystemMainForm &) {
        auto *sessions = new TNetSessionsFrame(MainForm->SQL(), MainForm->net());
        HostedFrame frame;
        frame.widget = sessions;
        frame.prepare = [sessions] { sessions->loadSessions(); };
        frame.onShow = [sessions] { sessions->focusMessage(); };
        return frame;
    });
}
