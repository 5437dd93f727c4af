/*
 * Holds what the record kinds of a DTAUS file share: padding texts to fixed widths, converting
 * them to and from single-byte character sets, and moving whole records to and from a device.
 * SetCharSet has to run before Encode and Decode, which otherwise use CP850. A text that is too
 * long or an unsuitable file name marks the record invalid instead of stopping the work.
 */
#include "owners/DTASatz.h"

#include "platform/TextCodec.h"
#include "platform/UpperCase.h"

#include <QFileInfo>
#include <QIODevice>

namespace {

const char *const OemCodePage = "CP850";

// DIN 66003 is 7-bit ASCII with the German letters in place of four signs.
struct DinLetter {
    char16_t letter;
    char sign;
};
// Capital umlauts only: encodeDin relies on Encode having upper-cased the text, and a small "ä"
// would become "?".
const DinLetter DinLetters[] = {{u'Ä', '['}, {u'Ö', '\\'}, {u'Ü', ']'}, {u'ß', '~'}};

QByteArray encodeDin(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar character : text) {
        // Starts with "?" for anything beyond ASCII; the table then replaces it, so "Ä" ends as
        // "[".
        char byte = character.unicode() < 0x80 ? static_cast<char>(character.unicode()) : '?';
        for (const DinLetter &din : DinLetters) {
            if (character == din.letter)
                byte = din.sign;
        }
        bytes += byte;
    }
    return bytes;
}

QString decodeDin(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        // The table also overrides ASCII here: the byte "[" is read as "Ä", never as a bracket.
        QChar character = static_cast<unsigned char>(byte) < 0x80 ? QChar(QLatin1Char(byte)) : QChar(u'?');
        for (const DinLetter &din : DinLetters) {
            if (byte == din.sign)
                character = din.letter;
        }
        text += character;
    }
    return text;
}

} // namespace

QString TDTASatz::StripZeros(const QString &text)
{
    qsizetype first = 0;
    // A text of only zeros ends up empty, not as "0".
    while (first < text.size() && text.at(first) == u'0')
        ++first;
    return text.mid(first);
}

int TDTASatz::SetCharSet(const QString &filePath)
{
    const QString name = QFileInfo(filePath).fileName();
    if (name.isEmpty()) {
        m_charSet = NoCharSet;
        return m_charSet;
    }
    const qsizetype dot = name.lastIndexOf(u'.');
    // "DTAUS0.TXT" is decided by the "0" before the dot, "DTAUS1" by its last character. A dot in
    // first place has nothing before it, so the last character decides there too.
    const QChar decisive = dot > 0 ? name.at(dot - 1) : name.back();
    if (decisive == u'0') {
        m_charSet = Din66003;
    } else if (decisive == u'1') {
        m_charSet = Oem;
    } else {
        m_charSet = NoCharSet;
        setInvalid();
    }
    return m_charSet;
}

QByteArray TDTASatz::Encode(const QString &record) const
{
    const QString upper = upperPerCharacter(record);
    return m_charSet == Din66003 ? encodeDin(upper) : TextCodec::fromUnicode(upper, OemCodePage);
}

QString TDTASatz::Decode(const QByteArray &record) const
{
    return m_charSet == Din66003 ? decodeDin(record) : TextCodec::toUnicode(record, OemCodePage);
}

int TDTASatz::writeBytes(QIODevice &device, const QByteArray &bytes)
{
    // A failed write returns -1 and so counts as ShortWrite as well.
    return device.write(bytes) == bytes.size() ? Done : ShortWrite;
}

QByteArray TDTASatz::readBytes(QIODevice &device, qint64 position, qint64 size)
{
    if (position < 0 || size <= 0 || !device.seek(position))
        return {};
    const QByteArray bytes = device.read(size);
    // A partial record is dropped, so that no field is cut from a record that ends too early.
    return bytes.size() == size ? bytes : QByteArray();
}

QString TDTASatz::zeroFilled(const QString &text, int width)
{
    // "123" at width 5 gives "00123"; the padding never shortens a longer text.
    return fitted(text.rightJustified(width, u'0'), text, width);
}

QString TDTASatz::leftAligned(const QString &text, int width)
{
    return fitted(text.leftJustified(width, u' '), text, width);
}

QString TDTASatz::rightAligned(const QString &text, int width)
{
    return fitted(text.rightJustified(width, u' '), text, width);
}

QString TDTASatz::fitted(const QString &padded, const QString &text, int width)
{
    if (text.size() > width)
        setInvalid();
    return padded;
}

QString TDTASatz::field(const QString &record, int first, int last)
{
    // Positions 5 to 7 start at index 4 and take three characters.
    return record.mid(first - 1, last - first + 1);
}
