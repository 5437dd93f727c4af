#include "widgets/FieldStartShowing.h"
#include "platform/CommandConnect.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

namespace {

// Set on a field once its cursor is followed.
const char *const Watched = "brelvoFieldStartShown";
// Set while the cursor moves by the user's typing.
const char *const Typed = "brelvoFieldTyped";

// The room Qt's line edit leaves its text on either side inside its contents.
constexpr int LineEditTextMargin = 2;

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
    if (!field.hasFocus() && !field.hasSelectedText() && field.cursorPosition() != 0)
        field.setCursorPosition(0);
}

bool FieldStartShowing::textFits(const QLineEdit &field)
{
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.lineWidth = field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
    const QMargins margins = field.textMargins();
    const int room = field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field).width() -
                     margins.left() - margins.right() - 2 * LineEditTextMargin;
    return field.fontMetrics().horizontalAdvance(field.displayText()) <= room;
}

bool FieldStartShowing::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::FocusOut && type != QEvent::ToolTip)
        return false;
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (!field)
        return false;
    if (type == QEvent::ToolTip)
        return showWholeText(*field, static_cast<QHelpEvent &>(*event));
    watch(*field);
    showStart(*field);
    return false;
}

// A text the program sets later, while the user is elsewhere, is shown from its start as well;
// the cursor tells of every such text, an unchanged one included. A spin box places the cursor
// of its editor itself, to mark the part that its arrows step: there only a new text counts.
void FieldStartShowing::watch(QLineEdit &field)
{
    if (field.property(Watched).toBool())
        return;
    field.setProperty(Watched, true);
    const auto show = [&field] { showStart(field); };
    if (qobject_cast<QAbstractSpinBox *>(field.parentWidget())) {
        connectCommand(&field, &QLineEdit::textChanged, &field, show);
        return;
    }
    // Typing moves the cursor as well, also keys sent to a field whose window is not active.
    connectCommand(&field, &QLineEdit::textEdited, &field, [&field] { field.setProperty(Typed, true); });
    connectCommand(&field, &QLineEdit::cursorPositionChanged, &field, [&field] {
        if (!field.property(Typed).toBool())
            showStart(field);
        field.setProperty(Typed, false);
    });
}

bool FieldStartShowing::showWholeText(QLineEdit &field, const QHelpEvent &event)
{
    if (!field.toolTip().isEmpty() || field.echoMode() != QLineEdit::Normal || textFits(field))
        return false;
    QToolTip::showText(event.globalPos(), field.text(), &field);
    return true;
}
