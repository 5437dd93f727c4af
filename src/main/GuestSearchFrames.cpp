/*
 * Registers one guest search frame for four menu rows that differ in their mode. The factory
 * builds the frame at opening time, and its prepare step then sets the mode and loads the matching
 * search settings.
 */
#include "main/GuestSearchFrames.h"

#include "app/MenuRegistry.h"
#include "dialogs/SystemMainForm.h"
#include "documents/DocManager.h"
#include "main/MainForm.h"
#include "main/MasterDataDialogs.h"
#include "masterdata/FR_GuestFormPrint.h"

namespace {

constexpr int SerialLetterRow = 22;
constexpr int ModeCount = 4;

// The document manager on the main connection.
IDocumentService &documentService()
{
    // The connection is set before the instance is fetched, on each call.
    DocManager::setMainConnection(&MainForm->SQL());
    return DocManager::getInstance();
}

HostedFrameFactory guestSearch(int mode)
{
    // The mode is captured by value because guestSearch has returned when the factory runs.
    return [mode](TSystemMainForm &host) {
        auto *frame = new TGuestFormPrint(MainForm->SQL(), documentService(), MasterDataDialogs::instance(), &host);
        HostedFrame hosted;
        hosted.widget = frame;
        // The mode chooses the settings file, so it is set first.
        hosted.prepare = [frame, mode] {
            frame->setMode(mode);
            frame->LoadSearchSettings();
        };
        return hosted;
    };
}

} // namespace

void registerGuestSearchFrames(MenuRegistry &registry)
{
    // Mode 1 goes to row 22 and mode 4 to row 25.
    for (int mode = 1; mode <= ModeCount; ++mode)
        registry.registerFrame(SerialLetterRow + mode - 1, guestSearch(mode));
}
