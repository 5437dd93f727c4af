/*
 * Holds a pointer to a replaceable key state and falls back to a static keyboard one while that
 * pointer is null.
 */
#include "platform/KeyState.h"

#include <QGuiApplication>

namespace {

const KeyState *installed = nullptr;

} // namespace

const KeyState &KeyState::instance()
{
    static const KeyboardState keyboard;
    return installed ? *installed : keyboard;
}

void KeyState::setInstance(const KeyState *state)
{
    // Only the address is kept, so the object must outlive its installation.
    installed = state;
}

bool KeyboardState::shiftDown() const
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

bool KeyboardState::ctrlDown() const
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}
