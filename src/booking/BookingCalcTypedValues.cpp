// The add-on, discount and cleaning amounts and the brokerage rate typed into the edit-booking
// dialog, held to the workstation's number format: a refused text is never taken, and leaving the
// edit with one brings back the value from before the typing.

#include "booking/BookingCalc.h"

#include "booking/EditBookingNumbers.h"
#include "platform/DialogService.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

std::optional<QString> BookingCalc::typedValueText(QLineEdit &edit, bool leaving)
{
    const QString name = edit.objectName();
    const std::optional<EditBookingNumbers::ValueNumber> number = EditBookingNumbers::valueNumber(name);
    if (!number)
        return edit.text();
    const QString text = edit.text();
    const std::optional<double> typed = TypedNumber::read(text, number->kind);
    const bool accepted = typed || text.trimmed().isEmpty();
    if (!leaving) {
        if (!accepted)
            return std::nullopt;
        m_valuesBeforeTyping.try_emplace(name, value(name));
        return text;
    }
    const auto before = m_valuesBeforeTyping.find(name);
    const QString restored = before == m_valuesBeforeTyping.end() ? value(name) : before->second;
    if (before != m_valuesBeforeTyping.end())
        m_valuesBeforeTyping.erase(before);
    if (accepted)
        return typed ? TypedNumber::written(*typed, number->kind) : QString();
    DialogService::instance().captionedMessageBox(MessageKind::Error, number->caption,
                                                  TypedNumber::refusal(text, number->kind),
                                                  buttonBit(MessageButton::Ok));
    // Back once the focus has settled where it was going.
    QTimer::singleShot(0, &edit, [guarded = QPointer<QLineEdit>(&edit)] { guarded->setFocus(); });
    return restored;
}
