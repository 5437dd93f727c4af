#pragma once

#include <QLineEdit>

// The edit a check-box grid lays over the cell being edited. Enter, Escape and the up and down
// arrows end the editing (Escape keeps the typed text as Enter does), and so does moving the
// focus to another control; switching to another window does not.
class GridCellEditor : public QLineEdit {
    Q_OBJECT
public:
    explicit GridCellEditor(QWidget *parent = nullptr);

signals:
    void editExit();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
