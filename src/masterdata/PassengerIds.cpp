/*
 * Splits and rejoins the comma-separated id text; one bad piece makes parse refuse the whole text,
 * while numericPieces drops it and keeps the rest.
 */
#include "masterdata/PassengerIds.h"

namespace PassengerIds {

namespace {

bool isInteger(const QString &piece)
{
    bool ok = false;
    piece.toInt(&ok);
    return ok && !piece.trimmed().isEmpty() && piece.trimmed() == piece;
}

} // namespace

std::optional<QStringList> parse(const QString &stored)
{
    QStringList pieces = stored.split(QLatin1Char(','));
    // An empty text splits into a single empty piece, which stays here and fails the check below.
    if (pieces.size() > 1 && pieces.last().isEmpty())
        pieces.removeLast();
    for (const QString &piece : pieces) {
        if (!isInteger(piece))
            return std::nullopt;
    }
    return pieces;
}

QString join(const QStringList &ids)
{
    return ids.join(QLatin1Char(','));
}

QStringList numericPieces(const QString &list)
{
    QStringList ids;
    for (const QString &piece : list.split(QLatin1Char(','))) {
        if (isInteger(piece))
            ids << piece;
    }
    return ids;
}

} // namespace PassengerIds
