#pragma once

#include <QStringList>
#include <optional>

// A main guest's fellow travellers as the column PASSENGERS keeps them: their ids as decimal
// texts joined by "," without blanks.
namespace PassengerIds {

// The column holds at most this many characters.
constexpr int MaxLength = 255;

// The ids of a stored text. A single trailing "," is allowed ("12," gives 12); an empty text, an
// empty piece elsewhere or a piece that is no integer makes the list unusable (nothing).
std::optional<QStringList> parse(const QString &stored);
QString join(const QStringList &ids);
// The ids of a list, each a non-empty decimal integer; empty or non-numeric pieces are skipped.
QStringList numericPieces(const QString &list);

} // namespace PassengerIds
