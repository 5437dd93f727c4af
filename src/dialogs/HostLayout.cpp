#include "dialogs/HostLayout.h"

namespace HostLayout {

bool isCompact(int formStyle, QSize form, QSize screen)
{
    switch (formStyle) {
    case Automatic:
        return form.width() >= screen.width() || form.height() >= screen.height();
    case Minimal:
        return true;
    default:
        return false;
    }
}

QPoint centred(QSize form, QSize screen)
{
    // Integer division truncates towards zero, also for the negative offset of an oversized form.
    return {(screen.width() - form.width()) / 2, (screen.height() - form.height()) / 2};
}

} // namespace HostLayout
