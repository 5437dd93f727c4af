#include "masterdata/TypedSearchCondition.h"

#include "db/SqlDialect.h"
#include "db/SqlEscaping.h"

SearchMatch listSearchMatch(bool exactSearch)
{
    return exactSearch ? SearchMatch::FromStart : SearchMatch::Anywhere;
}

SearchMatch rentObjectSearchMatch(bool exactSearch)
{
    return exactSearch ? SearchMatch::Anywhere : SearchMatch::FromStart;
}

QString typedSearchCondition(const SqlDialect &dialect, const QString &column, const QString &text, SearchMatch match)
{
    const QString escaped = SqlEscaping::escape(text, dialect.escapeRule());
    if (match == SearchMatch::FromStart)
        return QStringLiteral("WHERE ") + column + QStringLiteral(" LIKE '") + escaped + QStringLiteral("%'");
    return QStringLiteral("WHERE ") + dialect.containsCondition(column, escaped);
}
