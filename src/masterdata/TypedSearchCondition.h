#pragma once

#include <QString>

class SqlDialect;

// Where the typed text must stand in the searched column.
enum class SearchMatch {
    FromStart, // the column begins with the text
    Anywhere,  // the column holds the text somewhere
};

// The guest picker and the owners list search from the start while EXACTSEARCH is on.
SearchMatch listSearchMatch(bool exactSearch);
// The rental-object picker reads the setting the other way round: on finds the text anywhere.
SearchMatch rentObjectSearchMatch(bool exactSearch);

// The WHERE condition of a search-as-you-type list: the typed text matches literally on every
// engine, apostrophes, backslashes, "%" and "_" included.
QString typedSearchCondition(const SqlDialect &dialect, const QString &column, const QString &text, SearchMatch match);
