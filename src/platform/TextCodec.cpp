/*
 * Converts between byte strings and Unicode text, with Qt's own decoder for the first try at UTF-8
 * and with iconv for named code pages. Both iconv directions share one loop, convert(), and differ
 * in their intermediate form and in the size of the unit skipped on bad input. A code page iconv
 * cannot open gives an empty result, the same as empty input does.
 */
#include "platform/TextCodec.h"

#include <QList>
#include <QStringDecoder>
#include <QSysInfo>
#include <cerrno>
#include <iconv.h>
#include <memory>

namespace {

struct IconvCloser {
    void operator()(void *handle) const { iconv_close(static_cast<iconv_t>(handle)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

IconvHandle openIconv(const char *to, const char *from)
{
    iconv_t handle = iconv_open(to, from);
    // iconv_open reports failure as -1, not null. Turning it into null keeps IconvCloser from
    // closing a handle that was never opened.
    if (handle == reinterpret_cast<iconv_t>(-1))
        return nullptr;
    return IconvHandle(handle);
}

// Converts input with iconv; an unconvertible sequence of `stride` bytes becomes `replacement`.
QByteArray convert(iconv_t handle, const QByteArray &input, int stride, const QByteArray &replacement)
{
    QByteArray output;
    char *in = const_cast<char *>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    char buffer[4096];
    while (inLeft > 0) {
        char *out = buffer;
        size_t outLeft = sizeof buffer;
        // iconv moves in and lowers inLeft itself, so each pass resumes where the last one
        // stopped, and output made before an error is still appended.
        const size_t rc = iconv(handle, &in, &inLeft, &out, &outLeft);
        output.append(buffer, static_cast<qsizetype>(sizeof buffer - outLeft));
        if (rc != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL: skip one unit of input and go on.
        const size_t skip = std::min(inLeft, static_cast<size_t>(stride));
        in += skip;
        // Without the min above, a cut-off tail shorter than stride would wrap this unsigned
        // count.
        inLeft -= skip;
        output.append(replacement);
    }
    return output;
}

} // namespace

namespace TextCodec {

QString decodeTextFile(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return toUnicode(bytes, "WINDOWS-1252");
}

QByteArray fromUnicode(const QString &text, const char *codePage)
{
    // In UTF-32 each character takes four bytes, so a stride of 4 gives one "?" per lacking
    // character, even beyond U+FFFF.
    const IconvHandle handle =
        openIconv(codePage, QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-32LE" : "UTF-32BE");
    if (!handle)
        return {};
    const QList<uint> codePoints = text.toUcs4();
    const QByteArray input(reinterpret_cast<const char *>(codePoints.constData()),
                           codePoints.size() * qsizetype(sizeof(uint)));
    return convert(static_cast<iconv_t>(handle.get()), input, 4, QByteArrayLiteral("?"));
}

QString toUnicode(const QByteArray &bytes, const char *codePage)
{
    const IconvHandle handle = openIconv("UTF-8", codePage);
    if (!handle)
        return {};
    return QString::fromUtf8(convert(static_cast<iconv_t>(handle.get()), bytes, 1, "\xEF\xBF\xBD"));
}

} // namespace TextCodec
