/*
 * Brings free text into a form whose characters fit the fixed-width records. dtausCharacters first
 * runs dtaText, which composes the text and replaces surrogates, then folds what is left one
 * character at a time.
 */
#include "owners/DTAText.h"

namespace {

bool isAsciiLetterOrDigit(QChar character)
{
    const char16_t c = character.unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isAllowed(QChar character)
{
    static const QString others = QStringLiteral(" .,&-/+*$%ÄÖÜäöüß");
    return isAsciiLetterOrDigit(character) || others.contains(character);
}

// "é" is "e" followed by a combining accent once decomposed.
QString withoutAccent(QChar character)
{
    // Every character after the base must be a combining mark: "ç" gives "c", while "ø" does not
    // decompose and ends as a blank.
    const QString decomposed = QString(character).normalized(QString::NormalizationForm_D);
    if (decomposed.size() < 2 || !isAsciiLetterOrDigit(decomposed.front()))
        return {};
    for (qsizetype i = 1; i < decomposed.size(); ++i) {
        if (decomposed.at(i).category() != QChar::Mark_NonSpacing)
            return {};
    }
    return decomposed.left(1);
}

QString foldedCharacter(QChar character)
{
    // This test comes first because "Ä" would otherwise lose its dots and become "A".
    if (isAllowed(character))
        return QString(character);
    switch (character.unicode()) {
    case u'Æ':
        // The text grows by one character here, so it must be cut to a width after folding, not
        // before.
        return QStringLiteral("AE");
    case u'æ':
        return QStringLiteral("ae");
    case u'Œ':
        return QStringLiteral("OE");
    case u'œ':
        return QStringLiteral("oe");
    default:
        break;
    }
    const QString base = withoutAccent(character);
    return base.isEmpty() ? QStringLiteral(" ") : base;
}

} // namespace

QString dtaText(const QString &text)
{
    const QString composed = text.normalized(QString::NormalizationForm_C);
    QString result;
    result.reserve(composed.size());
    for (qsizetype i = 0; i < composed.size(); ++i) {
        const QChar character = composed.at(i);
        // A pair counts as one character and gives one "?", which dtausCharacters then turns into
        // one blank; a lone surrogate gives one too.
        if (character.isHighSurrogate() && i + 1 < composed.size() && composed.at(i + 1).isLowSurrogate()) {
            result += u'?';
            ++i;
        } else if (character.isSurrogate()) {
            result += u'?';
        } else {
            result += character;
        }
    }
    return result;
}

QString dtausCharacters(const QString &text)
{
    const QString composed = dtaText(text);
    QString result;
    result.reserve(composed.size());
    for (const QChar character : composed)
        result += foldedCharacter(character);
    return result;
}
