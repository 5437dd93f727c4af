/*
 * Maps the EXACTSEARCH setting to a match position and builds the matching WHERE clause through
 * the SQL dialect.
 */
#include "masterdata/TypedSearchCondition.h"

#include "db/SqlDialect.h"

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
    // The result already begins with WHERE, so callers must not add the keyword themselves.
    if (match == SearchMatch::FromStart)
        return QStringLiteral("WHERE ") + dialect.startsWithCondition(column, text);
    return QStringLiteral("WHERE ") + dialect.containsCondition(column, text);
}
