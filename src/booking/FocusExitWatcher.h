#pragma once

#include <QObject>

class QWidget;

// Reports a control losing the focus to another control of its window, the calculator's Exit
// event: a window that loses activation or a popup that opens leaves its control current,
// so neither counts. One watcher per control, owned by the control.
class FocusExitWatcher : public QObject {
    Q_OBJECT
public:
    // The control's watcher, made on first use.
    static FocusExitWatcher &of(QWidget &control);

signals:
    void exited();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FocusExitWatcher(QWidget &control);
};
