#include "db/SqlTraceEntries.h"

#include "db/SecretRedaction.h"
#include "platform/CivilTime.h"

#include <QStringEncoder>

namespace {

// Encodes the text onto the end of the bytes. A text with a broken surrogate pair is encoded as
// QString::toUtf8() does it, with '?' in the pair's place, so the trace reads as it always has.
void appendUtf8(QByteArray &bytes, const QString &text)
{
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const qsizetype start = bytes.size();
    bytes.resize(start + utf8.requiredSpace(text.size()));
    const char *end = utf8.appendToBuffer(bytes.data() + start, text);
    bytes.resize(end - bytes.constData());
    if (utf8.hasError()) {
        bytes.resize(start);
        bytes += text.toUtf8();
    }
}

} // namespace

void SqlTraceEntries::append(QByteArray &waiting, int64_t civilSeconds, const QString &category,
                             const QString &statement)
{
    waiting += stampOf(civilSeconds);
    waiting += ' ';
    appendUtf8(waiting, category);
    waiting += ": ";
    appendUtf8(waiting, withoutSecrets(statement));
    waiting += '\n';
}

const QByteArray &SqlTraceEntries::stampOf(int64_t civilSeconds)
{
    if (civilSeconds != m_stampSeconds) {
        m_stamp = civilDateTime(civilSeconds).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
        m_stampSeconds = civilSeconds;
    }
    return m_stamp;
}
