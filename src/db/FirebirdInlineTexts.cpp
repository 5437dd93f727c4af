#include "db/FirebirdDialect.h"

namespace {

// A row of a result may hold at most 64 KB, and a VARCHAR takes four bytes per character of it
// (UTF-8 at its widest) and two for its length. The texts get half of it: the rest is kept for the
// row's other columns, and a narrower row is fetched and sorted faster.
constexpr int RowLimit = 65535;
constexpr int TextsShare = RowLimit / 2;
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
