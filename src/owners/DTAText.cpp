#include "owners/DTAText.h"

QString dtaText(const QString &text)
{
    const QString composed = text.normalized(QString::NormalizationForm_C);
    QString result;
    result.reserve(composed.size());
    for (qsizetype i = 0; i < composed.size(); ++i) {
        const QChar character = composed.at(i);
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
