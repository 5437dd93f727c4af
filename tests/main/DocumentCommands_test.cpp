#include "main/DocumentCommands.h"

#include "app/MenuRegistry.h"

#include <gtest/gtest.h>

TEST(DocumentCommands, RegisterTheDocumentBarAndTheManagersRelease)
{
    MenuRegistry registry;
    registerDocumentCommands(registry);
    EXPECT_NE(registry.dialog(MenuRegistry::DocumentBar), nullptr);
    EXPECT_TRUE(registry.documentRelease());
}
