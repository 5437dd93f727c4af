#pragma once

#include "db/FirebirdDialect.h"
#include "support/MiniTables.h"

#include <QList>
#include <QString>
#include <QStringList>

// Texts of every length around the most characters Firebird reads a row's long texts inline with
// (for one, two and three such texts in a row): empty, one character, each limit, one past it,
// multi-byte characters right at it, and 64 KB. Every engine stores the same texts, so that each
// reads the same values as Firebird's blob read.
struct InlineTextLength {
    QString name;
    qsizetype characters;  // Unicode characters, as the engine counts them
    QString last;          // the last character; the others are "x"
    bool onlyLast = false; // every character is the last one
};

inline QList<InlineTextLength> inlineTextLengths()
{
    const QString grin = QStringLiteral("\U0001F600"); // four bytes in UTF-8
    const QString euro = QStringLiteral("\u20AC");     // three bytes
    QList<InlineTextLength> lengths{{"Empty", 0, {}},
                                    {"OneCharacter", 1, QStringLiteral("x")},
                                    {"OneFourByteCharacter", 1, grin},
                                    {"SixtyFourKilobytes", 65536, QStringLiteral("x")},
                                    {"SixtyFourKilobytesOfFourByteCharacters", 16384, grin, true}};
    QList<int> limits;
    const FirebirdDialect firebird;
    for (int texts = 1; texts <= 3; ++texts) {
        const int limit = firebird.inlineTextChars(texts);
        if (limits.contains(limit))
            continue;
        limits << limit;
        const QString at = QString::number(limit);
        lengths << InlineTextLength{"TheLimit" + at, limit, QStringLiteral("x")}
                << InlineTextLength{"OnePastTheLimit" + at, limit + 1, QStringLiteral("x")}
                << InlineTextLength{"AFourByteCharacterEndingTheLimit" + at, limit, grin}
                << InlineTextLength{"AFourByteCharacterOnePast" + at, limit + 1, grin}
                << InlineTextLength{"AThreeByteCharacterEndingTheLimit" + at, limit, euro};
    }
    return lengths;
}

// A text of the length, ending with its last character.
inline QString inlineText(const InlineTextLength &length)
{
    if (length.characters == 0)
        return QStringLiteral(""); // empty, not null
    if (length.onlyLast)
        return length.last.repeated(length.characters);
    return QString(length.characters - 1, u'x') + length.last;
}

// A persons list of that length whose one type, counted `count` times, is named by the padding;
// empty where a list cannot be that short.
inline QString personsOfLength(const InlineTextLength &length, int count)
{
    const auto list = [count](const QString &name) {
        return miniTable({QStringLiteral("NAME"), QStringLiteral("VALUE")}, {{name, QString::number(count)}});
    };
    const qsizetype frame = list(QString()).toUcs4().size();
    const qsizetype name = length.characters - frame;
    if (name < 1)
        return {};
    return list(inlineText(InlineTextLength{length.name, name, length.last, length.onlyLast}));
}
