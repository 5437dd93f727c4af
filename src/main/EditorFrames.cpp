#include "main/EditorFrames.h"

#include "app/MenuRegistry.h"
#include "db/DBAdapter.h"
#include "dialogs/SystemMainForm.h"
#include "main/MainForm.h"
#include "pricing/SaisonsFrame.h"

namespace {

constexpr int SeasonEditorRow = 10;

HostedFrame seasonEditor(TSystemMainForm &host)
{
    auto *frame = new TSaisonsFrame(MainForm->SQL(), DBAdapter::getInstance(), MainForm->net(), &host);
    HostedFrame hosted;
    hosted.widget = frame;
    hosted.onShow = [frame] { frame->focusNameField(); };
    return hosted;
}

} // namespace

void registerEditorFrames(MenuRegistry &registry)
{
    registry.registerFrame(SeasonEditorRow, seasonEditor);
}
