/*
 * Inserts U+2060 into every "->"; a second pass finds none left.
 */
#include "platform/MenuPathText.h"

QString withWholeMenuPaths(QString text)
{
    return text.replace(QStringLiteral("->"), QStringLiteral("-\u2060>"));
}
