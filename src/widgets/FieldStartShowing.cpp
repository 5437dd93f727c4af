#include "widgets/FieldStartShowing.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>

namespace {

// Set on a field once its texts are followed.
const char *const Watched = "brelvoFieldStartShown";

} // namespace

void FieldStartShowing::install(QApplication &application)
{
    static FieldStartShowing *installed = nullptr;
    if (installed)
        return;
    installed = new FieldStartShowing(&application);
    application.installEventFilter(installed);
}

void FieldStartShowing::showStart(QLineEdit &field)
{
    if (!field.hasFocus() && !field.hasSelectedText())
        field.setCursorPosition(0);
}

bool FieldStartShowing::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show && event->type() != QEvent::FocusOut)
        return false;
    if (auto *field = qobject_cast<QLineEdit *>(watched)) {
        watch(*field);
        showStart(*field);
    }
    return false;
}

// A text the program sets later, while the user is elsewhere, is shown from its start as well.
void FieldStartShowing::watch(QLineEdit &field)
{
    if (field.property(Watched).toBool())
        return;
    field.setProperty(Watched, true);
    connect(&field, &QLineEdit::textChanged, &field, [&field] { showStart(field); });
}
