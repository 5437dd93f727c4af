/*
 * Checks on a fresh registry that one registration call provides the document bar's dialog, the
 * document release and the office's end.
 */
#include "main/DocumentCommands.h"

#include "app/MenuRegistry.h"

#include <gtest/gtest.h>

TEST(DocumentCommands, RegisterTheDocumentBarTheManagersReleaseAndTheOfficesEnd)
{
    MenuRegistry registry;
    registerDocumentCommands(registry);
    EXPECT_NE(registry.dialog(MenuRegistry::DocumentBar), nullptr);
    EXPECT_TRUE(registry.documentRelease());
    EXPECT_TRUE(registry.officeEnd());
}
