#include "db/FirebirdDialect.h"

namespace {

// A VARCHAR takes four bytes per character of it (UTF-8 at its widest) and two for its length, in
// every row whatever its text. The texts of a row share 8 KB: rows are fetched and copied at
// their full width, and a year's entries of an agency read with one text cast to 32 KB took twice
// as long as with 8 KB, which read about as fast as 1 KB. The few longer texts are read apart by
// their rows.
constexpr int TextsShare = 8192;
constexpr int BytesPerCharacter = 4;
constexpr int LengthBytes = 2;

} // namespace

int FirebirdDialect::inlineTextChars(int count) const
{
    return count <= 0 ? 0 : (TextsShare / count - LengthBytes) / BytesPerCharacter;
}

QString FirebirdDialect::shortTextOf(const QString &column, int chars) const
{
    // The cast of a longer text would fail; its row reads it apart.
    return QStringLiteral("CASE WHEN CHAR_LENGTH(%1) <= %2 THEN CAST(%1 AS VARCHAR(%2)) END").arg(column).arg(chars);
}

QString FirebirdDialect::longTextRowOf(const QString &column, const QString &idColumn, int chars) const
{
    return QStringLiteral("CASE WHEN CHAR_LENGTH(%1) > %2 THEN %3 END").arg(column).arg(chars).arg(idColumn);
}
