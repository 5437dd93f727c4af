/*
 * Shows notices in a message box with a single OK button.
 */
#include "chart/ChartNotices.h"

#include "app/AppConstants.h"
#include "platform/DialogService.h"

namespace ChartNotices {

void tell(const QString &text)
{
    DialogService::instance().captionedMessageBox(MessageKind::Plain, AppConstants::ApplicationTitle, text,
                                                  buttonBit(MessageButton::Ok));
}

void tellChangedElsewhere(const QString &kind)
{
    // The article "Die" is fixed, so kind must be a feminine noun such as "Buchung".
    tell(QStringLiteral("Die %1 wurde inzwischen an einem anderen Arbeitsplatz geändert.").arg(kind));
}

} // namespace ChartNotices
