/*
 * Runs typed characters of a line edit through DateEntryKey before they reach its text. attach
 * installs the filter, eventFilter picks single printable characters out of the key presses, and
 * EditKeyPress applies the effect that comes back.
 */
#include "app/DateEdit.h"

#include "app/Kx_global.h"
#include "platform/CommandEdge.h"

#include <QKeyEvent>
#include <QLineEdit>

TDateEdit::TDateEdit(QObject *parent)
    : QObject(parent)
{
}

TDateEdit *TDateEdit::attach(QLineEdit *edit)
{
    auto *handler = new TDateEdit(edit);
    edit->setMaxLength(DateEntryMaxLength);
    edit->installEventFilter(handler);
    return handler;
}

void TDateEdit::EditKeyPress(QLineEdit &sender, QChar &key)
{
    // A selection is about to be replaced by the key, so its start counts as the caret.
    const int caret = sender.hasSelectedText() ? sender.selectionStart() : sender.cursorPosition();
    const DateKeyEffect effect = DateEntryKey(sender.text(), caret, key);
    if (effect.newText) {
        sender.setText(*effect.newText);
        sender.setCursorPosition(static_cast<int>(effect.newText->size()));
    }
    key = effect.key;
}

bool TDateEdit::eventFilter(QObject *watched, QEvent *event)
{
    return CommandEdge::runHandler([&] {
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (!edit || event->type() != QEvent::KeyPress)
            return false;
        // Only typed characters go through the rules; editing and navigation keys keep their work.
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        if (typed.size() != 1 || !typed[0].isPrint())
            return false;
        QChar key = typed[0];
        EditKeyPress(*edit, key);
        // insert also replaces a selection; returning true afterwards stops the edit from adding
        // the character again itself.
        if (!key.isNull())
            edit->insert(QString(key));
        return true;
    });
}
