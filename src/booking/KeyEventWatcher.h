#pragma once

#include <QObject>

class QWidget;

// Reports the keys pressed and released in a control, as the calculator's KeyDown and KeyUp
// events need them; a key held down is released once. The control handles its keys as before. One
// watcher per control, owned by the control.
class KeyEventWatcher : public QObject {
    Q_OBJECT
public:
    // The control's watcher, made on first use.
    static KeyEventWatcher &of(QWidget &control);

signals:
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    void keyUp(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KeyEventWatcher(QWidget &control);
};
