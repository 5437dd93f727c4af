/*
 * Hands the menu registry callbacks that create the document bar, free the document manager and
 * shut down the office; registering them runs none of them.
 */
#include "main/DocumentCommands.h"

#include "app/MenuRegistry.h"
#include "db/DBAdapter.h"
#include "documents/DManagerTaskBar.h"
#include "documents/DocManager.h"
#include "documents/KXOpenOffice.h"
#include "documents/UnoOfficeSession.h"

void registerDocumentCommands(MenuRegistry &registry)
{
    registry.registerDialog(MenuRegistry::DocumentBar, [](QWidget *owner, int) -> std::unique_ptr<ModalDialog> {
        return std::make_unique<TDManagerTaskBar>(&DocManager::makeOffice, DBAdapter::getInstance(), owner);
    });
    registry.registerDocumentRelease(DocManager::freeInstance);
    registry.registerOfficeEnd([] {
        // The document manager is freed before the office session ends; keep this order.
        DocManager::freeInstance();
        UnoOfficeSession::endProgramOffice();
    });
}
