#pragma once

#include <QString>
#include <algorithm>

// Orders texts by their stored bytes (UTF-8, compared as unsigned), a text that is the beginning
// of another first: the order in which the program lists names everywhere. UTF-8 bytes order
// texts as their code points do, so the comparison walks the UTF-16 units without converting
// them: only at the first unit that differs, a surrogate (part of a code point above U+FFFF) must
// rank above the units U+E000 to U+FFFF.
struct ByteOrderLess {
    bool operator()(const QString &left, const QString &right) const
    {
        const QStringView a(left);
        const QStringView b(right);
        const auto [inA, inB] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
        if (inB == b.end())
            return false;
        if (inA == a.end())
            return true;
        return codePointRank(inA->unicode()) < codePointRank(inB->unicode());
    }

private:
    static char32_t codePointRank(char16_t unit)
    {
        if (unit < 0xD800)
            return unit;
        return unit >= 0xE000 ? unit - 0x800 : unit + 0x2000;
    }
};
