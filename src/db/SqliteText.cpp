#include "db/SqliteText.h"

#include <QStringDecoder>
#include <array>

namespace {

// 0x80–0x9F of Windows-1252; its five unassigned bytes stay the control characters of their
// value, as Windows reads them, so no byte is lost.
constexpr std::array<char16_t, 32> HighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                   0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        *out++ = QChar(value >= 0x80 && value < 0xA0 ? HighControls[value - 0x80] : char16_t(value));
    }
    return text;
}

bool isUtf8(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = utf8.decode(bytes);
    return !utf8.hasError();
}

} // namespace

namespace SqliteText {

QString decode(QByteArrayView bytes)
{
    QString text = QString::fromUtf8(bytes);
    // Only bytes that are not UTF-8 or a replacement character written as such give one.
    if (!text.contains(QChar::ReplacementCharacter) || isUtf8(bytes))
        return text;
    return fromWindows1252(bytes);
}

} // namespace SqliteText
