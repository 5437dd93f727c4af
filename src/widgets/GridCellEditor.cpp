/*
 * Turns certain keys and focus losses into editExit. A receiver that hides the edit on a key's
 * signal can get a second one from the focus loss.
 */
#include "widgets/GridCellEditor.h"

#include <QKeyEvent>

GridCellEditor::GridCellEditor(QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
}

void GridCellEditor::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // QLineEdit never sees these keys, so returnPressed is not emitted.
        event->accept();
        emit editExit();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void GridCellEditor::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit editExit();
}
