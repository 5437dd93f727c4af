/*
 * Repaints a form's mandatory fields as the focus moves. of() finds or makes the single filter
 * that is a direct child of the form, watch() attaches it to a field, and eventFilter then sees
 * that field's events before the field does.
 */
#include "db/MandatoryFieldFilter.h"

#include "db/FormControl.h"
#include "widgets/ControlText.h"

#include <QEvent>
#include <QWidget>

MandatoryFieldFilter::MandatoryFieldFilter(QWidget &form) : QObject(&form) {}

MandatoryFieldFilter &MandatoryFieldFilter::of(QWidget &form)
{
    if (auto *filter = form.findChild<MandatoryFieldFilter *>(QString(), Qt::FindDirectChildrenOnly))
        return *filter;
    return *new MandatoryFieldFilter(form);
}

void MandatoryFieldFilter::watch(QWidget &field)
{
    // Qt keeps one entry per filter object, so a second install only moves it to the front.
    field.installEventFilter(this);
}

bool MandatoryFieldFilter::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QWidget *>(watched);
    // Every path returns false, so the field still handles its own focus events.
    if (!field || (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut))
        return false;
    if (event->type() == QEvent::FocusIn) {
        setControlColor(*field, clWhite);
        return false;
    }
    const std::optional<FormControl> control = FormControl::of(*field);
    // A field with no known control or no text to show keeps its colour.
    const std::optional<QString> text = control ? control->shownText() : std::nullopt;
    if (text && text->isEmpty())
        setControlColor(*field, MandatoryFieldColor);
    return false;
}
