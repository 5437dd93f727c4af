/*
 * Tells what one key press does to the two-digit day or month text of a date, judged from the text
 * before the key and the key alone. Nothing is changed here: the caller carries out the effect
 * returned, the padding and the change of focus included.
 */
#include "pricing/StartDateKeys.h"

namespace {

bool isDigitIn(QChar key, char first, char last)
{
    return key.unicode() >= first && key.unicode() <= last;
}

} // namespace

DateKeyEffect dayKeyEffect(const QString &content, QChar key)
{
    if (key == BackspaceKey)
        return content.isEmpty() ? DateKeyEffect::Swallow : DateKeyEffect::Accept;
    if (content.isEmpty()) {
        if (isDigitIn(key, '0', '3'))
            return DateKeyEffect::Accept;
        // In the empty field 7 gives "07", already a full day, yet the focus stays; the next digit
        // then meets the full-field case below.
        return isDigitIn(key, '4', '9') ? DateKeyEffect::PadThenAccept : DateKeyEffect::Swallow;
    }
    if (content.size() >= 2)
        return isDigitIn(key, '0', '9') ? DateKeyEffect::MoveOn : DateKeyEffect::Swallow;
    if (content == u"3")
        return isDigitIn(key, '0', '1') ? DateKeyEffect::MoveOn : DateKeyEffect::Swallow;
    if (content == u"0")
        return isDigitIn(key, '1', '9') ? DateKeyEffect::MoveOn : DateKeyEffect::Swallow;
    if (content == u"1" || content == u"2")
        return isDigitIn(key, '0', '9') ? DateKeyEffect::MoveOn : DateKeyEffect::Swallow;
    return DateKeyEffect::Swallow;
}

DateKeyEffect monthKeyEffect(const QString &content, QChar key)
{
    if (key == BackspaceKey)
        return content.isEmpty() ? DateKeyEffect::SwallowAndGoBack : DateKeyEffect::Accept;
    if (content.isEmpty()) {
        if (isDigitIn(key, '0', '1'))
            return DateKeyEffect::Accept;
        return isDigitIn(key, '2', '9') ? DateKeyEffect::PadThenAccept : DateKeyEffect::Swallow;
    }
    if (content == u"1")
        return isDigitIn(key, '0', '2') ? DateKeyEffect::Accept : DateKeyEffect::Swallow;
    if (content == u"0")
        return isDigitIn(key, '1', '9') ? DateKeyEffect::Accept : DateKeyEffect::Swallow;
    // Two digits end up here as well, so a full month takes no further digit, unlike a full day.
    return DateKeyEffect::Swallow;
}
