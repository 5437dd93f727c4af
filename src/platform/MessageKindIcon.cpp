/*
 * Maps each kind of message to a message box icon; without a default label, compilers can warn
 * when a new kind is not handled.
 */
#include "platform/MessageKindIcon.h"

QMessageBox::Icon messageKindIcon(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    case MessageKind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}
