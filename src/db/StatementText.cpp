#include "db/StatementText.h"

namespace StatementText {

QString select(const QString &tableSign, const QString &table, const QString &fields, const QString &where)
{
    QString text = QStringLiteral("SELECT ") + fields + QStringLiteral(" FROM ") + tableSign + table + tableSign;
    if (!where.isEmpty())
        text += u' ' + where + u';';
    return text;
}

} // namespace StatementText
