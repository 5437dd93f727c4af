#pragma once

#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "widgets/ModalDialog.h"

#include <QPushButton>
#include <algorithm>
#include <gtest/gtest.h>

// Installs a dialog service and a scripted runner for one test and removes them afterwards,
// together with any end request the test made.
class ScriptedDialogs : public ::testing::Test {
protected:
    void SetUp() override { ModalRunner::setInstance(&runner); }
    void TearDown() override
    {
        ModalRunner::setEndRequested(false);
        ModalRunner::setInstance(nullptr);
        DialogService::setInstance(nullptr);
    }

    // The result the dialog closes with, as its run returns it.
    static int resultOf(QDialog &dialog) { return static_cast<ModalDialog &>(dialog).modalResult(); }

    ScriptedModalRunner runner;
};

// The push buttons inside a widget, from left to right.
inline QList<QPushButton *> buttonsLeftToRight(const QWidget &parent)
{
    QList<QPushButton *> buttons = parent.findChildren<QPushButton *>();
    std::sort(buttons.begin(), buttons.end(), [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
    return buttons;
}

inline QStringList captionsOf(const QList<QPushButton *> &buttons)
{
    QStringList captions;
    for (const QPushButton *button : buttons)
        captions.append(button->text());
    return captions;
}
