#pragma once

// Which modifier keys are held down at this moment. Commands that unlock something only while
// keys are held ask through the installed KeyState, so a test can hold them.
class KeyState {
public:
    virtual ~KeyState() = default;

    virtual bool shiftDown() const = 0;
    virtual bool ctrlDown() const = 0;

    // The installed key state: the keyboard's unless a test has installed another.
    static const KeyState &instance();
    // Installs a key state (not owned); nullptr restores the keyboard's.
    static void setInstance(const KeyState *state);
};

// Asks the window system for the keys held right now, not for those of the last event.
class KeyboardState final : public KeyState {
public:
    bool shiftDown() const override;
    bool ctrlDown() const override;
};

// Keys held as a test sets them.
class ManualKeyState final : public KeyState {
public:
    bool shiftDown() const override { return m_shift; }
    bool ctrlDown() const override { return m_ctrl; }
    void hold(bool shift, bool ctrl)
    {
        m_shift = shift;
        m_ctrl = ctrl;
    }

private:
    bool m_shift = false;
    bool m_ctrl = false;
};
