/*
 * Lets Qt parse the text, then also rejects plus signs and spaces, which toLongLong alone would
 * accept.
 */
#include "requests/StrictInteger.h"

#include <stdexcept>

int64_t strictInteger(const QString &text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    if (!ok || text.contains(u'+') || text.contains(u' '))
        throw std::invalid_argument(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text).toStdString());
    return value;
}
