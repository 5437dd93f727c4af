#include "widgets/FontScaledPlacement.h"

#include "widgets/DialogFont.h"

#include <QGroupBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <cmath>

namespace {

int grown(int value, double growth)
{
    return static_cast<int>(std::lround(value * growth));
}

QRect grown(const QRect &rect, double growth)
{
    return {grown(rect.x(), growth), grown(rect.y(), growth), grown(rect.width(), growth),
            grown(rect.height(), growth)};
}

// Containers whose children the form places: group boxes, tab widgets with their pages, and plain
// panels. Controls with inner parts of their own (lists, edits, labels) are not opened.
bool holdsPlacedControls(const QWidget &widget)
{
    const QMetaObject *kind = widget.metaObject();
    return qobject_cast<const QGroupBox *>(&widget) || qobject_cast<const QTabWidget *>(&widget) ||
           qobject_cast<const QStackedWidget *>(&widget) || kind == &QWidget::staticMetaObject ||
           kind == &QFrame::staticMetaObject;
}

void growChildren(QWidget &parent, double growth)
{
    const bool laidOut = parent.layout() != nullptr;
    for (QWidget *child : parent.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        if (!laidOut)
            child->setGeometry(grown(child->geometry(), growth));
        if (holdsPlacedControls(*child))
            growChildren(*child, growth);
    }
}

} // namespace

void growWithDialogFont(QWidget &form)
{
    const double growth = dialogFontGrowth();
    if (growth <= 1.0)
        return;
    form.resize(grown(form.width(), growth), grown(form.height(), growth));
    growChildren(form, growth);
}
