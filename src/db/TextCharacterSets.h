#pragma once

#include <QString>

class KxSQL;

// The character sets a server database keeps its texts in. The program's tables name utf8mb4,
// which holds every character; a database or a table made otherwise (by an administrator, or by
// an older program on a server whose own character set is latin1) keeps only some, and a text
// beyond them is refused. The start tells the administrator what to convert.
namespace TextCharacterSets {

// The administrator's advice: what of the connected database keeps texts in another character
// set, and the statements that convert it; empty where every text is kept whole.
QString advice(KxSQL &sql);

} // namespace TextCharacterSets
