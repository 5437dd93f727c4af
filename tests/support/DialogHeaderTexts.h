#pragma once

#include "widgets/XPWizardHeader.h"

#include <QDialog>
#include <QStringList>
#include <gtest/gtest.h>

// What a dialog shows above its content: its window title and its header's caption and comment.
inline QStringList dialogHeaderTexts(const QDialog &dialog)
{
    const auto *header = dialog.findChild<TXPWizardHeader *>();
    EXPECT_NE(header, nullptr);
    if (!header)
        return {dialog.windowTitle()};
    return {dialog.windowTitle(), header->shownCaption(), header->shownComment()};
}
